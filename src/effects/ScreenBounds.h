#pragma once
#include <optional>

#include "common/ScreenRect.h"

// The window pixels that anything inside a ball of this radius around the current
// modelview's origin can touch, through the current projection and viewport, with room for
// lines two pixels wide; nothing when part of the ball may lie behind the eye.
std::optional<ScreenRect> ScreenBoundsOfBall(double radius);

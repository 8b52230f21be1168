#pragma once
// The maker's window caption: the demo's name, the time to 0.01 s, the scenes on screen,
// "paused" or the loop, and what the last shader reload left behind.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/SceneTable.h"

// For example "dravenkit quorvel | 45.23 s | worker | paused | loop 36.25-52.09".
std::string MakerCaption(uint32_t ms, const std::vector<std::string>& scenes, bool paused,
                         const std::optional<SceneWindow>& loop, const std::string& note);

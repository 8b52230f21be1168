#pragma once
#include "effects/Overlay.h"

// Where and how large one overlay draw is; the rotation is left as it is.
struct OverlayPlacement {
  double scale;
  double x;
  double y;
};

// Writes the placement into the overlay, then draws it.
inline void DrawOverlayAt(Overlay& overlay, const OverlayPlacement& placement) {
  overlay.scale = placement.scale;
  overlay.x = placement.x;
  overlay.y = placement.y;
  overlay.Draw();
}

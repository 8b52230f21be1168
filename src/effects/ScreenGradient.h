#pragma once

// Two RGBA colours (components 0..1): the lower and the upper screen edge.
struct GradientColors {
  double bottom[4];
  double top[4];
};

// Blends one full-screen vertical gradient over the screen, with its own projection.
// Leaves blending off; depth test, depth writes and texturing as they were.
void ScreenGradient(const GradientColors& colors);

#pragma once
#include <cstdint>
#include <vector>

// Flat ring ornament in the plane z = 0: a circle of 150 segments, some carrying a
// band of one of two widths. The pattern is drawn from DemoRand at construction; the
// owner sets radii and colour before drawing and moves the ring through its matrices.
class DesignRing {
 public:
  static constexpr int kSegments = 150;
  // 6.283185307 / 150: a shade under 2*pi / 150, as the ring was designed.
  static constexpr double kAngleStep = 6.283185307 / kSegments;

  DesignRing();

  // Draws into the current GL state; leaves blending on (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
  // and the ring's colour with alpha 1 current.
  virtual void Draw();

  std::vector<int32_t> segmentKinds;  // 0 = no band, 1 = out to bandRadius1, 2 = out to bandRadius2
  double radius = 0;
  double bandRadius1 = 0;
  double bandRadius2 = 0;
  double red = 0;
  double green = 0;
  double blue = 0;
};

#pragma once
#include <cmath>

// Motion shared by the two space scenes (creatures, workers).

// The helix of radius 12: point i lies at angle i radians (the angle taken as a float),
// 0.2·i along z. Sine and cosine are rounded to float before scaling.
struct HelixPoint {
  float x;
  float y;
};

inline HelixPoint HelixAt(int i) {
  const double a = static_cast<float>(i);
  return {12 * static_cast<float>(std::cos(a)), 12 * static_cast<float>(std::sin(a))};
}

// Phase of the weaving motion of shoal member i, with c = cos(i) as a float:
// a = t·(0.5·c + 1) + 3·c, rounded to float.
inline float WeavePhase(double t, float c) { return static_cast<float>(t * (0.5 * c + 1) + 3 * c); }

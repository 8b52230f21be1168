#pragma once
// Colours in 0..1 with straight (not premultiplied) alpha, and small mixing helpers.
#include <algorithm>
#include <cmath>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Rgb255(int r, int g, int b, double a = 1.0) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

// The palette shared with the scenes.
namespace palette {
const Rgba lightBlue = Rgb255(135, 205, 222);
const Rgba paleBlue = Rgb255(213, 246, 255);
const Rgba greenGrey = Rgb255(111, 145, 111);
const Rgba grey = Rgb255(77, 77, 77);
const Rgba darkGrey = Rgb255(22, 22, 22);
}  // namespace palette

inline double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Smoothstep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

inline Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Rgba Scale(const Rgba& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// A colour ramp through evenly spaced stops.
template <size_t N>
Rgba Ramp(const Rgba (&stops)[N], double t) {
  const double x = Clamp01(t) * (N - 1);
  const size_t i = std::min(static_cast<size_t>(x), N - 2);
  return Mix(stops[i], stops[i + 1], x - i);
}

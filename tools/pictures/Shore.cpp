// A shore: hazy sky with a low sun, the sea glittering towards the horizon, a line
// of surf and a beach of wet and dry sand.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

void DrawShore(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const double horizon = 0.43;
  const Rgba sky[] = {Rgb255(80, 140, 190), palette::lightBlue, palette::paleBlue, Rgb255(255, 244, 225)};
  const Rgba sea[] = {Rgb255(70, 120, 140), Rgb255(40, 110, 125), Rgb255(70, 160, 165)};
  const Rgba sand[] = {Rgb255(160, 150, 125), Rgb255(215, 200, 165), Rgb255(228, 214, 180)};
  const double sunX = 0.62;
  c.Shade([&](double x, double y, Rgba) {
    const double u = x / w, v = y / h;
    const double dx = (u - sunX) * 2;
    Rgba col;
    if (v < horizon) {
      col = Ramp(sky, v / horizon);
      const double sunDy = v - horizon * 0.55;
      col = Mix(col, Rgb255(255, 250, 235), Clamp01(std::exp(-(dx * dx + sunDy * sunDy) * 40) * 1.3));
      const double clouds = Smoothstep(0.1, 0.6, Fbm(u * 4, v * 14, 5, 41));
      col = Mix(col, Rgb255(250, 250, 250), clouds * 0.5 * Smoothstep(0, horizon * 0.6, v));
      // A headland far away on the left.
      const double land = horizon - 0.035 * Smoothstep(0.35, 0.0, u) * (1 + 0.4 * Fbm(u * 6, 0.5, 4, 5));
      if (v > land) col = Mix(Mix(palette::greenGrey, palette::lightBlue, 0.55), col, 0.3);
      col.a = 1;
      return col;
    }
    const double shore = 0.66 + 0.025 * Fbm(u * 3, 1.5, 4, 17);
    if (v < shore) {
      const double s = (v - horizon) / (shore - horizon);
      col = Ramp(sea, s);
      // Waves: horizontal streaks that widen towards the viewer.
      const double depth = 1.0 / (v - horizon + 0.01);
      const double wave = Fbm(u * depth * 0.4, depth * 1.5, 4, 23);
      col = Mix(col, palette::paleBlue, Clamp01(wave * 0.5 + 0.1) * 0.5);
      // Sun glitter in a column under the sun.
      const double glitter = Smoothstep(0.35, 0.75, Fbm(u * depth * 0.9, depth * 4, 3, 29));
      col = Mix(col, Rgb255(255, 252, 240), glitter * std::exp(-dx * dx * 6) * (1 - s * 0.6));
      // Surf: bright foam just before the sand.
      const double foam = Smoothstep(0.8, 1.0, s) * (0.6 + 0.4 * Fbm(u * 40, v * 60, 3, 31));
      col = Mix(col, Rgb255(245, 250, 250), Clamp01(foam));
    } else {
      const double s = Clamp01((v - shore) / (1 - shore));
      col = Ramp(sand, Smoothstep(0, 0.45, s));
      // Wet sand mirrors the sky; dry sand carries soft ripples.
      col = Mix(col, palette::lightBlue, 0.35 * Smoothstep(0.12, 0.0, s));
      const double ripple = std::sin(y * 0.09 + 6 * Fbm(u * 5, v * 5, 3, 37));
      col = Scale(col, 1 + 0.04 * ripple * Smoothstep(0.2, 0.5, s) + 0.05 * Fbm(u * 30, v * 30, 2, 43));
    }
    col.a = 1;
    return col;
  });
}

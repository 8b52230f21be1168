// A bright panorama for reflections: sky with sun and clouds above, hills and a
// shining plain below. Every noise repeats across the width so the seam is invisible.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

void DrawEnvMap(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const int period = 8;  // noise cells across the width
  const Rgba sky[] = {Rgb255(64, 128, 196), Rgb255(110, 175, 225), palette::lightBlue, palette::paleBlue,
                      Rgb255(250, 252, 255)};
  c.Shade([&](double x, double y, Rgba) {
    const double u = x / w * period, v = y / h;
    const double sunDx = std::remainder(x / w - 0.3, 1.0) * 2.0, sunDy = v - 0.28;
    const double sun = std::exp(-(sunDx * sunDx + sunDy * sunDy) * 60.0);
    Rgba col = Ramp(sky, v * 2.0);
    const double clouds = Smoothstep(0.05, 0.5, Fbm(u, v * 6, 5, 3, period)) * Smoothstep(0.5, 0.15, v);
    col = Mix(col, Rgb255(255, 255, 255), clouds * 0.85);
    col = Mix(col, Rgb255(255, 250, 230), Clamp01(sun * 1.4));
    const double ridge = 0.47 - 0.06 * (0.5 + 0.5 * Fbm(u * 0.5, 0.5, 4, 9, period / 2));
    const double near = 0.5 - 0.03 * (0.5 + 0.5 * Fbm(u, 3.5, 4, 13, period));
    if (v > ridge) col = Mix(Mix(palette::greenGrey, palette::lightBlue, 0.6), col, 0.35);
    if (v > near) col = Mix(palette::greenGrey, palette::paleBlue, 0.25);
    if (v > 0.5) {
      // The plain below the horizon: bright ground picking up the sky, darker underfoot.
      const double g = (v - 0.5) * 2.0;
      const Rgba ground = Mix(Mix(palette::paleBlue, palette::greenGrey, 0.5), Rgb255(90, 110, 90), g);
      col = Mix(ground, Rgb255(255, 255, 255), 0.25 * (1 - g) + 0.08 * Fbm(u * 2, v * 10, 4, 21, period * 2));
    }
    col.a = 1;
    return col;
  });
}

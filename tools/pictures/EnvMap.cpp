// A bright panorama for reflections: sky with sun and clouds above, hills and a
// shining plain below. Every noise repeats across the width so the seam is invisible.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

void DrawEnvMap(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const int period = 8;  // noise cells across the width
  const Rgba sky[] = {Rgb255(64, 128, 196), Rgb255(110, 175, 225), palette::lightBlue,
                      palette::paleBlue, Rgb255(250, 252, 255)};
  c.Shade([&](double x, double y, Rgba) {
    const double u = x / w * period, v = y / h;
    const double sunDx = std::remainder(x / w - 0.3, 1.0) * 2.0, sunDy = v - 0.28;
    const double sun = std::exp(-(sunDx * sunDx + sunDy * sunDy) * 60.0);
    Rgba col = Ramp(sky, v * 2.0);
    const double clouds =
        Smoothstep(0.05, 0.5, Fbm(u, v * 6, 5, 3, period)) * Smoothstep(0.5, 0.15, v);
    col = Mix(col, Rgb255(255, 255, 255), clouds * 0.85);
    col = Mix(col, Rgb255(255, 250, 230), Clamp01(sun * 1.4));
    // Two ranges of hills, the far one paler in the haze.
    const double far = 0.5 - 0.02 - 0.07 * (0.5 + 0.5 * Fbm(u * 0.5, 0.5, 4, 9, period / 2));
    const double near = 0.5 - 0.035 * (0.5 + 0.5 * Fbm(u, 3.5, 4, 13, period));
    if (v > far) col = Mix(Mix(palette::lightBlue, palette::greenGrey, 0.5), col, 0.3);
    if (v > near) col = Mix(palette::greenGrey, palette::paleBlue, 0.2 + 2.0 * (0.5 - v));
    if (v > 0.5) {
      // A lake below the horizon mirrors the sky, broken into long ripples.
      const double g = (v - 0.5) * 2.0;
      const double ripple = Fbm(u * 1.5, v * 40, 4, 21, period * 3 / 2);
      col = Mix(Ramp(sky, (1.0 - v) * 2.0 + 0.1 * ripple), palette::lightBlue, 0.35 + 0.3 * g);
      const double glitter = std::exp(-sunDx * sunDx * 40) * Smoothstep(0.1, 0.6, ripple) * (1 - g);
      col = Mix(col, Rgb255(255, 252, 240), 0.7 * glitter);
    }
    col.a = 1;
    return col;
  });
}

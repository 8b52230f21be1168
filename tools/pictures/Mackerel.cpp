// A mackerel sky: rows of small rippled cloudlets over a deepening blue, seen in
// perspective so the bands crowd together towards the horizon.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

void DrawMackerel(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const Rgba sky[] = {Rgb255(38, 78, 130), Rgb255(70, 130, 180), palette::lightBlue, palette::paleBlue,
                      Rgb255(250, 236, 220)};
  c.Shade([&](double x, double y, Rgba) {
    const double v = y / h;
    Rgba base = Ramp(sky, std::pow(v, 1.3));
    // Position on the cloud layer: distance grows towards the horizon just below the picture.
    const double depth = 1.0 / (1.08 - v);
    const double u = (x - w * 0.5) / h * depth;
    const double d = depth;
    const double warp = Fbm(u * 0.6, d * 0.6, 4, 7);
    const double band = std::sin((u * 0.9 + d * 2.2) * 7.0 + warp * 5.0);
    const double cell = std::sin((u * 2.6 - d * 0.8) * 11.0 + warp * 4.0 + band);
    const double puffs = Smoothstep(0.1, 0.9, 0.5 + 0.5 * band) * Smoothstep(-0.2, 0.8, cell);
    const double cover = Smoothstep(-0.25, 0.35, Fbm(u * 0.25 + 3, d * 0.35, 5, 19));
    // Far away the ripples are finer than a pixel: fade them into a soft sheet.
    const double far = Smoothstep(3, 9, d);
    double cloud = cover * Lerp(puffs, 0.35, far);
    cloud *= 0.35 + 0.65 * Smoothstep(-0.6, 0.6, Fbm(u * 3, d * 3, 3, 31));
    const Rgba lit = Mix(Rgb255(255, 250, 245), Rgb255(255, 214, 190), v);
    const Rgba shade = Mix(Rgb255(150, 170, 200), Rgb255(200, 180, 190), v);
    const Rgba cloudColor = Mix(shade, lit, Smoothstep(0.2, 0.9, puffs));
    base = Mix(base, cloudColor, Clamp01(cloud * 1.1));
    base.a = 1;
    return base;
  });
}

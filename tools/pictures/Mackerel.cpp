// A mackerel sky: rippled bands of small fleecy cloudlets over a deepening blue,
// laid on a plane seen in perspective so the bands crowd towards the horizon.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

namespace {

const double kTau = 6.283185307179586;

// Cloud density at a point (x across, z away) of the cloud plane. detail in 0..1
// fades the ripples where they would be finer than a pixel.
double Density(double x, double z, double detail) {
  const double warp = Fbm(x * 0.6, z * 0.6, 4, 7);
  const double t = (z * 0.95 - x * 0.3) * 6.5 + warp * 2.2;
  const double s = (x * 0.95 + z * 0.3) * 15.0 + Fbm(x * 1.2 + 4, z * 1.2, 3, 8) * 3.0;
  const double bands = std::sin(kTau * t);
  const double cells = std::sin(kTau * s + 2.5 * Fbm(x * 2, z * 2, 2, 9));
  const double fleece = Fbm(x * 22, z * 22, 3, 13);
  const double cover = Fbm(x * 0.4 + 3, z * 0.5, 5, 19);
  return cover * 1.5 + 0.05 + detail * (0.4 * bands + 0.3 * cells) +
         0.35 * fleece * Lerp(0.3, 1.0, detail);
}

}  // namespace

void DrawMackerel(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const Rgba sky[] = {Rgb255(34, 70, 124), Rgb255(62, 118, 175), Rgb255(110, 175, 212),
                      palette::lightBlue,  palette::paleBlue,    Rgb255(246, 240, 232)};
  c.Shade([&](double x, double y, Rgba) {
    const double v = y / h;
    Rgba col = Ramp(sky, std::pow(v, 1.15));
    // Light glows in from the lower right, where the sun sits below the picture.
    const double sx = x / w - 0.72, sy = v - 1.1;
    col = Mix(col, Rgb255(255, 236, 214), 0.45 * std::exp(-(sx * sx * 3 + sy * sy * 4)));
    // Where this pixel meets the cloud plane; the horizon lies just below the picture.
    const double z = 1.0 / (1.1 - v);
    const double px = (x - w * 0.5) / h * z;
    const double footprint = z * z / h * 65.0;  // plane units per pixel, times the band frequency
    const double detail = 1 - Smoothstep(0.15, 0.6, footprint);
    const double d = Density(px, z, detail);
    const double cloud = Smoothstep(0.08, 0.42, d);
    // Lit from above: denser towards the light means this point lies in shade.
    const double toLight = Density(px, z - 0.012, detail) - d;
    const double light = Clamp01(0.6 - toLight * 6.0);
    const Rgba lit = Mix(Rgb255(255, 253, 250), Rgb255(255, 226, 205), Smoothstep(0.4, 1.0, v));
    const Rgba shade = Mix(Rgb255(150, 170, 205), Rgb255(200, 185, 198), Smoothstep(0.3, 1.0, v));
    col = Mix(col, Mix(shade, lit, light), cloud * 0.94);
    col.a = 1;
    return col;
  });
}

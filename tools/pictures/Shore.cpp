// A shore: hazy sky with a low sun, the sea glittering out to the horizon, a line
// of surf, wet sand mirroring the sky, dry sand with wind ripples and dune grass.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

const double kHorizon = 0.43, kSunX = 0.62, kSunY = 0.22;
const Rgba kSky[] = {Rgb255(70, 130, 185), Rgb255(110, 175, 215), palette::lightBlue,
                     palette::paleBlue, Rgb255(255, 244, 225)};

Rgba Sky(double u, double v) {
  Rgba col = Ramp(kSky, v / kHorizon);
  const double dx = (u - kSunX) * 2, dy = v - kSunY;
  const double r2 = dx * dx + dy * dy;
  col = Mix(col, Rgb255(255, 246, 225), Clamp01(std::exp(-r2 * 18) * 0.8));
  const double clouds = Smoothstep(0.15, 0.6, Fbm(u * 3, v * 12, 5, 41));
  col = Mix(col, Rgb255(252, 250, 248), clouds * 0.6 * Smoothstep(0.02, kHorizon * 0.7, v));
  col = Mix(col, Rgb255(255, 253, 245), Smoothstep(0.0036, 0.0025, r2));  // the sun's disc
  // A headland far away on the left.
  const double land =
      kHorizon - 0.04 * Smoothstep(0.38, 0.0, u) * (1 + 0.3 * Fbm(u * 6, 0.5, 4, 5));
  if (v > land) col = Mix(Mix(palette::greenGrey, palette::lightBlue, 0.5), col, 0.25);
  return col;
}

Rgba Sea(double u, double v, double shore) {
  const double s = (v - kHorizon) / (shore - kHorizon);
  const double depth = 1.0 / (v - kHorizon + 0.004);
  Rgba col = Mix(Rgb255(60, 115, 140), Rgb255(55, 140, 150), Smoothstep(0, 1, s));
  // Long swells: bright faces towards the sky, dark troughs, stretched across.
  const double swell = std::sin(depth * 0.9 + 3.0 * Fbm(u * 4, depth * 0.05, 3, 23));
  const double chop = Fbm(u * depth * 0.5, depth * 0.8, 4, 25);
  col = Mix(col, palette::paleBlue, Clamp01(0.25 + 0.25 * swell + 0.4 * chop) * 0.55);
  col = Mix(col, Rgb255(25, 70, 90), Clamp01(-swell - 0.3) * 0.3);
  // Glitter on the water beneath the sun.
  const double dx = u - kSunX;
  const double glitter = Smoothstep(0.25, 0.7, Fbm(u * depth * 1.2, depth * 3, 3, 29));
  col = Mix(col, Rgb255(255, 252, 240), glitter * std::exp(-dx * dx * 40) * (1 - 0.7 * s));
  // Surf: lines of foam rolling in, densest at the water's edge.
  const double foamLines = Smoothstep(0.3, 0.9, std::sin(s * 38 + 4 * Fbm(u * 6, 2.5, 3, 31)));
  const double lace = Smoothstep(-0.4, 0.15, Fbm(u * 14, v * 160, 4, 33));
  const double foam =
      Smoothstep(0.7, 1.0, s) * Lerp(foamLines * lace, 1.0, Smoothstep(0.95, 1.0, s) * lace);
  return Mix(col, Rgb255(246, 250, 250), Clamp01(foam));
}

Rgba Beach(double u, double v, double shore) {
  const double s = Clamp01((v - shore) / (1 - shore));
  const Rgba sand[] = {Rgb255(150, 145, 125), Rgb255(212, 196, 160), Rgb255(230, 214, 178)};
  Rgba col = Ramp(sand, Smoothstep(0, 0.35, s));
  // Wet sand mirrors the sky and the sun.
  const double wet = Smoothstep(0.12, 0.0, s);
  const double dx = u - kSunX;
  col =
      Mix(col, Mix(palette::lightBlue, Rgb255(255, 248, 230), std::exp(-dx * dx * 30)), 0.45 * wet);
  // Wind ripples crossing the dry sand, finer with distance, and a little grain.
  const double depth = 1.0 / (v - kHorizon);
  const double phase = depth * 90 + u * 25 + 8 * Fbm(u * 5, v * 5, 3, 37);
  const double ripple = std::pow(0.5 + 0.5 * std::sin(phase), 3.0) - 0.2;
  col = Scale(col, 1 + 0.12 * ripple * Smoothstep(0.1, 0.4, s) + 0.04 * Fbm(u * 60, v * 60, 2, 43));
  return col;
}

// Tufts of dune grass in the near corners.
void DuneGrass(cairo_t* cr, double w, double h) {
  Rng rng(47);
  for (int tuft = 0; tuft < 9; ++tuft) {
    const double x = tuft < 5 ? rng.Uniform(0, w * 0.22) : rng.Uniform(w * 0.82, w);
    GrassTuft(cr, rng, x, h * rng.Uniform(0.86, 0.95), 26, h * 0.2, Rgb255(70, 90, 60),
              palette::greenGrey);
  }
}

}  // namespace

void DrawShore(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  c.Shade([&](double x, double y, Rgba) {
    const double u = x / w, v = y / h;
    const double shore = 0.64 + 0.03 * Fbm(u * 3, 1.5, 4, 17);
    Rgba col = v < kHorizon ? Sky(u, v) : v < shore ? Sea(u, v, shore) : Beach(u, v, shore);
    col.a = 1;
    return col;
  });
  DuneGrass(c.Cr(), w, h);
}

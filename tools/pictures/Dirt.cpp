// Dark dirt and grunge: layered blotches, cracks, stains and scratches, mostly
// near black so the scene's glowing hearts and lines stand out over it.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

void DrawDirt(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  c.Shade([&](double x, double y, Rgba) {
    const double u = x / h, v = y / h;
    const double blotch = Fbm(u * 2.5, v * 2.5, 6, 51);
    const double grit = Fbm(u * 30, v * 30, 3, 53);
    // Cracks: thin ridges of warped noise that fade in and out along their length.
    const double wu = u + 0.15 * Fbm(u * 4, v * 4, 3, 54),
                 wv = v + 0.15 * Fbm(u * 4 + 5, v * 4, 3, 55);
    const double ridge = std::fabs(Fbm(wu * 4, wv * 4, 5, 57));
    const double crackWidth = 0.012 + 0.03 * Smoothstep(0.0, 0.6, Fbm(u * 2, v * 2, 3, 58));
    const double crack = (1 - Smoothstep(0.0, crackWidth, ridge)) *
                         Smoothstep(-0.2, 0.3, Fbm(u * 1.7, v * 1.7, 3, 56));
    const double stain = Smoothstep(0.15, 0.55, Fbm(u * 1.3 + 7, v * 1.3, 5, 59));
    const double dust = Smoothstep(0.2, 0.7, Fbm(u * 3 + 2, v * 3, 5, 63));
    const double speck = Smoothstep(0.55, 0.7, Fbm(u * 90, v * 90, 1, 65)) *
                         Smoothstep(-0.1, 0.4, Fbm(u * 2, v * 2, 2, 66));
    Rgba col = Mix(Rgb255(24, 22, 18), Rgb255(66, 58, 46), Clamp01(0.5 + 0.9 * blotch));
    col = Mix(col, Mix(palette::greenGrey, Rgb255(40, 50, 40), 0.6), stain * 0.55);
    col = Mix(col, Rgb255(110, 100, 84), dust * 0.35);
    col = Scale(col, 1 + 0.2 * grit);
    col = Mix(col, Rgb255(6, 5, 4), crack * 0.85);
    col = Mix(col, Rgb255(8, 7, 6), speck * 0.6);
    const double vx = x / w - 0.5, vy = v - 0.5;
    col = Scale(col, 1 - 1.1 * (vx * vx + vy * vy));
    col.a = 1;
    return col;
  });
  // Scratches: thin pale strokes at random angles.
  cairo_t* cr = c.Cr();
  Rng rng(61);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), a = rng.Uniform(0, 6.28),
                 len = rng.Uniform(20, 160);
    cairo_move_to(cr, x, y);
    cairo_rel_curve_to(cr, len * 0.3 * std::cos(a), len * 0.3 * std::sin(a),
                       len * 0.6 * std::cos(a + 0.2), len * 0.6 * std::sin(a + 0.2),
                       len * std::cos(a + 0.1), len * std::sin(a + 0.1));
    cairo_set_line_width(cr, rng.Uniform(0.8, 2.2));
    SetColor(cr, Rgb255(150, 140, 120, rng.Uniform(0.08, 0.25)));
    cairo_stroke(cr);
  }
}

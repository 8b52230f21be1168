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
    const double blotch = Fbm(u * 3, v * 3, 5, 51);
    const double grit = Fbm(u * 40, v * 40, 2, 53);
    const double crack = 1 - Smoothstep(0.0, 0.05, std::fabs(Fbm(u * 5, v * 5, 4, 57)));
    const double stain = Smoothstep(0.2, 0.5, Fbm(u * 1.5 + 7, v * 1.5, 4, 59));
    Rgba col = Mix(Rgb255(30, 27, 22), Rgb255(62, 55, 44), Clamp01(0.5 + blotch));
    col = Mix(col, Rgb255(70, 80, 66), stain * 0.5);
    col = Scale(col, 1 + 0.18 * grit);
    col = Mix(col, Rgb255(8, 7, 6), crack * 0.8);
    const double vx = x / w - 0.5, vy = v - 0.5;
    col = Scale(col, 1 - 0.9 * (vx * vx + vy * vy));
    col.a = 1;
    return col;
  });
  // Scratches: thin pale strokes at random angles.
  cairo_t* cr = c.Cr();
  Rng rng(61);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), a = rng.Uniform(0, 6.28), len = rng.Uniform(20, 160);
    cairo_move_to(cr, x, y);
    cairo_rel_curve_to(cr, len * 0.3 * std::cos(a), len * 0.3 * std::sin(a), len * 0.6 * std::cos(a + 0.2),
                       len * 0.6 * std::sin(a + 0.2), len * std::cos(a + 0.1), len * std::sin(a + 0.1));
    cairo_set_line_width(cr, rng.Uniform(0.8, 2.2));
    SetColor(cr, Rgb255(150, 140, 120, rng.Uniform(0.08, 0.25)));
    cairo_stroke(cr);
  }
}

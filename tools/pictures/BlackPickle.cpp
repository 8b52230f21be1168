// A black pickle character: a warty, glossy body with a friendly face near the top,
// since the demo shows it bobbing half below the bottom edge of the screen.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

const double kPi = 3.141592653589793;

void BodyPath(cairo_t* cr, double cx, double top, double bottom, double halfWidth) {
  const double mid = (top + bottom) / 2;
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + halfWidth * 1.1, top, cx + halfWidth * 1.05, mid - 100, cx + halfWidth, mid);
  cairo_curve_to(cr, cx + halfWidth * 0.95, mid + 200, cx + halfWidth * 0.9, bottom, cx, bottom);
  cairo_curve_to(cr, cx - halfWidth * 0.9, bottom, cx - halfWidth * 0.95, mid + 200, cx - halfWidth, mid);
  cairo_curve_to(cr, cx - halfWidth * 1.05, mid - 100, cx - halfWidth * 1.1, top, cx, top);
  cairo_close_path(cr);
}

void Eye(cairo_t* cr, double x, double y, double r, double look) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.97, 0.98, 0.98);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.12);
  SetColor(cr, palette::darkGrey);
  cairo_stroke(cr);
  cairo_arc(cr, x + look * r * 0.3, y + r * 0.15, r * 0.5, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.03);
  cairo_fill(cr);
  cairo_arc(cr, x + look * r * 0.3 - r * 0.18, y - r * 0.05, r * 0.15, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

}  // namespace

void DrawBlackPickle(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double cx = 512, top = 70, bottom = 990, half = 250;
  // Stubby arms behind the body.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 46);
  SetColor(cr, Rgb255(14, 18, 14));
  cairo_move_to(cr, cx - half * 0.8, 560);
  cairo_curve_to(cr, cx - half * 1.4, 600, cx - half * 1.6, 480, cx - half * 1.65, 400);
  cairo_move_to(cr, cx + half * 0.8, 560);
  cairo_curve_to(cr, cx + half * 1.4, 600, cx + half * 1.6, 480, cx + half * 1.65, 400);
  cairo_stroke(cr);

  BodyPath(cr, cx, top, bottom, half);
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - 110, 300, 20, cx, 520, 560);
  AddStop(body, 0, Mix(palette::greenGrey, Rgb255(20, 30, 20), 0.35));
  AddStop(body, 0.35, Rgb255(26, 34, 26));
  AddStop(body, 1, Rgb255(6, 8, 6));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 10);
  SetColor(cr, Rgb255(4, 5, 4));
  cairo_stroke_preserve(cr);
  cairo_clip(cr);
  // Warts: darker bumps with a small lit edge, scattered away from the face.
  Rng rng(5);
  for (int i = 0; i < 70; ++i) {
    const double x = cx + rng.Uniform(-half, half), y = rng.Uniform(top + 30, bottom - 20);
    if (y < 470 && std::fabs(x - cx) < half * 0.75) continue;
    const double r = rng.Uniform(9, 18);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetColor(cr, Rgb255(4, 6, 4, 0.9));
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * kPi);
    SetColor(cr, WithAlpha(palette::greenGrey, 0.45));
    cairo_fill(cr);
  }
  // Rim light on the right side.
  cairo_set_line_width(cr, 30);
  BodyPath(cr, cx + 8, top + 4, bottom, half);
  cairo_pattern_t* rim = cairo_pattern_create_linear(cx + half * 0.4, 0, cx + half, 0);
  AddStop(rim, 0, WithAlpha(palette::lightBlue, 0));
  AddStop(rim, 1, WithAlpha(palette::lightBlue, 0.45));
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_reset_clip(cr);

  Eye(cr, cx - 85, 300, 58, 0.4);
  Eye(cr, cx + 85, 300, 58, 0.4);
  // Smile with a red tongue.
  cairo_move_to(cr, cx - 90, 400);
  cairo_curve_to(cr, cx - 50, 470, cx + 50, 470, cx + 90, 400);
  cairo_curve_to(cr, cx + 40, 430, cx - 40, 430, cx - 90, 400);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.7, 0.1, 0.15);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_stroke(cr);
}

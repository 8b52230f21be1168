/*
 * Builds paths and paints shapes on the caller's cairo context. HeartPath and CenteredTextPath
 * only add to the current path, leaving the caller to fill, stroke or clip it, while FillVertical,
 * Glow and GrassTuft paint at once and use up the path. Colours, fonts and line settings made here
 * stay set on the context afterwards.
 */
#include "Shapes.h"

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* p, double offset, const Rgba& c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  auto X = [&](double v) { return cx + v * size; };
  auto Y = [&](double v) { return cy + v * size; };
  cairo_new_sub_path(cr);
  // For size 100 the outline runs from cy + 92 at the tip to about cy - 80 at the lobes.
  cairo_move_to(cr, X(0), Y(0.92));
  cairo_curve_to(cr, X(-0.25), Y(0.66), X(-1.0), Y(0.28), X(-1.0), Y(-0.28));
  cairo_curve_to(cr, X(-1.0), Y(-0.76), X(-0.42), Y(-1.02), X(0), Y(-0.56));
  cairo_curve_to(cr, X(0.42), Y(-1.02), X(1.0), Y(-0.76), X(1.0), Y(-0.28));
  cairo_curve_to(cr, X(1.0), Y(0.28), X(0.25), Y(0.66), X(0), Y(0.92));
  cairo_close_path(cr);
}

double CenteredTextPath(cairo_t* cr, const std::string& text, const char* family, bool bold,
                        double size, double cx, double y) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Subtracting the bearing centres the ink, not the advance: bearing 4 and width 100 around 512
  // start at 458, so ink covers 462 to 562.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, y);
  cairo_text_path(cr, text.c_str());
  return e.width;
}

void FillVertical(cairo_t* cr, double y0, double y1, std::initializer_list<Rgba> stops,
                  double width, double height) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  // Needs two or more stops; three land at 0, 0.5 and 1.
  const double n = static_cast<double>(stops.size() - 1);
  int i = 0;
  for (const Rgba& s : stops) AddStop(p, i++ / n, s);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, c);
  // Drops faster than a straight fade, which would still have 0.65 of the alpha here.
  AddStop(p, 0.35, WithAlpha(c, c.a * 0.45));
  AddStop(p, 1, WithAlpha(c, 0));
  cairo_arc(cr, cx, cy, r, 0, 6.283185307179586);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void GrassTuft(cairo_t* cr, Rng& rng, double x, double y, int blades, double height,
               const Rgba& dark, const Rgba& light) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < blades; ++i) {
    // Each blade draws from the shared rng, so adding or reordering draws changes everything
    // placed later.
    const double lean = rng.Uniform(-0.9, 0.9), len = height * rng.Uniform(0.4, 1.0);
    const double bx = x + rng.Uniform(-0.12, 0.12) * height;
    cairo_move_to(cr, bx, y);
    cairo_curve_to(cr, bx + lean * len * 0.2, y - len * 0.5, bx + lean * len * 0.6, y - len * 0.85,
                   bx + lean * len, y - len);
    cairo_set_line_width(cr, height * rng.Uniform(0.012, 0.025));
    SetColor(cr, Mix(dark, light, rng.Uniform(0, 1)));
    cairo_stroke(cr);
  }
}

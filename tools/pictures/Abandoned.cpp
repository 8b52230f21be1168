// An abandoned factory under an overcast sky: saw-tooth roofs, a chimney, rows of
// tall windows with many panes broken out, rain streaks and grime on the walls.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

// One pane: dirty glass, or a dark hole with jagged shards left in the frame.
void Pane(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  if (rng.Uniform() < 0.45) {
    SetColor(cr, Rgb255(12, 13, 12));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    SetColor(cr, Rgb255(120, 140, 135, 0.85));
    const int shards = rng.Int(1, 3);
    for (int s = 0; s < shards; ++s) {
      const int edge = rng.Int(0, 3);
      const double t0 = rng.Uniform(0, 0.6), t1 = t0 + rng.Uniform(0.2, 0.4);
      const double reach = rng.Uniform(0.2, 0.6);
      auto at = [&](double t, double in) {
        switch (edge) {
          case 0: return std::make_pair(x + t * w, y + in * h);
          case 1: return std::make_pair(x + w - in * w, y + t * h);
          case 2: return std::make_pair(x + t * w, y + h - in * h);
          default: return std::make_pair(x + in * w, y + t * h);
        }
      };
      auto a = at(t0, 0), b = at(t1, 0), tip = at((t0 + t1) / 2 + rng.Uniform(-0.1, 0.1), reach);
      cairo_move_to(cr, a.first, a.second);
      cairo_line_to(cr, tip.first, tip.second);
      cairo_line_to(cr, b.first, b.second);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  } else {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
    const double k = rng.Uniform(0.7, 1.0);
    AddStop(p, 0, Scale(Rgb255(150, 170, 160), k));
    AddStop(p, 1, Scale(Rgb255(80, 95, 90), k));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// A tall window of cols × rows panes in a dark frame.
void Window(cairo_t* cr, double x, double y, double w, double h, int cols, int rows, Rng& rng) {
  SetColor(cr, Rgb255(30, 30, 28));
  cairo_rectangle(cr, x - 6, y - 6, w + 12, h + 12);
  cairo_fill(cr);
  const double pw = w / cols, ph = h / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) Pane(cr, x + c * pw + 2, y + r * ph + 2, pw - 4, ph - 4, rng);
}

void Hall(cairo_t* cr, double left, double right, double eaves, double ground, double tooth, Rng& rng) {
  const Rgba wall = Rgb255(96, 88, 80);
  SetColor(cr, wall);
  cairo_move_to(cr, left, ground);
  cairo_line_to(cr, left, eaves);
  for (double x = left; x < right - 1; x += tooth) {
    cairo_line_to(cr, x + tooth * 0.75, eaves - tooth * 0.45);
    cairo_line_to(cr, x + tooth * 0.75, eaves);
    cairo_line_to(cr, std::min(right, x + tooth), eaves);
  }
  cairo_line_to(cr, right, ground);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Glazed north lights in the roof teeth, mostly smashed.
  for (double x = left; x < right - 1; x += tooth) {
    SetColor(cr, rng.Uniform() < 0.6 ? Rgb255(15, 15, 15) : Rgb255(110, 125, 120));
    cairo_rectangle(cr, x + tooth * 0.77, eaves - tooth * 0.4, tooth * 0.2, tooth * 0.38);
    cairo_fill(cr);
  }
  const double bay = (right - left) / 5;
  for (int i = 0; i < 5; ++i) Window(cr, left + i * bay + bay * 0.18, eaves + 50, bay * 0.64, (ground - eaves) * 0.62, 4, 6, rng);
}

}  // namespace

void DrawAbandoned(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  const double ground = h * 0.86;
  c.Shade([&](double x, double y, Rgba) {
    const double v = y / h;
    Rgba col = Mix(Rgb255(120, 130, 132), Rgb255(205, 212, 205), Smoothstep(0, 0.8, v));
    col = Mix(col, Rgb255(230, 232, 228), Smoothstep(0.0, 0.6, Fbm(x / h * 2, v * 5, 5, 81)) * 0.5);
    col.a = 1;
    return col;
  });

  Canvas building(c.Width(), c.Height());
  cairo_t* cr = building.Cr();
  Rng rng(83);
  // Chimney behind the halls.
  SetColor(cr, Rgb255(86, 72, 64));
  cairo_move_to(cr, w * 0.74, ground);
  cairo_line_to(cr, w * 0.755, h * 0.08);
  cairo_line_to(cr, w * 0.79, h * 0.08);
  cairo_line_to(cr, w * 0.805, ground);
  cairo_fill(cr);
  SetColor(cr, palette::darkGrey);
  cairo_rectangle(cr, w * 0.75, h * 0.08, w * 0.045, h * 0.02);
  cairo_fill(cr);
  Hall(cr, w * 0.08, w * 0.62, h * 0.38, ground, w * 0.09, rng);
  Hall(cr, w * 0.6, w * 0.96, h * 0.46, ground, w * 0.09, rng);
  // Weathering: rain streaks run down from the eaves, soot gathers low.
  building.Shade([&](double x, double y, Rgba cur) {
    if (cur.a <= 0) return cur;
    const double streak = Fbm(x / h * 40, y / h * 2, 3, 87);
    const double soot = Smoothstep(ground - h * 0.25, ground, y);
    Rgba out = Scale(cur, 1 - 0.25 * Smoothstep(-0.1, 0.5, streak) - 0.3 * soot);
    return out;
  });
  cairo_set_source_surface(c.Cr(), building.Surface(), 0, 0);
  cairo_paint(c.Cr());
  // Rubble and weeds in front.
  c.Shade([&](double x, double y, Rgba cur) {
    const double top = ground - h * 0.02 * (1 + Fbm(x / h * 8, 0.5, 4, 89));
    if (y < top) return cur;
    Rgba col = Mix(Rgb255(58, 56, 50), Rgb255(30, 34, 28), Smoothstep(top, h, y));
    col = Mix(col, palette::greenGrey, 0.4 * Smoothstep(0.1, 0.5, Fbm(x / h * 12, y / h * 12, 3, 91)));
    col.a = 1;
    return col;
  });
}

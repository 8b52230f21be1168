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
      // The largest start, 0.6, plus the largest length, 0.4, ends at 1.0, so a shard's base stays
      // on its edge.
      const double t0 = rng.Uniform(0, 0.6), t1 = t0 + rng.Uniform(0.2, 0.4);
      const double reach = rng.Uniform(0.2, 0.6);
      // Turns a position t along the edge and a depth in from it into a point: on edge 1, the
      // right side, t 0.5 and in 0.2 give x + 0.8 w, y + 0.5 h.
      auto at = [&](double t, double in) {
        switch (edge) {
          case 0:
            return std::make_pair(x + t * w, y + in * h);
          case 1:
            return std::make_pair(x + w - in * w, y + t * h);
          case 2:
            return std::make_pair(x + t * w, y + h - in * h);
          default:
            return std::make_pair(x + in * w, y + t * h);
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
    // One factor dims both stops, so panes differ in brightness but keep their tint.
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
  // The fill reaches 6 pixels past the window on every side. Panes are inset by 2 pixels, so 4
  // pixels of it stay visible between neighbours as glazing bars.
  cairo_rectangle(cr, x - 6, y - 6, w + 12, h + 12);
  cairo_fill(cr);
  const double pw = w / cols, ph = h / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) Pane(cr, x + c * pw + 2, y + r * ph + 2, pw - 4, ph - 4, rng);
}

struct HallShape {
  double left, right, eaves, ground, tooth;
  // Height of the saw-tooth roof line at x.
  double RoofAt(double x) const {
    // x must not lie left of the hall, or fmod turns negative. With tooth 100 and eaves 400, a
    // point 37.5 into a tooth gives 400 - 45 * 0.5 = 377.5.
    const double f = std::fmod(x - left, tooth);
    return f < tooth * 0.75 ? eaves - tooth * 0.45 * f / (tooth * 0.75) : eaves;
  }
};

void HallWall(cairo_t* cr, const HallShape& s) {
  SetColor(cr, Rgb255(96, 88, 80));
  cairo_move_to(cr, s.left, s.ground);
  cairo_line_to(cr, s.left, s.eaves);
  // Stopping 1 pixel short keeps rounding in the summed x from adding a sliver of a tooth at the
  // right end.
  for (double x = s.left; x < s.right - 1; x += s.tooth) {
    cairo_line_to(cr, x + s.tooth * 0.75, s.eaves - s.tooth * 0.45);
    cairo_line_to(cr, x + s.tooth * 0.75, s.eaves);
    cairo_line_to(cr, std::min(s.right, x + s.tooth), s.eaves);
  }
  cairo_line_to(cr, s.right, s.ground);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void HallDetails(cairo_t* cr, const HallShape& s, Rng& rng) {
  // Glazed north lights in the roof teeth, mostly smashed.
  for (double x = s.left; x < s.right - 1; x += s.tooth) {
    SetColor(cr, rng.Uniform() < 0.6 ? Rgb255(15, 15, 15) : Rgb255(110, 125, 120));
    cairo_rectangle(cr, x + s.tooth * 0.77, s.eaves - s.tooth * 0.4, s.tooth * 0.2, s.tooth * 0.38);
    cairo_fill(cr);
  }
  const double bay = (s.right - s.left) / 5;
  for (int i = 0; i < 5; ++i)
    Window(cr, s.left + i * bay + bay * 0.18, s.eaves + 90, bay * 0.64, (s.ground - s.eaves) * 0.56,
           4, 6, rng);
  // Weeds have taken root along the roof.
  for (double x = s.left + s.tooth * 0.3; x < s.right; x += s.tooth * rng.Uniform(0.6, 1.4))
    GrassTuft(cr, rng, x, s.RoofAt(x) + 3, 10, s.tooth * 0.25, Rgb255(40, 50, 38),
              palette::greenGrey);
}

// Hazy trees and a block of flats far behind the works.
void Distance(cairo_t* cr, double w, double h, double ground) {
  // A generator with its own seed keeps this layer unchanged when other parts draw more or fewer
  // random numbers.
  Rng rng(85);
  const Rgba haze = Rgb255(150, 160, 158);
  SetColor(cr, haze);
  cairo_rectangle(cr, w * 0.02, h * 0.5, w * 0.12, ground - h * 0.5);
  cairo_fill(cr);
  for (double x = -30; x < w + 30; x += rng.Uniform(20, 45)) {
    cairo_arc(cr, x, ground - h * rng.Uniform(0.1, 0.2), h * rng.Uniform(0.04, 0.07), 0,
              6.283185307179586);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, ground - h * 0.15, w, h * 0.15);
  cairo_fill(cr);
}

// Broken stones and bricks lying in the weeds in front of the building.
void Rubble(cairo_t* cr, double w, double h, double ground) {
  Rng rng(93);
  for (int i = 0; i < 140; ++i) {
    // Stones grow towards the viewer: halfway between ground and the bottom edge the size is 6 +
    // 30 * 0.5 = 21 pixels before the random factor.
    const double y = rng.Uniform(ground, h),
                 size = (6 + 30 * (y - ground) / (h - ground)) * rng.Uniform(0.6, 1.4);
    const double x = rng.Uniform(0, w);
    const int corners = rng.Int(4, 6);
    for (int k = 0; k < corners; ++k) {
      const double a = 6.283185307179586 * k / corners, r = size * rng.Uniform(0.6, 1.0);
      // The path is empty after each fill, so the first line_to acts as a move_to. Squashing y by
      // 0.6 makes the stones look flat on the ground.
      cairo_line_to(cr, x + r * std::cos(a), y + 0.6 * r * std::sin(a));
    }
    cairo_close_path(cr);
    const Rgba stone = rng.Uniform() < 0.4 ? Rgb255(100, 72, 62) : Rgb255(95, 92, 86);
    SetColor(cr, Scale(stone, rng.Uniform(0.45, 0.85)));
    cairo_fill(cr);
  }
  for (int i = 0; i < 60; ++i) {
    const double y = rng.Uniform(ground, h);
    GrassTuft(cr, rng, rng.Uniform(0, w), y, 14, 40 + 120 * (y - ground) / (h - ground),
              Rgb255(38, 48, 34), Mix(palette::greenGrey, Rgb255(150, 150, 90), 0.3));
  }
}

}  // namespace

// Paints back to front: sky, distance, the building from its own canvas, then waste ground over
// the foot of the walls.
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

  Distance(c.Cr(), w, h, ground);
  // A separate, initially transparent canvas lets the weathering work on the building's pixels
  // without touching the sky and trees.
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
  const HallShape halls[] = {{w * 0.06, w * 0.6, h * 0.36, ground, w * 0.09},
                             {w * 0.6, w * 0.95, h * 0.45, ground, w * 0.0875}};
  for (const HallShape& hall : halls) HallWall(cr, hall);

  // Weathering: brick courses, rain streaks running down from the eaves, soot low down.
  building.Shade([&](double x, double y, Rgba cur) {
    if (cur.a <= 0) return cur;
    const double course = std::floor(y / 14);
    // Odd courses shift by 21, half a 42-pixel brick. At x 21.5, y 20.5 the course is 1 and the
    // joint is fmod(42.5, 42) = 0.5, below 2 and so mortar.
    const double joint = std::fmod(x + 21 * std::fmod(course, 2.0), 42.0);
    const bool mortar = std::fmod(y, 14.0) < 2 || joint < 2;
    const double brick =
        mortar ? 0.85
               : 1 + 0.08 * (Hash01(static_cast<int>((x + 21 * std::fmod(course, 2.0)) / 42),
                                    static_cast<int>(course), 86) -
                             0.5);
    // Noise coordinates run 20 times faster across than down, which stretches the pattern into
    // vertical streaks.
    const double streak = Fbm(x / h * 40, y / h * 2, 3, 87);
    const double soot = Smoothstep(ground - h * 0.25, ground, y);
    // Streaks take up to 25 % and soot up to 30 %, so at least 45 % of the brick tone remains.
    // Scale keeps alpha, and with it the building's outline.
    return Scale(cur, brick * (1 - 0.25 * Smoothstep(-0.1, 0.5, streak) - 0.3 * soot));
  });
  // Runs after the weathering, otherwise mortar lines and soot would cover the glass and weeds.
  for (const HallShape& hall : halls) HallDetails(cr, hall, rng);
  // Faded lettering over the windows of the big hall.
  CenteredTextPath(cr, "HALLE 3", "DejaVu Sans", true, h * 0.045, w * 0.33, h * 0.36 + 66);
  SetColor(cr, Rgb255(220, 215, 200, 0.4));
  cairo_fill(cr);
  cairo_set_source_surface(c.Cr(), building.Surface(), 0, 0);
  cairo_paint(c.Cr());
  // Waste ground in front: dark earth, rubble and weeds.
  c.Shade([&](double x, double y, Rgba cur) {
    // Only x varies in this noise, so each column has a single height where the ground begins.
    const double top = ground - h * 0.015 * (1 + Fbm(x / h * 8, 0.5, 4, 89));
    if (y < top) return cur;
    Rgba col = Mix(Rgb255(64, 62, 54), Rgb255(32, 34, 28), Smoothstep(top, h, y));
    col =
        Mix(col, Rgb255(60, 72, 52), 0.5 * Smoothstep(0.0, 0.5, Fbm(x / h * 6, y / h * 10, 3, 91)));
    col.a = 1;
    return col;
  });
  Rubble(c.Cr(), w, h, ground);
}

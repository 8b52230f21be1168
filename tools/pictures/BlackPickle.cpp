// A black pickle character: a long, slightly bent, warty and glossy body with a
// friendly face near the top, since the demo shows it bobbing half below the
// bottom edge of the screen.
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

const double kPi = 3.141592653589793;
const double kTop = 50, kBottom = 1000, kHalf = 215, kCenter = 512;

// The body's centre line and half width at t (0 at the top, 1 at the bottom).
double CenterX(double t) { return kCenter - 18 + 36 * std::sin(kPi * t); }
double HalfWidth(double t) {
  const double e = std::fabs(2 * t - 1);
  return kHalf * std::pow(1 - std::pow(e, 2.4), 1 / 2.4) * (1 - 0.08 * t);
}
double Y(double t) { return kTop + t * (kBottom - kTop); }

// Outline of the body plus the warts that bulge from its sides.
void BodyPath(cairo_t* cr, std::vector<double>& wartT) {
  const int n = 240;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    cairo_line_to(cr, CenterX(t) + HalfWidth(t), Y(t));
  }
  for (int i = n; i >= 0; --i) {
    const double t = static_cast<double>(i) / n;
    cairo_line_to(cr, CenterX(t) - HalfWidth(t), Y(t));
  }
  cairo_close_path(cr);
  for (size_t i = 0; i < wartT.size(); ++i) {
    const double t = wartT[i], side = i % 2 ? 1 : -1;
    cairo_new_sub_path(cr);
    cairo_arc(cr, CenterX(t) + side * HalfWidth(t) * 0.97, Y(t), 13, 0, 2 * kPi);
  }
}

void Wart(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x + r * 0.25, y + r * 0.35, r, 0, 2 * kPi);
  SetColor(cr, Rgb255(0, 0, 0, 0.55));
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
  AddStop(p, 0, Rgb255(95, 120, 95));
  AddStop(p, 0.6, Rgb255(30, 40, 30));
  AddStop(p, 1, Rgb255(14, 18, 14));
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Eye(cairo_t* cr, double x, double y, double r, double look) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 1.18);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.97, 0.98, 0.98);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, r * 0.12);
  SetColor(cr, Rgb255(5, 6, 5));
  cairo_stroke(cr);
  cairo_arc(cr, x + look * r * 0.3, y + r * 0.15, r * 0.52, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.03);
  cairo_fill(cr);
  cairo_arc(cr, x + look * r * 0.3 - r * 0.2, y - r * 0.08, r * 0.17, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void Arms(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 34);
  SetColor(cr, Rgb255(10, 13, 10));
  const double y = Y(0.5), reach = kHalf * 0.95;
  // Left arm hangs and bends out; the right one waves.
  cairo_move_to(cr, CenterX(0.5) - reach, y);
  cairo_curve_to(cr, CenterX(0.5) - reach - 110, y + 30, CenterX(0.5) - reach - 150, y - 60,
                 CenterX(0.5) - reach - 140, y - 140);
  cairo_move_to(cr, CenterX(0.5) + reach, y - 20);
  cairo_curve_to(cr, CenterX(0.5) + reach + 90, y - 40, CenterX(0.5) + reach + 130, y - 160,
                 CenterX(0.5) + reach + 110, y - 250);
  cairo_stroke(cr);
  for (auto hand : {std::make_pair(CenterX(0.5) - reach - 140, y - 150),
                    std::make_pair(CenterX(0.5) + reach + 110, y - 262)}) {
    cairo_arc(cr, hand.first, hand.second, 30, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

}  // namespace

void DrawBlackPickle(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(5);
  std::vector<double> wartT;
  for (double t = 0.12; t < 0.93; t += rng.Uniform(0.05, 0.09)) wartT.push_back(t);
  Arms(cr);

  // A dark rim first, then the body over it: one clean outline around body and warts.
  BodyPath(cr, wartT);
  cairo_set_line_width(cr, 14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Rgb255(3, 4, 3));
  cairo_stroke_preserve(cr);
  cairo_pattern_t* body =
      cairo_pattern_create_radial(kCenter - 90, Y(0.25), 20, kCenter, Y(0.45), 620);
  AddStop(body, 0, Mix(palette::greenGrey, Rgb255(24, 34, 24), 0.45));
  AddStop(body, 0.3, Rgb255(26, 36, 26));
  AddStop(body, 1, Rgb255(5, 7, 5));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_clip(cr);

  // Warts scattered over the skin, keeping clear of the face.
  for (int i = 0; i < 55; ++i) {
    const double t = rng.Uniform(0.08, 0.97), side = rng.Uniform(-0.85, 0.85);
    if (t < 0.42 && std::fabs(side) < 0.8) continue;
    Wart(cr, CenterX(t) + side * HalfWidth(t), Y(t), rng.Uniform(8, 15));
  }
  // Gloss: a long soft streak down the left flank, and a cool rim light on the right.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Each streak is stacked from narrowing strokes, so it is brightest along its middle.
  for (int pass = 0; pass < 2; ++pass) {
    const double offset = pass == 0 ? -0.55 : 0.92;
    for (double width = 44; width > 4; width -= 8) {
      cairo_move_to(cr, CenterX(0.1) + offset * HalfWidth(0.1), Y(0.1));
      for (double t = 0.1; t <= 0.9; t += 0.02)
        cairo_line_to(cr, CenterX(t) + offset * HalfWidth(t), Y(t));
      cairo_set_line_width(cr, width * (pass == 0 ? 1.0 : 0.6));
      SetColor(cr, pass == 0 ? Rgb255(230, 245, 235, 0.06) : WithAlpha(palette::lightBlue, 0.08));
      cairo_stroke(cr);
    }
  }
  cairo_reset_clip(cr);

  // The face.
  const double faceX = CenterX(0.25), eyeY = Y(0.22);
  Eye(cr, faceX - 78, eyeY, 52, 0.5);
  Eye(cr, faceX + 78, eyeY, 52, 0.5);
  for (int side = -1; side <= 1; side += 2)
    Glow(cr, faceX + side * 120, eyeY + 85, 38, Rgb255(230, 110, 120, 0.45));
  const double mouthY = eyeY + 95;
  cairo_move_to(cr, faceX - 80, mouthY);
  cairo_curve_to(cr, faceX - 45, mouthY + 75, faceX + 45, mouthY + 75, faceX + 80, mouthY);
  cairo_curve_to(cr, faceX + 35, mouthY + 25, faceX - 35, mouthY + 25, faceX - 80, mouthY);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.72, 0.12, 0.17);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_stroke(cr);
}

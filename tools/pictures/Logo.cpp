// The title card: "dravenkit quorvel" in two heavy lines, a gradient fill from pale
// to light blue to green-grey, a dark outline, a light rim and a soft drop shadow.
#include "Pictures.h"
#include "Shapes.h"

namespace {

void LogoPath(cairo_t* cr, double w) {
  CenteredTextPath(cr, "dravenkit", "DejaVu Sans", true, w * 0.165, w * 0.5, w * 0.47);
  CenteredTextPath(cr, "quorvel", "DejaVu Sans", true, w * 0.165, w * 0.5, w * 0.66);
}

}  // namespace

void DrawLogo(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.Width();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  {
    Canvas shadow(c.Width(), c.Height());
    cairo_translate(shadow.Cr(), w * 0.012, w * 0.02);
    LogoPath(shadow.Cr(), w);
    cairo_set_line_width(shadow.Cr(), w * 0.03);
    cairo_set_line_join(shadow.Cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.8);
    cairo_fill_preserve(shadow.Cr());
    cairo_stroke(shadow.Cr());
    shadow.Blur(10);
    cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
    cairo_paint(cr);
  }
  LogoPath(cr, w);
  cairo_set_line_width(cr, w * 0.03);
  SetColor(cr, palette::darkGrey);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.008);
  SetColor(cr, palette::paleBlue);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, w * 0.3, 0, w * 0.72);
  AddStop(fill, 0, palette::paleBlue);
  AddStop(fill, 0.45, palette::lightBlue);
  AddStop(fill, 0.55, Mix(palette::lightBlue, palette::greenGrey, 0.5));
  AddStop(fill, 1, palette::greenGrey);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

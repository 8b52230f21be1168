// The closing credits: white text with a faint glow, kept inside the band that
// stays on screen when the picture is drawn 1.3 times the screen height.
#include "Pictures.h"
#include "Shapes.h"

namespace {

struct Line {
  const char* text;
  double size;  // fraction of the picture width
  bool bold;
  double y;  // baseline, fraction of the height
};

const Line kLines[] = {
    {"dravenkit quorvel", 0.085, true, 0.29}, {"code", 0.03, false, 0.41},
    {"dravenkit quorvel", 0.045, true, 0.46}, {"music", 0.03, false, 0.54},
    {"dravenkit quorvel", 0.045, true, 0.59}, {"graphics", 0.03, false, 0.67},
    {"dravenkit quorvel", 0.045, true, 0.72}, {"thank you for watching", 0.04, false, 0.82},
};

void Text(cairo_t* cr, double w, double h, double alpha) {
  for (const Line& l : kLines) {
    CenteredTextPath(cr, l.text, "DejaVu Sans", l.bold, w * l.size, w * 0.5, h * l.y);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
  }
  // A thin rule under the group name.
  cairo_rectangle(cr, w * 0.3, h * 0.325, w * 0.4, w * 0.003);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6 * alpha);
  cairo_fill(cr);
}

}  // namespace

void DrawCredits(Canvas& c) {
  const double w = c.Width(), h = c.Height();
  {
    Canvas glow(c.Width(), c.Height());
    Text(glow.Cr(), w, h, 0.5);
    glow.Blur(6);
    cairo_set_source_surface(c.Cr(), glow.Surface(), 0, 0);
    cairo_paint(c.Cr());
  }
  Text(c.Cr(), w, h, 1.0);
}

// The title card: "dravenkit quorvel" in two heavy lines inside a ring. The letters
// have a gradient fill from pale to light blue to green-grey, a gloss on their upper
// half, a dark outline with a light rim, and a soft drop shadow.
#include "Pictures.h"
#include "Shapes.h"

namespace {

const double kTau = 6.283185307179586;

struct Word {
  const char* text;
  double baseline;  // fraction of the width
};
const Word kWords[] = {{"dravenkit", 0.47}, {"quorvel", 0.655}};
const double kSize = 0.165;  // font size, fraction of the width

void WordPath(cairo_t* cr, const Word& word, double w) {
  CenteredTextPath(cr, word.text, "DejaVu Sans", true, w * kSize, w * 0.5, w * word.baseline);
}

void LogoPath(cairo_t* cr, double w) {
  for (const Word& word : kWords) WordPath(cr, word, w);
}

void Ring(cairo_t* cr, double w) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, w * 0.1, 0, w * 0.9);
  AddStop(p, 0, palette::paleBlue);
  AddStop(p, 0.5, palette::lightBlue);
  AddStop(p, 1, palette::greenGrey);
  cairo_arc(cr, w * 0.5, w * 0.52, w * 0.4, 0, kTau);
  cairo_set_line_width(cr, w * 0.045);
  SetColor(cr, palette::darkGrey);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.025);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void Shadow(Canvas& c, double w) {
  Canvas shadow(c.Width(), c.Height());
  cairo_t* cr = shadow.Cr();
  cairo_translate(cr, w * 0.012, w * 0.02);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  LogoPath(cr, w);
  cairo_set_line_width(cr, w * 0.035);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.85);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  shadow.Blur(10);
  cairo_set_source_surface(c.Cr(), shadow.Surface(), 0, 0);
  cairo_paint(c.Cr());
}

}  // namespace

void DrawLogo(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.Width();
  Ring(cr, w);
  Shadow(c, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  LogoPath(cr, w);
  cairo_set_line_width(cr, w * 0.032);
  SetColor(cr, palette::darkGrey);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.009);
  SetColor(cr, palette::paleBlue);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, w * 0.33, 0, w * 0.67);
  AddStop(fill, 0, palette::paleBlue);
  AddStop(fill, 0.45, palette::lightBlue);
  AddStop(fill, 0.55, Mix(palette::lightBlue, palette::greenGrey, 0.5));
  AddStop(fill, 1, palette::greenGrey);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Gloss: a light sheen over the upper half of each line of letters.
  for (const Word& word : kWords) {
    cairo_save(cr);
    WordPath(cr, word, w);
    cairo_clip(cr);
    const double top = w * (word.baseline - kSize * 0.8), mid = w * (word.baseline - kSize * 0.33);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top, 0, mid);
    AddStop(gloss, 0, Rgb255(255, 255, 255, 0.65));
    AddStop(gloss, 0.98, Rgb255(255, 255, 255, 0.2));
    AddStop(gloss, 1, Rgb255(255, 255, 255, 0));
    cairo_rectangle(cr, 0, top, w, mid - top);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
  }
}

// The love scene's hearts: a glossy red heart, and a large one carrying the word "love".
#include "Pictures.h"
#include "Shapes.h"

namespace {

// A heart with a soft shadow, a dark rim, a rounded red body and a gloss highlight.
void GlossyHeart(Canvas& c, double cx, double cy, double size) {
  cairo_t* cr = c.Cr();
  {
    Canvas shadow(c.Width(), c.Height());
    HeartPath(shadow.Cr(), cx + size * 0.04, cy + size * 0.07, size);
    cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.55);
    cairo_fill(shadow.Cr());
    shadow.Blur(static_cast<int>(size * 0.04));
    cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
    cairo_paint(cr);
  }
  HeartPath(cr, cx, cy, size);
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - size * 0.35, cy - size * 0.45,
                                                      size * 0.1, cx, cy, size * 1.2);
  AddStop(body, 0, Rgb255(255, 120, 140));
  AddStop(body, 0.45, Rgb255(225, 30, 60));
  AddStop(body, 1, Rgb255(110, 0, 25));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, size * 0.05);
  SetColor(cr, Rgb255(70, 0, 15));
  cairo_stroke(cr);
  // Gloss: a pale crescent on the upper left lobe.
  cairo_save(cr);
  cairo_translate(cr, cx - size * 0.45, cy - size * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, size * 0.3, size * 0.15);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_restore(cr);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - size * 0.6, 0, cy - size * 0.25);
  AddStop(gloss, 0, Rgb255(255, 255, 255, 0.85));
  AddStop(gloss, 1, Rgb255(255, 255, 255, 0));
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
}

}  // namespace

void DrawLove(Canvas& c) { GlossyHeart(c, c.Width() * 0.5, c.Height() * 0.5, c.Width() * 0.44); }

void DrawLove2(Canvas& c) {
  const double w = c.Width();
  GlossyHeart(c, w * 0.5, w * 0.5, w * 0.47);
  // The word sits high in the heart: the picture rises from below and its top shows most.
  cairo_t* cr = c.Cr();
  CenteredTextPath(cr, "love", "DejaVu Sans", true, w * 0.26, w * 0.5, w * 0.46);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, w * 0.025);
  SetColor(cr, Rgb255(90, 0, 20));
  cairo_stroke_preserve(cr);
  SetColor(cr, Rgb255(255, 250, 250));
  cairo_fill(cr);
}

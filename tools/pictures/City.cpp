// A city skyline at dusk: three layers of buildings receding into haze, lit windows
// in the nearer ones. The sky stays transparent so the backdrop's white gradient shows.
#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

struct Layer {
  double minHeight, maxHeight;  // building heights as fractions of the picture height
  double minWidth, maxWidth;    // in pixels
  Rgba body;
  double windowChance;  // share of lit windows
  double windowSize;    // pixels
  uint64_t seed;
};

void Windows(cairo_t* cr, double x, double top, double w, double bottom, const Layer& l, Rng& rng) {
  const double cell = l.windowSize * 2.2;
  const int cols = static_cast<int>((w - cell * 0.6) / cell);
  const double margin = (w - cols * cell) / 2;
  for (double y = top + cell * 0.8; y < bottom - cell; y += cell * 1.3)
    for (int i = 0; i < cols; ++i) {
      if (rng.Uniform() > l.windowChance) continue;
      const Rgba warm = Rgb255(255, 214, 150, rng.Uniform(0.55, 0.95));
      const Rgba cool = WithAlpha(palette::paleBlue, rng.Uniform(0.5, 0.85));
      SetColor(cr, rng.Uniform() < 0.7 ? warm : cool);
      cairo_rectangle(cr, x + margin + i * cell + cell * 0.25, y, l.windowSize, l.windowSize * 1.3);
      cairo_fill(cr);
    }
}

// One building: a block with a roof detail chosen at random.
void Building(cairo_t* cr, double x, double w, double top, double bottom, const Layer& l, Rng& rng) {
  SetColor(cr, l.body);
  cairo_rectangle(cr, x, top, w, bottom - top + 1);
  cairo_fill(cr);
  switch (rng.Int(0, 4)) {
    case 0:  // antenna
      cairo_rectangle(cr, x + w * rng.Uniform(0.3, 0.7), top - w * 0.9, 3, w * 0.9);
      cairo_fill(cr);
      break;
    case 1:  // stepped top
      cairo_rectangle(cr, x + w * 0.2, top - w * 0.25, w * 0.6, w * 0.25 + 1);
      cairo_rectangle(cr, x + w * 0.35, top - w * 0.45, w * 0.3, w * 0.2 + 1);
      cairo_fill(cr);
      break;
    case 2:  // slanted roof
      cairo_move_to(cr, x, top + 1);
      cairo_line_to(cr, x + w, top - w * 0.35);
      cairo_line_to(cr, x + w, top + 1);
      cairo_fill(cr);
      break;
    case 3:  // water tank on legs
      cairo_rectangle(cr, x + w * 0.55, top - w * 0.32, w * 0.22, w * 0.2);
      cairo_rectangle(cr, x + w * 0.57, top - w * 0.12, 3, w * 0.12);
      cairo_rectangle(cr, x + w * 0.73, top - w * 0.12, 3, w * 0.12);
      cairo_fill(cr);
      break;
    default:
      break;
  }
  if (l.windowChance > 0) Windows(cr, x, top, w, bottom, l, rng);
}

void Skyline(Canvas& c, const Layer& l) {
  Rng rng(l.seed);
  const double h = c.Height();
  for (double x = -40; x < c.Width() + 40;) {
    const double w = rng.Uniform(l.minWidth, l.maxWidth);
    const double top = h * (1 - rng.Uniform(l.minHeight, l.maxHeight));
    Building(c.Cr(), x, w, top, h, l, rng);
    x += w * rng.Uniform(0.75, 1.05);
  }
}

}  // namespace

void DrawCity(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.Width(), h = c.Height();
  // Dusk glow low in the sky, fading to full transparency higher up.
  FillVertical(cr, h * 0.3, h * 0.85,
               {Rgb255(255, 170, 130, 0), Rgb255(250, 150, 120, 0.35), Rgb255(240, 120, 100, 0.7)}, w, h);
  Glow(cr, w * 0.62, h * 0.62, h * 0.45, Rgb255(255, 200, 150, 0.5));

  const Layer layers[] = {
      {0.30, 0.58, 40, 110, Mix(palette::lightBlue, Rgb255(120, 110, 150), 0.5), 0.0, 0, 11},
      {0.22, 0.45, 60, 150, Mix(palette::greenGrey, Rgb255(50, 50, 70), 0.55), 0.18, 5, 23},
      {0.12, 0.36, 90, 220, palette::darkGrey, 0.3, 8, 37},
  };
  for (const Layer& l : layers) {
    Skyline(c, l);
    // Haze between layers: the lower air is lighter and warmer.
    FillVertical(cr, h * 0.55, h, {Rgb255(200, 150, 150, 0), Rgb255(180, 140, 150, 0.18)}, w, h);
  }
}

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
  double opacity;       // far layers let the sky through, like haze
  uint64_t seed;
};

// Where the sun has just set: buildings catch its light on the side facing it.
const double kSunX = 0.62;

void Windows(cairo_t* cr, double x, double top, double w, double bottom, const Layer& l, Rng& rng) {
  const double cell = l.windowSize * rng.Uniform(2.0, 2.6);
  if (rng.Uniform() < 0.25) {
    // Office floors: long strips of glass, a few of them still lit.
    for (double y = top + cell; y < bottom - cell; y += cell * 1.4) {
      const bool lit = rng.Uniform() < l.windowChance;
      SetColor(cr,
               lit ? Rgb255(255, 225, 170, rng.Uniform(0.4, 0.7)) : Rgb255(120, 140, 160, 0.12));
      cairo_rectangle(cr, x + cell * 0.5, y, w - cell, l.windowSize * 0.8);
      cairo_fill(cr);
    }
    return;
  }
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
void Building(cairo_t* cr, double x, double w, double top, double bottom, const Layer& l,
              Rng& rng) {
  SetColor(cr, l.body);
  cairo_rectangle(cr, x, top, w, bottom - top + 1);
  cairo_fill(cr);
  switch (rng.Int(0, 4)) {
    case 0: {  // antenna with a red warning light
      const double ax = x + w * rng.Uniform(0.3, 0.7), ay = top - w * 0.9;
      cairo_rectangle(cr, ax, ay, 3, w * 0.9);
      cairo_fill(cr);
      if (l.windowChance > 0) {
        Glow(cr, ax + 1.5, ay, 14, Rgb255(255, 60, 40, 0.7));
        SetColor(cr, l.body);
      }
      break;
    }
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
  // Shade towards the street and a warm rim on the side facing the afterglow.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
  AddStop(shade, 0, Rgb255(0, 0, 0, 0));
  AddStop(shade, 1, Rgb255(0, 0, 0, 0.35));
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, x, top, w, bottom - top + 1);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  const bool sunOnLeft = x + w / 2 > kSunX * cairo_image_surface_get_width(cairo_get_target(cr));
  SetColor(cr, Rgb255(255, 190, 150, 0.3));
  cairo_rectangle(cr, sunOnLeft ? x : x + w - 3, top, 3, (bottom - top) * 0.5);
  cairo_fill(cr);
  if (l.windowChance > 0) Windows(cr, x, top, w, bottom, l, rng);
}

void Skyline(Canvas& c, const Layer& l) {
  Rng rng(l.seed);
  const double h = c.Height();
  cairo_t* cr = c.Cr();
  cairo_push_group(cr);
  for (double x = -40; x < c.Width() + 40;) {
    const double w = rng.Uniform(l.minWidth, l.maxWidth);
    const double top = h * (1 - rng.Uniform(l.minHeight, l.maxHeight));
    Building(cr, x, w, top, h, l, rng);
    x += w * rng.Uniform(0.75, 1.05);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, l.opacity);
}

}  // namespace

void DrawCity(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.Width(), h = c.Height();
  // Dusk glow low in the sky, fading to full transparency higher up.
  FillVertical(cr, h * 0.2, h * 0.78,
               {Rgb255(200, 130, 160, 0), Rgb255(196, 120, 150, 0.55), Rgb255(245, 150, 95, 0.95)},
               w, h);
  Glow(cr, w * kSunX, h * 0.7, h * 0.5, Rgb255(255, 210, 150, 0.7));

  const Layer layers[] = {
      {0.36, 0.62, 40, 100, Rgb255(150, 110, 140), 0.0, 0, 0.6, 5},
      {0.28, 0.52, 50, 120, Rgb255(96, 92, 124), 0.06, 4, 0.9, 11},
      {0.20, 0.42, 60, 150, Mix(palette::greenGrey, Rgb255(40, 42, 60), 0.65), 0.16, 5, 1.0, 23},
      {0.10, 0.32, 90, 220, palette::darkGrey, 0.3, 8, 1.0, 37},
  };
  for (const Layer& l : layers) {
    Skyline(c, l);
    // Haze between layers: the lower air is lighter and warmer.
    FillVertical(cr, h * 0.55, h, {Rgb255(230, 150, 130, 0), Rgb255(220, 140, 120, 0.16)}, w, h);
  }
}

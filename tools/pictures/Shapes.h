#pragma once
// Vector shapes and text shared by several pictures.
#include <cairo.h>

#include <string>

#include "Color.h"
#include "Noise.h"

// Sets the source to a colour with its alpha.
void SetColor(cairo_t* cr, const Rgba& c);
// Adds a colour stop to a gradient pattern.
void AddStop(cairo_pattern_t* p, double offset, const Rgba& c);

// A heart centred at (cx, cy), about 2·size wide and 1.8·size tall, tip down.
void HeartPath(cairo_t* cr, double cx, double cy, double size);

// Adds a text outline to the path, its ink centred on cx, its baseline at y.
// Returns the ink width.
double CenteredTextPath(cairo_t* cr, const std::string& text, const char* family, bool bold,
                        double size, double cx, double y);

// Fills the whole target with a vertical gradient from y0 to y1 through evenly spaced stops.
void FillVertical(cairo_t* cr, double y0, double y1, std::initializer_list<Rgba> stops,
                  double width, double height);

// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);

// A tuft of grass: curved blades of random lean and length rising from (x, y),
// coloured between dark and light.
void GrassTuft(cairo_t* cr, Rng& rng, double x, double y, int blades, double height,
               const Rgba& dark, const Rgba& light);

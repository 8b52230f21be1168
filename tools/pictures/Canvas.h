#pragma once
// A cairo image surface to draw on with vector shapes, plus per-pixel shading.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "Color.h"

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  cairo_t* Cr() const { return cr; }
  cairo_surface_t* Surface() const { return surface; }

  Rgba Get(int x, int y) const;
  void Set(int x, int y, const Rgba& c);

  // Replaces every pixel by f(x, y, current); x, y are the pixel centre.
  template <typename F>
  void Shade(F f) {
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, f(x + 0.5, y + 0.5, Get(x, y)));
    cairo_surface_mark_dirty(surface);
  }

  // Blurs the picture (all four channels) with three box passes of the given radius.
  void Blur(int radius);

  // Writes an RGBA PNG, 8 bits a channel, straight alpha.
  void SavePng(const std::string& path) const;

 private:
  uint32_t* Row(int y) const;

  int width, height;
  cairo_surface_t* surface;
  cairo_t* cr;
};

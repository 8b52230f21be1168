// An indoor swimming hall in one-point perspective: tall bright windows on the far
// wall, tiled walls and deck, lane ropes, and water that mirrors the windows.
#include <array>
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

namespace {

// The hall in metres: x across, y up, z away from the eye.
constexpr double kHalfWidth = 15, kCeiling = 11, kBack = 40, kEye = 3, kFocal = 1000, kWater = -0.3;
constexpr double kPoolHalf = 9, kPoolNear = 3, kPoolFar = 34;

struct View {
  double cx, horizon;
  double X(double x, double z) const { return cx + kFocal * x / z; }
  double Y(double y, double z) const { return horizon + kFocal * (kEye - y) / z; }
};

// A flat quad given by four points in the hall.
void Quad(cairo_t* cr, const View& v, const double (&p)[4][3]) {
  for (int i = 0; i < 4; ++i) cairo_line_to(cr, v.X(p[i][0], p[i][2]), v.Y(p[i][1], p[i][2]));
  cairo_close_path(cr);
}

void Line(cairo_t* cr, const View& v, double x0, double y0, double z0, double x1, double y1,
          double z1) {
  cairo_move_to(cr, v.X(x0, z0), v.Y(y0, z0));
  cairo_line_to(cr, v.X(x1, z1), v.Y(y1, z1));
}

void Room(cairo_t* cr, const View& v, double w, double h) {
  const double n = 1.5;  // nearest depth drawn
  FillVertical(cr, 0, h, {Rgb255(60, 70, 78), Rgb255(120, 140, 150), Rgb255(170, 190, 195)}, w, h);
  // Side walls: pale tiles, darker towards the eye.
  for (int side = -1; side <= 1; side += 2) {
    const double x = side * kHalfWidth;
    cairo_new_path(cr);
    Quad(cr, v, {{x, 0, n}, {x, kCeiling, n}, {x, kCeiling, kBack}, {x, 0, kBack}});
    cairo_pattern_t* p = cairo_pattern_create_linear(v.X(x, n), 0, v.X(x, kBack), 0);
    AddStop(p, 0, Rgb255(90, 110, 115));
    AddStop(p, 1, Mix(palette::paleBlue, palette::lightBlue, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Ceiling with beams.
  cairo_new_path(cr);
  Quad(cr, v,
       {{-kHalfWidth, kCeiling, n},
        {kHalfWidth, kCeiling, n},
        {kHalfWidth, kCeiling, kBack},
        {-kHalfWidth, kCeiling, kBack}});
  SetColor(cr, Rgb255(70, 78, 84));
  cairo_fill(cr);
  SetColor(cr, Rgb255(40, 44, 48));
  for (double z = 4; z < kBack; z += 4) {
    cairo_new_path(cr);
    Quad(cr, v,
         {{-kHalfWidth, kCeiling, z},
          {kHalfWidth, kCeiling, z},
          {kHalfWidth, kCeiling - 0.6, z},
          {-kHalfWidth, kCeiling - 0.6, z}});
    cairo_fill(cr);
  }
  // Floor (the pool deck).
  cairo_new_path(cr);
  Quad(cr, v,
       {{-kHalfWidth, 0, n}, {kHalfWidth, 0, n}, {kHalfWidth, 0, kBack}, {-kHalfWidth, 0, kBack}});
  SetColor(cr, Rgb255(200, 215, 212));
  cairo_fill(cr);
  // Back wall.
  cairo_new_path(cr);
  Quad(cr, v,
       {{-kHalfWidth, 0, kBack},
        {kHalfWidth, 0, kBack},
        {kHalfWidth, kCeiling, kBack},
        {-kHalfWidth, kCeiling, kBack}});
  SetColor(cr, Rgb255(170, 195, 198));
  cairo_fill(cr);
}

void Windows(cairo_t* cr, const View& v) {
  // Far wall: five tall windows.
  for (int i = 0; i < 5; ++i) {
    const double x0 = -13 + i * 5.4, x1 = x0 + 4.4;
    cairo_new_path(cr);
    Quad(cr, v, {{x0, 1.5, kBack}, {x1, 1.5, kBack}, {x1, 10, kBack}, {x0, 10, kBack}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, v.Y(10, kBack), 0, v.Y(1.5, kBack));
    AddStop(p, 0, Rgb255(160, 215, 240));
    AddStop(p, 0.7, Rgb255(235, 250, 255));
    AddStop(p, 1, Rgb255(255, 255, 255));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Rgb255(60, 72, 80));
    cairo_set_line_width(cr, 3);
    for (double y = 3.5; y < 10; y += 2) Line(cr, v, x0, y, kBack, x1, y, kBack);
    Line(cr, v, (x0 + x1) / 2, 1.5, kBack, (x0 + x1) / 2, 10, kBack);
    cairo_stroke(cr);
  }
  // Side walls: a run of tall windows between pillars.
  for (int side = -1; side <= 1; side += 2) {
    const double x = side * kHalfWidth;
    for (double z = 6; z < kBack - 2; z += 5) {
      cairo_new_path(cr);
      Quad(cr, v, {{x, 1.5, z}, {x, 10, z}, {x, 10, z + 3.6}, {x, 1.5, z + 3.6}});
      cairo_pattern_t* p = cairo_pattern_create_linear(0, v.Y(10, z), 0, v.Y(1.5, z));
      AddStop(p, 0, Rgb255(150, 210, 235));
      AddStop(p, 1, Rgb255(245, 252, 255));
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      SetColor(cr, Rgb255(60, 72, 80, 0.9));
      cairo_set_line_width(cr, 2);
      for (double y = 3.5; y < 10; y += 2) Line(cr, v, x, y, z, x, y, z + 3.6);
      cairo_stroke(cr);
    }
  }
}

void Tiles(cairo_t* cr, const View& v) {
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Rgb255(120, 140, 140, 0.5));
  for (double x = -kHalfWidth; x <= kHalfWidth; x += 1) Line(cr, v, x, 0, 1.5, x, 0, kBack);
  for (double z = 2; z < kBack; z += 1) Line(cr, v, -kHalfWidth, 0, z, kHalfWidth, 0, z);
  cairo_stroke(cr);
  // The pool basin, with a light coping stone around it.
  cairo_new_path(cr);
  Quad(cr, v,
       {{-kPoolHalf - 0.5, 0, kPoolNear - 0.5},
        {kPoolHalf + 0.5, 0, kPoolNear - 0.5},
        {kPoolHalf + 0.5, 0, kPoolFar + 0.5},
        {-kPoolHalf - 0.5, 0, kPoolFar + 0.5}});
  SetColor(cr, Rgb255(235, 240, 236));
  cairo_fill(cr);
}

// Starting blocks on the far deck, one per lane.
void StartingBlocks(cairo_t* cr, const View& v) {
  const double z = kPoolFar + 0.7;
  for (double x = -7.5; x <= 7.5; x += 3) {
    cairo_new_path(cr);
    Quad(cr, v,
         {{x - 0.35, 0.75, z},
          {x + 0.35, 0.75, z},
          {x + 0.35, 0.75, z + 0.6},
          {x - 0.35, 0.75, z + 0.6}});
    SetColor(cr, Rgb255(250, 250, 250));
    cairo_fill(cr);
    cairo_new_path(cr);
    Quad(cr, v, {{x - 0.35, 0, z}, {x + 0.35, 0, z}, {x + 0.35, 0.75, z}, {x - 0.35, 0.75, z}});
    SetColor(cr, Rgb255(190, 205, 210));
    cairo_fill(cr);
    cairo_new_path(cr);
    Quad(cr, v,
         {{x - 0.3, 0.5, z - 0.01},
          {x + 0.3, 0.5, z - 0.01},
          {x + 0.3, 0.7, z - 0.01},
          {x - 0.3, 0.7, z - 0.01}});
    SetColor(cr, Rgb255(200, 50, 50));
    cairo_fill(cr);
  }
}

// Sunbeams slanting in through the left-hand windows and onto the deck and water.
void Sunbeams(cairo_t* cr, const View& v) {
  const double dx = 1.0, dz = 0.3, drop = 0.95;  // light direction per metre of fall
  auto floor = [&](double x, double y, double z) {
    return std::array<double, 3>{x + dx * y / drop, 0, z + dz * y / drop};
  };
  for (double z = 6; z < kBack - 2; z += 5) {
    const auto a = floor(-kHalfWidth, 10, z), b = floor(-kHalfWidth, 10, z + 3.6);
    const auto c = floor(-kHalfWidth, 1.5, z + 3.6), d = floor(-kHalfWidth, 1.5, z);
    cairo_new_path(cr);
    Quad(cr, v,
         {{-kHalfWidth, 10, z}, {-kHalfWidth, 10, z + 3.6}, {b[0], 0, b[2]}, {a[0], 0, a[2]}});
    SetColor(cr, Rgb255(255, 255, 240, 0.1));
    cairo_fill(cr);
    cairo_new_path(cr);
    Quad(cr, v, {{a[0], 0, a[2]}, {b[0], 0, b[2]}, {c[0], 0, c[2]}, {d[0], 0, d[2]}});
    SetColor(cr, Rgb255(255, 255, 235, 0.16));
    cairo_fill(cr);
  }
}

}  // namespace

void DrawHallenbad(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.Width(), h = c.Height();
  const View v{w / 2, h * 0.42};
  Room(cr, v, w, h);
  Windows(cr, v);
  Tiles(cr, v);
  StartingBlocks(cr, v);

  // Water: the hall mirrored about the far waterline, rippled, over a turquoise basin.
  Canvas scene(c.Width(), c.Height());
  cairo_set_source_surface(scene.Cr(), c.Surface(), 0, 0);
  cairo_paint(scene.Cr());
  const double mirror = v.Y(kWater, kBack);
  c.Shade([&](double x, double y, Rgba current) {
    if (y <= v.horizon) return current;
    const double z = kFocal * (kEye - kWater) / (y - v.horizon);
    const double wx = (x - v.cx) * z / kFocal;
    if (z < kPoolNear || z > kPoolFar || std::fabs(wx) > kPoolHalf) return current;
    const double ripple = Fbm(wx * 0.8, z * 2.5, 3, 71);
    const int sx = static_cast<int>(Clamp01((x + ripple * 6) / w) * (w - 1));
    const int sy = static_cast<int>(Clamp01((2 * mirror - y + ripple * 14) / h) * (h - 1));
    const Rgba mirrored = scene.Get(sx, sy);
    const double caustic = Smoothstep(0.9, 1.0, 1 - std::fabs(Fbm(wx * 0.7, z * 0.7, 2, 73)));
    Rgba basin =
        Mix(Rgb255(40, 150, 170), Rgb255(90, 190, 200), Smoothstep(kPoolFar, kPoolNear, z));
    basin = Mix(basin, Rgb255(220, 250, 255), caustic * 0.5);
    const bool lane = std::fabs(std::remainder(wx, 3.0)) < 0.06;
    if (lane) basin = Mix(basin, Rgb255(30, 80, 110), 0.6);
    // Close to the eye the water mirrors the dark roof: show the basin there instead.
    const double roofLine = v.Y(kCeiling, kBack);
    const double fresnel = Lerp(0.2, 0.7, Smoothstep(kPoolNear, kPoolFar * 0.6, z)) *
                           Smoothstep(roofLine - 40, roofLine + 40, sy);
    Rgba out = Mix(basin, mirrored, fresnel);
    out.a = 1;
    return out;
  });
  // Lane ropes: floats in alternating colours along the lines between lanes.
  for (double x = -6; x <= 6; x += 3)
    for (double z = kPoolNear + 0.3; z < kPoolFar; z += 0.5) {
      const bool red = static_cast<int>(z * 2) % 6 < 2;
      SetColor(cr, red ? Rgb255(210, 50, 50) : Rgb255(240, 240, 245));
      cairo_arc(cr, v.X(x, z), v.Y(kWater + 0.1, z), 60.0 / z, 0, 6.283185307179586);
      cairo_fill(cr);
    }
  Sunbeams(cr, v);
  // Daylight flooding in through the far windows, hazy in the humid air.
  Glow(cr, v.cx, v.Y(5, kBack), h * 0.75, Rgb255(255, 255, 255, 0.35));
}

/*
 * Wraps a cairo image surface whose pixels can be drawn on with cairo or read and written
 * directly. Pixels are stored as 32-bit ARGB with premultiplied alpha, while Get, Set and the
 * saved PNG use straight alpha, so conversions sit at those borders. Direct access goes through
 * Row and needs a surface flush before it and, after writes, a mark_dirty, which Get and Set leave
 * to their caller.
 */
#include "Canvas.h"

#include <stdexcept>
#include <vector>

#include "PngFile.h"

Canvas::Canvas(int w, int h)
    : width(w),
      height(h),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface)) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create surface");
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

uint32_t* Canvas::Row(int y) const {
  // Steps by the stride in bytes, since cairo may pad rows beyond the width.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     y * cairo_image_surface_get_stride(surface));
}

Rgba Canvas::Get(int x, int y) const {
  const uint32_t p = Row(y)[x];
  const double a = (p >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  // Undoes the 0..255 scale and the premultiplication at once: stored red 64 with alpha 128 gives
  // 64 / 128 = 0.5.
  const double k = 1.0 / (255.0 * a);
  return {((p >> 16) & 255) * k, ((p >> 8) & 255) * k, (p & 255) * k, a};
}

void Canvas::Set(int x, int y, const Rgba& c) {
  const double a = Clamp01(c.a);
  auto q = [a](double v) { return static_cast<uint32_t>(Clamp01(v) * a * 255.0 + 0.5); };
  Row(y)[x] =
      (static_cast<uint32_t>(a * 255.0 + 0.5) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

namespace {

// One running-mean pass (rows or columns) over premultiplied channels, edges clamped.
void BoxPass(std::vector<double>& v, int w, int h, int r, bool vertical) {
  const int n = vertical ? h : w, lines = vertical ? w : h;
  // Holds the unblurred samples, because results overwrite v while later sums still need the old
  // values.
  std::vector<double> line(n * 4);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> double* { return &v[4 * (vertical ? i * w + l : l * w + i)]; };
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 4; ++c) line[4 * i + c] = at(i)[c];
    double sum[4] = {0, 0, 0, 0};
    // Sums the window for position -1, so the loop below can slide it from the start. With r = 2
    // it covers -3 to 1; at i = 0, sample 2 enters and -3 leaves, both clamped to the line.
    for (int i = -r - 1; i < r; ++i)
      for (int c = 0; c < 4; ++c) sum[c] += line[4 * std::min(n - 1, std::max(0, i)) + c];
    for (int i = 0; i < n; ++i) {
      const int add = std::min(n - 1, i + r), drop = std::max(0, i - r - 1);
      for (int c = 0; c < 4; ++c) {
        sum[c] += line[4 * add + c] - line[4 * drop + c];
        at(i)[c] = sum[c] / (2 * r + 1);
      }
    }
  }
}

}  // namespace

void Canvas::Blur(int radius) {
  cairo_surface_flush(surface);
  // Doubles avoid rounding between passes, and premultiplied values keep transparent pixels from
  // tinting their neighbours.
  std::vector<double> v(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = Row(y)[x];
      double* d = &v[4 * (y * width + x)];
      d[0] = (p >> 16) & 255, d[1] = (p >> 8) & 255, d[2] = p & 255, d[3] = p >> 24;
    }
  // Repeated box blurs come close to a Gaussian.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(v, width, height, radius, false);
    BoxPass(v, width, height, radius, true);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double* d = &v[4 * (y * width + x)];
      auto q = [](double c) { return static_cast<uint32_t>(std::min(255.0, c + 0.5)); };
      Row(y)[x] = (q(d[3]) << 24) | (q(d[0]) << 16) | (q(d[1]) << 8) | q(d[2]);
    }
  cairo_surface_mark_dirty(surface);
}

void Canvas::SavePng(const std::string& path) const {
  cairo_surface_flush(surface);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = Row(y)[x];
      const uint32_t a = p >> 24;
      uint8_t* d = &rgba[4 * (static_cast<size_t>(y) * width + x)];
      auto un = [a](uint32_t c) {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Zero
        // alpha gives 0 instead of dividing by it.
        return static_cast<uint8_t>(a ? std::min(255U, (c * 255 + a / 2) / a) : 0);
      };
      d[0] = un((p >> 16) & 255), d[1] = un((p >> 8) & 255), d[2] = un(p & 255),
      d[3] = static_cast<uint8_t>(a);
    }
  // The "up" filter alone decodes about twice as fast as the adaptive choice (which
  // favours Paeth) for nearly the same size; the demo decodes every picture at start-up.
  PngOptions options;
  options.compressionLevel = 9;
  options.upFilterOnly = true;
  switch (WritePng(path, width, height, 4, rgba.data(), options)) {
    case PngResult::kWritten:
      return;
    case PngResult::kCannotOpen:
      throw std::runtime_error("cannot write " + path);
    case PngResult::kFailed:
      throw std::runtime_error("PNG encoding failed for " + path);
  }
}

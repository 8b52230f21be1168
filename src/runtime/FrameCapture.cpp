/*
 * Captures the window's picture and writes pixel buffers as PNG files. WriteFramePng reads the
 * frame through ReadFrameRgb, which flips it to top-down order, and passes it on to the shared PNG
 * writer. The RGB and RGBA writers differ only in their channel count and expect tightly packed
 * rows, top row first.
 */
#include "runtime/FrameCapture.h"

#include <GL/glew.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gl/GLWindowFramebuffer.h"

namespace {

bool WritePngRows(FILE* file, int width, int height, int channels, const std::vector<unsigned char>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, with setjmp then returning nonzero, so a failure
  // in a later call also ends in this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Row y starts at y * width * channels: for width 4 and 3 channels, row 2 starts at byte 24.
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<unsigned char*>(&bytes[static_cast<size_t>(y) * width * channels]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = WritePngRows(file, width, height, channels, bytes);
  // fclose comes first so the file is closed even after a failed write; it also reports data that
  // could not be flushed.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "failed writing %s\n", path.c_str());
  return ok;
}

}  // namespace

void ReadFrameRgb(int width, int height, std::vector<unsigned char>& rgb) {
  const size_t row = static_cast<size_t>(width) * 3;
  rgb.resize(row * height);
  // Without this, GL's default alignment of 4 would pad a 5-pixel row from 15 to 16 bytes and
  // overrun the buffer. In the flip below, a height of 5 swaps rows 0 and 4, then 1 and 3, and
  // leaves row 2 alone.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ReadWindowPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // GL's rows run bottom-up; a picture's run top-down.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgb.begin() + y * row, rgb.begin() + (y + 1) * row, rgb.end() - (y + 1) * row);
}

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  return WritePng(path, width, height, 3, rgb);
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  return WritePng(path, width, height, 4, rgba);
}

bool WriteFramePng(const std::string& path, int width, int height) {
  std::vector<unsigned char> rgb;
  ReadFrameRgb(width, height, rgb);
  return WriteRgbPng(path, width, height, rgb);
}

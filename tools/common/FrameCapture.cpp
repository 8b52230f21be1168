/*
 * Reads the window's pixels back through OpenGL, puts the top row first and passes them on to be
 * written as PNG. Each reader sets GL's pack state, reads, then flips the rows in place, so a GL
 * context must be current.
 */
#include "FrameCapture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PngFile.h"
#include "gl/GLWindowFramebuffer.h"

namespace {

bool WritePngReporting(const std::string& path, int width, int height, int channels,
                       const std::vector<unsigned char>& bytes) {
  const PngResult result = WritePng(path, width, height, channels, bytes.data());
  // errno still holds the reason here, as WritePng returns straight after the failed open.
  if (result == PngResult::kCannotOpen)
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  else if (result == PngResult::kFailed)
    std::fprintf(stderr, "failed writing %s\n", path.c_str());
  return result == PngResult::kWritten;
}

// GL's rows run bottom-up; a picture's run top-down.
void FlipRows(unsigned char* pixels, size_t rowBytes, size_t stride, int height) {
  // Stops at the middle: with height 5, rows 0 and 1 swap with 4 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* top = pixels + y * stride;
    std::swap_ranges(top, top + rowBytes, pixels + (height - 1 - y) * stride);
  }
}

}  // namespace

void ReadFrameRgb(int width, int height, std::vector<unsigned char>& rgb) {
  const size_t row = static_cast<size_t>(width) * 3;
  rgb.resize(row * height);
  // Rows of width * 3 bytes may not end on a multiple of 4, GL's default alignment, which would
  // pad them past the buffer's size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ReadWindowPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FlipRows(rgb.data(), row, row, height);
}

void ReadFrameXrgb(int width, int height, unsigned char* pixels, int stride) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL counts this in pixels: a stride of 5120 bytes gives 1280.
  glPixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
  ReadWindowPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  // Back to 0 (the width being read), as ReadFrameRgb does not set it and would inherit this
  // stride.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  FlipRows(pixels, static_cast<size_t>(width) * 4, stride, height);
}

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<unsigned char>& rgb) {
  return WritePngReporting(path, width, height, 3, rgb);
}

bool WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba) {
  return WritePngReporting(path, width, height, 4, rgba);
}

bool WriteFramePng(const std::string& path, int width, int height) {
  std::vector<unsigned char> rgb;
  ReadFrameRgb(width, height, rgb);
  return WriteRgbPng(path, width, height, rgb);
}

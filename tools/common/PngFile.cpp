/*
 * Turns a block of 8-bit pixels into a PNG file through libpng. WritePng owns the file handle and
 * maps the outcome to a PngResult, while WriteRows owns the libpng structures and frees them on
 * both of its ways out.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>

namespace {

bool WriteRows(std::FILE* file, int width, int height, int channels, const unsigned char* pixels,
               const PngOptions& options) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back here, so a failure in a later png call also ends in
  // this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, options.compressionLevel);
  if (options.upFilterOnly) png_set_filter(png, 0, PNG_FILTER_UP);
  const int colorType = channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t row = static_cast<size_t>(width) * channels;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<unsigned char*>(pixels + y * row));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PngResult WritePng(const std::string& path, int width, int height, int channels,
                   const unsigned char* pixels, const PngOptions& options) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return PngResult::kCannotOpen;
  bool ok = WriteRows(file, width, height, channels, pixels, options);
  // fclose comes first in the expression so that it runs even after a failed encode; it also
  // flushes, so a full disk may show only here.
  ok = std::fclose(file) == 0 && ok;
  return ok ? PngResult::kWritten : PngResult::kFailed;
}

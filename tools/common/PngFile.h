#pragma once
// Writes 8-bit RGB or RGBA pixels as a PNG file: the frame tools' captures, the
// generated pictures and the tests' fixtures.
#include <string>

struct PngOptions {
  int compressionLevel = 3;  // zlib's 0 (none) to 9 (smallest)
  // Only the "up" row filter instead of libpng's adaptive choice per row.
  bool upFilterOnly = false;
};

enum class PngResult { kWritten, kCannotOpen, kFailed };

// Writes `height` rows of `width` pixels of `channels` bytes (3: RGB, 4: RGBA), tightly
// packed, top row first. After kCannotOpen, errno tells why.
PngResult WritePng(const std::string& path, int width, int height, int channels,
                   const unsigned char* pixels, const PngOptions& options = {});

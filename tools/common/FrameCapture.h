#pragma once
// Reading back what was drawn, and writing it as a picture file.
#include <string>
#include <vector>

// What the window shows (width x height from the origin) as tightly packed RGB
// rows, top row first.
void ReadFrameRgb(int width, int height, std::vector<unsigned char>& rgb);

// The same as 32-bit pixels 0xAARRGGBB (cairo's RGB24 reads them, ignoring AA), rows
// `stride` bytes apart.
void ReadFrameXrgb(int width, int height, unsigned char* pixels, int stride);

// Writes top-row-first RGB rows (or RGBA rows) as a PNG. Returns false, after one
// line naming the file, on failure.
bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<unsigned char>& rgb);
bool WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba);

// ReadFrameRgb then WriteRgbPng.
bool WriteFramePng(const std::string& path, int width, int height);

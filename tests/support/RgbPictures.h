#pragma once
// Measures of pictures held as tightly packed RGB bytes.

#include <cstdlib>
#include <limits>
#include <vector>

// The mean difference per colour value (0-255) of two pictures of the same size.
inline double MeanDifference(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
  if (a.empty() || a.size() != b.size()) return std::numeric_limits<double>::infinity();
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / a.size();
}

// How many pixels pass `test(r, g, b)`; -1 for no picture.
template <class Test>
long CountPixels(const std::vector<unsigned char>& rgb, Test test) {
  if (rgb.empty()) return -1;
  long count = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) count += test(rgb[i], rgb[i + 1], rgb[i + 2]);
  return count;
}

// How many pixels are near white, as the credits' letters are; -1 for no picture.
inline long BrightPixels(const std::vector<unsigned char>& rgb) {
  return CountPixels(rgb, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
}

// How many pixels have any colour above black's noise, as every drawn frame has many.
inline long LitPixels(const std::vector<unsigned char>& rgb) {
  return CountPixels(rgb, [](int r, int g, int b) { return r > 16 || g > 16 || b > 16; });
}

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

// How many pixels are near white, as the credits' letters are; -1 for no picture.
inline long BrightPixels(const std::vector<unsigned char>& rgb) {
  if (rgb.empty()) return -1;
  long bright = 0;
  for (size_t i = 0; i < rgb.size(); i += 3)
    if (rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] > 200) ++bright;
  return bright;
}

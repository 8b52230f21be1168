#pragma once
// Splits the text of a raw mesh into floats, with the rules of formatted float
// extraction (operator>> on a stream in the classic locale).

#include <cstddef>
#include <vector>

struct RawNumbers {
  std::vector<float> values;
  // False when something other than a number (or a float out of range) stands
  // before the end; errorOffset then says where.
  bool ok = true;
  std::size_t errorOffset = 0;
};

// Whitespace separates the numbers; a number ended by the end of the text itself is not taken.
RawNumbers ReadRawNumbers(const char* text, std::size_t size);

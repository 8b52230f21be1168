#pragma once
// The reference for the mesh number reader: what formatted extraction (operator>>)
// makes of a text, read as the raw mesh format says: stop at the end of the text,
// fail on anything that is not a number.

#include <sstream>
#include <string>

#include "assets/RawNumbers.h"

inline RawNumbers ExtractLikeOperator(const std::string& text) {
  std::istringstream in(text);
  RawNumbers result;
  while (true) {
    float value = 0.0f;
    in >> value;
    if (in.eof()) break;
    if (in.fail()) {
      result.ok = false;
      break;
    }
    result.values.push_back(value);
  }
  return result;
}

#include "assets/RawNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/Platform.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters formatted extraction gathers for one float: sign, digits with at most
// one decimal point, then an exponent marker (only after a digit) with an optional sign.
// Returns the end of the run; sets atEnd when the run was stopped by the end of the text.
const char* ScanNumber(const char* p, const char* end, bool& atEnd) {
  atEnd = false;
  if (p != end && (*p == '+' || *p == '-')) ++p;
  bool digits = false;
  bool point = false;
  bool exponent = false;
  while (p != end) {
    const char c = *p;
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && digits) {
      exponent = true;
      if (++p == end) break;
      if (*p != '+' && *p != '-') continue;
    } else {
      return p;
    }
    ++p;
  }
  atEnd = true;
  return p;
}

// Converts exactly [begin, end), correctly rounded like strtof; false when that run
// is not a whole float or lies beyond the float range.
bool Convert(const char* begin, const char* end, float& value) {
  const char* digits = begin != end && *begin == '+' ? begin + 1 : begin;
  const std::from_chars_result result = std::from_chars(digits, end, value);
  if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
    // Underflow still gives a float (denormal or zero); only overflow is refused.
    const std::string run(begin, end);
    value = StringToFloatInCLocale(run.c_str());
    return !std::isinf(value);
  }
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

RawNumbers ReadRawNumbers(const char* text, std::size_t size) {
  RawNumbers result;
  // Every number takes at least two characters, itself and a separator; reserving
  // that bound spares the copies of a growing array (untouched pages cost nothing).
  result.values.reserve(size / 2 + 1);
  const char* p = text;
  const char* const end = text + size;
  while (true) {
    while (p != end && IsSpace(*p)) ++p;
    if (p == end) break;
    bool atEnd = false;
    const char* stop = ScanNumber(p, end, atEnd);
    if (atEnd) break;  // a number cut off by the end of the text is not taken
    float value = 0.0f;
    if (!Convert(p, stop, value)) {
      result.ok = false;
      result.errorOffset = static_cast<std::size_t>(p - text);
      break;
    }
    result.values.push_back(value);
    p = stop;
  }
  return result;
}

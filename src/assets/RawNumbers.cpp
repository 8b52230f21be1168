#include "assets/RawNumbers.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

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

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return classic;
}

// Converts exactly [begin, end); false when that run is not a whole float in range.
// The run is copied out so the converter never reads past it (it would go on into
// hexadecimal digits, for one).
bool Convert(const char* begin, const char* end, float& value) {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  if (length == 0) return false;
  char shortRun[64];
  std::string longRun;
  char* run = shortRun;
  if (length < sizeof shortRun) {
    std::memcpy(shortRun, begin, length);
    shortRun[length] = '\0';
  } else {
    longRun.assign(begin, end);
    run = &longRun[0];
  }
  char* stop = nullptr;
  value = strtof_l(run, &stop, ClassicLocale());
  return stop == run + length && !std::isinf(value);
}

}  // namespace

RawNumbers ReadRawNumbers(const char* text, std::size_t size) {
  RawNumbers result;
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

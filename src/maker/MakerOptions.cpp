/*
 * Reads the command line word by word into a MakerOptions, stopping at the first word it cannot
 * use and leaving the reason in its error text.
 */
#include "maker/MakerOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A time in seconds, all of the word a number, not negative.
bool ReadSeconds(const char* word, double* seconds) {
  char* end = nullptr;
  *seconds = std::strtod(word, &end);
  // "12x" fails because text is left over, an empty word because nothing was read; strtod also
  // accepts "inf" and "nan", hence isfinite.
  return end != word && *end == '\0' && std::isfinite(*seconds) && *seconds >= 0;
}

}  // namespace

MakerOptions ParseMakerOptions(int argc, char** argv) {
  MakerOptions options;
  bool startGiven = false;
  for (int i = 1; i < argc && options.error.empty(); ++i) {
    const char* word = argv[i];
    if (std::strcmp(word, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(word, "--loop") == 0) {
      double from = 0, until = 0;
      // The count is tested first, so neither time is read past the last argument.
      if (i + 2 >= argc || !ReadSeconds(argv[i + 1], &from) || !ReadSeconds(argv[i + 2], &until) ||
          until <= from)
        options.error = "--loop takes two times in seconds, the second after the first";
      else
        options.loop = From(from).Before(until);
      i += 2;
    } else if (!startGiven && ReadSeconds(word, &options.start)) {
      // A second bare number is then refused as unreadable.
      startGiven = true;
    } else {
      options.error = std::string("cannot read the argument ") + word;
    }
  }
  return options;
}

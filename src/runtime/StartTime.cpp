#include "runtime/StartTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

double ParseStartTime(int argc, char** argv) { return argc == 2 ? std::atof(argv[1]) : 0.0; }

uint32_t StartTimeToMs(double seconds) {
  double ms = std::trunc(seconds * 1000.0);
  // An unsigned cast would wrap -5 s round to the end of the count (or be undefined).
  if (!std::isfinite(ms) || ms < 0) {
    std::fprintf(stderr, "Sound: start time %g s is not a time in the music, starting at 0\n",
                 seconds);
    return 0;
  }
  constexpr double kLast = std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(std::min(ms, kLast));
}

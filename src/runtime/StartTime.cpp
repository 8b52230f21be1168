#include "runtime/StartTime.h"

#include <cmath>
#include <cstdlib>

double ParseStartTime(int argc, char** argv) {
  return argc == 2 ? std::atof(argv[1]) : 0.0;
}

uint32_t StartTimeToMs(double seconds) {
  double ms = std::trunc(seconds * 1000.0);
  // Converting an out-of-range double to an integer is undefined; wrap it explicitly instead.
  if (!std::isfinite(ms)) return 0;
  ms = std::fmod(ms, 4294967296.0);
  if (ms < 0) ms += 4294967296.0;
  return static_cast<uint32_t>(ms);
}

#include "common/Random.h"

#include <cstdlib>

int DemoRand() {
  // Keep the generator's high bits: they are the well-mixed ones.
  return std::rand() / (RAND_MAX / 32768 + 1);
}

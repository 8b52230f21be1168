#include "common/Random.h"

#include "common/Platform.h"

int DemoRand() {
  // Keep the generator's high bits: they are the well-mixed ones.
  return CRand() / (kCRandMax / 32768 + 1);
}

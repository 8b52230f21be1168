#pragma once
// Checks shared by the live and the offline spectrum queries.

#include "sound/Sound.h"

namespace Sound {

// OK when `values` can take `count` (1 .. kSpectrumSize) values and `window` is known.
Result CheckSpectrumRequest(const float* values, int count, int window);

}  // namespace Sound

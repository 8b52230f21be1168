#pragma once
#include <vector>

namespace music {

// Two channels of equal length at kRate.
struct Stereo {
  std::vector<float> left, right;
};

}  // namespace music

#include "Limiter.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace music {

float Limit(std::vector<float>& left, std::vector<float>& right, float ceiling,
            double attackSeconds, double releaseSeconds) {
  const size_t n = left.size();
  std::vector<float> gain(n);
  for (size_t i = 0; i < n; ++i) {
    const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
    gain[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  // Both passes only ever lower the gain below what each sample needs, so no peak
  // gets through; forward gives the release, backward the attack.
  const float release = float(1.0 - std::exp(-1.0 / (releaseSeconds * kRate)));
  for (size_t i = 1; i < n; ++i)
    gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
  const float attack = float(1.0 - std::exp(-1.0 / (attackSeconds * kRate)));
  for (size_t i = n - 1; i-- > 0;)
    gain[i] = std::min(gain[i], gain[i + 1] + (1.0f - gain[i + 1]) * attack);
  float deepest = 1.0f;
  for (size_t i = 0; i < n; ++i) {
    left[i] *= gain[i];
    right[i] *= gain[i];
    deepest = std::min(deepest, gain[i]);
  }
  return deepest;
}

}  // namespace music

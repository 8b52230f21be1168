#include "Limiter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "Dsp.h"

namespace music {

namespace {

constexpr int kOversampling = 4;
constexpr int kTaps = 16;  // per phase: a windowed sinc eight samples either side

using Phase = std::array<float, kTaps>;

// The interpolation filters for the points 1/4, 2/4 and 3/4 of the way to the next sample.
std::array<Phase, kOversampling - 1> Phases() {
  std::array<Phase, kOversampling - 1> phases{};
  for (int p = 1; p < kOversampling; ++p)
    for (int k = 0; k < kTaps; ++k) {
      // Tap k weighs sample i + k - (kTaps / 2 - 1).
      const double x = double(k - (kTaps / 2 - 1)) - double(p) / kOversampling;
      const double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2));
      phases[size_t(p - 1)][size_t(k)] = float(std::sin(kPi * x) / (kPi * x) * window);
    }
  return phases;
}

// The largest magnitude of the band-limited signal between sample i and the next.
std::vector<float> InterSamplePeaks(const std::vector<float>& x) {
  static const auto phases = Phases();
  const size_t n = x.size();
  std::vector<float> peaks(n);
  const auto at = [&](std::ptrdiff_t i) { return i < 0 || size_t(i) >= n ? 0.0f : x[size_t(i)]; };
  for (size_t i = 0; i < n; ++i) {
    float peak = std::max(std::fabs(x[i]), std::fabs(at(std::ptrdiff_t(i) + 1)));
    for (const Phase& phase : phases) {
      float v = 0.0f;
      for (int k = 0; k < kTaps; ++k)
        v += phase[size_t(k)] * at(std::ptrdiff_t(i) + k - (kTaps / 2 - 1));
      peak = std::max(peak, std::fabs(v));
    }
    peaks[i] = peak;
  }
  return peaks;
}

}  // namespace

float Limit(Stereo& audio, float ceiling, double attackSeconds, double releaseSeconds) {
  const size_t n = audio.left.size();
  const std::vector<float> left = InterSamplePeaks(audio.left);
  const std::vector<float> right = InterSamplePeaks(audio.right);
  std::vector<float> gain(n);
  for (size_t i = 0; i < n; ++i) {
    const float peak = std::max(left[i], right[i]);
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
    audio.left[i] *= gain[i];
    audio.right[i] *= gain[i];
    deepest = std::min(deepest, gain[i]);
  }
  return deepest;
}

}  // namespace music

#include "sound/SoundSpectrum.h"

#include <kissfft/kiss_fftr.h>

#include <cmath>
#include <memory>

namespace Sound {

namespace {

struct FftDeleter {
  void operator()(kiss_fftr_state* state) const { kiss_fftr_free(state); }
};

// kiss_fftr keeps scratch space in its state, so each thread gets its own.
kiss_fftr_cfg ThreadFft() {
  thread_local std::unique_ptr<kiss_fftr_state, FftDeleter> fft(
      kiss_fftr_alloc(kAnalysisFrames, 0, nullptr, nullptr));
  return fft.get();
}

float WindowWeight(int window, int i) {
  if (window == WINDOW_RECT) return 1.0f;
  // Triangle over the whole analysis block, peak in the middle.
  float x = (i + 0.5f) / kAnalysisFrames;
  return 1.0f - std::fabs(2.0f * x - 1.0f);
}

}  // namespace

Result CheckSpectrumRequest(const float* values, int count, int window) {
  if (!values || count < 1 || count > kSpectrumSize) return ERR_INVALID_PARAM;
  if (window != WINDOW_RECT && window != WINDOW_TRIANGLE) return ERR_INVALID_PARAM;
  return OK;
}

void AnalyseSpectrum(const float* samples, int window, float* values, int count) {
  float windowed[kAnalysisFrames];
  float weightSum = 0.0f;
  for (int i = 0; i < kAnalysisFrames; ++i) {
    float weight = WindowWeight(window, i);
    windowed[i] = samples[i] * weight;
    weightSum += weight;
  }
  kiss_fft_cpx bins[kAnalysisFrames / 2 + 1];
  kiss_fftr(ThreadFft(), windowed, bins);
  // A sine of amplitude A puts A/2 * weightSum into its bin: scale that to A.
  float scale = 2.0f / weightSum;
  for (int k = 0; k < count; ++k) values[k] = std::hypot(bins[k].r, bins[k].i) * scale;
}

}  // namespace Sound

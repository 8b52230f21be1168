/*
 * Feeds the whole stereo buffer to libebur128 in interleaved blocks, then asks for the gated
 * loudness and, if wanted, the true peak. Only one block is copied at a time, so long songs need
 * little extra memory.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Dsp.h"

namespace music {

namespace {

struct StateDeleter {
  // The library wants the address of the pointer, because it nulls it after freeing; here that is
  // the local copy.
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

}  // namespace

Loudness Measure(const Stereo& audio, bool withTruePeak) {
  const int mode = EBUR128_MODE_I | (withTruePeak ? EBUR128_MODE_TRUE_PEAK : 0);
  std::unique_ptr<ebur128_state, StateDeleter> state(ebur128_init(2, unsigned(kRate), mode));
  if (!state) return {std::nan(""), std::nan("")};  // out of memory: no target is ever met
  constexpr size_t kBlock = 1 << 14;
  std::vector<float> interleaved(2 * kBlock);
  for (size_t at = 0; at < audio.left.size(); at += kBlock) {
    const size_t n = std::min(kBlock, audio.left.size() - at);
    for (size_t i = 0; i < n; ++i) {
      interleaved[2 * i] = audio.left[at + i];
      interleaved[2 * i + 1] = audio.right[at + i];
    }
    ebur128_add_frames_float(state.get(), interleaved.data(), n);
  }
  Loudness result{0.0, 0.0};
  ebur128_loudness_global(state.get(), &result.integrated);
  if (withTruePeak) {
    double peak = 0.0;
    for (unsigned channel = 0; channel < 2; ++channel) {
      double p = 0.0;
      ebur128_true_peak(state.get(), channel, &p);
      peak = std::max(peak, p);
    }
    // The floor keeps log10 away from zero: silence reads -180 dB instead of minus infinity.
    result.truePeak = 20.0 * std::log10(std::max(peak, 1e-9));
  }
  return result;
}

}  // namespace music

#pragma once
// The spectrum analysis, shared by the live channel and the offline reader.

#include "sound/SoundTypes.h"

namespace Sound {

// Samples one analysis takes: kSpectrumSize each side of the moment analysed.
constexpr int kAnalysisFrames = 2 * kSpectrumSize;

// OK when `values` can take `count` (1 .. kSpectrumSize) values and `window` is known.
Result CheckSpectrumRequest(const float* values, int count, int window);

// `samples` holds kAnalysisFrames mono samples in [-1, 1] centred on the moment analysed;
// writes the magnitudes of the first `count` values.
void AnalyseSpectrum(const float* samples, int window, float* values, int count);

}  // namespace Sound

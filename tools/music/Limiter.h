#pragma once
#include "Stereo.h"

namespace music {

// Offline true-peak limiter: the gain keeps the signal, oversampled four times, under
// `ceiling`, dips smoothly ahead of each peak (attack) and recovers slowly after it
// (release). Returns the deepest gain it applied.
float Limit(Stereo& audio, float ceiling, double attackSeconds, double releaseSeconds);

}  // namespace music

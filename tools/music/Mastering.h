#pragma once
// What a mastering engineer does to the mix: a gentle EQ, the level that gives the target
// loudness, and a true-peak limiter.
#include "Stereo.h"

namespace music {

struct Mastered {
  Stereo audio;
  double gainDecibels;  // the level set from the measured loudness
  float limiterGain;    // the deepest gain the limiter applied
};

Mastered Master(const Stereo& mix, double targetLufs, double ceilingDbtp);

}  // namespace music

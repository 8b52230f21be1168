#include "Mastering.h"

#include <cmath>

#include "Biquad.h"
#include "Limiter.h"
#include "Loudness.h"

namespace music {

namespace {

// A little presence in the upper mids, the top taken down a shade.
void Equalize(std::vector<float>& channel) {
  Biquad presence = Biquad::Peak(3000.0, 0.85, 5.0);
  Biquad top = Biquad::HighShelf(9000.0, -3.0);
  for (float& x : channel) x = top.Process(presence.Process(x));
}

void Scale(Stereo& audio, double decibels) {
  const float gain = float(std::pow(10.0, decibels / 20.0));
  for (float& x : audio.left) x *= gain;
  for (float& x : audio.right) x *= gain;
}

}  // namespace

Mastered Master(const Stereo& mix, double targetLufs, double ceilingDbtp) {
  Stereo equalized = mix;
  Equalize(equalized.left);
  Equalize(equalized.right);
  const float ceiling = float(std::pow(10.0, ceilingDbtp / 20.0));
  // The limiter takes a little loudness off the loudest passages: measure again and make
  // up for it, until the gain settles.
  Mastered m{{}, targetLufs - Measure(equalized, false).integrated, 1.0f};
  for (int round = 0; round < 4; ++round) {
    m.audio = equalized;
    Scale(m.audio, m.gainDecibels);
    m.limiterGain = Limit(m.audio, ceiling, 0.002, 0.12);
    const double off = targetLufs - Measure(m.audio, false).integrated;
    if (std::fabs(off) < 0.02) break;
    m.gainDecibels += off;
  }
  return m;
}

}  // namespace music

#pragma once
// Ping-pong echo: each repeat crosses to the other side and loses some treble.
#include <vector>

#include "Dsp.h"

namespace music {

class PingPongDelay {
 public:
  PingPongDelay(double seconds, float feedbackGain)
      : left(size_t(seconds * kRate), 0.0f), right(left.size(), 0.0f), feedback(feedbackGain) {}

  void Process(float in, float& outLeft, float& outRight) {
    outLeft = left[pos];
    outRight = right[pos];
    damp += 0.35f * (outRight - damp);
    left[pos] = in + feedback * damp;
    right[pos] = feedback * outLeft;
    if (++pos == left.size()) pos = 0;
  }

 private:
  std::vector<float> left, right;
  float feedback;
  float damp = 0.0f;
  size_t pos = 0;
};

}  // namespace music

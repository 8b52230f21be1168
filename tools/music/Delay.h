#pragma once
// Ping-pong echo: each repeat crosses to the other side and loses some treble.
#include <vector>

#include "Dsp.h"

namespace music {

class PingPongDelay {
 public:
  PingPongDelay(double seconds, float feedback)
      : left_(size_t(seconds * kRate), 0.0f), right_(left_.size(), 0.0f), feedback_(feedback) {}

  void Process(float in, float& left, float& right) {
    left = left_[pos_];
    right = right_[pos_];
    damp_ += 0.35f * (right - damp_);
    left_[pos_] = in + feedback_ * damp_;
    right_[pos_] = feedback_ * left;
    if (++pos_ == left_.size()) pos_ = 0;
  }

 private:
  std::vector<float> left_, right_;
  float feedback_;
  float damp_ = 0.0f;
  size_t pos_ = 0;
};

}  // namespace music

/*
 * Turns a filter's frequency and gain into coefficients divided by a0 once, then runs samples
 * through them one at a time. The last two inputs and outputs stay in the object, so each channel
 * needs its own instance, fed in order.
 */
#include "Biquad.h"

#include <cmath>

#include "Dsp.h"

namespace music {

Biquad::Biquad(double b0_, double b1_, double b2_, double a0, double a1_, double a2_)
    : b0(b0_ / a0), b1(b1_ / a0), b2(b2_ / a0), a1(a1_ / a0), a2(a2_ / a0) {}

Biquad Biquad::Peak(double hz, double q, double decibels) {
  // Dividing by 40 gives the square root of the centre gain: 5 dB makes a = 1.33, and 1.33 squared
  // is 1.78, which is 5 dB.
  const double a = std::pow(10.0, decibels / 40.0), w = 2.0 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  return Biquad(1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c,
                1.0 - alpha / a);
}

// Shelf slope 1: the steepest without a bump.
Biquad Biquad::HighShelf(double hz, double decibels) {
  const double a = std::pow(10.0, decibels / 40.0), w = 2.0 * kPi * hz / kRate;
  const double c = std::cos(w), s = std::sqrt(2.0 * a) * std::sin(w);  // 2 sqrt(A) alpha
  return Biquad(a * ((a + 1.0) + (a - 1.0) * c + s), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                a * ((a + 1.0) + (a - 1.0) * c - s), (a + 1.0) - (a - 1.0) * c + s,
                2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - s);
}

float Biquad::Process(float x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values move first, or x1 would be lost before x2 takes it.
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return float(y);
}

}  // namespace music

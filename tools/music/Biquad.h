#pragma once
// Second-order filters from the Audio EQ Cookbook (R. Bristow-Johnson), for the master EQ.

namespace music {

class Biquad {
 public:
  static Biquad Peak(double hz, double q, double decibels);
  static Biquad HighShelf(double hz, double decibels);
  float Process(float x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0, b1, b2, a1, a2;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

}  // namespace music

// A construction worker in a hard hat, holding a spanner up in the right hand.
// Units: 1 tall, feet on y = 0, facing +z; the figure's right side is -x.
#include <cmath>

#include "Models.h"

namespace {

Ring R(double x, double y, double z, double a, double b) { return {{x, y, z}, a, b}; }
Ring R(double x, double y, double z, double r) { return {{x, y, z}, r, r}; }

void AddLimb(Model& model, const std::vector<Ring>& knots, const SweepShape& shape, int steps,
             double capLength = 1) {
  AddSmooth(model, Sweep(Limb(knots, steps, capLength), shape));
}

void AddLegs(Model& model) {
  const SweepShape leg{10, 2.4, {1, 0, 0}};
  const SweepShape boot{10, 4, {1, 0, 0}};
  for (double s : {1.0, -1.0}) {
    const double step = 0.035 * s;  // a short stride: left foot forward, right foot back
    // Hip, thigh, knee, calf, ankle: trousers a little baggy above the knee.
    AddLimb(
        model,
        {R(s * 0.058, 0.53, 0, 0.054, 0.056), R(s * 0.063, 0.41, 0.006 + 0.3 * step, 0.049, 0.051),
         R(s * 0.067, 0.28, 0.014 + 0.6 * step, 0.039, 0.041),
         R(s * 0.070, 0.18, 0.002 + 0.8 * step, 0.042, 0.045),
         R(s * 0.073, 0.075, -0.004 + step, 0.033, 0.035)},
        leg, 3, 0.5);
    // Boot from heel to toe; half-heights equal the centre heights, so soles sit on y = 0.
    AddLimb(model,
            {R(s * 0.074, 0.042, -0.045 + step, 0.039, 0.042),
             R(s * 0.076, 0.036, 0.03 + step, 0.043, 0.036),
             R(s * 0.077, 0.026, 0.098 + step, 0.041, 0.026)},
            boot, 3, 0.6);
  }
}

void AddBody(Model& model) {
  const SweepShape torso{14, 2.6, {1, 0, 0}};
  AddLimb(
      model,
      {R(0, 0.50, 0, 0.104, 0.071), R(0, 0.60, 0, 0.094, 0.066), R(0, 0.70, 0.006, 0.121, 0.077),
       R(0, 0.772, 0, 0.132, 0.066), R(0, 0.812, 0, 0.06, 0.045)},
      torso, 3, 0.45);
  // Belt and a tool pouch on the left hip.
  AddLimb(model, {R(0, 0.515, 0, 0.111, 0.078), R(0, 0.552, 0, 0.107, 0.075)}, {14, 3, {1, 0, 0}},
          1, 0.15);
  AddLimb(model, {R(0.1, 0.52, 0.045, 0.022, 0.03), R(0.1, 0.46, 0.045, 0.022, 0.03)},
          {8, 5, {0, 0, 1}}, 1, 0.25);
  AddLimb(model, {R(0, 0.80, 0, 0.033), R(0, 0.865, 0.006, 0.031)}, {8, 2, {1, 0, 0}}, 1, 0.3);
}

void AddHead(Model& model) {
  AddSmooth(model, Ellipsoid({0, 0.89, 0.012}, {0.052, 0.066, 0.06}, 10, 14));
  AddSmooth(model, Ellipsoid({0, 0.882, 0.07}, {0.011, 0.017, 0.014}, 6, 8));  // nose
  // Hard hat: dome, a ridge along the top, and a brim that juts out at the front.
  std::vector<Ring> dome = {R(0, 0.922, 0.008, 0)};
  for (int k = 0; k <= 8; ++k) {
    const double a = 0.5 * kPi * k / 8;
    dome.push_back(
        R(0, 0.922 + 0.068 * std::sin(a), 0.008, 0.066 * std::cos(a), 0.074 * std::cos(a)));
  }
  AddSmooth(model, Sweep(dome, {16, 2, {1, 0, 0}}));
  AddSmooth(model, Ellipsoid({0, 0.972, 0.008}, {0.013, 0.02, 0.076}, 4, 8));
  AddFlat(model, Sweep({R(0, 0.916, 0.022, 0), R(0, 0.916, 0.022, 0.09, 0.106),
                        R(0, 0.926, 0.022, 0.09, 0.106), R(0, 0.926, 0.022, 0)},
                       {16, 2, {1, 0, 0}}));
}

void AddArms(Model& model) {
  const SweepShape arm{8, 2, {1, 0, 0}};
  // Rounded shoulders bridge the square top of the torso and the arms.
  for (double s : {1.0, -1.0})
    AddSmooth(model, Ellipsoid({s * 0.13, 0.752, 0}, {0.05, 0.048, 0.055}, 6, 10));
  // Left arm hangs a little away from the body so the silhouette keeps a gap.
  AddLimb(model,
          {R(0.135, 0.765, 0, 0.043), R(0.16, 0.68, -0.006, 0.037), R(0.177, 0.585, -0.01, 0.031),
           R(0.183, 0.5, 0.004, 0.031), R(0.186, 0.43, 0.016, 0.025)},
          arm, 3, 0.5);
  AddSmooth(model, Ellipsoid({0.188, 0.392, 0.022}, {0.024, 0.042, 0.031}, 6, 8));
  // Right arm bent at the elbow, fist forward at chest height. Upper arm and forearm are
  // separate capsules: one tube could not turn that sharply without folding into itself.
  const Ring elbow = R(-0.186, 0.615, 0.012, 0.031);
  AddLimb(model, {R(-0.135, 0.765, 0, 0.043), R(-0.166, 0.69, 0.0, 0.037), elbow}, arm, 3, 0.5);
  AddLimb(model, {elbow, R(-0.181, 0.632, 0.092, 0.029), R(-0.176, 0.655, 0.14, 0.025)}, arm, 3,
          0.8);
  AddSmooth(model, Ellipsoid({-0.174, 0.664, 0.172}, {0.029, 0.033, 0.036}, 6, 8));
}

void AddSpanner(Model& model) {
  // Flat bar held upright in the fist, its broad side facing forward.
  const Vec3 bottom{-0.174, 0.6, 0.178}, top{-0.174, 0.865, 0.128};
  const SweepShape bar{8, 4, {0, 0, 1}};
  AddLimb(model, {{bottom, 0.009, 0.017}, {top, 0.009, 0.019}}, bar, 4, 0.3);
  // Open jaw: a thick arc around a point beyond the top, the gap facing up.
  const Vec3 up = Normalize(top - bottom), across = Normalize(Cross(up, {0, 0, 1}));
  const Vec3 centre = top + up * 0.034;
  std::vector<Ring> jaw;
  for (int k = 0; k <= 8; ++k) {
    const double a = (0.5 + 0.2 + 1.6 * k / 8) * kPi;
    jaw.push_back(
        {centre + across * (0.034 * std::cos(a)) + up * (0.034 * std::sin(a)), 0.009, 0.012});
  }
  AddLimb(model, jaw, bar, 2, 0.3);
}

}  // namespace

Model MakeWorker() {
  Model model;
  AddLegs(model);
  AddBody(model);
  AddHead(model);
  AddArms(model);
  AddSpanner(model);
  return model;
}

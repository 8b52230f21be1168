// A space creature: a ribbed body with a crest, a bulbous head with eyes, feelers and
// mandibles, swept-back gull wings, spines along the back, and a ring of spiralling
// tentacles trailing behind.
// About 2 units long along z, head toward +z, back toward +y. The body's axis runs a little
// above the origin: copies turned step by step about the z axis then wind around the line
// of flight as a spiral tunnel instead of stacking on it.
#include <cmath>

#include "Models.h"

namespace {

constexpr double kTail = -0.5, kNose = 0.78;  // z range of the body
constexpr double kLift = 0.7;                 // height of the body's axis above the origin

double Bump(double x, double centre, double width) {
  const double d = (x - centre) / width;
  return std::exp(-d * d);
}

// Half-width of the body at s (0 tail .. 1 nose): ribbed trunk, a neck, a round head.
double Envelope(double s) {
  double r = 0.48 * std::sqrt(s * (1 - s));
  r *= 1 - 0.28 * Bump(s, 0.7, 0.045);
  if (s < 0.66) r *= 1 + 0.06 * std::pow(0.5 + 0.5 * std::cos(2 * kPi * 9 * s), 3);
  return r;
}

Vec3 BodyPoint(double s, double angle) {
  const double r = Envelope(s);
  // Dorsal crest along the trunk, fading out toward the tail and the neck.
  const double crest = 0.09 * r * Bump(angle, 0.5 * kPi, 0.35) * Bump(s, 0.4, 0.22);
  return {1.15 * r * std::cos(angle), 0.85 * r * std::sin(angle) + crest,
          kTail + (kNose - kTail) * s};
}

void AddBody(Model& model) {
  // The body fills the screen in the tunnel: 28 sides keep its outline round there (24
  // showed corners), 44 rows keep about five rows to each rib.
  constexpr int kRows = 44, kSides = 28;
  // Rows run toward +z and columns turn from +x to +y: x cross y = z keeps the outside out.
  AddSmooth(model, Tube(kRows + 1, kSides, [](int row, int col) {
              return BodyPoint(static_cast<double>(row) / kRows, 2 * kPi * col / kSides);
            }));
}

Vec3 OnBody(double s, double angle, double lift) {
  const Vec3 p = BodyPoint(s, angle);
  return p + Normalize({p.x, p.y, 0}) * lift;
}

double S(double z) { return (z - kTail) / (kNose - kTail); }

void AddHead(Model& model) {
  for (double side : {1.0, -1.0}) {
    const double eyeAngle = side > 0 ? 0.35 : kPi - 0.35;
    AddSmooth(model, Ellipsoid(OnBody(S(0.63), eyeAngle, -0.015), {0.068, 0.062, 0.066}, 8, 12));
    AddSmooth(model, Ellipsoid(OnBody(S(0.7), side > 0 ? 0.9 : kPi - 0.9, -0.01),
                               {0.03, 0.03, 0.03}, 5, 8));
    // Feelers arch forward and out from the top of the head.
    const Vec3 root = OnBody(S(0.66), side > 0 ? 1.2 : kPi - 1.2, -0.02);
    AddSmooth(model, Sweep(Limb({{root, 0.018, 0.018},
                                 {root + Vec3{side * 0.06, 0.12, 0.08}, 0.012, 0.012},
                                 {root + Vec3{side * 0.17, 0.16, 0.25}, 0.008, 0.008},
                                 {root + Vec3{side * 0.22, 0.1, 0.36}, 0.005, 0.005}},
                                2, 1),
                           {6, 2, {side, 0, 0}}));
    // Mandibles curl in below the mouth.
    const Vec3 jaw = {side * 0.055, -0.06, 0.74};
    AddSmooth(model, Sweep(Limb({{jaw, 0.022, 0.016},
                                 {jaw + Vec3{side * 0.03, -0.03, 0.09}, 0.014, 0.011},
                                 {jaw + Vec3{-side * 0.03, -0.05, 0.16}, 0.005, 0.005}},
                                2, 1),
                           {6, 2, {0, 1, 0}}));
  }
}

void AddFins(Model& model) {
  for (double side : {1.0, -1.0}) {
    // Gull wings: chord along z, thin in y, rising then drooping, swept back to a point.
    const Vec3 root = OnBody(S(0.05), side > 0 ? 0 : kPi, -0.05);
    AddSmooth(model, Sweep(Limb({{root, 0.24, 0.03},
                                 {root + Vec3{side * 0.2, 0.05, -0.08}, 0.2, 0.022},
                                 {root + Vec3{side * 0.42, 0.02, -0.24}, 0.12, 0.014},
                                 {root + Vec3{side * 0.58, -0.08, -0.46}, 0.03, 0.006}},
                                4, 0.6),
                           {12, 2, {0, 0, 1}}));
  }
  // A row of hooked spines along the crest, tallest in the middle.
  for (int k = 0; k < 5; ++k) {
    const double s = 0.2 + 0.09 * k;
    const Vec3 base = OnBody(s, 0.5 * kPi, -0.03);
    const double h = 0.09 + 0.05 * std::sin(kPi * k / 4);
    AddSmooth(model, Sweep(Limb({{base, 0.024, 0.05},
                                 {base + Vec3{0, 0.6 * h, -0.02}, 0.014, 0.026},
                                 {base + Vec3{0, h, -0.08}, 0.003, 0.004}},
                                2, 0.5),
                           {6, 2, {1, 0, 0}}));
  }
}

void AddTentacles(Model& model) {
  constexpr int kCount = 8;
  for (int k = 0; k < kCount; ++k) {
    const double base = 2 * kPi * (k + 0.5) / kCount;
    std::vector<Ring> knots;
    constexpr int kKnots = 6;
    for (int i = 0; i < kKnots; ++i) {
      const double t = static_cast<double>(i) / (kKnots - 1);
      // Spiral outward and back; each tentacle waves with its own phase.
      const double angle = base + 0.7 * t + 0.15 * std::sin(3 * t + k);
      const double reach = 0.1 + 0.32 * t + 0.05 * std::sin(5 * t + 2 * k);
      const Vec3 centre{reach * std::cos(angle), reach * std::sin(angle), -0.3 - 0.7 * t};
      const double r = 0.05 * (1 - 0.85 * t);
      knots.push_back({centre, r, r});
    }
    AddSmooth(model, Sweep(Limb(knots, 2, 1), {6, 2, {-std::sin(base), std::cos(base), 0}}));
  }
}

}  // namespace

Model MakeCreature() {
  Model model;
  AddBody(model);
  AddHead(model);
  AddFins(model);
  AddTentacles(model);
  for (Quad& quad : model) {
    for (Vec3& p : quad.p) p.y += kLift;
  }
  return model;
}

#include "Noise.h"

#include <cmath>

namespace {

uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

uint32_t HashPoint(int x, int y, uint32_t seed) {
  return Mix32(static_cast<uint32_t>(x) * 0x9E3779B1U ^
               Mix32(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Unit gradients in 32 evenly spaced directions, looked up instead of computing
// sines per corner (the pictures call noise tens of millions of times).
struct Gradients {
  double x[32], y[32];
  Gradients() {
    for (int i = 0; i < 32; ++i) {
      x[i] = std::cos(i * 6.283185307179586 / 32);
      y[i] = std::sin(i * 6.283185307179586 / 32);
    }
  }
};
const Gradients kGradients;

// Dot product of the corner's pseudo-random unit gradient with the offset.
double Corner(int ix, int iy, double dx, double dy, uint32_t seed) {
  const uint32_t i = HashPoint(ix, iy, seed) >> 27;
  return kGradients.x[i] * dx + kGradients.y[i] * dy;
}

int Wrap(int i, int period) {
  if (period <= 0) return i;
  const int m = i % period;
  return m < 0 ? m + period : m;
}

}  // namespace

double Hash01(int x, int y, uint32_t seed) { return (HashPoint(x, y, seed) >> 8) / 16777216.0; }

double Noise(double x, double y, uint32_t seed, int periodX) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double dx = x - fx, dy = y - fy;
  const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
  const double n00 = Corner(x0, iy, dx, dy, seed), n10 = Corner(x1, iy, dx - 1, dy, seed);
  const double n01 = Corner(x0, iy + 1, dx, dy - 1, seed),
               n11 = Corner(x1, iy + 1, dx - 1, dy - 1, seed);
  const double u = Fade(dx), v = Fade(dy);
  const double a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  return 1.41421356 * (a + (b - a) * v);
}

double Fbm(double x, double y, int octaves, uint32_t seed, int periodX) {
  if (periodX == 0) {
    // Off the axes: a lattice that runs along the picture's rows is easier to spot.
    const double nx = 0.8 * x - 0.6 * y, ny = 0.6 * x + 0.8 * y;
    x = nx, y = ny;
  }
  double sum = 0, weight = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * Noise(x, y, seed + 101U * o, periodX);
    norm += weight;
    if (periodX > 0) {
      x *= 2, y *= 2, periodX *= 2;
    } else {
      // Turn and shift each octave so the lattices of the octaves never line up
      // (aligned lattices show as a faint grid).
      const double nx = 1.6 * x - 1.2 * y + 17.3, ny = 1.2 * x + 1.6 * y + 5.9;
      x = nx, y = ny;
    }
    weight *= 0.5;
  }
  return sum / norm;
}

double Rng::Uniform(double lo, double hi) {
  state += 0x9E3779B97F4A7C15ULL;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return lo + (hi - lo) * ((z >> 11) * (1.0 / 9007199254740992.0));
}

int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Uniform(0, hi - lo + 1 - 1e-9)); }

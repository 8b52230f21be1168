#pragma once
// Fixed-seed noise and random numbers, so every run draws the same pictures.
#include <cstdint>

// Gradient noise in about -1..1. With periodX > 0 it repeats every periodX units in x.
double Noise(double x, double y, uint32_t seed, int periodX = 0);

// Sum of octaves of Noise, each twice the frequency and half the weight; result in about -1..1.
double Fbm(double x, double y, int octaves, uint32_t seed, int periodX = 0);

// Hash of a lattice point to 0..1, for per-cell choices.
double Hash01(int x, int y, uint32_t seed);

// Small deterministic generator for placing shapes.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed) {}
  double Uniform(double lo = 0, double hi = 1);
  int Int(int lo, int hi);  // lo..hi inclusive

 private:
  uint64_t state;
};

#pragma once
// Small signal-processing building blocks shared by the instruments and effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace music {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Our own xorshift noise with a fixed seed, so every render gives the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  uint32_t state;
};

// Sawtooth with PolyBLEP edges: bright without audible aliasing.
class Saw {
 public:
  Saw() : Saw(0.0) {}
  explicit Saw(double startPhase) : phase(startPhase) {}
  float Next(double hz) {
    const double dt = hz / kRate;
    const double v = 2.0 * phase - 1.0 - Blep(phase, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return float(v);
  }

 private:
  static double Blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }
  double phase;
};

// Square as the difference of two saws half a cycle apart.
class Square {
 public:
  Square() : Square(0.0) {}
  explicit Square(double startPhase)
      : a(startPhase), b(startPhase + 0.5 >= 1.0 ? startPhase - 0.5 : startPhase + 0.5) {}
  float Next(double hz) { return 0.5f * (a.Next(hz) - b.Next(hz)); }

 private:
  Saw a, b;
};

class Sine {
 public:
  Sine() : Sine(0.0) {}
  explicit Sine(double startPhase) : phase(startPhase) {}
  float Next(double hz) {
    const double v = std::sin(2.0 * kPi * phase);
    phase += hz / kRate;
    phase -= std::floor(phase);
    return float(v);
  }

 private:
  double phase;
};

// Zero-delay-feedback state-variable filter (trapezoidal), stable under fast sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, double cutoffHz, double q) {
    const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {float(v2), float(v1), float(x - k * v1 - v2)};
  }

 private:
  double ic1 = 0.0, ic2 = 0.0;
};

// Fourth-order Butterworth high pass at `low` into one low pass at `high`: a flat band with
// steep sides (24 dB an octave), for noise that must stay inside it.
class BandPass {
 public:
  BandPass(double lowHz, double highHz) : low(lowHz), high(highHz) {}
  float Process(float x) {
    static constexpr double kQ[] = {0.5412, 1.3066};
    x = hp[1].Process(hp[0].Process(x, low, kQ[0]).high, low, kQ[1]).high;
    return lp[1].Process(lp[0].Process(x, high, kQ[0]).low, high, kQ[1]).low;
  }

 private:
  double low, high;
  Svf hp[2], lp[2];
};

// Attack-decay-sustain-release level at time t of a note held for `gate` seconds.
struct Adsr {
  double attack, decay, sustain, release;
  double Level(double t, double gate) const {
    if (t >= gate) return Held(gate) * std::exp(-(t - gate) / release);
    return Held(t);
  }
  // Seconds after which the note is inaudible.
  double Length(double gate) const { return gate + 6.0 * release; }

 private:
  double Held(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  }
};

// A silent buffer long enough for `seconds`.
inline std::vector<float> Silence(double seconds) {
  return std::vector<float>(size_t(std::max(seconds, 0.0) * kRate) + 1, 0.0f);
}

inline float SoftClip(float x) { return std::tanh(x); }

}  // namespace music

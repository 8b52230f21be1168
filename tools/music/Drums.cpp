/*
 * Renders five percussion sounds sample by sample from sines, metallic squares and seeded noise,
 * shaped by exponential decays. Each function sizes its buffer, sets up fresh oscillators and
 * filters, then loops with the time in seconds. Oscillators and filters advance on every call, so
 * each must run exactly once per sample. The same Voice therefore gives the same samples.
 */
#include <array>

#include "Dsp.h"
#include "Instruments.h"

namespace music {

namespace {

// Six detuned squares: the metallic core of hats and cymbals.
class Metal {
 public:
  explicit Metal(double baseHz) : base(baseHz) {}
  float Next() {
    static constexpr std::array<double, 6> kRatios = {1.0, 1.4826, 1.8001, 2.5459, 2.6302, 3.8966};
    float sum = 0.0f;
    // At a base of 360 Hz (a hat at tone 0.5) the squares run from 360 to about 1403 Hz. The
    // uneven ratios keep them from fusing into one clear pitch.
    for (size_t i = 0; i < osc.size(); ++i) sum += osc[i].Next(base * kRatios[i]);
    return sum / 6.0f;
  }

 private:
  double base;
  std::array<Square, 6> osc{};
};

}  // namespace

std::vector<float> Kick(const Voice& v) {
  auto out = Silence(0.75);
  Sine body;
  Noise noise(v.seed);
  Svf clickFilter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The pitch falls from 44 + 120 + 40 = 204 Hz at the start to about 88 Hz after 32 ms, then
    // settles towards 44.
    const double hz = 44.0 + 120.0 * std::exp(-t / 0.032) + 40.0 * std::exp(-t / 0.006);
    const double amp = std::exp(-t / 0.24) * std::min(1.0, t / 0.0008);
    const float click =
        clickFilter.Process(noise.Next(), 3500.0, 0.8).band * float(std::exp(-t / 0.005));
    out[i] = v.velocity * SoftClip(1.8f * float(body.Next(hz) * amp) + 0.5f * click) * 0.95f;
  }
  return out;
}

std::vector<float> Snare(const Voice& v) {
  auto out = Silence(0.4);
  Sine low, high;
  Noise noise(v.seed);
  BandPass wires(1500.0, 7000.0), sizzleBand(6900.0, 8600.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float body =
        float(0.55 * low.Next(190.0 - 20.0 * std::min(t / 0.05, 1.0)) * std::exp(-t / 0.06) +
              0.25 * high.Next(340.0) * std::exp(-t / 0.035));
    const float n = noise.Next();
    // The wires' rattle stays in the upper mids; the sizzle alone reaches up.
    const float snares = wires.Process(n) * float(std::exp(-t / (0.09 + 0.08 * v.tone)));
    const float sizzle = sizzleBand.Process(n) * float(std::exp(-t / 0.06));
    out[i] = v.velocity * SoftClip(1.4f * (body + 0.7f * snares + 0.3f * sizzle));
  }
  return out;
}

std::vector<float> Clap(const Voice& v) {
  auto out = Silence(0.45);
  Noise noise(v.seed);
  Svf bp, hp;
  constexpr std::array<double, 3> kBursts = {0.0, 0.010, 0.021};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    double env = 0.0;
    // The loudest burst wins instead of adding up, so the envelope never passes 1. At 10 ms the
    // first has fallen to 0.14 when the second restarts at 1.
    for (double b : kBursts)
      if (t >= b) env = std::max(env, std::exp(-(t - b) / 0.005));
    if (t >= 0.031) env = std::max(env, 0.8 * std::exp(-(t - 0.031) / (0.10 + 0.1 * v.tone)));
    const float n = noise.Next();
    const float body = bp.Process(n, 1300.0, 1.4).band;
    const float air = hp.Process(n, 6000.0, 0.7).high;
    out[i] = v.velocity * float(env) * (1.6f * body + 0.35f * air);
  }
  return out;
}

std::vector<float> Hat(const Voice& v) {
  // Six decay times take the envelope down to exp(-6) = 0.0025, so the end of the buffer does not
  // cut off an audible tail.
  auto out = Silence(v.seconds * 6.0 + 0.01);
  Metal metal(330.0 + 60.0 * v.tone);
  Noise noise(v.seed);
  BandPass body(6900.0, 8600.0);
  Svf hp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float mix = 0.6f * metal.Next() + 0.5f * noise.Next();
    // The band at 6.9-8.6 kHz carries the hats, and little is left either side of it;
    // a touch of the top above keeps them open.
    const float band = body.Process(mix);
    const float top = hp.Process(mix, 9000.0, 0.7).high;
    const double env = std::exp(-t / v.seconds) * std::min(1.0, t / 0.0005);
    out[i] = v.velocity * float(env) * (1.2f * band + 0.1f * top);
  }
  return out;
}

std::vector<float> Crash(const Voice& v) {
  auto out = Silence(v.seconds * 5.0);
  Metal metal(420.0 + 80.0 * v.tone);
  Noise noise(v.seed);
  // A darker wash under a ring in the hats' band: the tail leaves no hiss across the top.
  BandPass washBand(4200.0, 10000.0), ringBand(6900.0, 8600.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float mix = 0.5f * metal.Next() + 0.7f * noise.Next();
    const float wash = washBand.Process(mix);
    const float ring = ringBand.Process(mix);
    // The short part is the strike, the long one the ring: after 0.24 s the strike is down to
    // 0.02.
    const double env =
        (0.6 * std::exp(-t / v.seconds) + 0.4 * std::exp(-t / 0.08)) * std::min(1.0, t / 0.001);
    out[i] = v.velocity * float(env) * (0.1f * wash + 0.45f * ring);
  }
  return out;
}

}  // namespace music

#include "Dsp.h"
#include "Instruments.h"

namespace music {

std::vector<float> Riser(const Voice& v) {
  auto out = Silence(v.seconds);
  Noise noise(v.seed);
  Svf bp;
  Saw saw;
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = i / kRate / v.seconds;
    const double centre = 250.0 * std::pow(22.0, x);  // up to 5.5 kHz: the top stays clear
    const float swept = bp.Process(noise.Next(), centre, 2.5).band;
    const float tone = 0.12f * saw.Next(v.hz * std::pow(4.0, x));
    // Short fade at the end: the riser stops right on the target.
    const double amp = x * x * std::min(1.0, (1.0 - x) * v.seconds / 0.015);
    out[i] = v.velocity * float(amp) * (0.8f * swept + tone);
  }
  return out;
}

std::vector<float> Swell(const Voice& v) {
  auto out = Silence(v.seconds);
  Noise noise(v.seed);
  Svf hp, bp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = i / kRate / v.seconds;
    const float n = noise.Next();
    const float shimmer = hp.Process(n, 3000.0, 0.7).high + bp.Process(n, 7600.0, 1.5).band;
    // The cube holds the level back, to 0.125 at half time, and the last 12 ms fade to zero to
    // avoid a click.
    const double amp = x * x * x * std::min(1.0, (1.0 - x) * v.seconds / 0.012);
    out[i] = v.velocity * float(amp) * 0.35f * shimmer;
  }
  return out;
}

std::vector<float> Impact(const Voice& v) {
  auto out = Silence(v.seconds);
  Sine boom;
  Noise noise(v.seed);
  Svf rumble, crack;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double hz = 30.0 + 70.0 * std::exp(-t / 0.12);
    // The boom's decay scales with the effect: at v.seconds it has dropped to exp(-4), about 2 %.
    const float body =
        boom.Next(hz) * float(std::exp(-t / (0.25 * v.seconds)) * std::min(1.0, t / 0.001));
    const float n = noise.Next();
    const float dirt = rumble.Process(n, 200.0 + 2500.0 * std::exp(-t / 0.15), 0.9).low *
                       float(std::exp(-t / 0.4));
    const float snap = crack.Process(n, 2500.0, 0.7).high * float(std::exp(-t / 0.012));
    out[i] = v.velocity * SoftClip(1.5f * body + 0.9f * dirt + 0.6f * snap);
  }
  return out;
}

std::vector<float> Air(const Voice& v) {
  const Adsr env{0.01, 0.12, 0.45, 0.12};
  auto out = Silence(env.Length(v.seconds));
  Noise noise(v.seed);
  // Held inside one band a third of an octave wide, filtered twice for steep sides (at tone
  // 0.5, the 6.9-8.6 kHz the disc scene's light reads): it pulses without spreading a hiss
  // over the whole top.
  const double centre = 6500.0 + 2500.0 * v.tone;
  BandPass band(centre / 1.15, centre * 1.15), again(centre / 1.15, centre * 1.15);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    out[i] = v.velocity * float(env.Level(t, v.seconds)) * 1.65f *
             again.Process(band.Process(noise.Next()));
  }
  return out;
}

}  // namespace music

/*
 * Each instrument renders one note from a Voice into its own mono buffer, which also holds the
 * tail after the gate. Five of them pass oscillators through a swept low-pass filter and shape the
 * result with an envelope; Bell uses frequency modulation and its own decays instead. Oscillators
 * and filters are created per note, so no state carries over from one note to the next.
 */
#include <array>

#include "Dsp.h"
#include "Instruments.h"

namespace music {

namespace {

// Several detuned saws with free-running phases: the wide sound of pads and stabs.
class SuperSaw {
 public:
  SuperSaw(uint32_t seed, double spreadCents) {
    Noise noise(seed);
    for (size_t i = 0; i < saws.size(); ++i) {
      saws[i] = Saw(noise.Unit());
      // Runs from -1 to 1 with the fourth saw at 0, so one saw stays exactly in tune; a spread of
      // 22 puts the outer two 22 cents below and above it.
      const double offset = (double(i) - 3.0) / 3.0;
      ratios[i] = std::pow(2.0, offset * spreadCents / 1200.0);
    }
  }
  float Next(double hz) {
    float sum = 0.0f;
    for (size_t i = 0; i < saws.size(); ++i) sum += saws[i].Next(hz * ratios[i]);
    return sum / 3.0f;
  }

 private:
  std::array<Saw, 7> saws{};
  std::array<double, 7> ratios{};
};

// Linear brightness sweep over the gate, mapped to a cutoff exponentially.
double Cutoff(const Voice& v, double t, double lowHz, double highHz) {
  // The floor of 1 ms avoids a division by zero for an empty gate, and the clamp holds toneEnd
  // through the release.
  const double x = std::clamp(t / std::max(v.seconds, 1e-3), 0.0, 1.0);
  const double tone = v.tone + (v.toneEnd - v.tone) * x;
  // Equal steps in tone give equal frequency ratios: between 120 and 2400 Hz a tone of 0.5 yields
  // about 537 Hz, not the midpoint of 1260.
  return lowHz * std::pow(highHz / lowHz, tone);
}

}  // namespace

std::vector<float> Bass(const Voice& v) {
  const Adsr env{0.003, 0.18, 0.75, 0.03};
  auto out = Silence(env.Length(v.seconds));
  Saw saw;
  Sine sub;
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The burst opens the filter to 3.5 times the swept cutoff at the start and fades with a 70 ms
    // time constant, which gives the note its bite.
    const double cutoff = Cutoff(v, t, 120.0, 2400.0) * (1.0 + 2.5 * std::exp(-t / 0.07));
    const float raw = lp.Process(saw.Next(v.hz), cutoff, 1.1).low;
    out[i] =
        v.velocity * float(env.Level(t, v.seconds)) * SoftClip(1.3f * raw + 0.8f * sub.Next(v.hz));
  }
  return out;
}

std::vector<float> Pad(const Voice& v) {
  const Adsr env{0.35, 1.0, 0.85, 0.9};
  auto out = Silence(env.Length(v.seconds));
  SuperSaw saws(v.seed, 22.0);
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float raw = lp.Process(saws.Next(v.hz), Cutoff(v, t, 300.0, 7000.0), 0.8).low;
    out[i] = v.velocity * float(env.Level(t, v.seconds)) * raw;
  }
  return out;
}

std::vector<float> Stab(const Voice& v) {
  const Adsr env{0.002, 0.22, 0.0, 0.12};
  auto out = Silence(env.Length(v.seconds));
  SuperSaw saws(v.seed, 30.0);
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double cutoff = 400.0 + Cutoff(v, t, 1500.0, 11000.0) * std::exp(-t / 0.16);
    out[i] =
        v.velocity * float(env.Level(t, v.seconds)) * lp.Process(saws.Next(v.hz), cutoff, 0.9).low;
  }
  return out;
}

std::vector<float> Pluck(const Voice& v) {
  const Adsr env{0.002, 0.16, 0.0, 0.08};
  auto out = Silence(env.Length(v.seconds) + 0.2);
  Saw saw;
  Square square(0.25);
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Here the whole sweep dies away, not just a burst on top of it, so long notes settle at the
    // 250 Hz floor.
    const double cutoff = 250.0 + Cutoff(v, t, 800.0, 9000.0) * std::exp(-t / 0.07);
    const float raw = 0.6f * saw.Next(v.hz) + 0.5f * square.Next(v.hz * 1.002);
    out[i] = v.velocity * float(env.Level(t, v.seconds)) * lp.Process(raw, cutoff, 1.6).low;
  }
  return out;
}

std::vector<float> Lead(const Voice& v) {
  const Adsr env{0.012, 0.35, 0.7, 0.18};
  auto out = Silence(env.Length(v.seconds));
  Saw a, b(0.37);
  Square c(0.61);
  Sine vibrato;
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Vibrato fades in only on held notes, as a player would.
    const double depth = 0.18 * std::clamp((t - 0.3) / 0.4, 0.0, 1.0);
    // Depth is in semitones, hence the division by 12. It is zero up to 0.3 s and reaches 0.18
    // semitones at 0.7 s, so short notes stay straight.
    const double hz = v.hz * std::pow(2.0, depth * vibrato.Next(5.2) / 12.0);
    const float raw =
        0.45f * a.Next(hz * 1.004) + 0.45f * b.Next(hz * 0.996) + 0.35f * c.Next(hz * 0.5);
    const double cutoff = Cutoff(v, t, 700.0, 9000.0) * (1.0 + 1.2 * std::exp(-t / 0.09));
    out[i] = v.velocity * float(env.Level(t, v.seconds)) * lp.Process(raw, cutoff, 1.0).low;
  }
  return out;
}

std::vector<float> Bell(const Voice& v) {
  // The buffer runs 1.6 s past the gate, by when the 0.55 s decay in amp has dropped to about 5%
  // or less; PlayAt fades out what remains.
  auto out = Silence(v.seconds + 1.6);
  Sine carrier, modulator;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double index = (0.5 + 2.0 * v.tone) * std::exp(-t / 0.25);
    // The ratio of 3.5 is not a whole number, so the added partials fall between the harmonics and
    // sound metallic. As index decays, the tone settles towards a plain sine.
    const double mod = index * modulator.Next(v.hz * 3.5);
    const double amp = std::exp(-t / 0.55) * std::min(1.0, t / 0.002);
    out[i] = v.velocity * float(amp) * carrier.Next(v.hz * (1.0 + 0.6 * mod));
  }
  return out;
}

}  // namespace music

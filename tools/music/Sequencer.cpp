/*
 * Renders each note into its bus as soon as it is placed, adding samples so that overlapping notes
 * sum. Kick times and level points are only collected along the way; Mix turns them into
 * per-sample curves and runs the summed buses through delay and reverb. Notes, kicks and levels
 * can therefore come in any order, but must all be in before Mix is called.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

#include "Delay.h"
#include "Dsp.h"
#include "Reverb.h"

namespace music {

namespace {

struct BusSetup {
  float gain, reverb, delay, duck;
};

// Indexed by Bus.
constexpr BusSetup kBuses[] = {
    {0.85f, 0.06f, 0.00f, 0.0f},   // Drums
    {0.80f, 0.00f, 0.00f, 0.55f},  // Bass
    {0.36f, 0.30f, 0.05f, 0.45f},  // Chords
    {0.55f, 0.22f, 0.28f, 0.15f},  // Lead
    {0.85f, 0.18f, 0.30f, 0.35f},  // Arp
    {0.55f, 0.35f, 0.00f, 0.0f},   // Fx
};
static_assert(sizeof(kBuses) / sizeof(kBuses[0]) == size_t(Bus::Count), "one setup per bus");

// Three quarters of a beat at 129 beats a minute, about 0.349 s.
constexpr double kDelaySeconds = 0.75 * 60.0 / 129.0;

}  // namespace

Sequencer::Sequencer(TempoMap tempoMap, double seconds)
    : tempo(std::move(tempoMap)), samples(size_t(seconds * kRate)), buses(size_t(Bus::Count)) {
  for (Stereo& bus : buses) {
    bus.left.assign(samples, 0.0f);
    bus.right.assign(samples, 0.0f);
  }
}

void Sequencer::PlayAt(Bus bus, Instrument instrument, double seconds, Voice voice, float pan) {
  // Overwrites any seed the caller set. The count makes it differ from note to note, yet the same
  // sequence of calls gives the same seeds.
  voice.seed = ++notes * 2654435761u;
  std::vector<float> note = instrument(voice);
  // Whatever an instrument leaves ringing at the end of its buffer fades out instead of clicking.
  const size_t fade = std::min(note.size(), size_t(0.005 * kRate));
  // Runs backwards from the last sample, which is multiplied by 0.
  for (size_t i = 0; i < fade; ++i) note[note.size() - 1 - i] *= float(i) / float(fade);
  // Only the far side is turned down: pan 0.5 gives left 0.5 and right 1, and the centre leaves
  // both at 1.
  const float left = std::min(1.0f, 1.0f - pan), right = std::min(1.0f, 1.0f + pan);
  Stereo& out = buses[size_t(bus)];
  const size_t start = size_t(std::lround(seconds * kRate));
  for (size_t i = 0; i < note.size() && start + i < samples; ++i) {
    out.left[start + i] += left * note[i];
    out.right[start + i] += right * note[i];
  }
}

void Sequencer::Play(Bus bus, Instrument instrument, double beat, double beats, double midi,
                     float velocity, float pan, float tone, float toneEnd) {
  Voice voice;
  const double start = Seconds(beat);
  // Both ends go through the tempo map, so a note held across a tempo change ends on its beat.
  voice.seconds = Seconds(beat + beats) - start;
  voice.hz = MidiToHz(midi);
  voice.velocity = velocity;
  voice.tone = tone;
  voice.toneEnd = toneEnd < 0.0f ? tone : toneEnd;
  PlayAt(bus, instrument, start, voice, pan);
}

void Sequencer::KickAt(double seconds, float velocity) {
  Voice voice;
  voice.velocity = velocity;
  PlayAt(Bus::Drums, Kick, seconds, voice, 0.0f);
  // DuckCurve reads this list, so a Kick placed through Play sounds but ducks nothing.
  kicks.push_back(seconds);
}

void Sequencer::Level(double seconds, float gain) {
  levels.emplace_back(seconds, gain);
  std::sort(levels.begin(), levels.end());
}

std::vector<float> Sequencer::DuckCurve() const {
  std::vector<float> duck(samples, 0.0f);
  for (double kick : kicks) {
    const size_t start = size_t(std::lround(kick * kRate));
    for (size_t i = 0; i < size_t(0.6 * kRate) && start + i < samples; ++i) {
      const double t = i / kRate;
      const float d = float(std::min(1.0, t / 0.004) * std::exp(-t / 0.13));
      // Close kicks take the larger value instead of adding, so the curve stays within 0 to 1.
      duck[start + i] = std::max(duck[start + i], d);
    }
  }
  return duck;
}

std::vector<float> Sequencer::LevelCurve() const {
  std::vector<float> level(samples, 1.0f);
  if (levels.empty()) return level;
  size_t next = 0;
  for (size_t i = 0; i < samples; ++i) {
    const double t = i / kRate;
    while (next < levels.size() && levels[next].first <= t) ++next;
    if (next == 0) {
      level[i] = levels.front().second;
    } else if (next == levels.size()) {
      level[i] = levels.back().second;
    } else {
      // Here t0 <= t < t1, so two points at one time make a jump, not a division by zero. From (10
      // s, 1.0) to (12 s, 0.0), t = 10.5 gives 0.75.
      const auto& [t0, g0] = levels[next - 1];
      const auto& [t1, g1] = levels[next];
      level[i] = g0 + float((t - t0) / (t1 - t0)) * (g1 - g0);
    }
  }
  return level;
}

Stereo Sequencer::Mix() const {
  const std::vector<float> duck = DuckCurve();
  const std::vector<float> level = LevelCurve();
  Reverb reverb(0.82, 0.35);
  PingPongDelay delay(kDelaySeconds, 0.42f);
  Stereo out{std::vector<float>(samples), std::vector<float>(samples)};
  for (size_t i = 0; i < samples; ++i) {
    float left = 0.0f, right = 0.0f, reverbIn = 0.0f, delayIn = 0.0f;
    for (size_t b = 0; b < buses.size(); ++b) {
      const BusSetup& setup = kBuses[b];
      // With the curve at 0.97, the bass drops from 0.80 to about 0.37. The sends below use this
      // gain too, so they duck along.
      const float gain = setup.gain * (1.0f - setup.duck * duck[i]);
      const float l = buses[b].left[i] * gain, r = buses[b].right[i] * gain;
      left += l;
      right += r;
      reverbIn += 0.5f * (l + r) * setup.reverb;
      delayIn += 0.5f * (l + r) * setup.delay;
    }
    float echoL, echoR, wetL, wetR;
    // The delay runs first because its echoes also feed the reverb.
    delay.Process(delayIn, echoL, echoR);
    reverb.Process(reverbIn + 0.3f * (echoL + echoR), wetL, wetR);
    out.left[i] = level[i] * (left + echoL + 3.0f * wetL);
    out.right[i] = level[i] * (right + echoR + 3.0f * wetR);
  }
  return out;
}

}  // namespace music

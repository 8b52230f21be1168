/*
 * Turns patterns, chord progressions and melody text into notes on the sequencer. Positions are in
 * beats and ranges are half-open, so adjoining sections don't both play the step on their border.
 * Pattern parts walk sixteenths through ForSteps, and harmonic parts look up their notes in the
 * progression. Calls to PlayAt and KickAt take seconds, so beats are converted through the
 * sequencer first.
 */
#include "Parts.h"

#include <cmath>
#include <cstring>

#include "Dsp.h"
#include "Notation.h"

namespace music {

namespace {

// Calls f(beat, character) for every sixteenth of a looping one-bar pattern in [from, to).
template <typename F>
void ForSteps(const char* pattern, double origin, double from, double to, F f) {
  // The pattern needs at least one character, since the length is used as a divisor.
  const int length = int(std::strlen(pattern));
  // Starts at the first sixteenth at or after from: with origin 0 and from 2.1, k is 9 and the
  // beat 2.25. The small tolerance keeps a step that rounding puts a hair off the border.
  for (int k = int(std::ceil((from - origin) * 4.0 - 1e-9));; ++k) {
    const double beat = origin + k * 0.25;
    if (beat >= to - 1e-9) break;
    // The second modulo handles sections that begin before the origin: k = -1 in a 16-step pattern
    // reads step 15.
    f(beat, pattern[((k % length) + length) % length]);
  }
}

// Spreads notes evenly from -0.6 to 0.6, so three land at -0.6, 0 and 0.6; a single note stays
// centred.
float Pan(size_t index, size_t count) {
  return count < 2 ? 0.0f : -0.6f + 1.2f * float(index) / float(count - 1);
}

}  // namespace

// Needs a non-empty progression sorted by beat. A beat before the first entry gets the first
// chord, and the reference is valid only as long as the progression.
const Chord& ChordAt(const Progression& progression, double beat) {
  size_t i = 0;
  while (i + 1 < progression.size() && progression[i + 1].first <= beat + 1e-9) ++i;
  return progression[i].second;
}

// A null pattern leaves that drum out.
void Groove(Sequencer& s, double origin, double from, double to, const Kit& kit) {
  if (kit.kick)
    ForSteps(kit.kick, origin, from, to, [&](double beat, char c) {
      if (StepVelocity(c) > 0.0f) s.KickAt(s.Seconds(beat), kit.level * StepVelocity(c));
    });
  if (kit.clap)
    ForSteps(kit.clap, origin, from, to, [&](double beat, char c) {
      if (StepVelocity(c) == 0.0f) return;
      // Clap and Snare don't read pitch or held length, so the 60 and 0.25 don't shape the sound;
      // the two are layered with slightly opposite pans.
      s.Play(Bus::Drums, Clap, beat, 0.25, 60, 0.8f * kit.level * StepVelocity(c), 0.05f);
      s.Play(Bus::Drums, Snare, beat, 0.25, 60, 0.45f * kit.level * StepVelocity(c), -0.05f);
    });
  const auto hats = [&](const char* pattern, double decay, float gain, float pan) {
    ForSteps(pattern, origin, from, to, [&](double beat, char c) {
      if (StepVelocity(c) == 0.0f) return;
      Voice v;
      v.seconds = decay;
      v.velocity = gain * kit.level * StepVelocity(c);
      v.tone = kit.hatTone;
      s.PlayAt(Bus::Drums, Hat, s.Seconds(beat), v, pan);
    });
  };
  if (kit.hat) hats(kit.hat, 0.035 + 0.03 * kit.hatTone, 0.6f, -0.2f);
  if (kit.open) hats(kit.open, 0.22, 0.55f, 0.25f);
}

// Collects one pending note and plays it when the next note or rest arrives, because its length is
// unknown until then. "X==-" yields a single note of 0.2 + 2 * 0.25 = 0.7 beats, ending just short
// of the rest. The chord is looked up at the note's start, so a held note keeps its pitch across a
// chord change.
void BassLine(Sequencer& s, const Progression& p, double origin, double from, double to,
              const char* pattern, float level, float tone) {
  double start = -1.0, length = 0.0;
  int midi = 0;
  float velocity = 0.0f;
  const auto flush = [&]() {
    if (start >= 0.0) s.Play(Bus::Bass, Bass, start, length, midi, velocity, 0.0f, tone);
    start = -1.0;
  };
  ForSteps(pattern, origin, from, to, [&](double beat, char c) {
    if (c == '=' && start >= 0.0) {
      length += 0.25;
      return;
    }
    flush();
    if (c == '-' || c == '=') return;  // a hold with nothing to hold is a rest
    start = beat;
    length = 0.2;
    midi = ChordAt(p, beat).bass + (c == 'o' ? 12 : 0);
    velocity = level * (c == 'X' ? 1.0f : 0.85f);
  });
  // The last note has no successor to trigger it.
  flush();
}

void Pads(Sequencer& s, const Progression& p, double from, double to, float level, float tone,
          float toneEnd) {
  for (size_t i = 0; i < p.size(); ++i) {
    const double start = std::max(from, p[i].first);
    const double end = std::min(to, i + 1 < p.size() ? p[i + 1].first : to);
    if (end <= start) continue;
    // Brightness follows the whole section, not each chord: from beat 0 to 16, a chord on beats 4
    // to 8 covers 25 % to 50 % of the way from tone to toneEnd.
    const float t0 = tone + (toneEnd - tone) * float((start - from) / (to - from));
    const float t1 = tone + (toneEnd - tone) * float((end - from) / (to - from));
    const std::vector<int>& tones = p[i].second.tones;
    for (size_t n = 0; n < tones.size(); ++n)
      for (float side : {-1.0f, 1.0f})  // two detuned layers, one per side, for width
        s.Play(Bus::Chords, Pad, start, end - start, tones[n] + 0.04 * side, level,
               side * 0.7f + 0.2f * Pan(n, tones.size()), t0, t1);
  }
}

void Arp(Sequencer& s, const Progression& p, double from, double to, const std::vector<int>& order,
         float level, float tone, float toneEnd, double stepBeats) {
  int k = 0;
  for (double beat = from; beat < to - 1e-9; beat += stepBeats, ++k) {
    const std::vector<int>& tones = ChordAt(p, beat).tones;
    const int index = order[size_t(k) % order.size()];
    // An index past the chord's size wraps around an octave higher: with three tones, index 4 is
    // the second tone plus 12. Entries in order must not be negative.
    const int midi = tones[size_t(index) % tones.size()] + 12 * (index / int(tones.size()));
    const float x = float((beat - from) / (to - from));
    const float accent = (k % 4 == 0) ? 1.0f : 0.75f;
    s.Play(Bus::Arp, Pluck, beat, stepBeats * 0.8, midi + 12, level * accent,
           0.45f * std::sin(float(k) * 0.7f), tone + (toneEnd - tone) * x);
  }
}

void Melody(Sequencer& s, Bus bus, Instrument instrument, double from, const std::string& text,
            float level, float tone, int transpose) {
  // The text is parsed in full before the first note plays, so a malformed melody throws without
  // leaving half of it in the sequencer.
  double beat = from;
  for (const Step& step : ParseMelody(text)) {
    if (step.midi >= 0)
      s.Play(bus, instrument, beat, step.beats * 0.92, step.midi + transpose, level, 0.0f, tone);
    // Advances by the full length although notes sound for only 92 % of it, which leaves a small
    // gap between repeated notes.
    beat += step.beats;
  }
}

void StabChord(Sequencer& s, const Chord& chord, double beat, float level) {
  for (size_t n = 0; n < chord.tones.size(); ++n)
    s.Play(Bus::Chords, Stab, beat, 0.5, chord.tones[n] + 12, level, Pan(n, chord.tones.size()),
           0.8f);
  s.Play(Bus::Chords, Stab, beat, 0.5, chord.bass + 12, level, 0.0f, 0.6f);
}

void SnareRoll(Sequencer& s, double from, double to, double stepBeats, float levelFrom,
               float levelTo) {
  for (double beat = from; beat < to - 1e-9; beat += stepBeats) {
    // x stays below 1: four beats in half-beat steps end at 0.875, so the last stroke falls short
    // of levelTo.
    const float x = float((beat - from) / (to - from));
    s.Play(Bus::Drums, Snare, beat, stepBeats, 60, levelFrom + (levelTo - levelFrom) * x,
           0.1f * std::sin(float(beat) * 5.0f), 0.3f * x);
  }
}

void RiseInto(Sequencer& s, double from, double to, float level) {
  Voice v;
  v.seconds = s.Seconds(to) - s.Seconds(from);
  v.hz = 110.0;
  v.velocity = level;
  s.PlayAt(Bus::Fx, Riser, s.Seconds(from), v, 0.0f);
  // Both effects end at the target beat, so the swell, at most 2 s long, is placed backwards from
  // there. The cap also keeps it from starting before the riser.
  const double swell = std::min(v.seconds, 2.0);
  v.seconds = swell;
  v.velocity = 0.8f * level;
  s.PlayAt(Bus::Fx, Swell, s.Seconds(to) - swell, v, 0.0f);
}

// Decay is in seconds, not beats, so it doesn't change with the tempo.
void CrashAt(Sequencer& s, double beat, float level, double decay) {
  Voice v;
  v.seconds = decay;
  v.velocity = level;
  s.PlayAt(Bus::Drums, Crash, s.Seconds(beat), v, -0.3f);
}

void Hit(Sequencer& s, double beat, float level) {
  Voice v;
  v.seconds = 3.5;
  v.velocity = level;
  s.PlayAt(Bus::Fx, Impact, s.Seconds(beat), v, 0.0f);
  CrashAt(s, beat, level, 1.6);
  s.KickAt(s.Seconds(beat), level);
}

}  // namespace music

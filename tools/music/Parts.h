#pragma once
// Arrangement building blocks: grooves, bass lines, chords, arpeggios, melodies and
// the transitions (rolls, risers, hits) that the score strings together.
#include <string>
#include <utility>
#include <vector>

#include "Sequencer.h"

namespace music {

struct Chord {
  int bass;                // MIDI root for the bass, octave 1-2
  std::vector<int> tones;  // voicing around middle C
};

// Chord changes: each chord holds from its beat until the next change.
using Progression = std::vector<std::pair<double, Chord>>;
const Chord& ChordAt(const Progression& progression, double beat);

// One-bar drum patterns, one character per sixteenth (see StepVelocity); null for none.
struct Kit {
  const char* kick;
  const char* clap;
  const char* hat;
  const char* open;
  float level;
  float hatTone;  // 0..1, opens the hats' colour
};

// Bars start at `origin`; steps play for beats in [from, to).
void Groove(Sequencer& s, double origin, double from, double to, const Kit& kit);
// Pattern: 'x'/'X' root, 'o' octave up, '=' holds the previous note, '-' rest.
void BassLine(Sequencer& s, const Progression& p, double origin, double from, double to,
              const char* pattern, float level, float tone);
void Pads(Sequencer& s, const Progression& p, double from, double to, float level, float tone,
          float toneEnd);
// Sixteenths through the chord tones in the order of `order` (indices into tones
// stacked over octaves).
void Arp(Sequencer& s, const Progression& p, double from, double to, const std::vector<int>& order,
         float level, float tone, float toneEnd, double stepBeats = 0.25);
void Melody(Sequencer& s, Bus bus, Instrument instrument, double from, const std::string& text,
            float level, float tone, int transpose = 0);

void StabChord(Sequencer& s, const Chord& chord, double beat, float level);
void SnareRoll(Sequencer& s, double from, double to, double stepBeats, float levelFrom,
               float levelTo);
// Noise riser and reversed cymbal that both end exactly on `to`.
void RiseInto(Sequencer& s, double from, double to, float level);
// A section downbeat: impact, crash and kick together.
void Hit(Sequencer& s, double beat, float level);
void CrashAt(Sequencer& s, double beat, float level, double decay = 1.2);

}  // namespace music

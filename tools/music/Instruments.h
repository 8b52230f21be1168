#pragma once
// Every instrument renders one note, mono, starting at sample 0; the sequencer places
// and pans it.
#include <cstdint>
#include <vector>

namespace music {

struct Voice {
  double seconds = 0.25;  // how long the note is held (or the length of an effect)
  double hz = 440.0;
  float velocity = 1.0f;
  float tone = 0.5f;     // brightness 0..1 at the start of the note
  float toneEnd = 0.5f;  // brightness at the end of the gate (filters sweep between)
  uint32_t seed = 1;
};

using Instrument = std::vector<float> (*)(const Voice&);

// Drums.
std::vector<float> Kick(const Voice& v);
std::vector<float> Snare(const Voice& v);
std::vector<float> Clap(const Voice& v);
std::vector<float> Hat(const Voice& v);    // decay = v.seconds: closed or open
std::vector<float> Crash(const Voice& v);  // decay = v.seconds

// Pitched synths.
std::vector<float> Bass(const Voice& v);
std::vector<float> Pad(const Voice& v);
std::vector<float> Stab(const Voice& v);
std::vector<float> Pluck(const Voice& v);
std::vector<float> Lead(const Voice& v);
std::vector<float> Bell(const Voice& v);

// Effects.
std::vector<float> Riser(const Voice& v);   // noise sweep up over v.seconds, ends at its peak
std::vector<float> Swell(const Voice& v);   // reversed cymbal over v.seconds
std::vector<float> Impact(const Voice& v);  // boom, crack and rumble
std::vector<float> Air(const Voice& v);     // breathy high noise held like a note

}  // namespace music

#pragma once
// Text notation for the score: note names ("C#5"), melodies ("A4:.75 C5:.5 -:1", pitch
// and length in beats, "-" a rest) and step patterns (one character per sixteenth).
#include <string>
#include <vector>

namespace music {

// MIDI number of a note name; throws on a malformed name.
int Pitch(const std::string& name);

struct Step {
  int midi;  // negative for a rest
  double beats;
};
std::vector<Step> ParseMelody(const std::string& text);

// Velocity of one pattern character: '-' silent (0), 'g' ghost, 'o' soft, 'x' normal, 'X' accent.
float StepVelocity(char c);

}  // namespace music

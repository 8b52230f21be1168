/*
 * Turns score text into numbers: note names into MIDI pitches, melody tokens into steps and
 * pattern characters into loudness. Malformed notes throw instead of being skipped.
 */
#include "Notation.h"

#include <sstream>
#include <stdexcept>

namespace music {

int Pitch(const std::string& name) {
  static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note " + name);
  int semitone = kNatural[name[0] - 'A'];
  size_t pos = 1;
  if (name[pos] == '#')
    ++semitone, ++pos;
  else if (name[pos] == 'b')
    --semitone, ++pos;
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9')
    throw std::invalid_argument("bad note " + name);
  // A4 gives 12 * 5 + 9 = 69. The accidental is added without wrapping, so Cb4 is 59, one below
  // C4. Octaves are a single digit.
  return 12 * (name[pos] - '0' + 1) + semitone;
}

std::vector<Step> ParseMelody(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("missing length in " + token);
    const std::string note = token.substr(0, colon);
    // A lone "-" before the colon is a rest; std::stod throws if no number follows.
    steps.push_back({note == "-" ? -1 : Pitch(note), std::stod(token.substr(colon + 1))});
  }
  return steps;
}

float StepVelocity(char c) {
  switch (c) {
    case 'X':
      return 1.0f;
    case 'x':
      return 0.75f;
    case 'o':
      return 0.5f;
    case 'g':
      return 0.3f;
    default:
      return 0.0f;
  }
}

}  // namespace music

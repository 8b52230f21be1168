#pragma once
// Places notes on buses, then mixes the buses through sends, sidechain ducking and
// master automation into the stereo mix that mastering finishes.
#include <cstddef>
#include <vector>

#include "Instruments.h"
#include "Stereo.h"
#include "TempoMap.h"

namespace music {

enum class Bus { Drums, Bass, Chords, Lead, Arp, Fx, Count };

class Sequencer {
 public:
  Sequencer(TempoMap tempoMap, double seconds);

  double Seconds(double beat) const { return tempo.Seconds(beat); }

  // One note at an exact time; pan -1 (left) to 1 (right).
  void PlayAt(Bus bus, Instrument instrument, double seconds, Voice voice, float pan);
  // One note from `beat` held for `beats`, at a MIDI pitch.
  void Play(Bus bus, Instrument instrument, double beat, double beats, double midi, float velocity,
            float pan = 0.0f, float tone = 0.5f, float toneEnd = -1.0f);
  // A kick also makes the ducked buses breathe around it.
  void KickAt(double seconds, float velocity);
  // Master level: linear between points, held before the first and after the last.
  void Level(double seconds, float gain);

  // The mix, before mastering sets its level.
  Stereo Mix() const;

 private:
  std::vector<float> DuckCurve() const;
  std::vector<float> LevelCurve() const;

  TempoMap tempo;
  std::size_t samples;
  uint32_t notes = 0;
  std::vector<Stereo> buses;
  std::vector<double> kicks;
  std::vector<std::pair<double, float>> levels;
};

}  // namespace music

/*
 * Two rings of equal length, one per channel, are addressed by stream frame modulo that length,
 * while start and end alone decide which slots still count as kept.
 */
#include "sound/SampleHistory.h"

#include <algorithm>

namespace Sound {

SampleHistory::SampleHistory(int frames) {
  for (std::vector<float>& ring : rings) ring.assign(static_cast<size_t>(frames), 0.0f);
}

size_t SampleHistory::Slot(int64_t frame) const {
  return static_cast<size_t>(frame % static_cast<int64_t>(rings[0].size()));
}

void SampleHistory::RestartAt(int64_t frame) { start = end = frame; }

void SampleHistory::Remember(float left, float right) {
  size_t slot = Slot(end++);
  rings[0][slot] = left;
  rings[1][slot] = right;
}

// Clamped both ways: a frame past end changes nothing, one before start empties the run.
void SampleHistory::ForgetFrom(int64_t frame) { end = std::max(start, std::min(end, frame)); }

void SampleHistory::Read(int channel, int64_t first, int count, float* samples) const {
  const std::vector<float>& ring = rings[channel];
  // A full ring has overwritten older frames: with 10 slots and end at 25, frames 15 to 24 remain.
  int64_t oldest = std::max(start, end - static_cast<int64_t>(ring.size()));
  for (int i = 0; i < count; ++i) {
    // The range check comes before Slot, because near the start of the music the player asks for
    // negative frames, which have no slot.
    int64_t frame = first + i;
    samples[i] = frame >= oldest && frame < end ? ring[Slot(frame)] : 0.0f;
  }
}

}  // namespace Sound

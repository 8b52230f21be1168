#pragma once
// The stereo samples most recently handed out, a ring indexed by stream frame, so the
// spectrum can look at what is heard after it has gone to the output.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Sound {

class SampleHistory {
 public:
  // Keeps the last `frames` frames.
  explicit SampleHistory(int frames);

  // A new run starts at stream frame `frame`: what was kept before is forgotten.
  void RestartAt(int64_t frame);
  // The run's next frame.
  void Remember(float left, float right);
  // Frames from `frame` on are forgotten; the run goes on from there.
  void ForgetFrom(int64_t frame);
  // Writes `count` samples of `channel` (0 left, 1 right) from frame `first` on; frames
  // not kept (before the run, forgotten, or not handed out yet) are silence.
  void Read(int channel, int64_t first, int count, float* samples) const;

 private:
  size_t Slot(int64_t frame) const;

  std::vector<float> rings[2];
  int64_t start = 0;  // first frame of the run
  int64_t end = 0;    // frame after the last one remembered
};

}  // namespace Sound

#pragma once
// The one channel of the sound layer: feeds the audio output from a stream and knows
// which sample the listener hears at any moment.
//
// The output thread calls Fill once per buffer; the main thread asks for the position and
// the spectrum. Both sides go through one mutex. Positions count stream frames; after the
// end of the music the count goes on in silence, so the demo's last scene stays.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "runtime/Sound.h"
#include "runtime/SoundStream.h"

namespace Sound {

class SoundPlayer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kOutputChannels = 2;

  // bufferFrames: the output's buffer length. The listener is taken to be two buffers
  // behind the start of the last one handed out (one in the device, one being filled),
  // which also lets a callback come up to one buffer late without stopping the clock.
  explicit SoundPlayer(int bufferFrames);

  // How far the listener may get past the end of what was handed out before the clock
  // waits: none on a device (a late callback means it ran dry), some on the silent output,
  // whose clock is the wall clock and whose thread may just have been kept waiting.
  void SetRunAhead(double seconds);

  // Plays `stream` from its start; the stream must outlive the playback.
  Result Start(SoundStream* stream);
  void Stop();
  bool Playing();

  // Output side: writes `frames` interleaved stereo frames, asked for at `when`.
  void Fill(int16_t* out, int frames, Clock::time_point when);

  // Moves playback to `ms`; beyond the end of the music it continues there in silence.
  Result Seek(uint32_t ms);
  // Milliseconds heard at `now`, interpolated between buffers and never going backwards;
  // held at the largest 32-bit count rather than wrapping.
  Result Position(Clock::time_point now, uint32_t* ms);
  // Spectrum of `channel` around the sample heard at `now`.
  Result Spectrum(Clock::time_point now, int channel, int window, float* values, int count);

 private:
  int64_t HeardFrame(Clock::time_point now);  // mutex held
  void Remember(int64_t frame, float left, float right);

  std::mutex mutex;
  const int latencyFrames;
  SoundStream* stream = nullptr;
  int rate = 1;
  double runAhead = 0;
  bool ended = false;
  int64_t written = 0;  // next frame to hand to the output
  int64_t origin = 0;   // where playback started or was moved to
  bool filled = false;  // a buffer was handed out since then
  int64_t lastBufferStart = 0;
  Clock::time_point lastFill;
  int64_t lastHeard = 0;

  // Recently played samples per output channel, a ring indexed by frame.
  std::vector<float> history[kOutputChannels];
  int64_t historyStart = 0;  // first frame of the current run that is in the ring
};

}  // namespace Sound

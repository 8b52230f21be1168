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

#include "sound/Sound.h"
#include "sound/SoundStream.h"

namespace Sound {

class SoundPlayer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kOutputChannels = 2;

  // bufferFrames: the output's buffer length, which sizes the history kept for the spectrum.
  explicit SoundPlayer(int bufferFrames);

  // An output starts (or starts again) asking for buffers at `rate` frames per second.
  // The listener is taken to hear the output's frames one after another, in real time,
  // from the moment the output holds `startFrames`, except that it cannot get more than
  // `runAhead` seconds past the end of what was handed out: there the output has run dry,
  // the listener waits, and so does the clock, until it holds `startFrames` again.
  // runAhead is 0 on a device; the silent output's clock is the wall clock (infinite), and
  // frames its listener went past before they were handed out are skipped.
  // What the listener hears lags that clock by `latencyFrames`, held in the sound server.
  void OutputStarting(int rate, double runAhead, int startFrames, int latencyFrames);

  // Plays `stream` from its start; the stream must outlive the playback.
  Result Start(SoundStream* stream);
  void Stop();
  bool Playing();

  // Output side: writes `frames` interleaved stereo frames, asked for at `when`.
  void Fill(int16_t* out, int frames, Clock::time_point when);

  // Moves playback to `ms`; beyond the end of the music it continues there in silence.
  Result Seek(uint32_t ms);
  // Milliseconds heard at `now`, never going backwards; held at the largest 32-bit count
  // rather than wrapping.
  Result Position(Clock::time_point now, uint32_t* ms);
  // Spectrum of `channel` around the sample heard at `now`.
  Result Spectrum(Clock::time_point now, int channel, int window, float* values, int count);

 private:
  double OutputHeard(Clock::time_point now) const;  // mutex held
  int64_t HeardFrame(Clock::time_point now);        // mutex held
  void SkipOutput(int64_t frames);                  // mutex held
  void WriteMusic(int16_t* out, int frames);        // mutex held
  // The stream's next frame is `frame` (beyond the end: the music is over); the history
  // starts there. Nothing changes when the stream cannot go there.
  Result MoveStream(int64_t frame);                 // mutex held
  void Remember(int64_t frame, float left, float right);

  std::mutex mutex;
  SoundStream* stream = nullptr;
  int rate = 1;
  bool ended = false;
  int64_t written = 0;  // next stream frame to hand to the output
  int64_t origin = 0;   // where playback started or was moved to
  int64_t lastHeard = 0;

  // The listener on the output's frames, counted from the output's start, silence included.
  int outputRate = 1;
  double runAhead = 0;
  int startFrames = 1;
  int latencyFrames = 0;
  int64_t handedOut = 0;  // frames handed to the output so far
  bool waiting = true;    // for the device to hold startFrames from waitFrom on
  int64_t waitFrom = 0;
  double heard = 0;       // frames heard by `heardAt`
  Clock::time_point heardAt;
  // Output frame that carries stream frame `origin`; -1 until the next buffer is filled.
  int64_t originOutputFrame = -1;

  // Recently played samples per output channel, a ring indexed by frame.
  std::vector<float> history[kOutputChannels];
  int64_t historyStart = 0;  // first frame of the current run that is in the ring
};

}  // namespace Sound

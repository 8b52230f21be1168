#pragma once
// The one channel of the sound layer: feeds the audio output from a stream and knows
// which sample the listener hears at any moment.
//
// The output thread calls Fill once per buffer; the main thread asks for the position and
// the spectrum. Both sides go through one mutex, under which the player keeps the
// listener's clock on the output's frames, where in the stream those frames come from,
// and the history of what was played. Positions count stream frames; after the end of the
// music the count goes on in silence, so the demo's last scene stays.

#include <chrono>
#include <cstdint>
#include <mutex>

#include "sound/ListenerClock.h"
#include "sound/OutputTiming.h"
#include "sound/SampleHistory.h"
#include "sound/SoundStream.h"
#include "sound/SoundTypes.h"

namespace Sound {

class SoundPlayer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kOutputChannels = 2;

  // bufferFrames: the output's buffer length, which sizes the history kept for the spectrum.
  explicit SoundPlayer(int bufferFrames);

  // An output starts (or starts again) asking for buffers; see ListenerClock.
  void OutputStarting(const OutputTiming& timing);
  // Another output takes over at `now`; playback goes on from what was heard then.
  void OutputReplaced(const OutputTiming& timing, Clock::time_point now);

  // Plays `stream` from its start; the stream must outlive the playback.
  Result Start(SoundStream* stream);
  void Stop();
  bool Playing();

  // Output side: writes `frames` interleaved stereo frames, asked for at `when`.
  void Fill(int16_t* out, int frames, Clock::time_point when);

  // Moves playback to `ms`; beyond the end of the music it continues there in silence.
  // While paused the position goes there at once and holds there.
  Result Seek(uint32_t ms);
  // Pausing stops the music after what was handed out, so that what is heard and the
  // position stop together; the output is then handed silence, the position holds and the
  // spectrum stays the music's at the held moment. Resuming goes on from there.
  Result SetPaused(bool paused);
  bool Paused();
  // Milliseconds heard at `now`, never going backwards; held at the largest 32-bit count
  // rather than wrapping.
  Result Position(Clock::time_point now, uint32_t* ms);
  // Spectrum of `channel` around the sample heard at `now`.
  Result Spectrum(Clock::time_point now, int channel, int window, float* values, int count);

 private:
  int64_t HeardFrame(Clock::time_point now);  // mutex held
  void SkipStream(int64_t frames);            // mutex held
  void WriteMusic(int16_t* out, int frames);  // mutex held
  // Decodes up to `frames` frames into the history, and into `out` unless it is null;
  // returns how many, fewer at the end of the music.
  int Decode(int16_t* out, int frames);  // mutex held
  // While paused: the frames beyond the held moment that its spectrum looks at, decoded
  // into the history but not handed out; Unprime puts the stream back before them.
  void Prime();    // mutex held
  void Unprime();  // mutex held
  // The stream's next frame is `frame` (beyond the end: the music is over); the history
  // starts there. Nothing changes when the stream cannot go there.
  Result MoveStream(int64_t frame);  // mutex held

  std::mutex mutex;
  ListenerClock listener;
  SampleHistory history;
  SoundStream* stream = nullptr;
  int rate = 1;
  int warmUpFrames = 0;  // of the output, handed out before the music's first buffer
  bool ended = false;
  int64_t written = 0;  // next stream frame to hand to the output
  int64_t origin = 0;   // where playback started or was moved to
  int64_t lastHeard = 0;
  // Output frame that carries stream frame `origin`; -1 until the next buffer is filled.
  int64_t originOutputFrame = -1;
  bool paused = false;
  bool primed = false;
  // The music heard stops at this stream frame: while paused, and after resuming until the
  // music handed out since is heard (the tail handed out before the pause plays first, then
  // the silence). -1 when it plays on.
  int64_t heldAt = -1;
  bool resuming = false;
  int64_t resumeOutputFrame = -1;  // output frame that carries `heldAt` again once resumed
};

}  // namespace Sound

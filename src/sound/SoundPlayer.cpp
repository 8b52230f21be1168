#include "sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/SoundSpectrum.h"

namespace Sound {

namespace {

int16_t ToS16(float sample) {
  float clamped = std::max(-1.0f, std::min(1.0f, sample));
  return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

// Room for the buffers queued between the listener and the last one handed out, and more.
SoundPlayer::SoundPlayer(int bufferFrames) : history(16 * bufferFrames + kAnalysisFrames) {}

void SoundPlayer::OutputStarting(const OutputTiming& timing) {
  std::lock_guard<std::mutex> lock(mutex);
  listener.Start(timing);
  warmUpFrames = timing.warmUpFrames;
  origin = written;  // what the next buffer carries
  originOutputFrame = -1;
  heldAt = paused ? written : -1;
  resuming = false;
  resumeOutputFrame = -1;
}

void SoundPlayer::OutputReplaced(const OutputTiming& timing, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex);
  int64_t heard = HeardFrame(now);
  listener.Start(timing);
  warmUpFrames = 0;
  origin = written;
  if (stream && MoveStream(heard) == OK) origin = heard;
  originOutputFrame = -1;
}

Result SoundPlayer::Start(SoundStream* newStream) {
  std::lock_guard<std::mutex> lock(mutex);
  Result result = newStream->Seek(0);
  if (result != OK) return result;
  stream = newStream;
  rate = stream->Rate();
  ended = paused = primed = resuming = false;
  written = origin = lastHeard = 0;
  history.RestartAt(0);
  originOutputFrame = heldAt = resumeOutputFrame = -1;
  return OK;
}

void SoundPlayer::Stop() {
  std::lock_guard<std::mutex> lock(mutex);
  stream = nullptr;
}

bool SoundPlayer::Playing() {
  std::lock_guard<std::mutex> lock(mutex);
  return stream != nullptr;
}

void SoundPlayer::Fill(int16_t* out, int frames, Clock::time_point when) {
  std::lock_guard<std::mutex> lock(mutex);
  // Frames the listener went past unheard are skipped in the music too, so that this
  // buffer is what it hears next, and the spectrum finds it there.
  // A paused channel's music does not move.
  int64_t unheard = listener.BufferAsked(when);
  if (unheard > 0 && !paused) SkipStream(unheard);
  if (stream && !paused && listener.HandedOut() >= warmUpFrames) {
    if (originOutputFrame < 0) originOutputFrame = listener.HandedOut();
    if (resuming && resumeOutputFrame < 0) resumeOutputFrame = listener.HandedOut();
    WriteMusic(out, frames);
  } else {
    std::fill(out, out + frames * kOutputChannels, int16_t{0});
  }
  listener.BufferHandedOut(frames, when);
}

void SoundPlayer::SkipStream(int64_t frames) {
  // Before the music's first buffer there is nothing to skip: it starts where the listener is.
  if (!stream || originOutputFrame < 0) return;
  int64_t frame = written + frames;
  if (MoveStream(frame) != OK) {  // a stream that cannot go there plays on in silence
    ended = true;
    written = frame;
    history.RestartAt(frame);
  }
}

void SoundPlayer::WriteMusic(int16_t* out, int frames) {
  int done = ended ? 0 : Decode(out, frames);
  if (done < frames) ended = true;
  for (; done < frames; ++done) {  // the music is over: silence, and time goes on
    out[done * 2] = out[done * 2 + 1] = 0;
    history.Remember(0.0f, 0.0f);
  }
  written += frames;
}

int SoundPlayer::Decode(int16_t* out, int frames) {
  int done = 0;
  while (done < frames) {
    float** planar = nullptr;
    int channels = 0;
    int got = stream->Read(frames - done, &planar, &channels);
    if (got == 0) break;
    // Mono plays on both sides; beyond two channels only the first two are played.
    const float* left = planar[0];
    const float* right = planar[std::min(channels, kOutputChannels) - 1];
    for (int i = 0; i < got; ++i, ++done) {
      if (out) {
        out[done * 2] = ToS16(left[i]);
        out[done * 2 + 1] = ToS16(right[i]);
      }
      history.Remember(left[i], right[i]);
    }
  }
  return done;
}

void SoundPlayer::Prime() {
  if (ended) return;
  Decode(nullptr, kSpectrumSize);  // the analysis reaches that far past the moment heard
  primed = true;
}

void SoundPlayer::Unprime() {
  if (!primed) return;
  primed = false;
  history.ForgetFrom(written);
  // A stream that cannot go back plays on in silence, as after a failed skip.
  if (stream->Seek(written) != OK) ended = true;
}

Result SoundPlayer::SetPaused(bool pause) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) return ERR_INVALID_HANDLE;
  if (pause == paused) return OK;
  paused = pause;
  if (paused) {
    heldAt = written;
    resuming = false;
    resumeOutputFrame = -1;
    Prime();
  } else {
    Unprime();
    resuming = true;
  }
  return OK;
}

bool SoundPlayer::Paused() {
  std::lock_guard<std::mutex> lock(mutex);
  return paused;
}

Result SoundPlayer::Seek(uint32_t ms) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) return ERR_INVALID_HANDLE;
  // Rounded up, so that reading the position back gives `ms` again.
  int64_t frame = (static_cast<int64_t>(ms) * rate + 999) / 1000;
  // Paused, the moment is looked at for as long as it holds: the history gets the frames
  // before it that the spectrum looks at too.
  const int64_t lead =
      paused && frame < stream->LengthFrames() ? std::min<int64_t>(frame, kSpectrumSize) : 0;
  Result result = MoveStream(frame - lead);
  if (result != OK) return result;
  if (lead > 0) {
    Decode(nullptr, static_cast<int>(lead));
    written = frame;
  }
  origin = lastHeard = frame;
  originOutputFrame = -1;
  heldAt = paused ? frame : -1;
  resuming = false;
  resumeOutputFrame = -1;
  if (paused) Prime();
  return OK;
}

Result SoundPlayer::MoveStream(int64_t frame) {
  bool beyondEnd = frame >= stream->LengthFrames();
  if (!beyondEnd) {
    Result result = stream->Seek(frame);
    if (result != OK) return result;
  }
  ended = beyondEnd;
  primed = false;
  written = frame;
  history.RestartAt(frame);
  return OK;
}

int64_t SoundPlayer::HeardFrame(Clock::time_point now) {
  const int64_t heardOutput = listener.HeardFrame(now);
  // The music handed out since resuming is heard: it goes on from where it was held.
  if (resumeOutputFrame >= 0 && heardOutput >= resumeOutputFrame) {
    origin = heldAt;
    originOutputFrame = resumeOutputFrame;
    heldAt = resumeOutputFrame = -1;
    resuming = false;
  }
  int64_t frame = origin;  // until the listener reaches the first buffer from there
  // The output plays at the stream's rate (it is opened at it), frame for frame.
  if (originOutputFrame >= 0) frame += heardOutput - originOutputFrame;
  if (heldAt >= 0) frame = std::min(frame, heldAt);
  lastHeard = std::max({frame, origin, lastHeard});
  return lastHeard;
}

Result SoundPlayer::Position(Clock::time_point now, uint32_t* ms) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) return ERR_INVALID_HANDLE;
  // Held at the top of the count: wrapping round would replay the music from its start.
  constexpr int64_t kLast = std::numeric_limits<uint32_t>::max();
  *ms = static_cast<uint32_t>(std::min(HeardFrame(now) * 1000 / rate, kLast));
  return OK;
}

Result SoundPlayer::Spectrum(Clock::time_point now, int channel, int window, float* values,
                             int count) {
  float samples[kAnalysisFrames];
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!stream) return ERR_INVALID_HANDLE;
    int available = std::min(stream->Channels(), kOutputChannels);
    if (channel < 0 || channel >= available) return ERR_INVALID_PARAM;
    history.Read(channel, HeardFrame(now) - kSpectrumSize, kAnalysisFrames, samples);
  }
  AnalyseSpectrum(samples, window, values, count);
  return OK;
}

}  // namespace Sound

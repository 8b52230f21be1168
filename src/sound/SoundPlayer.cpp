#include "sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Sound {

namespace {

constexpr int kAnalysisFrames = 2 * kSpectrumSize;

int16_t ToS16(float sample) {
  float clamped = std::max(-1.0f, std::min(1.0f, sample));
  return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

SoundPlayer::SoundPlayer(int bufferFrames) {
  // Room for the buffers queued between the listener and the last one handed out, and more.
  size_t ringFrames = 16 * static_cast<size_t>(bufferFrames) + kAnalysisFrames;
  for (std::vector<float>& ring : history) ring.assign(ringFrames, 0.0f);
}

void SoundPlayer::OutputStarting(int newRate, double newRunAhead, int newStartFrames,
                                 int newLatencyFrames) {
  std::lock_guard<std::mutex> lock(mutex);
  outputRate = newRate;
  runAhead = newRunAhead;
  startFrames = newStartFrames;
  latencyFrames = newLatencyFrames;
  handedOut = 0;
  waiting = true;
  waitFrom = 0;
  heard = 0;
  origin = written;  // what the next buffer carries
  originOutputFrame = -1;
}

Result SoundPlayer::Start(SoundStream* newStream) {
  std::lock_guard<std::mutex> lock(mutex);
  Result result = newStream->Seek(0);
  if (result != OK) return result;
  stream = newStream;
  rate = stream->Rate();
  ended = false;
  written = origin = lastHeard = historyStart = 0;
  originOutputFrame = -1;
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

void SoundPlayer::Remember(int64_t frame, float left, float right) {
  size_t slot = static_cast<size_t>(frame % static_cast<int64_t>(history[0].size()));
  history[0][slot] = left;
  history[1][slot] = right;
}

double SoundPlayer::OutputHeard(Clock::time_point now) const {
  if (waiting) return heard;
  double elapsed = std::max(0.0, std::chrono::duration<double>(now - heardAt).count());
  double end = static_cast<double>(handedOut) + runAhead * outputRate;
  return std::min(heard + elapsed * outputRate, end);
}

void SoundPlayer::Fill(int16_t* out, int frames, Clock::time_point when) {
  std::lock_guard<std::mutex> lock(mutex);
  // Where the listener got to through what was handed out before. If that was all of it,
  // the device has run dry, and it waits until it holds enough to start again.
  if (!waiting) {
    heard = OutputHeard(when);
    heardAt = when;
    if (heard >= static_cast<double>(handedOut) + runAhead * outputRate) {
      waiting = true;
      waitFrom = handedOut;
    }
  }
  // The silent output's listener keeps the wall clock, and its thread, kept from running
  // longer than it catches up on (a debugger, a suspended machine), starts again from now:
  // the frames the listener has gone past were never heard. They are skipped, so that this
  // buffer is what it hears next, and the spectrum finds it there.
  int64_t unheard = static_cast<int64_t>(heard) - handedOut;
  if (unheard > 0) SkipOutput(unheard);
  if (stream) {
    if (originOutputFrame < 0) originOutputFrame = handedOut;
    WriteMusic(out, frames);
  } else {
    std::fill(out, out + frames * kOutputChannels, int16_t{0});
  }
  handedOut += frames;
  if (waiting && handedOut - waitFrom >= startFrames) {
    waiting = false;
    heardAt = when;
  }
}

void SoundPlayer::SkipOutput(int64_t frames) {
  handedOut += frames;
  // Before the music's first buffer there is nothing to skip: it starts where the listener is.
  if (!stream || originOutputFrame < 0) return;
  int64_t frame = written + frames;
  if (MoveStream(frame) != OK) {  // a stream that cannot go there plays on in silence
    ended = true;
    written = historyStart = frame;
  }
}

void SoundPlayer::WriteMusic(int16_t* out, int frames) {
  int done = 0;
  while (done < frames && !ended) {
    float** planar = nullptr;
    int channels = 0;
    int got = stream->Read(frames - done, &planar, &channels);
    if (got == 0) {
      ended = true;
      break;
    }
    // Mono plays on both sides; beyond two channels only the first two are played.
    const float* left = planar[0];
    const float* right = planar[std::min(channels, kOutputChannels) - 1];
    for (int i = 0; i < got; ++i, ++done) {
      out[done * 2] = ToS16(left[i]);
      out[done * 2 + 1] = ToS16(right[i]);
      Remember(written + done, left[i], right[i]);
    }
  }
  for (; done < frames; ++done) {  // the music is over: silence, and time goes on
    out[done * 2] = out[done * 2 + 1] = 0;
    Remember(written + done, 0.0f, 0.0f);
  }
  written += frames;
}

Result SoundPlayer::Seek(uint32_t ms) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) return ERR_INVALID_HANDLE;
  // Rounded up, so that reading the position back gives `ms` again.
  int64_t frame = (static_cast<int64_t>(ms) * rate + 999) / 1000;
  Result result = MoveStream(frame);
  if (result != OK) return result;
  origin = lastHeard = frame;
  originOutputFrame = -1;
  return OK;
}

Result SoundPlayer::MoveStream(int64_t frame) {
  bool beyondEnd = frame >= stream->LengthFrames();
  if (!beyondEnd) {
    Result result = stream->Seek(frame);
    if (result != OK) return result;
  }
  ended = beyondEnd;
  written = historyStart = frame;
  return OK;
}

int64_t SoundPlayer::HeardFrame(Clock::time_point now) {
  int64_t frame = origin;  // until the listener reaches the first buffer from there
  if (originOutputFrame >= 0) {
    // The output plays at the stream's rate (it is opened at it), frame for frame.
    frame += static_cast<int64_t>(std::floor(OutputHeard(now) - latencyFrames)) -
             originOutputFrame;
  }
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
    const std::vector<float>& ring = history[channel];
    int64_t first = HeardFrame(now) - kSpectrumSize;
    int64_t oldest = std::max(historyStart, written - static_cast<int64_t>(ring.size()));
    for (int i = 0; i < kAnalysisFrames; ++i) {
      int64_t frame = first + i;
      bool kept = frame >= oldest && frame < written;
      samples[i] = kept ? ring[static_cast<size_t>(frame % static_cast<int64_t>(ring.size()))]
                        : 0.0f;
    }
  }
  AnalyseSpectrum(samples, window, values, count);
  return OK;
}

}  // namespace Sound

/*
 * Turns decoded float samples into 16-bit stereo for the output and estimates which frame is being
 * heard. Fill reads the stream, keeps a copy in the history ring and notes when each buffer was
 * handed out; HeardFrame works from that note, and Position and Spectrum build on HeardFrame.
 * Start must succeed before Seek, Position or Spectrum can, since without a stream they return
 * ERR_INVALID_HANDLE. The counters are shared between threads, so they are touched only with the
 * mutex held.
 */
#include "runtime/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Sound {

namespace {

// Covers kSpectrumSize frames before the heard one and as many from it onwards.
constexpr int kAnalysisFrames = 2 * kSpectrumSize;

// Clamping comes first so that a loud sample cannot overflow: 1.5 gives 32767, and -1.5 gives
// -32767.
int16_t ToS16(float sample) {
  float clamped = std::max(-1.0f, std::min(1.0f, sample));
  return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

SoundPlayer::SoundPlayer(int bufferFrames) : latencyFrames(2 * bufferFrames) {
  // Room for the buffers between the listener and the last one handed out, and more.
  size_t ringFrames = 4 * static_cast<size_t>(bufferFrames) + kAnalysisFrames;
  // With buffers of B frames the heard frame can lie 3B behind `written`, and the analysis reaches
  // kSpectrumSize further back; 4B plus kAnalysisFrames covers both.
  for (std::vector<float>& ring : history) ring.assign(ringFrames, 0.0f);
}

void SoundPlayer::SetRunAhead(double seconds) {
  std::lock_guard<std::mutex> lock(mutex);
  runAhead = seconds;
}

// The seek comes before any member changes, so a failure leaves the former stream and its counters
// in place.
Result SoundPlayer::Start(SoundStream* newStream) {
  std::lock_guard<std::mutex> lock(mutex);
  Result result = newStream->Seek(0);
  if (result != OK) return result;
  stream = newStream;
  rate = stream->Rate();
  ended = false;
  written = origin = lastHeard = historyStart = 0;
  filled = false;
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

// Needs the mutex held. Frame 12000 in a ring of 5000 goes to slot 2000, replacing frame 7000.
void SoundPlayer::Remember(int64_t frame, float left, float right) {
  size_t slot = static_cast<size_t>(frame % static_cast<int64_t>(history[0].size()));
  history[0][slot] = left;
  history[1][slot] = right;
}

void SoundPlayer::Fill(int16_t* out, int frames, Clock::time_point when) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) {
    std::fill(out, out + frames * kOutputChannels, int16_t{0});
    return;
  }
  int done = 0;
  while (done < frames && !ended) {
    float** planar = nullptr;
    int channels = 0;
    // A read may return fewer frames than asked for, so the loop goes on until the buffer is full
    // or a read returns 0.
    int got = stream->Read(frames - done, &planar, &channels);
    if (got == 0) {
      ended = true;
      break;
    }
    // Mono plays on both sides; beyond two channels only the first two are played.
    const float* left = planar[0];
    // One channel gives index 0, the same samples as the left side; two or six give index 1.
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
  // Taken before `written` advances, because HeardFrame counts from the start of this buffer.
  lastBufferStart = written;
  lastFill = when;
  filled = true;
  written += frames;
}

Result SoundPlayer::Seek(uint32_t ms) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!stream) return ERR_INVALID_HANDLE;
  // Rounded up, so that reading the position back gives `ms` again.
  int64_t frame = (static_cast<int64_t>(ms) * rate + 999) / 1000;
  // Past the end the stream is not moved; `ended` makes Fill write silence while the frames count
  // on from the target.
  bool beyondEnd = frame >= stream->LengthFrames();
  if (!beyondEnd) {
    Result result = stream->Seek(frame);
    if (result != OK) return result;
  }
  ended = beyondEnd;
  // Resetting lastHeard too lets the position jump backwards here.
  written = origin = lastHeard = historyStart = frame;
  filled = false;
  return OK;
}

// At 44100 Hz with 1024-frame buffers, 10 ms after a buffer starting at frame 10240 the estimate
// is 10240 - 2048 + 441 = 8633.
int64_t SoundPlayer::HeardFrame(Clock::time_point now) {
  int64_t heard = origin;
  if (filled) {
    double since = std::chrono::duration<double>(now - lastFill).count();
    int64_t estimate =
        lastBufferStart - latencyFrames + static_cast<int64_t>(std::floor(since * rate));
    int64_t latest = lastBufferStart + std::llround(runAhead * rate);
    heard = std::min(estimate, latest);  // a late callback holds the clock there
  }
  // Just after a start the estimate is negative, and `origin` holds it at the starting frame.
  lastHeard = std::max({heard, origin, lastHeard});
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
  // Samples are copied under the lock and analysed after its release, so Fill need not wait for
  // the analysis.
  float samples[kAnalysisFrames];
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!stream) return ERR_INVALID_HANDLE;
    int available = std::min(stream->Channels(), kOutputChannels);
    if (channel < 0 || channel >= available) return ERR_INVALID_PARAM;
    const std::vector<float>& ring = history[channel];
    int64_t first = HeardFrame(now) - kSpectrumSize;
    // Older frames have been overwritten or belong to before the last seek; they count as silence,
    // as do frames not yet written.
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

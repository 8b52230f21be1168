/*
 * Audio arrives on PulseAudio's own thread: Read appends it to `left` and times every piece, while
 * the caller's thread waits on or locks the same main loop. After Stop, `left` can be laid against
 * a reference such as DecodeSong returns. Follow walks it in 10 ms steps, asking Alignment whether
 * the two still agree, and notes each change of offset in `lags`. PictureMinusSound then uses
 * those lags and HeardZero to turn the wall times from ReadDrawnFrames into reference times.
 */
#include "HeardSong.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include "common/CueSheet.h"
#include "sound/SoundStream.h"

namespace Heard {

namespace {

constexpr uint32_t kChunk = 441;  // 10 ms
// In 16-bit steps of 1/32768 this lies between 3 (0.000092) and 4 (0.000122), so a sample must be
// at least 4 steps from zero to count.
constexpr float kLoud = 1e-4f;    // above any dither: a sound

double Square(const std::vector<float>& samples, int64_t index) {
  double value = index >= 0 && index < static_cast<int64_t>(samples.size()) ? samples[index] : 0.0;
  return value * value;
}

}  // namespace

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

MonitorRecorder::MonitorRecorder(const std::string& server, const std::string& monitor)
    : loop(pa_threaded_mainloop_new()) {
  context = pa_context_new(pa_threaded_mainloop_get_api(loop), "heard song");
  pa_context_set_state_callback(context, Signal, loop);
  // Without autospawn, a server that is not there is a failure. `recording` then stays false and
  // the loop's thread is never started.
  if (pa_context_connect(context, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return;
  pa_threaded_mainloop_lock(loop);
  pa_threaded_mainloop_start(loop);
  // The wait gives up the lock while it sleeps, and Signal wakes it at every state change, so the
  // state has to be tested again each time.
  while (pa_context_get_state(context) != PA_CONTEXT_READY &&
         PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
    pa_threaded_mainloop_wait(loop);
  if (pa_context_get_state(context) == PA_CONTEXT_READY) {
    pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    stream = pa_stream_new(context, "monitor", &spec, nullptr);
    pa_stream_set_state_callback(stream, Signal, loop);
    pa_stream_set_read_callback(stream, Read, this);
    // -1 leaves a field to the server. Only the fragment size is set: 441 frames of two 16-bit
    // channels, 1764 bytes, so pieces come about every 10 ms.
    pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(-1), static_cast<uint32_t>(-1), kChunk * 4};
    pa_stream_connect_record(
        stream, monitor.c_str(), &attr,
        static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                       PA_STREAM_ADJUST_LATENCY));
    while (pa_stream_get_state(stream) == PA_STREAM_CREATING) pa_threaded_mainloop_wait(loop);
    recording = pa_stream_get_state(stream) == PA_STREAM_READY;
  }
  pa_threaded_mainloop_unlock(loop);
}

MonitorRecorder::~MonitorRecorder() {
  // Stop may already have been called, hence its test of `stream`. The context goes before the
  // loop whose API it was made with.
  Stop();
  pa_context_unref(context);
  pa_threaded_mainloop_free(loop);
}

void MonitorRecorder::Stop() {
  pa_threaded_mainloop_lock(loop);
  if (stream) {
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
  }
  pa_context_disconnect(context);
  pa_threaded_mainloop_unlock(loop);
  // Must come after the unlock: this waits for the loop's thread to end, and that thread needs the
  // lock to get there.
  pa_threaded_mainloop_stop(loop);
}

double MonitorRecorder::SecondsSinceFirstSound() {
  // Read grows `left` and sets `firstSound` on the loop's thread, which holds this lock while
  // callbacks run.
  pa_threaded_mainloop_lock(loop);
  double seconds = firstSound < 0 ? -1.0 : static_cast<double>(left.size() - firstSound) / kRate;
  pa_threaded_mainloop_unlock(loop);
  return seconds;
}

double MonitorRecorder::HeardZero() const {
  std::vector<double> zeros = pieceZeros;
  if (zeros.empty()) return 0;
  // Works on a copy because nth_element reorders. With an even count it takes the upper middle:
  // index 2 of 4.
  std::nth_element(zeros.begin(), zeros.begin() + zeros.size() / 2, zeros.end());
  return zeros[zeros.size() / 2];
}

void MonitorRecorder::Signal(pa_context*, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
void MonitorRecorder::Signal(pa_stream*, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void MonitorRecorder::Read(pa_stream* stream, size_t, void* self) {
  auto* recorder = static_cast<MonitorRecorder*>(self);
  const void* data = nullptr;
  size_t bytes = 0;
  while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
    // A monitor's latency is negative: it is handed the sink's samples before they are
    // played. It reaches to the first frame not yet dropped, the first of this piece.
    pa_usec_t usec = 0;
    int negative = 0;
    if (data && pa_stream_get_latency(stream, &usec, &negative) == 0) {
      double latency = (negative ? -1.0 : 1.0) * static_cast<double>(usec) / 1e6;
      // Has to run before the samples are appended, while left.size() is still the index of this
      // piece's first frame. At 100.0 s with latency -0.02 and 44100 frames held, frame 0 was
      // heard at 100.02 - 1 = 99.02.
      recorder->pieceZeros.push_back(Now() - latency -
                                     static_cast<double>(recorder->left.size()) / kRate);
    }
    const int16_t* samples = static_cast<const int16_t*>(data);
    for (size_t i = 0; i < bytes / 4; ++i) {
      // A hole in the stream has a size but null data. It is filled with zeros so that indices in
      // `left` keep step with time.
      recorder->left.push_back(samples ? samples[2 * i] / 32768.0f : 0.0f);
      if (recorder->firstSound < 0 && std::fabs(recorder->left.back()) > kLoud)
        recorder->firstSound = static_cast<int64_t>(recorder->left.size()) - 1;
    }
    pa_stream_drop(stream);
  }
}

std::vector<float> DecodeSong(const std::string& file, double from, double seconds) {
  std::unique_ptr<Sound::SoundStream> stream;
  std::vector<float> samples;
  if (Sound::SoundStream::Open(file.c_str(), &stream) != Sound::OK) return samples;
  if (stream->Seek(std::llround(from * kRate)) != Sound::OK) return samples;
  // Whole blocks are appended, so the result can run past this count; it is shorter when the song
  // ends first.
  size_t wanted = static_cast<size_t>(seconds * kRate);
  while (samples.size() < wanted) {
    float** planar = nullptr;
    int channels = 0;
    int got = stream->Read(4096, &planar, &channels);
    if (got == 0) break;
    samples.insert(samples.end(), planar[0], planar[0] + got);
  }
  return samples;
}

int64_t Alignment::FrameAt(int64_t at, int64_t guess, double searchSeconds) const {
  int64_t reach = std::llround(searchSeconds * kRate);
  // Searches outwards from the guess, so the nearest match wins, and the earlier frame on a tie.
  for (int64_t distance = 0; distance <= reach; ++distance) {
    for (int64_t frame : {guess - distance, guess + distance})
      if (Matches(at, frame)) return frame;
  }
  return -1;
}

bool Alignment::Matches(int64_t at, int64_t frame) const {
  // The floor, 2048 * 1e-6 = 0.002048, lets near silence match silence, where 1% of the energy
  // would be next to nothing. A steady 0.1 has energy 20.48 and so a limit of about 0.207.
  double limit = kTolerance * Energy(at) + kFloor;
  return Mismatch(at, frame, limit) <= limit;
}

double Alignment::Energy(int64_t at) const {
  double sum = 0;
  for (int i = 0; i < kWindow; ++i) sum += Square(recorded, at + i);
  return sum;
}

double Alignment::Mismatch(int64_t at, int64_t frame, double giveUpAbove) const {
  double sum = 0;
  // Stops once the sum reaches the limit, since further squares can only add to it. This keeps
  // FrameAt's long searches cheap.
  for (int i = 0; i < kWindow && sum < giveUpAbove; ++i) {
    // Frames outside either signal count as silence. With referenceFirst 44100, frame 44110 is
    // reference[10].
    int64_t r = at + i, s = frame + i - referenceFirst;
    double a = r >= 0 && r < static_cast<int64_t>(recorded.size()) ? recorded[r] : 0.0;
    double b = s >= 0 && s < static_cast<int64_t>(reference.size()) ? reference[s] : 0.0;
    sum += (a - b) * (a - b);
  }
  return sum;
}

Followed Follow(const std::vector<float>& recorded, const Alignment& reference, int64_t expected,
                double seconds, double searchSeconds) {
  Followed followed;
  auto loud =
      std::find_if(recorded.begin(), recorded.end(), [](float s) { return std::fabs(s) > kLoud; });
  followed.heard = loud != recorded.end();
  if (!followed.heard) return followed;
  followed.first = loud - recorded.begin();
  // A dropout can break up the first window: then the first window that matches, within half
  // a second, tells where the first sound was, and the steps before it count as a gap.
  for (int64_t at = followed.first; at <= followed.first + kRate / 2; at += kChunk) {
    int64_t found = reference.FrameAt(at, expected + (at - followed.first), searchSeconds);
    if (found == -1) continue;
    // Carried back to the first sound: a match 882 frames later at reference frame 10882 gives
    // 10000.
    followed.firstReference = found - (at - followed.first);
    break;
  }
  if (followed.firstReference == -1) return followed;

  // Every 10 ms, the recording goes on with the reference where it left off; where it does
  // not, find where the reference is now.
  int64_t lag = followed.firstReference - followed.first;
  followed.lags = {{followed.first, lag}};
  // Ends a window short of the recording's end, as the silence assumed beyond it would look like a
  // gap.
  followed.end = std::min<int64_t>(followed.first + std::llround(seconds * kRate),
                                   static_cast<int64_t>(recorded.size()) - Alignment::kWindow);
  int gapSteps = 0;
  for (int64_t at = followed.first; at < followed.end; at += kChunk) {
    bool matches = reference.Matches(at, at + lag);
    if (!matches) {
      int64_t found = reference.FrameAt(at, at + lag, 0.5);
      // A jump to another place in the reference is a new lag, not a gap. Going from lag 500 to
      // 941 means 441 frames were skipped, a drift of +10 ms.
      if (found != -1 && found - at != lag) followed.lags.push_back({at, lag = found - at});
      matches = found != -1;
    }
    if (!matches && gapSteps == 0) {
      ++followed.gaps;
      followed.gapsAt.push_back(static_cast<double>(at - followed.first) / kRate);
    }
    gapSteps = matches ? 0 : gapSteps + 1;
    followed.longestGapMs = std::max(followed.longestGapMs, 10.0 * gapSteps);
  }
  followed.driftMs = (lag - followed.lags.front().second) * 1000.0 / kRate;
  return followed;
}

std::vector<DrawnFrame> ReadDrawnFrames(const std::filesystem::path& log, double firstTime) {
  std::vector<DrawnFrame> frames;
  std::ifstream in(log);
  double wall, eyeX, eyeY;
  const double turn = 2 * M_PI / Cue::kSwayXRate;
  while (in >> wall >> eyeX >> eyeY) {
    // With a = 0.2t, eyeY gives cos a, and 2 cos² a - 1 = cos 2a is the cosine that belongs to
    // eyeX's sine, so atan2 can tell the whole turn.
    double cosine = eyeY / Cue::kSwayY;
    double phase = std::atan2(eyeX / Cue::kSwayX, 2 * cosine * cosine - 1) / Cue::kSwayXRate;
    double expected =
        frames.empty() ? firstTime : frames.back().demoTime + wall - frames.back().wall;
    // Phase 1.0 with 32.6 s expected is 2.01 turns off, rounded to 2, so t = 32.416. The expected
    // time must be right to within half a turn.
    double t = phase + turn * std::round((expected - phase) / turn);
    frames.push_back({wall, std::round(t * 1000) / 1000});
  }
  return frames;
}

std::vector<double> PictureMinusSound(const Followed& followed, double heardZero,
                                      const std::vector<DrawnFrame>& frames) {
  std::vector<double> offsets;
  if (followed.lags.empty()) return offsets;
  for (const DrawnFrame& frame : frames) {
    int64_t at = std::llround((frame.wall - heardZero) * kRate);
    if (at < followed.first + kRate / 2 || at >= followed.end) continue;  // from half a second in
    // Finds the last lag starting at or before `at`; INT64_MAX makes one starting exactly there
    // count. There is always one, since the first lag starts at followed.first.
    auto since =
        std::upper_bound(followed.lags.begin(), followed.lags.end(), std::pair{at, INT64_MAX}) - 1;
    // Recorded frame 44100 with lag 4410 is reference frame 48510, or 1100 ms; a picture drawn for
    // 1.12 s is then 20 ms ahead.
    offsets.push_back(frame.demoTime * 1000 - (at + since->second) * 1000.0 / kRate);
  }
  return offsets;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  // Needs at least one value and a share from 0 to 1. The index is rounded down: 0.95 of 5 values
  // gives 3.8, so index 3.
  return values[static_cast<size_t>(share * (values.size() - 1))];
}

}  // namespace Heard

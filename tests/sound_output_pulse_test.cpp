// The real sound path: the demo plays through SDL's pulse driver into a PulseAudio server of
// the test's own, whose null sink's monitor is recorded and compared with the decoded song.
// A probe preloaded into the demo logs the time each frame draws, so the picture can be
// held against the sound heard at that moment. Runs on whichever SDL library is loaded.

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "FileText.h"
#include "OggEncoder.h"
#include "SpectrumAcrossAPause.h"
#include "TempDir.h"
#include "common/CueSheet.h"
#include "sound/Sound.h"
#include "sound/SoundStream.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, as the probe's

constexpr int kRate = 44100;
// From 28 s the city scene follows, the heaviest to render: both cores are busy.
constexpr double kStart = 28.0;
constexpr double kListen = 10.0;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// A PulseAudio server with one null sink, in its own runtime folder, ended by its pid.
class PulseServer {
 public:
  PulseServer()
      : dir("sound-pulse"),
        socket(dir.path / "native"),
        server({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                "--load=module-null-sink sink_name=out rate=44100 channels=2 format=s16le",
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket.string()},
               dir.path, dir.path / "server.log",
               {"HOME=" + dir.path.string(), "XDG_RUNTIME_DIR=" + dir.path.string(),
                "PULSE_RUNTIME_PATH=" + dir.path.string()},
               true) {}

  std::string Address() const { return "unix:" + socket.string(); }
  bool WaitUntilReady() {
    std::string query = "pactl --server=" + Address() + " info >/dev/null 2>&1";
    return WaitFor(20, [&] { return std::system(query.c_str()) == 0; });
  }
  std::string Log() const { return server.Output(); }

 private:
  TempDir dir;
  fs::path socket;
  ChildProcess server;
};

// Records the sink's monitor (left channel) and when each frame was heard.
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const std::string& server) : loop(pa_threaded_mainloop_new()) {
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "sound test");
    pa_context_set_state_callback(context, Signal, loop);
    if (pa_context_connect(context, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return;
    pa_threaded_mainloop_lock(loop);
    pa_threaded_mainloop_start(loop);
    while (pa_context_get_state(context) != PA_CONTEXT_READY &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
      pa_threaded_mainloop_wait(loop);
    if (pa_context_get_state(context) == PA_CONTEXT_READY) {
      pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
      stream = pa_stream_new(context, "monitor", &spec, nullptr);
      pa_stream_set_state_callback(stream, Signal, loop);
      pa_stream_set_read_callback(stream, Read, this);
      pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                          static_cast<uint32_t>(-1), static_cast<uint32_t>(-1), kChunk * 4};
      pa_stream_connect_record(
          stream, "out.monitor", &attr,
          static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                         PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY));
      while (pa_stream_get_state(stream) == PA_STREAM_CREATING) pa_threaded_mainloop_wait(loop);
      recording = pa_stream_get_state(stream) == PA_STREAM_READY;
    }
    pa_threaded_mainloop_unlock(loop);
  }
  ~MonitorRecorder() {
    Stop();
    pa_context_unref(context);
    pa_threaded_mainloop_free(loop);
  }
  bool Recording() const { return recording; }
  void Stop() {
    pa_threaded_mainloop_lock(loop);
    if (stream) {
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
      stream = nullptr;
    }
    pa_context_disconnect(context);
    pa_threaded_mainloop_unlock(loop);
    pa_threaded_mainloop_stop(loop);
  }

  std::vector<float> left;  // samples in [-1, 1]
  // When frame 0 was heard: the median over all pieces read, each timed by its reading and
  // the latency the server reports for it.
  double HeardZero() const {
    std::vector<double> zeros = pieceZeros;
    std::nth_element(zeros.begin(), zeros.begin() + zeros.size() / 2, zeros.end());
    return zeros[zeros.size() / 2];
  }

 private:
  static constexpr uint32_t kChunk = 441;  // 10 ms

  static void Signal(pa_context*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
  }
  static void Signal(pa_stream*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
  }
  static void Read(pa_stream* stream, size_t, void* self) {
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
        recorder->pieceZeros.push_back(Now() - latency -
                                       static_cast<double>(recorder->left.size()) / kRate);
      }
      const int16_t* samples = static_cast<const int16_t*>(data);
      for (size_t i = 0; i < bytes / 4; ++i)
        recorder->left.push_back(samples ? samples[2 * i] / 32768.0f : 0.0f);
      pa_stream_drop(stream);
    }
  }

  pa_threaded_mainloop* loop;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  bool recording = false;
  std::vector<double> pieceZeros;
};

// The song's first channel from `from` seconds on, `seconds` long.
std::vector<float> DecodeSong(double from, double seconds) {
  std::unique_ptr<Sound::SoundStream> stream;
  std::vector<float> samples;
  if (Sound::SoundStream::Open("song.ogg", &stream) != Sound::OK) return samples;
  if (stream->Seek(std::llround(from * kRate)) != Sound::OK) return samples;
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

// The recording against the song: which song frame each stretch of it is.
class Alignment {
 public:
  Alignment(const std::vector<float>& recorded, std::vector<float> song, double songFrom)
      : recorded(recorded), song(std::move(song)), songFirst(std::llround(songFrom * kRate)) {}

  // The song frame that recorded frame `at` is, the nearest to `guess` within `searchSeconds`
  // (the music repeats itself); -1 when no stretch of the song matches what was recorded there.
  int64_t SongFrameAt(int64_t at, int64_t guess, double searchSeconds) const {
    int64_t reach = std::llround(searchSeconds * kRate);
    for (int64_t distance = 0; distance <= reach; ++distance) {
      for (int64_t frame : {guess - distance, guess + distance})
        if (Matches(at, frame)) return frame;
    }
    return -1;
  }
  // Whether recorded frame `at` onwards is song frame `frame` onwards, over a window.
  bool Matches(int64_t at, int64_t frame) const {
    double limit = kTolerance * Energy(at) + kFloor;
    return Mismatch(at, frame, limit) <= limit;
  }
  static constexpr int kWindow = 2048;

 private:
  static constexpr double kTolerance = 0.01;  // of the window's energy
  static constexpr double kFloor = kWindow * 1e-6;

  double Energy(int64_t at) const {
    double sum = 0;
    for (int i = 0; i < kWindow; ++i) sum += Sample(recorded, at + i, 0);
    return sum;
  }
  static double Sample(const std::vector<float>& samples, int64_t index, int64_t first) {
    int64_t i = index - first;
    double value = i >= 0 && i < static_cast<int64_t>(samples.size()) ? samples[i] : 0.0;
    return value * value;
  }
  double Mismatch(int64_t at, int64_t frame, double giveUpAbove) const {
    double sum = 0;
    for (int i = 0; i < kWindow && sum < giveUpAbove; ++i) {
      int64_t r = at + i, s = frame + i - songFirst;
      double a = r >= 0 && r < static_cast<int64_t>(recorded.size()) ? recorded[r] : 0.0;
      double b = s >= 0 && s < static_cast<int64_t>(song.size()) ? song[s] : 0.0;
      sum += (a - b) * (a - b);
    }
    return sum;
  }

  const std::vector<float>& recorded;
  std::vector<float> song;
  int64_t songFirst;
};

// One frame of the demo: when it asked, and the time it drew.
struct DrawnFrame {
  double wall;
  double demoTime;
};

// The frame times from the probe's camera poses. The camera is at
// (0.5 sin 0.4t, 0.2 cos 0.2t): 0.4t follows from both, up to whole turns of 15.7 s,
// which the time expected from the first frame's and the wall clock settles.
std::vector<DrawnFrame> ReadDrawnFrames(const fs::path& log, double firstTime) {
  std::vector<DrawnFrame> frames;
  std::ifstream in(log);
  double wall, eyeX, eyeY;
  const double turn = 2 * M_PI / Cue::kSwayXRate;
  while (in >> wall >> eyeX >> eyeY) {
    double cosine = eyeY / Cue::kSwayY;
    double phase = std::atan2(eyeX / Cue::kSwayX, 2 * cosine * cosine - 1) / Cue::kSwayXRate;
    double expected =
        frames.empty() ? firstTime : frames.back().demoTime + wall - frames.back().wall;
    double t = phase + turn * std::round((expected - phase) / turn);
    frames.push_back({wall, std::round(t * 1000) / 1000});
  }
  return frames;
}

struct DemoRun {
  std::vector<DrawnFrame> frames;
  std::string output;
};

// Runs the demo with `startArgument` and the probe, `soundServer` as its PulseAudio server,
// until `enough` says so of the frames drawn (or two minutes have passed). `firstTime` is
// about the time the first frame draws.
using Enough = std::function<bool(const std::vector<DrawnFrame>&)>;
DemoRun RunDemo(const std::string& soundServer, const std::string& startArgument, double firstTime,
                const Enough& enough, const std::function<void()>& whilePlaying = {}) {
  TempDir dir;
  fs::path log = dir.path / "frames.log";
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=pulse", "PULSE_SERVER=" + soundServer,
                                          std::string("LD_PRELOAD=") + CAMERA_PROBE,
                                          "CAMERA_PROBE_LOG=" + log.string()};
  DemoRun run;
  {
    ChildProcess demo({DEMO_BINARY, startArgument}, DEMO_DATA_DIR, dir.path / "output.txt",
                      environment, true);
    WaitFor(120, [&] {
      run.frames = ReadDrawnFrames(log, firstTime);
      return !demo.Running() || (!run.frames.empty() && enough(run.frames));
    });
    if (whilePlaying) whilePlaying();
  }
  run.output = FileText(dir.path / "output.txt");
  return run;
}

// The demo from kStart until it has drawn kListen seconds beyond it.
DemoRun RunDemoFromTheStartTime(const std::string& soundServer,
                                const std::function<void()>& whilePlaying = {}) {
  return RunDemo(
      soundServer, std::to_string(kStart), kStart,
      [](const std::vector<DrawnFrame>& frames) {
        return frames.back().demoTime > kStart + kListen + 0.5;
      },
      whilePlaying);
}

// A server address where no server is.
std::string NoServer(const TempDir& dir) { return "unix:" + (dir.path / "no-server").string(); }

bool PulseInstalled() { return std::system("command -v pulseaudio >/dev/null 2>&1") == 0; }

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * (values.size() - 1))];
}

TEST(SoundOutputPulse, DemoPlaysTheSongFromTheStartTimeWithoutGapsAndInStepWithThePicture) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  PulseServer server;
  ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
  MonitorRecorder recorder(server.Address());
  ASSERT_TRUE(recorder.Recording());
  DemoRun run = RunDemoFromTheStartTime(server.Address(), [&] { recorder.Stop(); });
  EXPECT_EQ(std::string::npos, run.output.find("playing silently")) << run.output;
  ASSERT_FALSE(run.frames.empty()) << run.output;
  ASSERT_GT(run.frames.back().demoTime, kStart + kListen) << run.output;

  // The first sound heard is the song at the start time.
  const std::vector<float>& heard = recorder.left;
  auto loud =
      std::find_if(heard.begin(), heard.end(), [](float s) { return std::fabs(s) > 1e-4f; });
  ASSERT_NE(loud, heard.end()) << "nothing was heard";
  int64_t first = loud - heard.begin();
  Alignment song(heard, DecodeSong(kStart - 1, kListen + 3), kStart - 1);
  int64_t startFrame = std::llround(kStart * kRate);
  int64_t firstSongFrame = song.SongFrameAt(first, startFrame, 0.5);
  ASSERT_NE(firstSongFrame, -1) << "what was heard first is not the song near the start time";
  double firstMs = (firstSongFrame - startFrame) * 1000.0 / kRate;

  // No gaps and no drift: every 10 ms, the recording goes on with the song where it
  // left off; where it does not, find where the song is now.
  int64_t lag = firstSongFrame - first;
  int gaps = 0;
  bool inGap = false;
  std::vector<std::pair<int64_t, int64_t>> lags = {{first, lag}};  // from recorded frame on
  int64_t end = first + static_cast<int64_t>(kListen * kRate);
  for (int64_t at = first; at < end; at += kRate / 100) {
    bool matches = song.Matches(at, at + lag);
    if (!matches) {
      int64_t found = song.SongFrameAt(at, at + lag, 0.5);
      if (found != -1 && found - at != lag) lags.push_back({at, lag = found - at});
      matches = found != -1;
    }
    gaps += !matches && !inGap;
    inGap = !matches;
  }
  double driftMs = (lag - lags.front().second) * 1000.0 / kRate;

  // The picture against the sound: what each frame draws minus what was heard then.
  double heardZero = recorder.HeardZero();
  std::vector<double> offsets;
  for (const DrawnFrame& frame : run.frames) {
    int64_t at = std::llround((frame.wall - heardZero) * kRate);
    if (at < first + kRate / 2 || at >= end) continue;  // from half a second in
    auto since = std::upper_bound(lags.begin(), lags.end(), std::pair{at, INT64_MAX}) - 1;
    offsets.push_back(frame.demoTime * 1000 - (at + since->second) * 1000.0 / kRate);
  }
  ASSERT_FALSE(offsets.empty());
  double median = Percentile(offsets, 0.5);
  std::printf(
      "pulse: first sound %+.1f ms from the start time; %d gaps, drift %+.1f ms over "
      "%.0f s; picture minus sound over %zu frames: median %+.1f ms, 5%% %+.1f ms, "
      "95%% %+.1f ms\n",
      firstMs, gaps, driftMs, kListen, offsets.size(), median, Percentile(offsets, 0.05),
      Percentile(offsets, 0.95));

  EXPECT_LE(std::fabs(firstMs), 30.0);
  EXPECT_EQ(0, gaps);
  EXPECT_EQ(0.0, driftMs);
  // Viewers notice sound 45 ms early (the picture behind) or 125 ms late (the picture
  // ahead); bench/audio-offset.sh holds the figures against our aim of 10 ms either way.
  EXPECT_GE(Percentile(offsets, 0.05), -45.0);
  EXPECT_LE(Percentile(offsets, 0.95), 125.0);
  // Measured within 6 ms on both libraries; what the sound server holds is 46 ms, so a
  // clock that forgot it would be caught here.
  EXPECT_LE(std::fabs(median), 25.0);
}

TEST(SoundOutputPulse, WithoutAServerTheDemoPlaysSilentlyInRealTime) {
  TempDir nowhere;
  DemoRun run = RunDemoFromTheStartTime(NoServer(nowhere));
  EXPECT_NE(std::string::npos, run.output.find("Sound: no audio device (")) << run.output;
  ASSERT_GE(run.frames.size(), 2u) << run.output;
  const DrawnFrame& a = run.frames.front();
  const DrawnFrame& b = run.frames.back();
  EXPECT_NEAR(a.demoTime, kStart, 0.1);
  // Real time, give or take a silent thread kept waiting on a loaded machine.
  EXPECT_NEAR(b.demoTime - a.demoTime, b.wall - a.wall, 0.05 * (b.wall - a.wall) + 0.1);
}

TEST(SoundOutputPulse, SpectrumFollowsTheMusicAgainSoonAfterTheProcessWasHeld) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  constexpr double kPause = 0.5;  // longer than the device's buffer (93 ms)
  PulseServer server;
  ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("tone.ogg"), 2, kRate, 4 * kRate, [](int64_t frame, int) {
    return static_cast<float>(0.5 * std::sin(2 * M_PI * 440 * frame / kRate));
  }));

  // This process plays through the server (SDL reads these when the device opens; the
  // demos this test runs are given their own).
  setenv("SDL_AUDIODRIVER", "pulse", 1);
  setenv("PULSE_SERVER", server.Address().c_str(), 1);
  static Sound::System* system = nullptr;  // lives as long as the process, as in the demo
  ASSERT_EQ(Sound::SystemCreate(&system), Sound::OK);
  ASSERT_EQ(system->Init(1, Sound::INIT_NORMAL, nullptr), Sound::OK);
  std::string inputs = "pactl --server=" + server.Address() + " list short sink-inputs | grep -q .";
  ASSERT_TRUE(WaitFor(10, [&] { return std::system(inputs.c_str()) == 0; }))
      << "no stream reached the server";
  Sound::Music* song = nullptr;
  ASSERT_EQ(
      system->CreateSound(dir.File("tone.ogg").c_str(), Sound::MODE_CREATESTREAM, nullptr, &song),
      Sound::OK);
  Sound::Channel* channel = nullptr;
  ASSERT_EQ(system->PlaySound(Sound::CHANNEL_FREE, song, false, &channel), Sound::OK);

  SpectrumAcrossAPause seen = WatchSpectrumAcrossAPause(channel, 300, kPause, 5.0);
  std::printf(
      "pulse, held %.1f s at %u ms: spectrum sum %.3f before, %.3f just after, %.3f "
      "after %.1f ms; position %u ms after\n",
      kPause, seen.positionBefore, seen.before, seen.justAfter, seen.recovered, 1000 * seen.seconds,
      seen.positionAfter);
  channel->Stop();
  SDL_CloseAudio();  // before its server goes
  ASSERT_GT(seen.before, 0.3f);
  // The device's thread was held too: the server ran dry, and the clock waited with it.
  EXPECT_LT(seen.positionAfter - seen.positionBefore, 1000 * kPause);
  EXPECT_GE(seen.seconds, 0.0) << "the spectrum did not come back";
  EXPECT_LE(seen.seconds, 0.1);
}

// Start times outside the music, on the silent output: the frames drawn say where the clock is.
struct StartCase {
  std::string argument;
  double firstTime;        // about where the clock starts
  double lowest, highest;  // every frame's time
  bool told;               // one line on standard error
};

TEST(SoundOutputPulse, StartTimesOutsideTheMusicStartAtZeroOrStayAtTheEnd) {
  const double top = 4294967.295;  // the largest millisecond count
  const StartCase cases[] = {
      {"-5", 0.0, 0.0, 10.0, true},  // not the credits, then the opening in silence
      {"nan", 0.0, 0.0, 10.0, true},
      {"4294967.2", 4294967.2, 4294967.2, top, false},  // the end scene, and no wrap to 0
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.argument);
    TempDir nowhere;
    DemoRun run = RunDemo(NoServer(nowhere), c.argument, c.firstTime,
                          [](const std::vector<DrawnFrame>& frames) {
                            return frames.back().wall - frames.front().wall > 1.0;
                          });
    ASSERT_GE(run.frames.size(), 2u) << run.output;
    EXPECT_NEAR(run.frames.front().demoTime, c.firstTime, 0.2);
    for (const DrawnFrame& frame : run.frames) {
      EXPECT_GE(frame.demoTime, c.lowest);
      EXPECT_LE(frame.demoTime, c.highest);
    }
    bool told = run.output.find("Sound: start time " + c.argument) != std::string::npos;
    EXPECT_EQ(c.told, told) << run.output;
  }
}

}  // namespace

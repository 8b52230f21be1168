// The real sound path: the demo plays through SDL's pulse driver into a PulseAudio server of
// the test's own, whose null sink's monitor is recorded and compared with the decoded song
// (HeardSong.h).
// A probe preloaded into the demo logs the time each frame draws, so the picture can be
// held against the sound heard at that moment. Runs on whichever SDL library is loaded.

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "FileText.h"
#include "HeardSong.h"
#include "OggEncoder.h"
#include "PulseServer.h"
#include "SpectrumAcrossAPause.h"
#include "TempDir.h"
#include "sound/Sound.h"

namespace fs = std::filesystem;

namespace {

// From 28 s the city scene follows, the heaviest to render: both cores are busy.
constexpr double kStart = 28.0;
constexpr double kListen = 10.0;

using Heard::DrawnFrame;
using Heard::kRate;
using Heard::Percentile;

struct DemoRun {
  std::vector<DrawnFrame> frames;
  std::string output;
};

// Runs the demo with `startArgument` and the probe, `soundServer` as its PulseAudio server,
// until `enough` says so of the frames drawn (or two minutes have passed). `firstTime` is
// about the time the first frame draws.
// `meanwhile` is handed the demo and its frames at every look.
using Enough = std::function<bool(const std::vector<DrawnFrame>&)>;
using Meanwhile = std::function<void(ChildProcess&, const std::vector<DrawnFrame>&)>;
DemoRun RunDemo(const std::string& soundServer, const std::string& startArgument, double firstTime,
                const Enough& enough, const std::function<void()>& whilePlaying = {},
                const Meanwhile& meanwhile = {}) {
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
      run.frames = Heard::ReadDrawnFrames(log, firstTime);
      if (meanwhile && !run.frames.empty()) meanwhile(demo, run.frames);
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

// The demo from kStart through `server`, heard on its monitor: the song from the start time
// without gaps or drift, and the picture in step with it. `label` starts the printed line.
void ExpectTheSongInStepWithThePicture(PulseServer& server, const char* label) {
  Heard::MonitorRecorder recorder(server.Address());
  ASSERT_TRUE(recorder.Recording());
  DemoRun run = RunDemoFromTheStartTime(server.Address(), [&] { recorder.Stop(); });
  EXPECT_EQ(std::string::npos, run.output.find("playing silently")) << run.output;
  ASSERT_FALSE(run.frames.empty()) << run.output;
  ASSERT_GT(run.frames.back().demoTime, kStart + kListen) << run.output;

  // The first sound heard is the song at the start time, and it goes on without gaps or drift.
  ASSERT_TRUE(recorder.HeardZero() > 0) << "nothing was recorded";
  Heard::Alignment song(recorder.left, Heard::DecodeSong("song.ogg", kStart - 1, kListen + 3),
                        std::llround((kStart - 1) * kRate));
  int64_t startFrame = std::llround(kStart * kRate);
  Heard::Followed heard = Heard::Follow(recorder.left, song, startFrame, kListen, 0.5);
  ASSERT_TRUE(heard.heard) << "nothing was heard";
  ASSERT_NE(heard.firstReference, -1) << "what was heard first is not the song near the start time";
  double firstMs = (heard.firstReference - startFrame) * 1000.0 / kRate;
  int gaps = heard.gaps;
  double driftMs = heard.driftMs;

  // The picture against the sound: what each frame draws minus what was heard then.
  std::vector<double> offsets = Heard::PictureMinusSound(heard, recorder.HeardZero(), run.frames);
  ASSERT_FALSE(offsets.empty());
  double median = Percentile(offsets, 0.5);
  std::printf(
      "%s: first sound %+.1f ms from the start time; %d gaps, drift %+.1f ms over "
      "%.0f s; picture minus sound over %zu frames: median %+.1f ms, 5%% %+.1f ms, "
      "95%% %+.1f ms\n",
      label, firstMs, gaps, driftMs, kListen, offsets.size(), median, Percentile(offsets, 0.05),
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

TEST(SoundOutputPulse, DemoPlaysTheSongFromTheStartTimeWithoutGapsAndInStepWithThePicture) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  PulseServer server;
  ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
  ExpectTheSongInStepWithThePicture(server, "pulse");
}

// A desktop's sound server has served other programs before: the picture must be as close
// to the sound on it as on a fresh server (the first run here).
TEST(SoundOutputPulse, OnAServerThatHasServedRunsBeforeThePictureIsInStepWithTheSound) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  PulseServer server;
  ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ExpectTheSongInStepWithThePicture(server, "pulse, a used server");
  }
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

// A process held (SIGSTOP, a debugger) and let go: the server runs dry, and once it plays
// again the picture must be as close to the sound as it was from the start. While the
// clock went on from the buffers the device refilled its server with, the classic
// library's picture stayed 45.5 to 46.9 ms behind the sound after it, the compatibility
// library's up to 50 ms.
TEST(SoundOutputPulse, AfterTheProcessWasHeldThePictureIsInStepWithTheSoundAgain) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  constexpr double kHeld = 5.0;
  PulseServer server;
  ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
  Heard::MonitorRecorder recorder(server.Address());
  ASSERT_TRUE(recorder.Recording());
  double heldAt = -1, letGoAt = -1;  // wall clock
  DemoRun run = RunDemo(
      server.Address(), std::to_string(kStart), kStart,
      [&](const std::vector<DrawnFrame>& frames) {
        return letGoAt > 0 && frames.back().wall > letGoAt + kListen;
      },
      [&] { recorder.Stop(); },
      [&](ChildProcess& demo, const std::vector<DrawnFrame>& frames) {
        if (heldAt < 0 && frames.back().demoTime > kStart + 3) {
          demo.Signal(SIGSTOP);
          heldAt = Heard::Now();
        }
        if (heldAt > 0 && letGoAt < 0 && Heard::Now() > heldAt + kHeld) {
          demo.Signal(SIGCONT);
          letGoAt = Heard::Now();
        }
      });
  ASSERT_GT(letGoAt, 0) << run.output;
  ASSERT_GT(run.frames.back().wall, letGoAt + kListen) << run.output;

  // What was heard from a second after the process went on, followed through the song.
  const double from = letGoAt + 1;
  const int64_t skipped = std::llround((from - recorder.HeardZero()) * kRate);
  ASSERT_GT(skipped, 0);
  ASSERT_LT(skipped, static_cast<int64_t>(recorder.left.size()));
  const std::vector<float> after(recorder.left.begin() + skipped, recorder.left.end());
  auto frame = std::find_if(run.frames.begin(), run.frames.end(),
                            [&](const DrawnFrame& f) { return f.wall > from; });
  ASSERT_NE(frame, run.frames.end());
  const double songFrom = frame->demoTime - 1;
  Heard::Alignment song(after, Heard::DecodeSong("song.ogg", songFrom, kListen + 2),
                        std::llround(songFrom * kRate));
  Heard::Followed heard =
      Heard::Follow(after, song, std::llround(frame->demoTime * kRate), kListen - 2, 0.5);
  ASSERT_NE(heard.firstReference, -1) << "what was heard after is not the song near the picture";
  std::vector<double> offsets = Heard::PictureMinusSound(
      heard, recorder.HeardZero() + static_cast<double>(skipped) / kRate, run.frames);
  ASSERT_FALSE(offsets.empty());
  const double median = Percentile(offsets, 0.5);
  std::printf("pulse, held %.0f s: picture minus sound after over %zu frames: median %+.1f ms\n",
              kHeld, offsets.size(), median);
  // As in step as from the start (measured within 6 ms there); the server's 46 ms forgotten
  // or counted twice would be caught.
  EXPECT_LE(std::fabs(median), 25.0);
}

// A desktop's sound server may go away while the demo plays (and come back, or not): the
// picture must go on with the clock, told once, rather than freeze with the device.
TEST(SoundOutputPulse, WhenTheServerGoesAwayThePictureGoesOnInRealTimeAndSaysSoOnce) {
  if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    PulseServer server;
    ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
    double endedAt = -1;  // wall clock
    DemoRun run = RunDemo(server.Address(), std::to_string(kStart), kStart,
                          [&](const std::vector<DrawnFrame>& frames) {
                            if (endedAt < 0 && frames.back().demoTime > kStart + 2) {
                              if (!server.End(signal)) return true;
                              endedAt = Heard::Now();
                            }
                            return endedAt > 0 && frames.back().wall > endedAt + 5;
                          });
    ASSERT_GT(endedAt, 0) << "the server did not end\n" << server.Log();
    ASSERT_FALSE(run.frames.empty()) << run.output;
    const DrawnFrame& last = run.frames.back();
    ASSERT_GT(last.wall, endedAt + 5) << "no frame 5 s after the server went\n" << run.output;
    // From a second after the server went, the clock keeps the wall clock's pace.
    auto after = std::find_if(run.frames.begin(), run.frames.end(),
                              [&](const DrawnFrame& f) { return f.wall > endedAt + 1; });
    ASSERT_NE(after, run.frames.end());
    EXPECT_NEAR(last.demoTime - after->demoTime, last.wall - after->wall,
                0.05 * (last.wall - after->wall) + 0.1)
        << run.output;
    // The classic library's device stops; the compatibility library goes on asking for
    // sound from a device without a server and tells SDL 1.2's callers nothing of it.
    const std::string told = "Sound: the audio device (";
    size_t first = run.output.find(told);
    if (SDL_Linked_Version()->patch < 50) {
      EXPECT_NE(std::string::npos, first) << run.output;
    }
    if (first != std::string::npos) {
      EXPECT_EQ(std::string::npos, run.output.find(told, first + 1)) << run.output;
    }
  }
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

// The maker's mode end to end: demo-maker on an X display of the test's own, playing through
// a PulseAudio server of the test's own whose sink is recorded (HeardSong.h). Keys go in
// through xdotool; what it shows is read back from its caption and from screenshots, what
// it plays from the recording. Runs on whichever SDL library is loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"
#include "FileText.h"
#include "HeardSong.h"
#include "PulseServer.h"

namespace fs = std::filesystem;

namespace {

using Heard::kRate;

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[512];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

// What the caption says: "dravenkit quorvel | 45.23 s | worker | paused | loop ...".
struct Caption {
  std::string text;
  int64_t ms = -1;  // to 10 ms; -1: no caption with a time
  bool paused = false;
  bool Has(const std::string& words) const { return text.find(words) != std::string::npos; }
};

Caption ReadCaption(const std::string& text) {
  Caption caption{text};
  unsigned seconds = 0, hundredths = 0;
  if (std::sscanf(text.c_str(), "dravenkit quorvel | %u.%u s", &seconds, &hundredths) == 2)
    caption.ms = seconds * 1000LL + hundredths * 10LL;
  caption.paused = caption.Has("| paused");
  return caption;
}

// The maker's program in a folder of its own: the demo's data linked, the shaders copied so
// that the test may edit them.
class Maker {
 public:
  Maker(const std::vector<std::string>& arguments, const std::string& soundServer)
      : dir("maker"),
        process(Command(arguments, dir), dir.path, dir.path / "output.txt",
                {"SDL_AUDIODRIVER=pulse", "PULSE_SERVER=" + soundServer}, true) {}

  static std::vector<std::string> Command(const std::vector<std::string>& arguments,
                                          const TempDir& dir) {
    LinkData(dir.path);
    fs::remove(dir.path / "shaders");
    fs::copy(fs::path(DEMO_DATA_DIR) / "shaders", dir.path / "shaders");
    std::vector<std::string> command = {MAKER_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  }

  // Waits for the window and for its first frame drawn with a time in the caption. Both SDL
  // libraries open and close windows of their own while they set up GL, some of them
  // already named: the window is the one whose caption has the time.
  ::testing::AssertionResult Shows() {
    WaitFor(120, [&] {
      for (std::istringstream found(
               CommandOutput("xdotool search --name 'dravenkit quorvel' 2>/dev/null"));
           found >> window;)
        if (Now().ms >= 0) return true;
      window.clear();
      return !process.Running();
    });
    if (!window.empty() && process.Running()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no window with a time in its caption; output:\n"
                                         << process.Output();
  }

  Caption Now() {
    return ReadCaption(CommandOutput("xdotool getwindowname " + window + " 2>/dev/null"));
  }

  // Polls the caption until `done` says so of it; the last one read.
  template <class Done>
  Caption WaitForCaption(double seconds, Done done) {
    Caption caption;
    WaitFor(seconds, [&] { return done(caption = Now()); });
    return caption;
  }

  // Without a window manager the focus may be nowhere once another window has gone.
  void Key(const std::string& key) {
    ASSERT_EQ(0, Shell("xdotool windowfocus " + window + " key " + key));
  }

  std::string Output() { return process.Output(); }
  fs::path Shader(const std::string& name) const { return dir.path / "shaders" / name; }

  TempDir dir;
  ChildProcess process;
  std::string window;
};

// The whole display, without the pointer, as RGB; scaled down when asked.
std::vector<unsigned char> Screenshot(int width = kScreenWidth, int height = kScreenHeight) {
  const char* display = std::getenv("DISPLAY");
  return GrabRgb(
      "-f x11grab -draw_mouse 0 -video_size 1280x720 -i " + std::string(display ? display : ":0"),
      width, height);
}

long RedPixels(const std::vector<unsigned char>& rgb) {
  return CountPixels(rgb, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
}

// Recorded frames from `from` on whose song frames the alignment finds within `search`
// seconds of `guess`: each recorded frame, stepping by 10 ms, with its song frame.
struct Heard10ms {
  int64_t at, songFrame;
};
std::vector<Heard10ms> SongFramesHeard(const std::vector<float>& recorded,
                                       const Heard::Alignment& song, int64_t guess, double search) {
  std::vector<Heard10ms> heard;
  constexpr int64_t kStep = kRate / 100;
  for (int64_t at = 0; at + Heard::Alignment::kWindow < static_cast<int64_t>(recorded.size());
       at += kStep) {
    const auto window = recorded.begin() + at;
    if (std::all_of(window, window + Heard::Alignment::kWindow,
                    [](float s) { return std::fabs(s) <= 1e-4f; }))
      continue;  // silence is no part of the song
    // Mostly the song goes on from the step before; only where it does not, look further.
    int64_t frame = -1;
    if (!heard.empty() && heard.back().at == at - kStep)
      frame = song.FrameAt(at, heard.back().songFrame + kStep, 0.002);
    if (frame < 0) frame = song.FrameAt(at, guess, search);
    if (frame >= 0) heard.push_back({at, frame});
  }
  return heard;
}

class MakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PulseInstalled()) GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(server.WaitUntilReady()) << server.Log();
    recorder.emplace(server.Address());
    ASSERT_TRUE(recorder->Recording());
  }

  PulseServer server;
  std::optional<Heard::MonitorRecorder> recorder;
};

TEST_F(MakerTest, APauseHoldsThePictureAndTheSoundAndPlayingOnGoesOnFromThere) {
  Maker maker({"20"}, server.Address());
  ASSERT_TRUE(maker.Shows());
  ASSERT_GE(maker.WaitForCaption(30, [](const Caption& c) { return c.ms >= 21500; }).ms, 21500);
  maker.Key("space");
  // Held once what was handed out before the key has played.
  Caption held = maker.WaitForCaption(10, [](const Caption& c) { return c.paused; });
  ASSERT_TRUE(held.paused) << held.text;
  ASSERT_TRUE(WaitFor(5, [&] {
    const Caption before = held;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held = maker.Now();
    return held.ms == before.ms;
  }));
  const std::vector<unsigned char> first = Screenshot();
  const double pausedAt = recorder->SecondsSinceFirstSound();
  ASSERT_TRUE(WaitFor(20, [&] { return recorder->SecondsSinceFirstSound() > pausedAt + 1.5; }));
  const std::vector<unsigned char> later = Screenshot();
  EXPECT_EQ(held.ms, maker.Now().ms);
  EXPECT_LT(MeanDifference(first, later), 0.5) << "the picture moved while paused";

  maker.Key("space");
  EXPECT_GE(maker.WaitForCaption(30, [&](const Caption& c) { return c.ms >= held.ms + 1500; }).ms,
            held.ms + 1500);
  EXPECT_FALSE(maker.Now().paused);
  recorder->Stop();

  // The recording: the song up to the held moment, silence, then the song from there.
  const std::vector<float>& left = recorder->left;
  auto quiet = [&](int64_t i) { return std::fabs(left[i]) <= 1e-4f; };
  int64_t gapStart = -1, gapEnd = -1;
  for (int64_t i = 0, run = 0; i < static_cast<int64_t>(left.size()) && gapEnd < 0; ++i) {
    run = quiet(i) ? run + 1 : 0;
    if (gapStart < 0 && run == kRate / 4 && i + 1 > run && !quiet(i - run)) gapStart = i + 1 - run;
    if (gapStart >= 0 && !quiet(i)) gapEnd = i;
  }
  ASSERT_GT(gapStart, Heard::Alignment::kWindow) << "no silence heard after the music";
  ASSERT_GT(gapEnd, gapStart) << "the music did not come back";
  EXPECT_GE(gapEnd - gapStart, kRate) << "the silence was shorter than the pause";

  const int64_t heldGuess = held.ms * kRate / 1000;
  Heard::Alignment song(left, Heard::DecodeSong("song.ogg", 19, 8), 19 * kRate);
  const int64_t beforeGap = song.FrameAt(gapStart - Heard::Alignment::kWindow,
                                         heldGuess - Heard::Alignment::kWindow, 0.3);
  ASSERT_GE(beforeGap, 0) << "what was heard before the silence is not the song near " << held.ms
                          << " ms";
  const int64_t heardHeld = beforeGap + Heard::Alignment::kWindow;
  const int64_t afterGap = song.FrameAt(gapEnd, heardHeld, 0.3);
  ASSERT_GE(afterGap, 0) << "what was heard after the silence is not the song near the held moment";
  std::printf(
      "maker: held at %lld ms (caption), the sound stopped at song frame %lld (%.1f ms) and "
      "went on at %lld after %.2f s of silence\n",
      static_cast<long long>(held.ms), static_cast<long long>(heardHeld),
      heardHeld * 1000.0 / kRate, static_cast<long long>(afterGap),
      static_cast<double>(gapEnd - gapStart) / kRate);
  std::fflush(stdout);  // before the next test's child inherits the buffer
  EXPECT_NEAR(afterGap, heardHeld, kRate / 1000) << "the music did not go on where it stopped";
  // The caption, cut to 10 ms, is what was heard last.
  EXPECT_NEAR(heardHeld * 1000.0 / kRate, held.ms + 5, 8);
}

TEST_F(MakerTest, ASeekIsHeardFromTheMomentAsked) {
  Maker maker({"20"}, server.Address());
  ASSERT_TRUE(maker.Shows());
  ASSERT_GE(maker.WaitForCaption(30, [](const Caption& c) { return c.ms >= 21000; }).ms, 21000);
  maker.Key("5");  // the worker scene's showcase, 45 s
  const Caption sought = maker.WaitForCaption(30, [](const Caption& c) { return c.ms >= 45800; });
  EXPECT_TRUE(sought.Has("| worker")) << sought.text;
  recorder->Stop();

  // The first stretch heard of the song after 45 s begins at 45 s, to a 10 ms step.
  Heard::Alignment song(recorder->left, Heard::DecodeSong("song.ogg", 44.9, 1.5),
                        std::llround(44.9 * kRate));
  const std::vector<Heard10ms> heard = SongFramesHeard(recorder->left, song, 45.15 * kRate, 0.15);
  ASSERT_FALSE(heard.empty()) << "the song at 45 s was not heard";
  EXPECT_GE(heard.front().songFrame, 45 * kRate);
  EXPECT_LT(heard.front().songFrame, 45 * kRate + kRate / 100 + kRate / 1000);
}

// Mean difference per colour value: measured 0.43 (45 s) and 0.00 (15 s); a paused seek whose
// spectrum missed the frames around the moment drew the discs 3.3 off.
constexpr double kSameMoment = 1.0;

struct KeyCase {
  const char* key;
  int64_t ms;  // where it goes, from where the case before left it
  const char* scene;
};

TEST_F(MakerTest, KeysGoWhereTheySayWhilePausedAndThePictureIsThatMoments) {
  TempDir frames;
  for (double t : {15.0, 45.0, 46.0})
    ASSERT_EQ(0, Shell("cd " DEMO_DATA_DIR " && " RENDER_FRAMES_BINARY " --out " +
                       frames.path.string() + " " + std::to_string(t) + " >/dev/null 2>&1"));
  auto rendered = [&](double t) { return GrabRgb("-i " + frames.File(FrameToolName(t))); };
  const double apart = MeanDifference(rendered(45), rendered(46));

  Maker maker({"20"}, server.Address());
  ASSERT_TRUE(maker.Shows());
  maker.Key("space");
  ASSERT_TRUE(maker.WaitForCaption(10, [](const Caption& c) { return c.paused; }).paused);
  const KeyCase cases[] = {
      {"5", 45000, "worker"},         {"Right", 46000, "worker"}, {"Up", 56000, "points"},
      {"Left", 55000, "points"},      {"Down", 45000, "worker"},  {"Page_Up", 55000, "points"},
      {"Page_Down", 45000, "worker"}, {"Home", 0, "opening"},     {"Tab", 3000, "opening"},
      {"shift+Tab", 110000, "end"},   {"Tab", 3000, "opening"},   {"Left", 2000, "opening"},
      {"3", 15000, "disc"},           {"Down", 5000, "opening"},  {"Down", 0, "opening"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    maker.Key(c.key);
    const Caption now = maker.WaitForCaption(10, [&](const Caption& k) { return k.ms == c.ms; });
    EXPECT_EQ(c.ms, now.ms) << now.text;
    EXPECT_TRUE(now.paused) << now.text;
    EXPECT_TRUE(now.Has(std::string(" ") + c.scene)) << now.text;
    if (c.ms != 45000 && c.ms != 15000) continue;
    // Drawn as the frame tool renders that moment, spectrum and all.
    const std::vector<unsigned char> expected = rendered(c.ms / 1000.0);
    std::vector<unsigned char> screen;
    double difference = 1e9;
    WaitFor(10, [&] {
      screen = Screenshot();
      difference = MeanDifference(screen, expected);
      return difference < kSameMoment;
    });
    std::printf(
        "maker: paused at %lld ms, the screen differs from the frame tool's by %.2f "
        "(one second apart: %.2f)\n",
        static_cast<long long>(c.ms), difference, apart);
    std::fflush(stdout);
    EXPECT_LT(difference, kSameMoment);
  }
}

TEST_F(MakerTest, ALoopWrapsAtItsEndHeardAndDrawn) {
  Maker maker({"--loop", "20", "22"}, server.Address());
  ASSERT_TRUE(maker.Shows());
  std::vector<int64_t> times;
  int wraps = 0;
  WaitFor(30, [&] {
    const Caption now = maker.Now();
    if (now.ms < 0) return false;
    if (!times.empty() && now.ms < times.back() - 1000) ++wraps;
    times.push_back(now.ms);
    return wraps >= 3;
  });
  EXPECT_GE(wraps, 3);
  EXPECT_TRUE(maker.Now().Has("| loop 20.00-22.00")) << maker.Now().text;
  recorder->Stop();
  for (int64_t ms : times) {
    EXPECT_GE(ms, 20000);
    EXPECT_LT(ms, 22000);
  }

  // Heard: the song from 20 s to the loop's end, again and again; each time it starts
  // again at 20 s, after what the sound server still held of the end.
  Heard::Alignment song(recorder->left, Heard::DecodeSong("song.ogg", 19.9, 2.6),
                        std::llround(19.9 * kRate));
  const std::vector<Heard10ms> heard = SongFramesHeard(recorder->left, song, 21.1 * kRate, 1.2);
  int heardWraps = 0;
  for (size_t i = 1; i < heard.size(); ++i) {
    if (heard[i].songFrame >= heard[i - 1].songFrame) continue;
    ++heardWraps;
    SCOPED_TRACE(heardWraps);
    const double end = static_cast<double>(heard[i - 1].songFrame) / kRate;
    EXPECT_GE(end, 21.95);
    EXPECT_LE(end, 22.25);
    EXPECT_GE(heard[i].songFrame, 20 * kRate);
    EXPECT_LT(heard[i].songFrame, 20 * kRate + kRate / 100 + kRate / 1000);
  }
  EXPECT_GE(heardWraps, 2);
}

TEST_F(MakerTest, LLoopsTheSceneOnScreenAndAgainPlaysOn) {
  Maker maker({"7.2"}, server.Address());
  ASSERT_TRUE(maker.Shows());
  maker.Key("l");
  ASSERT_TRUE(maker.WaitForCaption(10, [](const Caption& c) { return c.Has("| loop"); })
                  .Has("| loop 6.51-9.00"));
  std::vector<int64_t> times;
  int wraps = 0;
  WaitFor(30, [&] {
    const Caption now = maker.Now();
    if (!times.empty() && now.ms < times.back() - 1000) ++wraps;
    times.push_back(now.ms);
    return wraps >= 2;
  });
  EXPECT_GE(wraps, 2);
  // The title's window is 6.511 to 9 s, both bounds outside it.
  for (int64_t ms : times) {
    EXPECT_GE(ms, 6510);
    EXPECT_LT(ms, 9000);
  }
  maker.Key("l");
  const Caption on = maker.WaitForCaption(20, [](const Caption& c) { return c.ms >= 9500; });
  EXPECT_GE(on.ms, 9500) << on.text;
  EXPECT_FALSE(on.Has("loop")) << on.text;
}

struct ReloadCase {
  const char* name;
  bool paused;
};

TEST_F(MakerTest, AnEditedShaderShowsWithoutARestartAndABrokenOneKeepsTheLastGood) {
  const ReloadCase cases[] = {{"paused", true}, {"playing", false}};
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Maker maker({"15"}, server.Address());
    ASSERT_TRUE(maker.Shows());
    if (c.paused) {
      maker.Key("space");
      ASSERT_TRUE(maker.WaitForCaption(10, [](const Caption& k) { return k.paused; }).paused);
    }
    const std::string original = FileText(maker.Shader("disc.frag"));
    const std::string line = "  gl_FragColor = vec4(colour, gl_Color.a);";
    ASSERT_NE(std::string::npos, original.find(line));
    auto edited = [&](const std::string& replacement) {
      std::string text = original;
      return text.replace(text.find(line), line.size(), replacement);
    };
    const auto grabbed = std::chrono::steady_clock::now();
    const long redBefore = RedPixels(Screenshot());
    const double grab =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - grabbed).count();
    EXPECT_LT(redBefore, 1000);

    // Red rings, within a second: the maker says when it has built the program again (the
    // next frame shows it), and a screenshot sees them.
    auto builds = [&] {
      const std::string output = maker.Output();
      size_t count = 0;
      for (size_t at = output.find("built again"); at != std::string::npos;
           at = output.find("built again", at + 1))
        ++count;
      return count;
    };
    const size_t buildsBefore = builds();
    std::ofstream(maker.Shader("disc.frag"))
        << edited("  gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);");
    const auto written = std::chrono::steady_clock::now();
    auto since = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
    };
    ASSERT_TRUE(WaitFor(10, [&] { return builds() > buildsBefore; })) << maker.Output();
    const double rebuilt = since();
    long red = 0;
    WaitFor(10, [&] { return (red = RedPixels(Screenshot())) > 20000; });
    const double shown = since();
    std::printf(
        "maker (%s): the program was built again %.0f ms after the file was written; a "
        "screenshot showed the edit %.0f ms after it (one screenshot takes about %.0f ms)\n",
        c.name, 1000 * rebuilt, 1000 * shown, 1000 * grab);
    std::fflush(stdout);
    EXPECT_GT(red, 20000);
    EXPECT_LT(rebuilt, 1.0);

    // Broken: said so, and the red rings stay.
    std::ofstream(maker.Shader("disc.frag")) << edited("  gl_FragColor = vec4(1.0)");
    const Caption broken = maker.WaitForCaption(10, [](const Caption& k) {
      return k.Has("shaders/disc.frag did not build, last good kept");
    });
    EXPECT_TRUE(broken.Has("did not build")) << broken.text;
    EXPECT_NE(std::string::npos,
              maker.Output().find("GLProgram: Error compiling fragment shader, dumping infolog"));
    EXPECT_GT(RedPixels(Screenshot()), 20000);
    EXPECT_EQ(c.paused, broken.paused);

    // Mended, and R builds everything again: the rings as they were, nothing said.
    std::ofstream(maker.Shader("disc.frag")) << original;
    maker.Key("r");
    const Caption mended =
        maker.WaitForCaption(10, [](const Caption& k) { return !k.Has("did not build"); });
    EXPECT_FALSE(mended.Has("did not build")) << mended.text;
    EXPECT_TRUE(WaitFor(10, [&] { return RedPixels(Screenshot()) < 1000; }));
    EXPECT_TRUE(maker.process.Running());
    maker.Key("Escape");
    EXPECT_EQ(0, maker.process.WaitForExit(30)) << maker.Output();
  }
}

}  // namespace

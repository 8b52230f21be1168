// The real demo as a process among others: started with a standard stream closed, seen
// in the process list, started without a usable display, stopped by a signal while
// another program holds the pointer, and with its window taken off the screen, minimised or
// covered by another. Runs on whichever SDL 1.2 the test run loads, under the test display.

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "FileText.h"
#include "HeardSong.h"

namespace {

bool CompatibilityLibrary() { return SDL_Linked_Version()->patch >= 50; }

// The demo from 30 s through a shell that first applies `redirection` (such as "2>&-") to
// it; exec keeps the shell's pid for the demo.
std::vector<std::string> DemoThroughShell(const std::string& redirection) {
  return {"sh", "-c", "exec \"$0\" 30 " + redirection, DEMO_BINARY};
}

// A stream closed at start must not become the number of a file the demo opens: on
// standard error, the picture decoder read another file in its place and the demo ended.
TEST(DemoProcess, PlaysWithAStandardStreamClosedAtStart) {
  for (const char* redirection : {"<&-", ">&-", "2>&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(redirection);
    TempDir dir;
    ChildProcess demo(DemoThroughShell(redirection), DEMO_DATA_DIR, dir.path / "output.txt");
    WaitUntilRunning(demo);
    demo.Stop();
  }
}

// ps, top and pgrep show the name of the file the process runs, not of its re-exec.
TEST(DemoProcess, KeepsItsNameInTheProcessList) {
  TempDir dir;
  ChildProcess demo({DEMO_BINARY, "30"}, DEMO_DATA_DIR, dir.path / "output.txt", {}, true);
  ASSERT_TRUE(DemoWindowShows(demo, 60));
  const std::string name = fs::path(DEMO_BINARY).filename().string().substr(0, 15);
  EXPECT_EQ(name + "\n", FileText("/proc/" + std::to_string(demo.Pid()) + "/comm"));
}

struct DisplayCase {
  const char* what;
  std::vector<std::string> environment;
  std::string line;  // what the one line about the display says
};

TEST(DemoProcess, WithoutAUsableDisplaySaysWhichInOneLineAndTriesNoTerminal) {
  const DisplayCase cases[] = {
      {"none set", {"DISPLAY", "WAYLAND_DISPLAY"}, "Window: no display is set"},
      {"none there", {"DISPLAY=:997", "WAYLAND_DISPLAY"}, "Window: cannot open the display :997"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ChildProcess demo({DEMO_BINARY, "30"}, DEMO_DATA_DIR, dir.path / "output.txt", c.environment,
                      true);
    EXPECT_EQ(1, demo.WaitForExit(60));
    const std::string output = demo.Output();
    EXPECT_NE(std::string::npos, output.find(c.line)) << output;
    // SDL's text-terminal drivers switch the terminal to another screen first.
    EXPECT_EQ(std::string::npos, output.find('\x1b')) << output;
  }
}

// Little address space (ulimit -v): a run that cannot have the memory it needs ends with
// one line and status 1, never by a signal; with enough, it plays.
TEST(DemoProcess, WithLittleAddressSpaceEndsWithOneLineOrPlays) {
  for (const char* kilobytes : {"800000", "1000000", "1500000", "2000000"}) {
    SCOPED_TRACE(kilobytes);
    TempDir dir;
    ChildProcess demo(
        {"sh", "-c", std::string("ulimit -v ") + kilobytes + "; exec \"$0\" 30", DEMO_BINARY},
        DEMO_DATA_DIR, dir.path / "output.txt", {}, true);
    ASSERT_TRUE(WaitFor(180, [&] { return !demo.Running() || DemoWindowVisible(); }));
    if (demo.Running()) continue;  // it had enough
    EXPECT_EQ(1, demo.WaitForExit(0)) << demo.Output();
    const std::string output = demo.Output();
    EXPECT_TRUE(output.find("Out of memory: ") != std::string::npos ||
                output.find("FMOD error! (") != std::string::npos ||
                output.find("refused a request") != std::string::npos ||
                output.find("connection to the X display") != std::string::npos)
        << output;
  }
}

// Another client's grab of the pointer, such as a menu held open, until the test ends it.
class PointerHeld {
 public:
  explicit PointerHeld(const fs::path& dir)
      : grabber({POINTER_GRAB}, dir, dir / "grab.txt"),
        held(WaitFor(30, [&] { return grabber.Output() == "grabbed\n" || !grabber.Running(); }) &&
             grabber.Running()) {}
  ChildProcess grabber;
  const bool held;
};

// Whether a window of the demo's name exists, shown or not: SDL has started its video.
bool DemoWindowMade() {
  return Shell("xdotool search --name 'dravenkit quorvel' >/dev/null 2>&1") == 0;
}

TEST(DemoProcess, OpensItsWindowWhileAnotherProgramHoldsThePointer) {
  TempDir dir;
  PointerHeld pointer(dir.path);
  ASSERT_TRUE(pointer.held) << pointer.grabber.Output();
  ChildProcess demo({DEMO_BINARY, "30"}, DEMO_DATA_DIR, dir.path / "output.txt", {}, true);
  WaitUntilRunning(demo);
  // The classic library would wait for the pointer without end; the demo opens a window
  // instead, and says why.
  if (!CompatibilityLibrary()) {
    EXPECT_NE(std::string::npos,
              demo.Output().find("another program holds the pointer on the display"))
        << demo.Output();
  }
}

TEST(DemoProcess, StopSignalsEndItWhileItWaitsForThePointer) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    PointerHeld pointer(dir.path);
    ASSERT_TRUE(pointer.held) << pointer.grabber.Output();
    // Until the window of an earlier demo has gone, this one's cannot be told from it.
    ASSERT_TRUE(WaitFor(30, [] { return !DemoWindowMade(); }));
    ChildProcess demo({DEMO_BINARY, "30"}, DEMO_DATA_DIR, dir.path / "output.txt", {}, true);
    ASSERT_TRUE(WaitFor(60, [&] { return DemoWindowMade() || !demo.Running(); }) && demo.Running())
        << demo.Output();
    demo.Signal(signal);
    EXPECT_NE(-1, demo.WaitForExit(15)) << "still running after the signal\n" << demo.Output();
  }
}

// The demo from 30 s with the camera probe, which logs each frame it draws.
struct DemoFramesLogged {
  DemoFramesLogged(const fs::path& dir, std::vector<std::string> environment)
      : log(dir / "frames.log"),
        demo({DEMO_BINARY, "30"}, DEMO_DATA_DIR, dir / "output.txt",
             Logged(std::move(environment), log), true) {}

  // The frames drawn so far, read again.
  size_t Drawn() { return frames = Heard::ReadDrawnFrames(log, 30.0), frames.size(); }

  ::testing::AssertionResult Drawing() {
    if (WaitFor(120, [&] { return Drawn() >= 10 || !demo.Running(); }) && demo.Running())
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Drawn() << " frames drawn; " << demo.Output();
  }

  static std::vector<std::string> Logged(std::vector<std::string> environment,
                                         const fs::path& log) {
    environment.push_back(std::string("LD_PRELOAD=") + CAMERA_PROBE);
    environment.push_back("CAMERA_PROBE_LOG=" + log.string());
    return environment;
  }

  const fs::path log;
  ChildProcess demo;
  std::vector<Heard::DrawnFrame> frames;
};

// A way to take the demo's window out of sight and to bring it back; each is true once done.
struct OutOfSight {
  std::function<bool()> hide;
  std::function<bool()> show;
};

// A window no one can see is not drawn, and the first frame after it shows again is the
// moment the music is at: the clock went on.
void ExpectNothingDrawnOutOfSight(DemoFramesLogged& logged, const OutOfSight& sight) {
  ASSERT_TRUE(logged.Drawing());
  ASSERT_TRUE(sight.hide());
  const size_t hidden = logged.Drawn();
  // One frame may have been on its way; before, the demo drew on at 8 to 11 frames a second.
  EXPECT_FALSE(WaitFor(2, [&] { return logged.Drawn() > hidden + 1; }))
      << logged.Drawn() - hidden << " frames drawn after the window went out of sight";
  const Heard::DrawnFrame before = logged.frames.back();
  ASSERT_TRUE(sight.show());
  ASSERT_TRUE(WaitFor(60, [&] { return logged.Drawn() > hidden + 1; })) << logged.demo.Output();
  const Heard::DrawnFrame& after = logged.frames[hidden + 1];
  EXPECT_GT(after.wall - before.wall, 2.0);
  EXPECT_NEAR(after.demoTime - before.demoTime, after.wall - before.wall, 0.15);
}

const std::string kDemoWindows = "xdotool search --name 'dravenkit quorvel' ";

TEST(DemoProcess, DrawsNothingWhileItsWindowIsUnmappedAndTheRightMomentAfter) {
  TempDir dir;
  DemoFramesLogged logged(dir.path, {});
  ExpectNothingDrawnOutOfSight(
      logged, {[] {
                 return Shell(kDemoWindows + "windowunmap %@ >/dev/null 2>&1") == 0 &&
                        WaitFor(30, [] { return !DemoWindowVisible(); });
               },
               [] { return Shell(kDemoWindows + "windowmap %@ >/dev/null 2>&1") == 0; }});
}

#ifdef WINDOW_MANAGER
#define UNDER_A_WINDOW_MANAGER(test) test
#else  // the one line at configure time names the package (tests/CMakeLists.txt)
#define UNDER_A_WINDOW_MANAGER(test) DISABLED_##test
#define WINDOW_MANAGER ""
#endif

// A window manager on the test display, ended with the test: only it iconifies a window
// on request, as a desktop's minimise button asks.
class WindowManaged {
 public:
  explicit WindowManaged(const fs::path& dir)
      : manager({WINDOW_MANAGER}, dir, dir / "manager.txt",
                {"HOME=" + dir.string(), "XDG_CONFIG_HOME=" + dir.string(),
                 "XDG_CACHE_HOME=" + dir.string()},
                true),
        // It names the desktop once it manages the display's windows.
        running(WaitFor(30,
                        [&] {
                          return !manager.Running() ||
                                 Shell("xdotool get_desktop >/dev/null 2>&1") == 0;
                        }) &&
                manager.Running()) {}
  // Without it, the focus stays where it left it (DisplayKeptOpen.h).
  ~WindowManaged() {
    manager.Stop();
    FocusFollowsPointer();
  }

  ChildProcess manager;
  const bool running;
};

// The demo's window under the window manager: minimised, covered whole by another window,
// or covered in part, which still shows the rest.
struct Sight {
  const char* what;
  std::vector<std::string> cover;  // the covering window's x, y, width, height; none: minimised
  bool seen;
};

TEST(DemoProcess, UNDER_A_WINDOW_MANAGER(DrawsOnlyAWindowThatCanBeSeen)) {
  const Sight cases[] = {
      {"minimised", {}, false},
      {"covered whole", {"0", "0", "1280", "720"}, false},
      {"covered in part", {"0", "0", "1280", "360"}, true},
  };
  for (const Sight& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WindowManaged managed(dir.path);
    ASSERT_TRUE(managed.running) << managed.manager.Output();
    DemoFramesLogged logged(dir.path, {"DRAVENKIT_WINDOW=1"});
    std::optional<ChildProcess> cover;
    OutOfSight sight;
    if (c.cover.empty()) {
      sight.hide = [] {
        return Shell(kDemoWindows + "windowminimize %@ >/dev/null 2>&1") == 0 &&
               WaitFor(30, [] { return !DemoWindowVisible(); });
      };
      sight.show = [] { return Shell(kDemoWindows + "windowactivate %@ >/dev/null 2>&1") == 0; };
    } else {
      sight.hide = [&] {
        std::vector<std::string> command = {COVER_WINDOW};
        command.insert(command.end(), c.cover.begin(), c.cover.end());
        cover.emplace(command, dir.path, dir.path / "cover.txt");
        return WaitFor(30, [&] { return cover->Output() == "covering\n" || !cover->Running(); }) &&
               cover->Running();
      };
      sight.show = [&] {
        cover.reset();  // ends it, and its window goes
        return true;
      };
    }
    if (!c.seen) {
      ExpectNothingDrawnOutOfSight(logged, sight);
      continue;
    }
    ASSERT_TRUE(logged.Drawing());
    ASSERT_TRUE(sight.hide());
    const size_t hidden = logged.Drawn();
    EXPECT_TRUE(WaitFor(30, [&] { return logged.Drawn() >= hidden + 5; }))
        << logged.Drawn() - hidden << " frames drawn while the window was covered in part";
  }
}

// The display going while the demo plays (the X server ended, as when a session ends) ends
// it with one line naming the display and status 1: every connection of the demo's breaks,
// and none may report it again on the way out.
TEST(DemoProcess, EndsWithOneLineWhenItsDisplayGoes) {
  TempDir dir;
  const fs::path number = dir.path / "display.txt";
  ChildProcess server({"sh", "-c",
                       "exec Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>\"$0\" "
                       "2>/dev/null",
                       number.string()},
                      dir.path, dir.path / "server.txt");
  ASSERT_TRUE(WaitFor(30,
                      [&] {
                        return FileText(number).find('\n') != std::string::npos ||
                               !server.Running();
                      }) &&
              server.Running());
  const std::string display = ":" + FileText(number).substr(0, FileText(number).find('\n'));
  DemoFramesLogged logged(dir.path, {"DISPLAY=" + display});
  ASSERT_TRUE(logged.Drawing());
  server.Stop();
  EXPECT_EQ(1, logged.demo.WaitForExit(30)) << logged.demo.Output();
  const std::string output = logged.demo.Output();
  const std::string line = "Window: the connection to the X display " + display + " broke";
  const size_t first = output.find(line);
  EXPECT_NE(std::string::npos, first) << output;
  EXPECT_EQ(std::string::npos, output.find(line, first + 1)) << output;
}

}  // namespace

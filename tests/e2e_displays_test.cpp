// The demo on the displays viewers have besides a bare 1280 x 720 X screen: a smaller
// screen, and a Wayland compositor (weston in a window of the test display). Runs on
// whichever SDL 1.2 the test run loads.

#include <SDL/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

// The compatibility library over SDL 2 calls itself 1.2.50 or later.
bool CompatibilityLibrary() { return SDL_Linked_Version()->patch >= 50; }

// Screenshots of `display` (width x height) until one is close to `picture` (both as
// 16 x 9 block averages); the nearest mean difference found.
double NearestTo(const std::vector<unsigned char>& picture, const std::string& display,
                 const std::string& size) {
  double nearest = std::numeric_limits<double>::infinity();
  WaitFor(90, [&] {
    nearest = std::min(
        nearest, MeanDifference(GrabRgb("-f x11grab -video_size " + size + " -i " + display, 16, 9),
                                picture));
    return nearest < 10;
  });
  return nearest;
}

std::vector<unsigned char> FrameToolPicture(double t, const fs::path& dir) {
  RenderFrames({t}, dir, {});
  return GrabRgb("-i " + (dir / FrameToolName(t)).string(), 16, 9);
}

// An X server of its own with one screen of the given size; ended with the test.
class PrivateXServer {
 public:
  explicit PrivateXServer(const std::string& screen, const fs::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 screen, "-nolisten", "tcp"},
        "/", log, std::vector<std::string>{}, true);
    close(fds[1]);
    char number[16] = {};
    WaitFor(30, [&] { return read(fds[0], number, sizeof number - 1) > 0 || !server_->Running(); });
    close(fds[0]);
    if (number[0]) display_ = ":" + std::to_string(std::atoi(number));
  }
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

TEST(Displays, ASmallScreenShowsThePictureAndAKeyEndsIt) {
  TempDir dir;
  LinkData(dir.path);
  PrivateXServer x("1024x600x24", dir.path / "xvfb.txt");
  ASSERT_FALSE(x.display().empty()) << FileText(dir.path / "xvfb.txt");

  // The credits, steady from 118 s on. The classic library shows the middle of the
  // picture in a window, the compatibility library all of it scaled down: either way
  // most of the letters.
  FrameToolPicture(119, dir.path);
  const long letters = BrightPixels(GrabRgb("-i " + (dir.path / FrameToolName(119)).string()));
  ASSERT_GT(letters, 10000);
  ChildProcess demo({DEMO_BINARY, "119"}, dir.path, dir.path / "demo.txt",
                    {"DISPLAY=" + x.display(), "XAUTHORITY"}, true);
  long shown = 0;
  WaitFor(90, [&] {
    shown = BrightPixels(GrabRgb("-f x11grab -video_size 1024x600 -i " + x.display(), 1024, 600));
    return shown > letters / 2;
  });
  EXPECT_GT(shown, letters / 2) << "the 1024 x 600 screen does not show the credits\n"
                                << demo.Output();
  ASSERT_EQ(0, PressKey("space", x.display()));
  EXPECT_EQ(0, demo.WaitForExit(60)) << demo.Output();
}

// weston with its X11 backend draws its output into a window of the test display.
class Weston {
 public:
  explicit Weston(const fs::path& runtimeDir) : runtimeDir_(runtimeDir) {
    fs::permissions(runtimeDir, fs::perms::owner_all, fs::perm_options::replace);
    weston_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman",
                                 "--width=1280", "--height=720", "--socket=demo-test",
                                 "--idle-time=0"},
        runtimeDir, runtimeDir / "weston.txt",
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtimeDir.string()}, true);
    up_ =
        WaitFor(60, [&] { return fs::exists(runtimeDir / "demo-test") || !weston_->Running(); }) &&
        weston_->Running();
  }
  bool up() const { return up_; }
  std::string Log() const { return weston_->Output(); }
  // The settings of a client that sees only the compositor.
  std::vector<std::string> WaylandOnly() const {
    return {"DISPLAY", "WAYLAND_DISPLAY=demo-test", "XDG_RUNTIME_DIR=" + runtimeDir_.string()};
  }

 private:
  fs::path runtimeDir_;
  std::unique_ptr<ChildProcess> weston_;
  bool up_ = false;
};

TEST(Displays, ANativeWaylandWindowShowsTheCreditsOrTheLibrarySaysWhatIsMissing) {
  TempDir dir;
  LinkData(dir.path);
  // Made first: the frame tool's own window would take the keyboard from weston's. It
  // leaves the focus at None when it goes.
  const std::vector<unsigned char> credits = FrameToolPicture(119, dir.path);
  FocusFollowsPointer();
  const fs::path runtimeDir = dir.path / "runtime";
  fs::create_directories(runtimeDir);
  Weston weston(runtimeDir);
  ASSERT_TRUE(weston.up()) << weston.Log();
  std::vector<std::string> environment = weston.WaylandOnly();

  if (!CompatibilityLibrary()) {
    // The classic library has no Wayland driver: one clear line instead of a text terminal.
    ChildProcess demo({DEMO_BINARY, "119"}, dir.path, dir.path / "demo.txt", environment, true);
    EXPECT_EQ(1, demo.WaitForExit(60));
    EXPECT_NE(std::string::npos,
              demo.Output().find("run the demo under an X server (Xwayland) or with "
                                 "libsdl1.2-compat"))
        << demo.Output();
    return;
  }

  environment.push_back("SDL_VIDEODRIVER=wayland");
  ChildProcess demo({DEMO_BINARY, "119"}, dir.path, dir.path / "demo.txt", environment, true);
  const double nearest = NearestTo(credits, std::getenv("DISPLAY"), "1280x720");
  EXPECT_LT(nearest, 10) << "weston's window does not show the credits\n" << demo.Output();
  // Keys reach the demo once the compositor has given it the keyboard, which takes the
  // pointer over its window and, on a loaded machine, a moment: press until it ends.
  ASSERT_EQ(0, Shell("xdotool mousemove 640 360 click 1"));
  int status = -1;
  WaitFor(60, [&] {
    Shell("xdotool key space");
    status = demo.WaitForExit(2);
    return status != -1;
  });
  EXPECT_EQ(0, status) << demo.Output();
}

}  // namespace

// What the real demo's window shows, taken as screenshots of the test display: the
// scenes that draw offscreen and composite back, and a display that refuses the first
// connections. Runs on whichever SDL 1.2 the test run loads.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "E2eSupport.h"

namespace {

// Pictures are compared as 16 x 9 block averages, which tolerates the little motion
// between a screenshot and the nearest rendered moment but not a missing layer.
constexpr int kThumbWidth = 16;
constexpr int kThumbHeight = 9;
// Two pictures show the same moment when their mean difference per colour value (0-255)
// is below both this and a share of the picture's own difference from black (dark
// scenes lie close to black in absolute terms).
constexpr double kSameScene = 10.0;
constexpr double kSameShareOfContrast = 0.4;
// The screenshots land somewhere in the first seconds of the music.
constexpr double kCandidateStep = 0.25;
constexpr double kCandidateSpan = 8.0;

std::vector<unsigned char> ScreenThumbnail() {
  return GrabRgb(ScreenInput(), kThumbWidth, kThumbHeight);
}

// Scenes that draw through offscreen passes and lay them back over the window: where the
// window is itself a framebuffer object, a wrong "back to the screen" shows here as black
// or as a missing layer.
struct Moment {
  double start;
  const char* scene;
};
const Moment kOffscreenMoments[] = {
    {2, "opening"}, {12, "disc"}, {60, "points"}, {76, "cube"}, {88, "creature explosion"},
    {101, "love"},  {108, "end"}};

TEST(WindowShows, EachOffscreenSceneAsTheFrameToolRendersIt) {
  TempDir dir;
  LinkData(dir.path);
  std::string times;
  for (const Moment& moment : kOffscreenMoments)
    for (double dt = 0; dt <= kCandidateSpan; dt += kCandidateStep)
      times += " " + std::to_string(moment.start + dt);
  ASSERT_EQ(0, Shell("cd " DEMO_DATA_DIR " && " RENDER_FRAMES_BINARY " --out " + dir.path.string() +
                     times + " >/dev/null 2>&1"));

  const std::vector<unsigned char> black(kThumbWidth * kThumbHeight * 3, 0);
  for (const Moment& moment : kOffscreenMoments) {
    SCOPED_TRACE(moment.scene);
    // Each rendered moment, with how close a screenshot must come to it.
    std::vector<std::pair<std::vector<unsigned char>, double>> candidates;
    for (double dt = 0; dt <= kCandidateSpan; dt += kCandidateStep) {
      auto picture = GrabRgb("-i " + (dir.path / FrameToolName(moment.start + dt)).string(),
                             kThumbWidth, kThumbHeight);
      const double same =
          std::min(kSameScene, kSameShareOfContrast * MeanDifference(picture, black));
      candidates.emplace_back(std::move(picture), same);
    }

    DemoProcess demo(dir.path, std::to_string(moment.start));
    ASSERT_TRUE(DemoWindowShows(demo, 60));
    // Screenshots until one shows a rendered moment; on a loaded machine start-up may
    // take a while, and the music (the clock) starts only after it.
    bool shown = false;
    double nearest = std::numeric_limits<double>::infinity();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!shown && std::chrono::steady_clock::now() < deadline) {
      const std::vector<unsigned char> screen = ScreenThumbnail();
      for (const auto& [picture, same] : candidates) {
        const double difference = MeanDifference(screen, picture);
        nearest = std::min(nearest, difference);
        shown = shown || difference < same;
      }
    }
    EXPECT_TRUE(shown) << "the window does not show the " << moment.scene << " scene from "
                       << moment.start << " s (nearest mean difference " << nearest << ")";
    ASSERT_EQ(0, PressKey("space"));
    EXPECT_EQ(0, demo.WaitForExit(30));
  }
}

// A display whose socket closes its first `refusals` connections, as a busy X server
// now and then does, and then hands every later one to the test's own server: the
// socket path of a free display number is replaced by a link to the real socket.
// With `brokenPipe`, the first refusal also raises SIGPIPE in the client, as a close that
// lands between the X library's check and its greeting does (under load, now and then).
class RefusingDisplay {
 public:
  explicit RefusingDisplay(int refusals, bool brokenPipe = false)
      : refusals_(refusals), brokenPipe_(brokenPipe) {
    const char* real = std::getenv("DISPLAY");
    realSocket_ = "/tmp/.X11-unix/X" + std::string(real ? real + 1 : "0");
    for (number_ = 50;
         fs::exists(SocketPath()) || fs::exists("/tmp/.X" + std::to_string(number_) + "-lock");)
      ++number_;
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", SocketPath().c_str());
    listening_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 listen(listener_, 8) == 0;
    if (listening_) refuser_ = std::thread([this] { Refuse(); });
  }
  ~RefusingDisplay() {
    stop_ = true;
    if (refuser_.joinable()) refuser_.join();
    if (listener_ >= 0) close(listener_);
    fs::remove(SocketPath());
  }

  bool listening() const { return listening_; }
  int refused() const { return refused_; }

  // The demo's DISPLAY, and an authority file with the real server's cookie for it.
  std::vector<std::string> Environment(const fs::path& folder) const {
    std::vector<std::string> environment = {"DISPLAY=:" + std::to_string(number_)};
    const char* authority = std::getenv("XAUTHORITY");
    if (authority) {
      const fs::path own = folder / "Xauthority";
      const std::string real = std::getenv("DISPLAY");
      Shell("xauth -f " + std::string(authority) + " list " + real +
            " | awk '{print $2, $3}' | while read -r protocol cookie; do xauth -f " + own.string() +
            " add :" + std::to_string(number_) + " \"$protocol\" \"$cookie\"; done 2>/dev/null");
      environment.push_back("XAUTHORITY=" + own.string());
    }
    return environment;
  }

 private:
  std::string SocketPath() const { return "/tmp/.X11-unix/X" + std::to_string(number_); }

  void Refuse() {
    while (!stop_ && refused_ < refusals_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 50) != 1) continue;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection >= 0) {
        ucred client{};
        socklen_t size = sizeof client;
        if (brokenPipe_ && refused_ == 0 &&
            getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &client, &size) == 0)
          kill(client.pid, SIGPIPE);
        close(connection);
        ++refused_;
      }
    }
    if (stop_) return;
    fs::remove(SocketPath());
    fs::create_symlink(realSocket_, SocketPath());
    // Connections still waiting in the queue are refused too, not left hanging.
    close(listener_);
    listener_ = -1;
  }

  const int refusals_;
  const bool brokenPipe_;
  int number_ = 50;
  std::string realSocket_;
  int listener_ = -1;
  bool listening_ = false;
  std::atomic<int> refused_{0};
  std::atomic<bool> stop_{false};
  std::thread refuser_;
};

// SDL's video start takes one connection or two a try; three refusals outlast the
// single immediate retry, so only retrying with pauses opens the window.
void ExpectWindowAfterThreeRefusals(bool brokenPipe) {
  TempDir dir;
  LinkData(dir.path);
  RefusingDisplay display(3, brokenPipe);
  ASSERT_TRUE(display.listening());
  DemoProcess demo(dir.path, "119", display.Environment(dir.path));
  ASSERT_TRUE(DemoWindowShows(demo, 60));
  EXPECT_EQ(3, display.refused());
  EXPECT_EQ(0u, demo.Output().find("could not init sdl\n")) << demo.Output();
  // The credits come up once the scenes are built and the music has started.
  long bright = 0;
  for (int tries = 0; tries < 100 && bright <= 2000; ++tries) bright = BrightPixelsOnScreen();
  EXPECT_GT(bright, 2000) << "no credits on screen";
  ASSERT_EQ(0, PressKey("space"));
  EXPECT_EQ(0, demo.WaitForExit(30));
  EXPECT_EQ(std::string::npos, demo.Output().find("no opengl context")) << demo.Output();
}

TEST(WindowShows, AfterTheDisplayRefusedTheFirstConnections) {
  ExpectWindowAfterThreeRefusals(false);
}

TEST(WindowShows, AfterARefusedConnectionBrokeTheGreeting) { ExpectWindowAfterThreeRefusals(true); }

}  // namespace

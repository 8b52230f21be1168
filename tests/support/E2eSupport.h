#pragma once
// Child processes, the real demo among them, under the test display, and looks at that display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "FileText.h"
#include "TempDir.h"

namespace fs = std::filesystem;

// Polls `done` every 50 ms for at most `seconds`; its last answer.
template <typename Condition>
bool WaitFor(double seconds, Condition done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// A child process in `workDir`, with extra NAME=value settings in `environment`, its
// standard output in the file `output` (its standard error too, with `bothStreams`).
// Ended when it goes: asked with SIGTERM, killed if still there after 10 s.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& command, const fs::path& workDir,
               const fs::path& output, const std::vector<std::string>& environment = {},
               bool bothStreams = false)
      : output_(output) {
    pid_ = fork();
    if (pid_ == 0) {
      for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
      if (chdir(workDir.c_str()) != 0 || !freopen(output.c_str(), "w", stdout) ||
          (bothStreams && dup2(STDOUT_FILENO, STDERR_FILENO) < 0))
        _exit(127);
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    exited_ = pid_ < 0;  // no process: it counts as one that failed to start
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() { return !Reaped(); }

  // Exit status (128 + signal when killed), or -1 when it is still running after `seconds`.
  int WaitForExit(double seconds) {
    if (!WaitFor(seconds, [&] { return Reaped(); })) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }

  void Signal(int signal) {
    if (!Reaped()) kill(pid_, signal);
  }

  void Stop() {
    if (Reaped()) return;
    kill(pid_, SIGTERM);
    if (WaitFor(10, [&] { return Reaped(); })) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    exited_ = true;
  }

  std::string Output() const { return FileText(output_); }

 private:
  // Collects the exit once, so its id is never signalled or waited for after that.
  bool Reaped() {
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }

  fs::path output_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 127 << 8;  // exit status 127, as a child that cannot exec reports
};

// The real demo in `workDir`, with the start time `startArgument` when it is not empty,
// its standard output in stdout.txt there.
class DemoProcess : public ChildProcess {
 public:
  explicit DemoProcess(const fs::path& workDir, const std::string& startArgument = "",
                       const std::vector<std::string>& environment = {})
      : ChildProcess(Command(startArgument), workDir, workDir / "stdout.txt", environment) {}

 private:
  static std::vector<std::string> Command(const std::string& startArgument) {
    if (startArgument.empty()) return {DEMO_BINARY};
    return {DEMO_BINARY, startArgument};
  }
};

inline int Shell(const std::string& command) { return std::system(command.c_str()); }

// Waits until the demo's window is mapped, then gives start-up time to finish, so that
// input reaches the main loop rather than a window that has not taken the keyboard yet.
inline void WaitUntilRunning() {
  ASSERT_EQ(0, Shell("timeout 60 xdotool search --sync --onlyvisible --name 'dravenkit quorvel' >/dev/null"));
  std::this_thread::sleep_for(std::chrono::seconds(4));
}

// ffmpeg's input options for one picture of the whole test display.
inline std::string ScreenInput() {
  const char* display = std::getenv("DISPLAY");
  return std::string("-f x11grab -video_size 1280x720 -i ") + (display ? display : ":0");
}

// The first picture of an ffmpeg input as tightly packed RGB bytes, scaled to
// width x height by averaging (area scaling); empty when ffmpeg fails.
inline std::vector<unsigned char> GrabRgb(const std::string& input, int width = 1280, int height = 720) {
  const std::string command = "ffmpeg -loglevel error " + input + " -frames:v 1 -vf scale=" +
                              std::to_string(width) + ":" + std::to_string(height) +
                              ":flags=area -f rawvideo -pix_fmt rgb24 -";
  FILE* grab = popen(command.c_str(), "r");
  if (!grab) return {};
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  const size_t got = std::fread(rgb.data(), 1, rgb.size(), grab);
  if (pclose(grab) != 0 || got != rgb.size()) return {};
  return rgb;
}

// The mean difference per colour value (0-255) of two pictures of the same size.
inline double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.empty() || a.size() != b.size()) return std::numeric_limits<double>::infinity();
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / a.size();
}

// The file name the frame tool gives the picture of time t.
inline std::string FrameToolName(double t) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%.3f.png", t);
  return name;
}

// How many pixels are near white, as the credits' letters are; -1 for no picture.
inline long BrightPixels(const std::vector<unsigned char>& rgb) {
  if (rgb.empty()) return -1;
  long bright = 0;
  for (size_t i = 0; i < rgb.size(); i += 3)
    if (rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] > 200) ++bright;
  return bright;
}

inline long BrightPixelsOnScreen() { return BrightPixels(GrabRgb(ScreenInput())); }

#ifdef RENDER_FRAMES_BINARY
// Renders the moments with the frame tool into `out`, on the driver the environment picks.
inline void RenderFrames(const std::vector<double>& times, const fs::path& out,
                         const std::vector<std::string>& environment) {
  std::vector<std::string> command = {RENDER_FRAMES_BINARY, "--out", out.string()};
  for (double t : times) command.push_back(std::to_string(t));
  ChildProcess tool(command, DEMO_DATA_DIR, out / "render-log.txt", environment, true);
  ASSERT_EQ(0, tool.WaitForExit(900)) << tool.Output();
}
#endif

// A working directory with everything the demo reads, linked from data/.
inline void LinkData(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
}


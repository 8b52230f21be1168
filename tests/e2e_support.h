#pragma once
// The real demo binary as a child process under the test display, and looks at that display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;



// The demo as a child process, its standard output in a file.
class DemoProcess {
 public:
  // Starts the demo in `workDir`, with the start time `startArgument` when it is not empty.
  // `environment` holds NAME=value settings for the demo alone.
  explicit DemoProcess(const fs::path& workDir, const std::string& startArgument = "",
                       const std::vector<std::string>& environment = {})
      : output_(workDir / "stdout.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
      if (chdir(workDir.c_str()) != 0 || !freopen(output_.c_str(), "w", stdout)) _exit(127);
      if (startArgument.empty())
        execl(DEMO_BINARY, DEMO_BINARY, static_cast<char*>(nullptr));
      else
        execl(DEMO_BINARY, DEMO_BINARY, startArgument.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~DemoProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Exit status, or -1 when the process is still running after `seconds`.
  int WaitForExit(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path output_;
  pid_t pid_ = -1;
  bool exited_ = false;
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

// How many pixels of the whole screen are near white, as the credits' letters are.
inline long BrightPixelsOnScreen() {
  const std::vector<unsigned char> rgb = GrabRgb(ScreenInput());
  if (rgb.empty()) return -1;
  long bright = 0;
  for (size_t i = 0; i < rgb.size(); i += 3)
    if (rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] > 200) ++bright;
  return bright;
}

// A working directory with everything the demo reads, linked from data/.
inline void LinkData(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
}


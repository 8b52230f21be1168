// Runs the real demo binary in a temporary working directory under the test display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/demo-e2e-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The demo as a child process, its standard output in a file.
class DemoProcess {
 public:
  // Starts the demo in `workDir`, with the start time `startArgument` when it is not empty.
  explicit DemoProcess(const fs::path& workDir, const std::string& startArgument = "")
      : output_(workDir / "stdout.txt") {
    pid_ = fork();
    if (pid_ == 0) {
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

int Shell(const std::string& command) { return std::system(command.c_str()); }

// Waits until the demo's window is mapped, then gives start-up time to finish, so that
// input reaches the main loop rather than a window that has not taken the keyboard yet.
void WaitUntilRunning() {
  ASSERT_EQ(0, Shell("timeout 60 xdotool search --sync --onlyvisible --name 'dravenkit quorvel' >/dev/null"));
  std::this_thread::sleep_for(std::chrono::seconds(4));
}

// How many pixels of the whole screen are near white, as the credits' letters are.
long BrightPixelsOnScreen() {
  const char* display = std::getenv("DISPLAY");
  std::string command = std::string("ffmpeg -loglevel error -f x11grab -video_size 1280x720 -i ") +
                        (display ? display : ":0") + " -frames:v 1 -f rawvideo -pix_fmt rgb24 -";
  FILE* grab = popen(command.c_str(), "r");
  if (!grab) return -1;
  long bright = 0, bytes = 0;
  unsigned char pixel[3];
  while (std::fread(pixel, 1, 3, grab) == 3) {
    bytes += 3;
    if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) ++bright;
  }
  return pclose(grab) == 0 && bytes == 1280 * 720 * 3 ? bright : -1;
}

// A working directory with everything the demo reads, linked from data/.
void LinkData(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
}

TEST(EndToEnd, MissingSongIsAFatalSoundError) {
  TempDir dir;
  DemoProcess demo(dir.path());
  EXPECT_EQ(1, demo.WaitForExit(60));
  std::string out = demo.Output();
  EXPECT_EQ(0u, out.find("FMOD error! (")) << out;
  EXPECT_NE(std::string::npos, out.find(") ")) << out;
  EXPECT_EQ('\n', out.back()) << out;
}

TEST(EndToEnd, AKeyPressEndsTheDemo) {
  TempDir dir;
  LinkData(dir.path());
  DemoProcess demo(dir.path());
  WaitUntilRunning();
  EXPECT_EQ(-1, demo.WaitForExit(1)) << "the demo ended on its own";
  ASSERT_EQ(0, Shell("xdotool key space"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

TEST(EndToEnd, MouseMotionAndClicksDoNotEndTheDemo) {
  TempDir dir;
  LinkData(dir.path());
  DemoProcess demo(dir.path());
  WaitUntilRunning();
  ASSERT_EQ(0, Shell("xdotool mousemove 100 100 mousemove 640 360 click 1 click 3"));
  EXPECT_EQ(-1, demo.WaitForExit(2)) << "mouse input ended the demo";
  ASSERT_EQ(0, Shell("xdotool key Escape"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

// The credits appear at 118 s and stay: also once the music has ended (about 125 s),
// when the position keeps counting in silence instead of jumping back to the start.
TEST(EndToEnd, CreditsStayOnScreenAfterTheMusicEnds) {
  TempDir dir;
  LinkData(dir.path());
  DemoProcess demo(dir.path(), "123");
  WaitUntilRunning();
  long during = BrightPixelsOnScreen();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  long after = BrightPixelsOnScreen();
  EXPECT_GT(during, 2000) << "no credits at the end of the music";
  EXPECT_GT(after, 2000) << "the credits did not stay after the music ended";
  EXPECT_EQ(-1, demo.WaitForExit(0.1)) << "the demo ended on its own";
  ASSERT_EQ(0, Shell("xdotool key Return"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

}  // namespace

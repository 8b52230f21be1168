#pragma once
// Child processes, the real demo among them, waited for and ended when they go.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FileText.h"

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
    // What this process has printed but not yet written would be written by the child too.
    std::fflush(nullptr);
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
  pid_t Pid() const { return pid_; }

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

#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Screen.h"

namespace {

// How long Xvfb may take to start on a busy machine.
constexpr int kReadyTimeoutMs = 60000;

[[noreturn]] void ExecXvfb(int readyFd, pid_t tool) {
  // Its own process group: Ctrl-C reaches only the tool, which may still need the display
  // to finish cleanly. Ended with the tool when the tool dies without ending it.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != tool) _exit(127);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  const std::string fd = std::to_string(readyFd);
  const std::string screen =
      std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
         "tcp", static_cast<char*>(nullptr));
  _exit(127);
}

// The display number Xvfb writes to `fd` once it takes connections, or -1 when it ends or times out first.
int ReadDisplayNumber(int fd) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  char buffer[16];
  while (text.find('\n') == std::string::npos && poll(&ready, 1, kReadyTimeoutMs) == 1) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return -1;
    text.append(buffer, n);
  }
  return text.find('\n') == std::string::npos ? -1 : std::atoi(text.c_str());
}

}  // namespace

bool PrivateDisplay::Ensure() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  const pid_t tool = getpid();
  pid = fork();
  if (pid == 0) {
    close(ready[0]);
    fcntl(ready[1], F_SETFD, 0);  // kept open across exec for Xvfb to write to
    ExecXvfb(ready[1], tool);
  }
  close(ready[1]);
  const int number = pid > 0 ? ReadDisplayNumber(ready[0]) : -1;
  close(ready[0]);
  if (number < 0) {
    std::fprintf(stderr,
                 "PrivateDisplay: no DISPLAY, and Xvfb did not start (install it with: apt-get "
                 "install xvfb)\n");
    return false;
  }
  const std::string name = ":" + std::to_string(number);
  setenv("DISPLAY", name.c_str(), 1);
  std::fprintf(stderr,
               "PrivateDisplay: no DISPLAY; drawing on a virtual display of our own (Xvfb %s)\n",
               name.c_str());
  return true;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

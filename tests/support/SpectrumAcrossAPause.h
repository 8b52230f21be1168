#pragma once
// The spectrum of a playing channel before and after every thread of this process was held
// still for a while, as a debugger attaching or a suspended machine holds them.

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "sound/Sound.h"

namespace spectrum_across_a_pause {

inline timespec& ResumeAt() {
  static timespec at{};
  return at;
}

inline void Hold(int) {
  int savedErrno = errno;
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ResumeAt(), nullptr) == EINTR) {
  }
  errno = savedErrno;
}

}  // namespace spectrum_across_a_pause

// Holds every thread (those that take SIGUSR1: all of ours, SDL's) for `seconds`. A signal
// whose handler sleeps until one moment rather than SIGSTOP, which would hand the terminal
// to the shell of whoever runs the test there. The handler stays: a thread the signal
// reaches late returns from it at once.
inline void PauseEveryThread(double seconds) {
  using namespace spectrum_across_a_pause;
  timespec& at = ResumeAt();
  clock_gettime(CLOCK_MONOTONIC, &at);
  long long nanoseconds = at.tv_nsec + static_cast<long long>(seconds * 1e9);
  at.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
  at.tv_nsec = static_cast<long>(nanoseconds % 1000000000);

  struct sigaction hold {};
  hold.sa_handler = Hold;
  hold.sa_flags = SA_RESTART;
  sigemptyset(&hold.sa_mask);
  sigaction(SIGUSR1, &hold, nullptr);
  pid_t self = getpid();
  long caller = syscall(SYS_gettid);
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* task = readdir(tasks)) {
      long tid = std::atol(task->d_name);
      if (tid > 0 && tid != caller) syscall(SYS_tgkill, self, tid, SIGUSR1);
    }
    closedir(tasks);
  }
  Hold(0);
}

// Sum of the spectrum's values 0-129, the part the scenes follow.
inline float SpectrumSum(Sound::Channel* channel) {
  float values[Sound::kSpectrumSize] = {};
  channel->GetSpectrum(values, Sound::kSpectrumSize, 0, Sound::WINDOW_TRIANGLE);
  float sum = 0;
  for (int k = 0; k < 130; ++k) sum += values[k];
  return sum;
}

inline uint32_t PositionMs(Sound::Channel* channel) {
  uint32_t ms = 0;
  channel->GetPosition(&ms, Sound::TIMEUNIT_MS);
  return ms;
}

struct SpectrumAcrossAPause {
  float before = 0;     // once the music is heard (0: it was not within the deadline)
  float justAfter = 0;  // the first read after the pause
  float recovered = 0;  // the first read with at least half of `before`
  double seconds = -1;  // from the end of the pause to that read; -1: not within the deadline
  uint32_t positionBefore = 0, positionAfter = 0;  // ms, straight before and after the pause
};

// Waits until the music has been heard for `heardMs`, holds the process for `pause`
// seconds, then reads every 2 ms for at most `deadline` seconds until the spectrum is back
// to at least half what it was.
inline SpectrumAcrossAPause WatchSpectrumAcrossAPause(Sound::Channel* channel, uint32_t heardMs,
                                                      double pause, double deadline) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  SpectrumAcrossAPause seen;
  for (Clock::time_point start = Clock::now(); since(start) < deadline;) {
    if (PositionMs(channel) >= heardMs) seen.before = SpectrumSum(channel);
    if (seen.before > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (seen.before == 0) return seen;

  seen.positionBefore = PositionMs(channel);
  PauseEveryThread(pause);
  Clock::time_point resumed = Clock::now();
  seen.positionAfter = PositionMs(channel);
  seen.justAfter = SpectrumSum(channel);
  for (float sum = seen.justAfter; since(resumed) < deadline; sum = SpectrumSum(channel)) {
    if (sum >= 0.5f * seen.before) {
      seen.recovered = sum;
      seen.seconds = since(resumed);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return seen;
}

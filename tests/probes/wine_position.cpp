// A Windows program that plays song.ogg through our sound layer from a start time and logs,
// every 10 ms, the performance counter (seconds) and the position the layer reports
// (seconds): what the demo's frames would be drawn for at that moment. Under Wine the
// counter is Linux's CLOCK_MONOTONIC_RAW, so heard-song can set the log against what its
// sound server's sink played (--positions). The first line holds, read back to back, the
// counter and CLOCK_MONOTONIC_RAW as Linux's kernel gives it, to show that they agree.
// The device opens three seconds before the music starts, as in the demo.
// Usage: wine-position.exe <start s> <seconds> <log>   (from the folder of song.ogg)
// SDL's header names this main() SDL_main for SDLmain, which the sound layer links.
#include <SDL/SDL.h>
#include <windows.h>
// mmsystem.h's PlaySound macro would rename the layer's call.
#undef PlaySound

#include <cstdio>
#include <cstdlib>

#include "sound/Sound.h"

namespace {

double Counter() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Linux's clock_gettime(CLOCK_MONOTONIC_RAW) by its system call: Wine passes a Windows
// program's system calls straight to the kernel. Only under Wine on x86-64 Linux.
double LinuxMonotonicRaw() {
  struct {
    long long seconds, nanoseconds;
  } time{};
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(228L), "D"(4L), "S"(&time)
                   : "rcx", "r11", "memory");
  return result == 0 ? static_cast<double>(time.seconds) + time.nanoseconds * 1e-9 : -1;
}

bool Ok(Sound::Result result, const char* what) {
  if (result == Sound::OK) return true;
  std::fprintf(stderr, "wine-position: %s failed (%d)\n", what, static_cast<int>(result));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: wine-position <start s> <seconds> <log>\n");
    return 2;
  }
  const double start = std::atof(argv[1]), seconds = std::atof(argv[2]);
  std::FILE* log = std::fopen(argv[3], "w");
  if (!log) return 2;
  double before = LinuxMonotonicRaw(), counter = Counter(), after = LinuxMonotonicRaw();
  std::fprintf(log, "# counter %.7f raw %.7f %.7f\n", counter, before, after);

  Sound::System* system = nullptr;
  Sound::Music* music = nullptr;
  Sound::Channel* channel = nullptr;
  if (!Ok(Sound::SystemCreate(&system), "SystemCreate") || !Ok(system->Init(1, 0, nullptr), "Init"))
    return 1;
  // The demo opens the device seconds before the music starts, while its scenes are built;
  // so does this, or what is measured is Wine's first second of sound, not the demo's.
  Sleep(3000);
  if (!Ok(system->CreateSound("song.ogg",
                              Sound::MODE_2D | Sound::MODE_SOFTWARE | Sound::MODE_CREATESTREAM,
                              nullptr, &music),
          "CreateSound") ||
      !Ok(system->PlaySound(Sound::CHANNEL_FREE, music, false, &channel), "PlaySound"))
    return 1;
  // As the demo does: truncated to whole milliseconds.
  channel->SetPosition(static_cast<uint32_t>(start * 1000.0), Sound::TIMEUNIT_MS);
  const double end = Counter() + seconds;
  for (double now = Counter(); now < end; now = Counter()) {
    uint32_t ms = 0;
    channel->GetPosition(&ms, Sound::TIMEUNIT_MS);
    std::fprintf(log, "%.7f %.3f\n", now, ms / 1000.0);
    std::fflush(log);  // heard-song reads it while this still runs
    Sleep(10);
  }
  channel->Stop();
  std::fclose(log);
  return 0;
}

/* Preloaded into the demo (LD_PRELOAD) to measure it from outside without changing
 * it: prints the time from process start to the first shown frame (and the CPU time
 * spent by then, which a loaded machine disturbs less), lets the demo run
 * PROBE_FRAMES frames (default 300), then prints the peak resident memory and ends
 * the process with status 0. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double ProcessAgeSeconds(void) {
  /* Field 22 of /proc/self/stat: start time in clock ticks since boot. */
  FILE* stat = fopen("/proc/self/stat", "r");
  if (!stat) return -1;
  char buffer[1024];
  size_t n = fread(buffer, 1, sizeof buffer - 1, stat);
  fclose(stat);
  buffer[n] = '\0';
  char* p = strrchr(buffer, ')');
  if (!p) return -1;
  unsigned long long start = 0;
  int field = 2;
  for (p = p + 1; *p && field < 22; ++p)
    if (*p == ' ') ++field;
  start = strtoull(p, NULL, 10);
  struct timespec now;
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec / 1e9 - (double)start / sysconf(_SC_CLK_TCK);
}

static double CpuSeconds(void) {
  struct timespec cpu;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return cpu.tv_sec + cpu.tv_nsec / 1e9;
}

static long PeakResidentKb(void) {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, status))
    if (sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  fclose(status);
  return kb;
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  static long frames;
  static long limit = -1;
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  if (limit < 0) {
    const char* text = getenv("PROBE_FRAMES");
    limit = text ? atol(text) : 300;
  }
  real();
  if (++frames == 1)
    fprintf(stderr, "probe: first frame shown after %.3f s (%.3f s of CPU time)\n",
            ProcessAgeSeconds(), CpuSeconds());
  if (frames >= limit) {
    fprintf(stderr, "probe: %ld frames, peak resident memory %ld kB\n", frames, PeakResidentKb());
    fflush(stderr);
    _exit(0);
  }
}

/* Preloaded into the demo (LD_PRELOAD) to measure it from outside without changing
 * it: prints the time from process start to the first shown frame (and the CPU time
 * spent by then, which a loaded machine disturbs less), lets the demo run
 * PROBE_FRAMES frames (default 300), or with PROBE_SECONDS set until that many seconds
 * after the first frame (a whole run: 112 reaches the credits), then prints the peak
 * resident memory and ends the process with status 0. A program that ends first after
 * showing frames, as a frame tool does after writing what it drew, prints the same line
 * at its end: the peak over its whole run.
 *
 * With PROBE_FRAMES_LOG naming a file, it writes one line per shown frame: about when in
 * the music the frame was drawn, how long it took (both in seconds), and the eye of its
 * swaying camera, which tells the exact time (bench/frames_by_scene.cpp reads it back),
 * and the peak resident memory in kB by its end (a frame's transient memory is gone
 * before the swap, so the peak tells which frame needed most).
 * The main loop reads the music position right after its last SDL_PollEvent of the frame
 * and then sets the camera; the music starts just before the first frame's poll. */

#define _GNU_SOURCE
#include <GL/glu.h>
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

static double MonotonicSeconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

/* A figure of /proc/self/status in kB, such as "VmHWM: %ld kB" (the peak resident memory). */
static long StatusKb(const char* format) {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, status))
    if (sscanf(line, format, &kb) == 1) break;
  fclose(status);
  return kb;
}

/* When the frame being drawn asked for the music position: its last empty poll. */
static double lastEmptyPoll = -1;
/* The frame's camera: the first gluLookAt after that poll. */
static int cameraPending;
static double eyeX, eyeY;

union SDL_Event;

int SDL_PollEvent(union SDL_Event* event) {
  static int (*real)(union SDL_Event*);
  if (!real) real = (int (*)(union SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  int got = real(event);
  if (!got) {
    lastEmptyPoll = MonotonicSeconds();
    cameraPending = 1;
  }
  return got;
}

void gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz) {
  static void (*real)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                      GLdouble, GLdouble);
  if (!real)
    real = (void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                     GLdouble))dlsym(RTLD_NEXT, "gluLookAt");
  if (cameraPending) {
    eyeX = ex;
    eyeY = ey;
    cameraPending = 0;
  }
  real(ex, ey, ez, cx, cy, cz, ux, uy, uz);
}

static long frames;

static void ReportPeak(void) {
  fprintf(stderr, "probe: %ld frames, peak resident memory %ld kB\n", frames,
          StatusKb("VmHWM: %ld kB"));
  fflush(stderr);
}

__attribute__((destructor)) static void ReportPeakAtExit(void) {
  if (frames > 0) ReportPeak(); /* not in the programs it starts that show nothing */
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  static long limit = -1;
  static double seconds = -1, musicStart, firstShown;
  static FILE* log;
  if (!real) {
    real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    const char* text = getenv("PROBE_FRAMES");
    limit = text ? atol(text) : 300;
    text = getenv("PROBE_SECONDS");
    if (text) seconds = atof(text);
    text = getenv("PROBE_FRAMES_LOG");
    if (text) log = fopen(text, "w");
  }
  real();
  double now = MonotonicSeconds();
  if (++frames == 1) {
    fprintf(stderr, "probe: first frame shown after %.3f s (%.3f s of CPU time)\n",
            ProcessAgeSeconds(), CpuSeconds());
    musicStart = lastEmptyPoll;
    firstShown = now;
  }
  if (log)
    fprintf(log, "%.4f %.4f %.17g %.17g %ld\n", lastEmptyPoll - musicStart, now - lastEmptyPoll,
            eyeX, eyeY, StatusKb("VmHWM: %ld kB"));
  if (seconds >= 0 ? now - firstShown >= seconds : frames >= limit) {
    ReportPeak();
    if (log) fclose(log);
    _exit(0);
  }
}

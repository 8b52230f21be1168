/* Preloaded into the demo (LD_PRELOAD) to see the time each frame draws without
 * changing the demo: the first gluLookAt after the main loop's events are drained (its
 * last, empty SDL_PollEvent) is the camera that sways with the frame's time; the unseen
 * frames start-up draws come before any poll. It is logged with the moment it was made
 * (CLOCK_MONOTONIC) to the file named by CAMERA_PROBE_LOG, one line "seconds eyeX eyeY"
 * per frame. */

#define _GNU_SOURCE
#include <GL/glu.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int loggedThisFrame = 1;

union SDL_Event;

int SDL_PollEvent(union SDL_Event* event) {
  static int (*real)(union SDL_Event*);
  if (!real) real = (int (*)(union SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  int got = real(event);
  if (!got) loggedThisFrame = 0;
  return got;
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  static void (*real)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                      GLdouble, GLdouble);
  static FILE* log;
  if (!real) {
    real = (void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                     GLdouble))dlsym(RTLD_NEXT, "gluLookAt");
    const char* path = getenv("CAMERA_PROBE_LOG");
    log = path ? fopen(path, "w") : NULL;
  }
  if (log && !loggedThisFrame) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "%.6f %.17g %.17g\n", now.tv_sec + now.tv_nsec / 1e9, eyeX, eyeY);
    fflush(log);
    loggedThisFrame = 1;
  }
  real(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

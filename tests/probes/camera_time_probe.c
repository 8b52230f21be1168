/* Preloaded into the demo (LD_PRELOAD) to see the time each frame draws without
 * changing the demo: the frame's first gluLookAt is the camera that sways with the
 * frame's time. It is logged with the moment it was made (CLOCK_MONOTONIC) to the file
 * named by CAMERA_PROBE_LOG, one line "seconds eyeX eyeY" per frame. */

#define _GNU_SOURCE
#include <GL/glu.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int loggedThisFrame;

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  loggedThisFrame = 0;
  real();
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

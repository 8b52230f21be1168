/* Holds the pointer of the display it is started on, as a menu held open or another
 * full-screen program does: grabs it on the root window, prints "grabbed" on standard
 * output and waits until it is ended. Exit status 1 when the grab fails. */

#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  int grab = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                          GrabModeAsync, None, None, CurrentTime);
  if (grab != GrabSuccess) return 1;
  XSync(display, False);
  printf("grabbed\n");
  fflush(stdout);
  for (;;) pause();
}

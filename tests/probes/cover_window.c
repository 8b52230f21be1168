/* Covers part of the display it is started on, as another program's window does: maps a
 * plain window at X Y of W x H pixels above all others (override-redirect, so that no window
 * manager moves or frames it), prints "covering" on standard output once it is mapped and
 * waits until it is ended. Exit status 1 without a display or the four numbers. */

#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 5) return 1;
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  Window cover =
      XCreateWindow(display, DefaultRootWindow(display), atoi(argv[1]), atoi(argv[2]),
                    (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XSelectInput(display, cover, StructureNotifyMask);
  XMapRaised(display, cover);
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
  printf("covering\n");
  fflush(stdout);
  for (;;) pause();
}

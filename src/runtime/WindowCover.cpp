#include "runtime/WindowCover.h"

#ifdef _WIN32

// The desktop composites every window: a covered one is still drawn off screen.
bool WindowFullyCovered() { return false; }

#else

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

namespace {

// A connection of our own, so that its event mask adds to SDL's on the same window rather
// than replacing it, and SDL never sees these events. It stays open until the process ends:
// closed at exit after the server has gone, it would report the broken connection twice.
class CoverWatch {
 public:
  CoverWatch() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    XSelectInput(display_, info.info.x11.window, VisibilityChangeMask);
    XFlush(display_);
  }
  CoverWatch(const CoverWatch&) = delete;
  CoverWatch& operator=(const CoverWatch&) = delete;

  // The last state the server reported; a compositing server reports every window as
  // unobscured, as it keeps drawing it.
  bool FullyCovered() {
    while (display_ && XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == VisibilityNotify)
        covered_ = event.xvisibility.state == VisibilityFullyObscured;
    }
    return covered_;
  }

 private:
  Display* display_ = nullptr;
  bool covered_ = false;
};

}  // namespace

bool WindowFullyCovered() {
  static CoverWatch watch;
  return watch.FullyCovered();
}

#endif

#pragma once
// One connection to the test display, open while the tests run.
//
// Xvfb as the test command starts it resets whenever its last client leaves, and closes
// the connections that arrive during the reset. The classic SDL 1.2 opens and closes a
// probe connection right before its real one, so a demo alone on the display often found
// its first start refused and said "could not init sdl". A desktop session always has
// clients; with this, so has the test display. Refusals are tested on purpose, with a
// display of their own (e2e_window_test).
//
// Without resets the display also keeps its input focus from one program to the next,
// and SDL 2 leaves it at None when its window goes: keys then reach nobody, not even a
// compositor's window under the pointer. FocusFollowsPointer gives back the focus a fresh
// server has; each test program starts with it.

#include <gtest/gtest.h>

// Only the calls needed: Xlib's header would bring macros and names (None, Time,
// Status) into every test.
extern "C" {
struct _XDisplay;
_XDisplay* XOpenDisplay(const char* name);
int XCloseDisplay(_XDisplay* display);
int XSetInputFocus(_XDisplay* display, unsigned long focus, int revertTo, unsigned long time);
}

// Xlib's PointerRoot, RevertToPointerRoot and CurrentTime.
constexpr unsigned long kPointerRoot = 1;
constexpr int kRevertToPointerRoot = 1;
constexpr unsigned long kCurrentTime = 0;

inline void FocusFollowsPointer() {
  _XDisplay* display = XOpenDisplay(nullptr);
  if (!display) return;
  XSetInputFocus(display, kPointerRoot, kRevertToPointerRoot, kCurrentTime);
  XCloseDisplay(display);  // sends the request
}

class DisplayKeptOpen : public ::testing::Environment {
 public:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);  // none without DISPLAY
    FocusFollowsPointer();
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  _XDisplay* display_ = nullptr;
};

inline ::testing::Environment* const kDisplayKeptOpen =
    ::testing::AddGlobalTestEnvironment(new DisplayKeptOpen);

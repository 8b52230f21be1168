#pragma once
// An X display of the test program's own, with one connection open while the tests run.
//
// The end-to-end tests look at the whole screen and send keys to it, and any key ends any
// demo on it: on one shared display, programs run side by side (ctest -j4) took each
// other's screenshots and keys, 3 to 5 tests failing in each of four runs. Each program
// starts a virtual X server of its own, as the frame tools do without DISPLAY, and points
// DISPLAY at it for itself and every program it runs.
//
// An X server resets whenever its last client leaves, and closes the connections that
// arrive during the reset. The classic SDL 1.2 opens and closes a probe connection right
// before its real one, so a demo alone on the display often found its first start refused
// and said "could not init sdl". A desktop session always has clients; with this, so has
// the test display. Refusals are tested on purpose (e2e_window_test).
//
// Without resets the display also keeps its input focus from one program to the next,
// and SDL 2 gives its window the focus with RevertToNone, so the focus is None once the
// window goes: keys then reach nobody, not even a compositor's window under the pointer.
// FocusFollowsPointer gives back the focus a fresh server has; each test program starts
// with it, and PressKey (E2eSupport.h) gives the demo's window the focus before each key.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "PrivateDisplay.h"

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
    unsetenv("DISPLAY");
    server_ = std::make_unique<PrivateDisplay>();
    ASSERT_TRUE(server_->Ensure());
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display_) << "no connection to the test's own display " << getenv("DISPLAY");
    FocusFollowsPointer();
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    server_.reset();  // ends the server
  }

 private:
  std::unique_ptr<PrivateDisplay> server_;
  _XDisplay* display_ = nullptr;
};

inline ::testing::Environment* const kDisplayKeptOpen =
    ::testing::AddGlobalTestEnvironment(new DisplayKeptOpen);

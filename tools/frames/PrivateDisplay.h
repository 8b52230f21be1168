#pragma once
// The frame tools draw through an X display. On a machine without one (DISPLAY unset)
// they start a virtual X server of their own, Xvfb, and end it by its process id when
// they end; if the tool dies first, the server is told to end with it.

#include <sys/types.h>

class PrivateDisplay {
 public:
  PrivateDisplay() = default;
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // With DISPLAY set, does nothing. Otherwise starts Xvfb with one screen of the demo's size,
  // waits until it takes connections and points DISPLAY at it. Returns false after one
  // line when it cannot.
  bool Ensure();

 private:
  pid_t pid = -1;
};

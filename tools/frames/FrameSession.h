#pragma once
// What every frame tool shares: a display (its own when there is none), the demo's window
// and scenes, built once from a data folder, and the song's spectrum at any time, so a
// frame is exactly what the demo draws at that moment.

#include <string>

#include "PrivateDisplay.h"
#include "sound/Sound.h"

class FrameSession {
 public:
  FrameSession() = default;
  // Closes the window: zink's exit handlers hang or crash when the process ends with
  // its context still open.
  ~FrameSession();
  FrameSession(const FrameSession&) = delete;
  FrameSession& operator=(const FrameSession&) = delete;

  // Makes sure of a display, opens the window in `dataDir`, reads the song (unless `withoutSong`) and builds the scenes.
  // Returns false after one line saying what is wrong.
  bool Open(const std::string& dataDir, bool withoutSong);

  // Renders the frame for time t into the back buffer (Spectrum refreshed first).
  void Render(double t);

  // Shows the frame and starts the next one.
  void Swap();

 private:
  PrivateDisplay display;  // outlives the window, which the destructor closes
  Sound::SpectrumReader song;
  bool silent = false;
};

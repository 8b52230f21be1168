#pragma once
// The real demo and the frame tool under the test display, and looks at that display.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DisplayKeptOpen.h"
#include "RgbPictures.h"
#include "TempDir.h"
#include "common/Screen.h"

inline int Shell(const std::string& command) { return std::system(command.c_str()); }

// Whether a visible window carries the demo's name. X errors count as "not yet": a search
// ends with BadWindow when any window goes away while it looks, and both SDL 1.2 libraries
// open and close windows of their own while they set up GL.
inline bool DemoWindowVisible() {
  return Shell("xdotool search --onlyvisible --name 'dravenkit quorvel' >/dev/null 2>&1") == 0;
}

// Presses `key` in the demo's window on `display` (the test display without one). Keys go
// to the window with the input focus, and what ran before decides where that is: after a
// program on SDL 2 it is None (DisplayKeptOpen.h), so the window is given the focus first.
inline int PressKey(const std::string& key, const std::string& display = "") {
  return Shell((display.empty() ? "" : "DISPLAY=" + display + " XAUTHORITY= ") +
               "xdotool search --onlyvisible --name 'dravenkit quorvel' windowfocus key " + key);
}

// Waits up to `seconds` for the demo's window by polling (xdotool's --sync gives up at the
// first X error); fails at once, with the demo's exit status and output, when it ends first.
inline ::testing::AssertionResult DemoWindowShows(ChildProcess& demo, double seconds) {
  if (WaitFor(seconds, [&] { return !demo.Running() || DemoWindowVisible(); }) && demo.Running())
    return ::testing::AssertionSuccess();
  const int status = demo.WaitForExit(0);
  if (status == -1)
    return ::testing::AssertionFailure() << "no visible window of the demo after " << seconds
                                         << " s; the demo still runs, its output so far:\n"
                                         << demo.Output();
  return ::testing::AssertionFailure()
         << "the demo ended with status " << status << " before its window showed; its output:\n"
         << demo.Output();
}

// ffmpeg's input options for one picture of the whole test display.
inline std::string ScreenInput() {
  const char* display = std::getenv("DISPLAY");
  return "-f x11grab -video_size " + std::to_string(kScreenWidth) + "x" +
         std::to_string(kScreenHeight) + " -i " + (display ? display : ":0");
}

// The first picture of an ffmpeg input as tightly packed RGB bytes, scaled to
// width x height by averaging (area scaling); empty when ffmpeg fails.
inline std::vector<unsigned char> GrabRgb(const std::string& input, int width = 1280,
                                          int height = 720) {
  const std::string command = "ffmpeg -loglevel error " + input +
                              " -frames:v 1 -vf scale=" + std::to_string(width) + ":" +
                              std::to_string(height) + ":flags=area -f rawvideo -pix_fmt rgb24 -";
  FILE* grab = popen(command.c_str(), "r");
  if (!grab) return {};
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  const size_t got = std::fread(rgb.data(), 1, rgb.size(), grab);
  if (pclose(grab) != 0 || got != rgb.size()) return {};
  return rgb;
}

// The file name the frame tool gives the picture of time t.
inline std::string FrameToolName(double t) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%.3f.png", t);
  return name;
}

inline long BrightPixelsOnScreen() { return BrightPixels(GrabRgb(ScreenInput())); }

inline long LitPixelsOnScreen() { return LitPixels(GrabRgb(ScreenInput())); }

// Waits until the demo's window shows and then until its main loop has drawn a frame: the
// window stays black while the scenes are built, which on a loaded machine outlasts any
// fixed pause, and input sent before the loop runs would test nothing. Every moment the
// tests start at lights tens of thousands of pixels.
inline void WaitUntilRunning(ChildProcess& demo) {
  ASSERT_TRUE(DemoWindowShows(demo, 60));
  long lit = 0;
  const bool drawn = WaitFor(120, [&] {
    lit = LitPixelsOnScreen();
    return lit > 1000 || !demo.Running();
  });
  ASSERT_TRUE(drawn && demo.Running())
      << "the demo drew no frame (" << lit << " lit pixels; status " << demo.WaitForExit(0)
      << "); its output:\n"
      << demo.Output();
}

#ifdef RENDER_FRAMES_BINARY
// Renders the moments with the frame tool into `out`, on the driver the environment picks.
inline void RenderFrames(const std::vector<double>& times, const fs::path& out,
                         const std::vector<std::string>& environment) {
  std::vector<std::string> command = {RENDER_FRAMES_BINARY, "--out", out.string()};
  for (double t : times) command.push_back(std::to_string(t));
  ChildProcess tool(command, DEMO_DATA_DIR, out / "render-log.txt", environment, true);
  ASSERT_EQ(0, tool.WaitForExit(900)) << tool.Output();
}
#endif

// A working directory with everything the demo reads, linked from data/.
inline void LinkData(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
}

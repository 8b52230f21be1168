#pragma once
// Screen read-back for the scene tests: whole frames compared pixel by pixel, to tell
// where a draw changed the picture.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "common/Screen.h"

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // top row first

  const unsigned char* At(int x, int y) const { return &rgb[3 * (y * width + x)]; }
};

inline Frame ReadScreen() {
  Frame frame{kScreenWidth, kScreenHeight, {}};
  ReadFrameRgb(frame.width, frame.height, frame.rgb);
  return frame;
}

inline int ChannelDistance(const unsigned char* a, const unsigned char* b) {
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
  return most;
}

// Share of the pixels (in rows [top, bottom) counted from the top) whose largest
// channel difference exceeds `tolerance`.
inline double ShareDiffering(const Frame& a, const Frame& b, int tolerance, int top = 0,
                             int bottom = -1) {
  if (bottom < 0) bottom = a.height;
  long differing = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width; ++x)
      differing += ChannelDistance(a.At(x, y), b.At(x, y)) > tolerance;
  return static_cast<double>(differing) / (static_cast<double>(a.width) * (bottom - top));
}

// With SCENE_SHOTS=<folder> set, keeps the frame as <folder>/<name>.png to look at.
inline void KeepScreenshot(const char* name) {
  if (const char* folder = std::getenv("SCENE_SHOTS"))
    WriteFramePng(std::string(folder) + "/" + name + ".png", kScreenWidth, kScreenHeight);
}

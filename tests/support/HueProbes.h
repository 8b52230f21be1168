#pragma once
// A picture whose colours tell placement and orientation apart, and the pixel checks
// the effect and scene tests read it back with.

#include <string>
#include <vector>

#include "FrameCapture.h"
#include "GLTestContext.h"

// An opaque square picture in four quadrants, so placement and orientation show:
// top left red, top right green, bottom left blue, bottom right white.
inline bool WriteQuadrantPicture(const std::string& path, int size = 64) {
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool top = y < size / 2, left = x < size / 2;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = (top && left) || (!top && !left) ? 255 : 0;
      p[1] = (top && !left) || (!top && !left) ? 255 : 0;
      p[2] = !top ? 255 : 0;
      p[3] = 255;
    }
  return WriteRgbaPng(path, size, size, rgba);
}

// Colour names for probes: each channel is "on" above 160 and "off" below 60.
enum class Hue { Black, Red, Green, Blue, White, Other };

inline Hue HueOf(Pixel p) {
  auto on = [](unsigned char c) { return c > 160; };
  auto off = [](unsigned char c) { return c < 60; };
  if (off(p.r) && off(p.g) && off(p.b)) return Hue::Black;
  if (on(p.r) && off(p.g) && off(p.b)) return Hue::Red;
  if (off(p.r) && on(p.g) && off(p.b)) return Hue::Green;
  if (off(p.r) && off(p.g) && on(p.b)) return Hue::Blue;
  if (on(p.r) && on(p.g) && on(p.b)) return Hue::White;
  return Hue::Other;
}

inline const char* HueName(Hue h) {
  switch (h) {
    case Hue::Black:
      return "black";
    case Hue::Red:
      return "red";
    case Hue::Green:
      return "green";
    case Hue::Blue:
      return "blue";
    case Hue::White:
      return "white";
    default:
      return "other";
  }
}

// A window pixel (origin bottom left) and the colour a viewer should see there.
struct Probe {
  int x, y;
  Hue hue;
};

inline std::string DescribeProbe(const Probe& probe) {
  Pixel p = ReadPixel(probe.x, probe.y);
  return "at (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ") want " +
         HueName(probe.hue) + ", got " + HueName(HueOf(p)) + " (" + std::to_string(p.r) + ", " +
         std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

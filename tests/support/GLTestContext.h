#pragma once
// A real GL context for tests: the demo's own window, opened once per process
// (windowed), with the working directory at the demo's data folder.

// Opens the window on first use; fails the calling test when there is no display.
void RequireGLContext();

// Reads back one RGBA pixel of what the window shows (window coordinates, origin bottom left).
struct Pixel {
  unsigned char r, g, b, a;
};
Pixel ReadPixel(int x, int y);
// The same from the offscreen framebuffer that is bound now.
Pixel ReadOffscreenPixel(int x, int y);

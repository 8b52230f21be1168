#pragma once
// Helpers for scene tests: draw one scene inside the demo's frame and check the
// GL state it hands to the next draw.

#include <functional>

// The state every draw must leave as it found it (matrix stacks, matrix mode),
// plus what must be released (program, framebuffer).
struct GLStateSnapshot {
  int modelviewDepth = 0;
  int projectionDepth = 0;
  int matrixMode = 0;
  int program = 0;
  int framebuffer = 0;
};

GLStateSnapshot CaptureGLState();

// Runs `draw` between BeginFrame(t) and EndFrame() as RenderFrame does, and fails the
// calling test when the draw leaves a stack unbalanced, another matrix mode current,
// a program in use or a framebuffer bound.
void DrawInFrameAndCheckState(double t, const std::function<void()>& draw);

/*
 * Opens the demo's window on the first call, keeps the outcome in a static, and reads single
 * pixels back.
 */
#include "GLTestContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "gl/GLWindowFramebuffer.h"
#include "runtime/Window.h"

void RequireGLContext() {
  // A failed first try is kept too, so later calls fail without trying again.
  static const bool opened = [] {
    if (chdir(DEMO_DATA_DIR) != 0) return false;
    return OpenDemoWindow(WindowMode::Windowed);
  }();
  ASSERT_TRUE(opened) << "no GL context: run the tests under xvfb-run";
}

Pixel ReadPixel(int x, int y) {
  Pixel p{};
  ReadWindowPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

Pixel ReadOffscreenPixel(int x, int y) {
  Pixel p{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

/*
 * Brackets a draw with two snapshots of the GL state and turns what the draw left behind into
 * gtest failures. The checks are EXPECTs, not ASSERTs, so one run reports each kind of leak it
 * finds.
 */
#include "SceneHarness.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "gl/GLWindowFramebuffer.h"
#include "runtime/Timeline.h"

GLStateSnapshot CaptureGLState() {
  GLStateSnapshot s;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
  glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
  glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &s.framebuffer);
  return s;
}

void DrawInFrameAndCheckState(double t, const std::function<void()>& draw) {
  BeginFrame(t);
  GLStateSnapshot before = CaptureGLState();
  draw();
  // Taken before EndFrame(), so the checks see what the draw left and not what ending the frame
  // does to the state.
  GLStateSnapshot after = CaptureGLState();
  EndFrame();
  EXPECT_EQ(before.modelviewDepth, after.modelviewDepth) << "modelview stack unbalanced at t=" << t;
  EXPECT_EQ(before.projectionDepth, after.projectionDepth)
      << "projection stack unbalanced at t=" << t;
  EXPECT_EQ(GL_MODELVIEW, after.matrixMode) << "matrix mode not GL_MODELVIEW at t=" << t;
  EXPECT_EQ(0, after.program) << "a program is still in use at t=" << t;
  EXPECT_EQ(static_cast<GLint>(WindowFramebuffer()), after.framebuffer)
      << "the window's framebuffer is not bound again at t=" << t;
}

#pragma once
// Read-back helpers shared by the tests of the cube, creature explosion, love and end
// scenes: uniform values a draw left in its programs, and what it drew.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Screen.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLWindowFramebuffer.h"

// The current value of a float uniform (up to 4 components); fails the test when the
// program has no active uniform of that name.
inline std::vector<float> UniformValue(const GLProgram& program, const std::string& name,
                                       int components) {
  std::vector<float> value(4, -12345.0f);
  const GLint location = glGetUniformLocation(program.GetHandle(), name.c_str());
  EXPECT_NE(-1, location) << "no active uniform \"" << name << "\"";
  if (location != -1) glGetUniformfv(program.GetHandle(), location, value.data());
  value.resize(components);
  return value;
}

// The split-colour filter's uniforms as the scenes set them: both tints, the two copies
// `offset` pixels to either side, and the time.
inline void ExpectSplitColorUniforms(const GLProgram& split, float offset, float time) {
  EXPECT_EQ((std::vector<float>{135 / 255.0f, 205 / 255.0f, 222 / 255.0f}),
            UniformValue(split, "color0", 3));
  EXPECT_EQ((std::vector<float>{111 / 255.0f, 145 / 255.0f, 111 / 255.0f}),
            UniformValue(split, "color1", 3));
  EXPECT_EQ((std::vector<float>{offset, 0}), UniformValue(split, "offset0", 2));
  EXPECT_EQ((std::vector<float>{-offset, 0}), UniformValue(split, "offset1", 2));
  EXPECT_EQ(time, UniformValue(split, "time", 1)[0]);
}

// RGBA pixels of a rectangle of what the window shows, bottom row first.
inline std::vector<unsigned char> ReadRgba(int x, int y, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ReadWindowPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// How many pixels of an offscreen framebuffer were drawn into (alpha above 0).
inline int CoveredPixels(const GLFramebuffer& framebuffer) {
  std::vector<unsigned char> rgba(static_cast<size_t>(framebuffer.width) * framebuffer.height * 4);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer.handle);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, framebuffer.width, framebuffer.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, WindowFramebuffer());
  int covered = 0;
  for (size_t i = 3; i < rgba.size(); i += 4) covered += rgba[i] > 0;
  return covered;
}

// The brightest colour channel (alpha left out) in a rectangle of the screen.
inline int BrightestChannel(int x, int y, int width, int height) {
  const std::vector<unsigned char> rgba = ReadRgba(x, y, width, height);
  int brightest = 0;
  for (size_t i = 0; i < rgba.size(); ++i)
    if (i % 4 != 3) brightest = std::max<int>(brightest, rgba[i]);
  return brightest;
}

inline int BrightestOnScreen() { return BrightestChannel(0, 0, kScreenWidth, kScreenHeight); }

/*
 * Lays an offscreen pass over the window and reads back colours, depth and GL state. A test paints
 * the pass's framebuffer, starts its program, composites, then inspects the window. The shader
 * returns the image unchanged, so what is read shows the compositing and not a filter. Start comes
 * before Composite, which also ends the program's use.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "GLTestContext.h"
#include "HueProbes.h"
#include "SceneHarness.h"
#include "TempDir.h"
#include "effects/FilterPass.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLWindowFramebuffer.h"

namespace {

// Rectangle textures are addressed in pixels, not 0 to 1, so the coordinates in gl_TexCoord[0]
// must span the pass's own size. Alpha goes through unchanged, for the blending to use.
const char* const kPassThrough =
    "#version 110\n"
    "#extension GL_ARB_texture_rectangle : enable\n"
    "uniform sampler2DRect image;\n"
    "void main() { gl_FragColor = texture2DRect(image, gl_TexCoord[0].xy); }\n";

class FilterPassTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RequireGLContext();
    // Static, so the folder object outlives this call and the tests can load the shader from it.
    static const TempDir scratch("effects-test");
    shaderPath = scratch.Write("passthrough.frag", kPassThrough);
  }

  static void ClearScreen(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Clears the pass to transparent black, then paints the given scissor boxes.
  struct Box {
    int x, y, w, h;
    float r, g, b;
  };
  static void Paint(FilterPass* pass, std::initializer_list<Box> boxes) {
    pass->framebuffer->Bind();
    // This clear must come before the scissor test is enabled, or it would be confined to a box.
    // With an empty list the pass stays wholly transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const Box& box : boxes) {
      glScissor(box.x, box.y, box.w, box.h);
      glClearColor(box.r, box.g, box.b, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    pass->framebuffer->Unbind();
  }

  static std::string shaderPath;
};

std::string FilterPassTest::shaderPath;

TEST_F(FilterPassTest, EmptyPassLeavesTheScreenButWritesDepthThreeQuarters) {
  FilterPass* pass = FilterPass::Create(shaderPath, 1280, 720);
  ClearScreen(0.2f, 0.4f, 0.6f);
  Paint(pass, {});
  pass->program->Start();
  pass->Composite();
  for (int x : {0, 640, 1279}) {
    for (int y : {0, 360, 719}) {
      Pixel p = ReadPixel(x, y);
      EXPECT_NEAR(51, p.r, 1) << x << "," << y;
      EXPECT_NEAR(102, p.g, 1) << x << "," << y;
      EXPECT_NEAR(153, p.b, 1) << x << "," << y;
      // The screen was cleared to depth 1, so 0.75 comes from the composite; it is what z = 0.5
      // gives in the default depth range: (0.5 + 1) / 2.
      float depth = 0;
      ReadWindowPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
      EXPECT_NEAR(0.75, depth, 1e-3) << x << "," << y;
    }
  }
}

TEST_F(FilterPassTest, LargerPassIsSqueezedWholeOntoTheScreenTheRightWayUp) {
  FilterPass* pass = FilterPass::Create(shaderPath, 1440, 900);
  ClearScreen(0, 0, 0);
  // A tenth of the pass in its upper right corner green, in its lower left red.
  Paint(pass, {{1296, 810, 144, 90, 0, 1, 0}, {0, 0, 144, 90, 1, 0, 0}});
  pass->program->Start();
  pass->Composite();
  // The pass shrinks by 8/9 across and 4/5 up: green starts at x = 1296 * 8/9 = 1152 and y = 810 *
  // 4/5 = 648, red ends at 128 and 72. Probes lie close to both sides of these edges.
  const Probe probes[] = {
      {1279, 719, Hue::Green}, {1160, 655, Hue::Green}, {1140, 719, Hue::Black},
      {1279, 640, Hue::Black}, {0, 0, Hue::Red},        {120, 65, Hue::Red},
      {135, 0, Hue::Black},    {640, 360, Hue::Black},
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(probe.hue, HueOf(ReadPixel(probe.x, probe.y))) << DescribeProbe(probe);
}

TEST_F(FilterPassTest, CompositeWithoutStartReportsTheStopAndStillDraws) {
  FilterPass* pass = FilterPass::Create(shaderPath, 1280, 720);
  ClearScreen(0, 0, 0);
  Paint(pass, {{0, 0, 1280, 720, 0, 0, 1}});
  testing::internal::CaptureStderr();
  pass->Composite();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, err.find("GLProgram: Stop() called, but program not in use\n"))
      << err;
  EXPECT_EQ(Hue::Blue, HueOf(ReadPixel(640, 360)));
}

TEST_F(FilterPassTest, LeavesBlendAndDepthTestOffDepthWritesOnUnitZeroAndNoProgram) {
  FilterPass* pass = FilterPass::Create(shaderPath, 1280, 720);
  Paint(pass, {});
  DrawInFrameAndCheckState(1.0, [&] {
    // State a scene might have left: the pass must not depend on it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE1);
    pass->program->Start();
    pass->Composite();
  });
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
  // Starts at the opposite of the expected value, so a query that writes nothing fails the test.
  GLboolean depthMask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_TRUE(depthMask);
  GLint unit = 0, rectangle = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(GL_TEXTURE0, unit);
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &rectangle);
  EXPECT_EQ(0, rectangle);
  EXPECT_FALSE(pass->program->inUse);
}

}  // namespace

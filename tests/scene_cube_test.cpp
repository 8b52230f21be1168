/*
 * Checks the cube scene at chosen times: first the growth of single bars through CubeGrowth, then
 * what Draw leaves in the offscreen framebuffer, on the screen and in the uniforms. Bars are
 * counted in the filter's own framebuffer, so pixels that are only on the screen do not count. Two
 * tests run the composite by hand with their own blender value, to see its effect apart from the
 * rest of Draw.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "SceneReadback.h"
#include "SharedSceneTest.h"
#include "effects/Backdrop.h"
#include "effects/FilterPass.h"
#include "runtime/Timeline.h"
#include "scenes/CubeScene.h"

namespace {

using namespace Cue;

using CubeSceneTest = SharedSceneTest<CubeScene>;

TEST(CubeGrowth, BarsGrowOneAfterAnotherFrom70To76) {
  struct Case {
    double t;
    int i;
    float growth;
  };
  // The cases fit bar i starting at 70 + i/1800 seconds and growing for one second. Bar 450 starts
  // at 70.25, so at 70.5 it has grown a quarter; bar 8999 starts just after 74.9994 and is full
  // just before 75.9995.
  const Case cases[] = {
      {kCubeFrom + kMs, 0, 0}, {70, 0, 0},     {70, 8999, 0},    {70.5, 0, 0.5f},
      {70.5, 450, 0.25f},      {70.5, 900, 0}, {71, 0, 1},       {74.9994, 8999, 0},
      {75.9995, 8999, 1},      {76, 4500, 1},  {81.79, 8999, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.growth, CubeGrowth(c.i, c.t), 2e-5) << "t=" << c.t << " i=" << c.i;

  // Exactly 1, with no tolerance, and the first bar that fails ends the test instead of reporting
  // thousands.
  for (int i = 0; i < 9000; ++i) ASSERT_EQ(1.0f, CubeGrowth(i, 76)) << "bar " << i << " at 76";
}

TEST_F(CubeSceneTest, DrawLeavesTheStateAsFound) {
  for (double t : {kCubeFrom + kMs, 69.115, 70.0, 70.5, 73.0, 76.0, 81.79})
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
}

TEST_F(CubeSceneTest, NoBarsUntil70AndAllFrom76) {
  DrawInFrameAndCheckState(70, [&] { scene->Draw(70); });
  EXPECT_EQ(0, CoveredPixels(*scene->filter->framebuffer)) << "bars drawn at 70";

  DrawInFrameAndCheckState(70.5, [&] { scene->Draw(70.5); });
  const int early = CoveredPixels(*scene->filter->framebuffer);
  EXPECT_GT(early, 0) << "no bar has begun to grow at 70.5";

  DrawInFrameAndCheckState(76, [&] { scene->Draw(76); });
  EXPECT_GT(CoveredPixels(*scene->filter->framebuffer), 4 * early);
}

TEST_F(CubeSceneTest, EmptyPassLeavesTheBackdropAsItWas) {
  BeginFrame(70);
  scene->backdrop->Draw(70);
  const std::vector<unsigned char> backdrop = ReadRgba(0, 0, kScreenWidth, kScreenHeight);

  // Clearing to alpha 0 makes the pass empty; the screen keeps the backdrop read above, so a
  // difference can only come from the composite.
  scene->filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene->filter->framebuffer->Unbind();
  scene->filter->program->Start();
  scene->filter->program->SetUniform1f("blender", 1);
  scene->filter->Composite();
  const std::vector<unsigned char> composited = ReadRgba(0, 0, kScreenWidth, kScreenHeight);
  EndFrame();

  EXPECT_TRUE(backdrop == composited) << "the empty pass changed the screen";
}

TEST_F(CubeSceneTest, BlenderDrawsTheOutlines) {
  // The same bars composited with the outlines faded out and fully in.
  long brightness[2] = {0, 0};
  for (int b = 0; b < 2; ++b) {
    BeginFrame(76);
    scene->Draw(76);
    // Draw has filled the offscreen framebuffer; wiping the screen here leaves the second
    // composite as the only thing measured.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->filter->program->Start();
    scene->filter->program->SetUniform1f("blender", static_cast<float>(b));
    scene->filter->Composite();
    for (unsigned char v : ReadRgba(0, 0, kScreenWidth, kScreenHeight)) brightness[b] += v;
    EndFrame();
  }
  EXPECT_LT(brightness[1], brightness[0]) << "no dark outlines with blender 1";
}

TEST_F(CubeSceneTest, UniformsFollowTheTime) {
  struct Case {
    double t;
    float blender;
  };
  // 22 pi and 23 pi: the outlines fully in and fully out.
  const Case cases[] = {{22 * M_PI, 1}, {23 * M_PI, 0}, {70, 0.5f * std::cos(70.0f) + 0.5f}};
  for (const Case& c : cases) {
    DrawInFrameAndCheckState(c.t, [&] { scene->Draw(c.t); });
    EXPECT_EQ(0.0f, UniformValue(*scene->program, "explosion", 1)[0]) << "t=" << c.t;
    EXPECT_NEAR(c.blender, UniformValue(*scene->filter->program, "blender", 1)[0], 1e-5)
        << "t=" << c.t;
  }
}

}  // namespace

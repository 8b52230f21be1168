/*
 * Checks the exploding creature scene by drawing whole frames and then reading back GL state,
 * offscreen coverage and uniforms. The uniforms can be read after the frame because a GL program
 * keeps their values until they are set again.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "SceneReadback.h"
#include "SharedSceneTest.h"
#include "effects/FilterPass.h"
#include "scenes/CreatureExplosionScene.h"

namespace {

using namespace Cue;

using CreatureExplosionSceneTest = SharedSceneTest<CreatureExplosionScene>;

TEST_F(CreatureExplosionSceneTest, DrawLeavesTheStateAsFound) {
  // The first and last times lie one millisecond inside the scene's window.
  for (double t : {kExplosionFrom + kMs, 84.823, 90.0, kLoveFrom - kMs}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH)) << "t=" << t;
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(GL_FILL, polygonMode[0]) << "t=" << t;
  }
}

TEST_F(CreatureExplosionSceneTest, CreatureIsDrawnOffscreen) {
  DrawInFrameAndCheckState(90, [&] { scene->Draw(90); });
  EXPECT_GT(CoveredPixels(*scene->filter->framebuffer), 1000);
}

TEST_F(CreatureExplosionSceneTest, ExplosionSwingsBetween0And3) {
  struct Case {
    double t;
    float explosion;
  };
  // Just after the scene starts it is close to its largest value; 27 pi and 28 pi
  // are the least and the largest.
  const Case cases[] = {{kExplosionFrom + kMs, 2.99f}, {27 * M_PI, 0}, {28 * M_PI, 3}};
  // The expected values fit 1.5 cos t + 1.5: cos is -1 at 27 pi, giving 0, and 1 at 28 pi, giving
  // 3. The shader's clock runs 1.32 times as fast as the scene's, so t = 90 would be sent as
  // 118.8.
  for (const Case& c : cases) {
    DrawInFrameAndCheckState(c.t, [&] { scene->Draw(c.t); });
    EXPECT_NEAR(c.explosion, UniformValue(*scene->program, "explosion", 1)[0], 0.01) << c.t;
    EXPECT_FLOAT_EQ(static_cast<float>(1.32 * c.t), UniformValue(*scene->program, "time", 1)[0]);
  }
}

TEST_F(CreatureExplosionSceneTest, SplitColorsGetTintsOffsetsAndTime) {
  DrawInFrameAndCheckState(90, [&] { scene->Draw(90); });
  const GLProgram& split = *scene->filter->program;
  ExpectSplitColorUniforms(split, 10, 90);
  // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(UniformValue(split, "offset1", 2)[1])) << "offset1.y is -0.0";
}

}  // namespace

/*
 * Checks the final scene from the tunnel through its fade to black to the credits. The tunnel
 * follows the global Spectrum array, so tests write it with FillSpectrum before drawing, and the
 * fixture resets it to silence before each test. Results are read from three places: uniforms for
 * exact values, the filter's framebuffer for coverage, and the screen for the fade and the
 * credits. One test bypasses Draw and feeds the tunnel program its own quads.
 */
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "SceneReadback.h"
#include "SharedSceneTest.h"
#include "common/Spectrum.h"
#include "effects/FilterPass.h"
#include "scenes/EndScene.h"

namespace {

using namespace Cue;

// Splits the array at index 130, the boundary TunnelExtra is tested against: low goes to values 0
// to 129, high to the rest.
void FillSpectrum(float low, float high) {
  std::fill(Spectrum, Spectrum + 130, low);
  std::fill(Spectrum + 130, Spectrum + kSpectrumValues, high);
}

TEST(TunnelExtra, SumsTheFirst130ValuesPlusOne) {
  struct Case {
    float low;   // values 0..129
    float high;  // values 130..255
    float extra;
  };
  // 130 values of 0.01 add up to 1.3, and the added one makes 2.3. The rows with 5 and 7 in the
  // upper part must give the same result as those with 0 there.
  const Case cases[] = {{0, 0, 1}, {0, 5, 1}, {0.01f, 0, 2.3f}, {0.01f, 7, 2.3f}};
  for (const Case& c : cases) {
    FillSpectrum(c.low, c.high);
    EXPECT_NEAR(c.extra, TunnelExtra(Spectrum), 1e-5) << c.low << " / " << c.high;
  }
  FillSpectrum(0, 0);
  EXPECT_EQ(1.0f, TunnelExtra(Spectrum)) << "silence gives exactly 1";
}

class EndSceneTest : public SharedSceneTest<EndScene> {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp only returns from that function; the wrapper makes this
    // one stop as well.
    ASSERT_NO_FATAL_FAILURE(SharedSceneTest::SetUp());
    FillSpectrum(0, 0);
  }
};

// The credits square: half-side 1.3 at x = 0.3, in units where the screen is 2 high.
constexpr int kCreditsLeft = static_cast<int>(640 + (0.3 - 1.3) * 360);
// One unit is 360 pixels, so the square spans columns 280 to 1216.
constexpr int kCreditsRight = static_cast<int>(640 + (0.3 + 1.3) * 360);

TEST_F(EndSceneTest, DrawLeavesTheStateAsFound) {
  for (double t : {kEndFrom + kMs, 110.0, 115.0, 118.5, 500.0}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "t=" << t;
  }
}

TEST_F(EndSceneTest, TunnelUniforms) {
  // An even multiple of pi gives the largest explosion, 0.3, and the odd multiple below gives 0.
  DrawInFrameAndCheckState(34 * M_PI, [&] { scene->Draw(34 * M_PI); });
  EXPECT_EQ(1.0f, UniformValue(*scene->program, "extra", 1)[0]) << "silence";
  EXPECT_NEAR(0.3f, UniformValue(*scene->program, "explosion", 1)[0], 1e-6);

  FillSpectrum(0.01f, 3);
  DrawInFrameAndCheckState(35 * M_PI, [&] { scene->Draw(35 * M_PI); });
  EXPECT_NEAR(2.3f, UniformValue(*scene->program, "extra", 1)[0], 1e-5);
  EXPECT_NEAR(0.0f, UniformValue(*scene->program, "explosion", 1)[0], 1e-6);

  const GLProgram& split = *scene->filter->program;
  EXPECT_EQ((std::vector<float>{4, 0}), UniformValue(split, "offset0", 2));
  EXPECT_EQ((std::vector<float>{-4, 0}), UniformValue(split, "offset1", 2));
}

// The creatures are white, lit, however far down the tunnel: a face toward the light
// 20 units away is as bright as one beside the eye.
TEST_F(EndSceneTest, FarCreaturesStayWhite) {
  // This test draws outside DrawInFrameAndCheckState, so it sets up its own view and lighting and
  // has to undo them at the end.
  glViewport(0, 0, kScreenWidth, kScreenHeight);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(90, 16.0 / 9.0, 0.1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  scene->program->Start();
  scene->program->SetUniform1f("explosion", 0);
  scene->program->SetUniform1f("extra", 1);
  for (float z : {-1.0f, -20.0f}) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    // The half-side grows with the distance, 0.1 at z = -1 and 2 at z = -20. Under the 90 degree
    // view both quads therefore cover the same central part of the screen, and the middle pixel
    // lies on each of them.
    glVertex3f(-0.1f * -z, -0.1f * -z, z);
    glVertex3f(0.1f * -z, -0.1f * -z, z);
    glVertex3f(0.1f * -z, 0.1f * -z, z);
    glVertex3f(-0.1f * -z, 0.1f * -z, z);
    glEnd();
    const Pixel middle = ReadPixel(kScreenWidth / 2, kScreenHeight / 2);
    // The smallest channel is tested, so a bright but tinted colour fails too.
    EXPECT_GE(std::min({middle.r, middle.g, middle.b}), 250) << "z=" << z;
  }
  scene->program->Stop();
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

TEST_F(EndSceneTest, TunnelShowsPulsesWithTheMusicAndFades) {
  DrawInFrameAndCheckState(110, [&] { scene->Draw(110); });
  EXPECT_GT(CoveredPixels(*scene->filter->framebuffer), 1000);
  EXPECT_GT(BrightestOnScreen(), 100) << "t=110";

  // Loud low bins ("extra" 2.3) swell the creatures.
  const std::vector<unsigned char> silent = ReadRgba(0, 0, kScreenWidth, kScreenHeight);
  FillSpectrum(0.01f, 0);
  // The same time as the silent picture, which leaves the spectrum as the only input that changed.
  DrawInFrameAndCheckState(110, [&] { scene->Draw(110); });
  const std::vector<unsigned char> loud = ReadRgba(0, 0, kScreenWidth, kScreenHeight);
  FillSpectrum(0, 0);
  long differing = 0;
  // Four bytes per pixel, of which red and green are compared; a pixel counts once their
  // differences add up to more than 32.
  for (size_t i = 0; i < loud.size(); i += 4)
    differing += std::abs(loud[i] - silent[i]) + std::abs(loud[i + 1] - silent[i + 1]) > 32;
  EXPECT_GT(differing, kScreenWidth * kScreenHeight / 20) << "the tunnel does not follow the music";

  DrawInFrameAndCheckState(114, [&] { scene->Draw(114); });
  const int unveiled = BrightestOnScreen();
  EXPECT_GT(unveiled, 100) << "no layer at 114 exactly";

  DrawInFrameAndCheckState(115, [&] { scene->Draw(115); });
  // The fade runs from 114 to 116, so 115 is its midpoint. The extra 1 allows for rounding: 200
  // unveiled may be at most 101 here.
  EXPECT_LE(BrightestOnScreen(), unveiled / 2 + 1) << "half a layer at 115";
}

TEST_F(EndSceneTest, BlackFrom116AndNoCreditsUntil118) {
  // The credits' start time itself is still black; the next test finds them one millisecond later.
  for (double t : {116.0, 117.0, kCredits}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    EXPECT_EQ(0, BrightestOnScreen()) << "t=" << t;
  }
}

TEST_F(EndSceneTest, CreditsOnBlackAfter118) {
  for (double t : {kCredits + kMs, 130.0, 1000.0}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    EXPECT_GT(BrightestChannel(kCreditsLeft, 0, kCreditsRight - kCreditsLeft, kScreenHeight), 100)
        << "no credits at t=" << t;
    // The strips beside the square must stay black, each leaving out a column or so at the edge
    // where rounding could light a pixel.
    EXPECT_EQ(0, BrightestChannel(0, 0, kCreditsLeft - 1, kScreenHeight)) << "t=" << t;
    EXPECT_EQ(
        0, BrightestChannel(kCreditsRight + 1, 0, kScreenWidth - kCreditsRight - 1, kScreenHeight))
        << "t=" << t;
  }
}

}  // namespace

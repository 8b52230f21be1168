/*
 * Checks the love scene: the text printed while it is built, the GL state after a draw, the
 * offscreen grid, the uniforms and the closing fade. Construction output appears only once, so the
 * Build override captures it into a static string that a test reads later. The other tests draw a
 * frame at a chosen time and inspect what it left.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "SceneReadback.h"
#include "SharedSceneTest.h"
#include "effects/FilterPass.h"
#include "scenes/LoveScene.h"

namespace {

using namespace Cue;

class LoveSceneTest : public SharedSceneTest<LoveScene> {
 protected:
  // Keeps what the scene prints while it is built.
  LoveScene* Build() override {
    // Capturing must begin before the constructor runs, since that is when the text is printed.
    // The flush hands over what stdio still buffers before the text is read back.
    testing::internal::CaptureStdout();
    LoveScene* built = new LoveScene;
    std::fflush(stdout);
    startupOutput = testing::internal::GetCapturedStdout();
    return built;
  }
  static std::string startupOutput;
};
std::string LoveSceneTest::startupOutput;

TEST_F(LoveSceneTest, ReportsTheLinkedProgramWithoutALineEnd) {
  const std::string line = "program is ok? 1";
  const size_t at = startupOutput.find(line);
  // Fatal, because the position is used as an index below.
  ASSERT_NE(std::string::npos, at) << startupOutput;
  // If the line ends the output, the index equals the string's size, where operator[] gives a null
  // character, so that case passes.
  EXPECT_NE('\n', startupOutput[at + line.size()]) << startupOutput;
  EXPECT_EQ(std::string::npos, startupOutput.find("program is ok? 0"));
}

TEST_F(LoveSceneTest, DrawLeavesTheStateAsFound) {
  for (double t : {kLoveFrom + kMs, 100.0, 101.5, 103.376, kEndFrom - kMs}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    GLfloat pointSize = 0, lineWidth = 0;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    // The point size stays at the scene's 7 after a draw, while the line width must be back at
    // GL's default of 1.
    EXPECT_EQ(7.0f, pointSize) << "t=" << t;
    EXPECT_EQ(1.0f, lineWidth) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "t=" << t;
  }
}

TEST_F(LoveSceneTest, GridIsDrawnOffscreen) {
  DrawInFrameAndCheckState(100, [&] { scene->Draw(100); });
  EXPECT_GT(CoveredPixels(*scene->filter->framebuffer), kScreenWidth * kScreenHeight / 10);
  EXPECT_EQ(100.0f, UniformValue(*scene->program, "time", 1)[0]);
  EXPECT_EQ(static_cast<size_t>(150000), scene->grid.size());
}

TEST_F(LoveSceneTest, SplitColorsGetTintsOffsetsAndTime) {
  DrawInFrameAndCheckState(100, [&] { scene->Draw(100); });
  ExpectSplitColorUniforms(*scene->filter->program, 4, 100);
}

TEST_F(LoveSceneTest, VeilFadesTheScreenToBlack) {
  // Without the veil, the white points are at full brightness.
  DrawInFrameAndCheckState(102.8, [&] { scene->Draw(102.8); });
  EXPECT_EQ(255, BrightestOnScreen()) << "t=102.8";

  // Half a second in, the veil is half opaque: nothing is brighter than half.
  DrawInFrameAndCheckState(103.376, [&] { scene->Draw(103.376); });
  const int brightest = BrightestOnScreen();
  // White at 255 under a half opaque black veil gives 127.5, hence the range 126 to 128.
  EXPECT_LE(brightest, 128);
  EXPECT_GE(brightest, 126);

  // The veil is complete half a second after its midpoint and has to hold until the scene's last
  // millisecond.
  for (double t : {103.876, 104.0, kEndFrom - kMs}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    EXPECT_EQ(0, BrightestOnScreen()) << "t=" << t;
  }
}

}  // namespace

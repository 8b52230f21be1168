// The city and creature scenes: what their constructors print, the GL state their draws
// leave, and the city picture at its darkest.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "ScreenFrame.h"
#include "effects/ScreenGradient.h"
#include "scenes/CityScene.h"
#include "scenes/CreatureScene.h"

namespace {

using namespace Cue;

class CitySceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RequireGLContext();
    city = new CityScene;
    testing::internal::CaptureStderr();
    creatures = new CreatureScene;
    creatureLog = new std::string(testing::internal::GetCapturedStderr());
  }

  static CityScene* city;
  static CreatureScene* creatures;
  static std::string* creatureLog;
};

CityScene* CitySceneTest::city = nullptr;
CreatureScene* CitySceneTest::creatures = nullptr;
std::string* CitySceneTest::creatureLog = nullptr;

TEST_F(CitySceneTest, CreatureConstructorAnnouncesItselfBeforeLoading) {
  EXPECT_EQ(0u, creatureLog->find("loading space scene\nloading mesh models/spacecreature.raw\n"))
      << *creatureLog;
}

TEST_F(CitySceneTest, DrawsLeaveTheStateTheyPromise) {
  for (double t : {kCityFrom + kMs, 28.274, 33.0, 36.49}) {
    DrawInFrameAndCheckState(t, [&] { city->Draw(t); });
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "t=" << t;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "t=" << t;
    DrawInFrameAndCheckState(t, [&] { creatures->Draw(t); });
    for (GLenum capability : {GL_LIGHTING, GL_DEPTH_TEST, GL_POLYGON_OFFSET_LINE})
      EXPECT_FALSE(glIsEnabled(capability))
          << "capability 0x" << std::hex << capability << " at t=" << t;
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(GL_FILL, polygonMode[0]) << "t=" << t;
    EXPECT_EQ(GL_NO_ERROR, glGetError()) << "t=" << t;
  }
}

// At 9π the picture's brightness is 0: it is black where opaque, and the white gradient
// behind it shows only where it is transparent, never brighter than the gradient alone.
TEST_F(CitySceneTest, CityIsBlackWhereOpaqueAtItsDarkest) {
  const double t = 28.274;
  DrawInFrameAndCheckState(t, [] { ScreenGradient(GradientColors{{0, 0, 0, 0}, {1, 1, 1, 1}}); });
  const Frame gradient = ReadScreen();
  DrawInFrameAndCheckState(t, [&] { city->Draw(t); });
  const Frame picture = ReadScreen();
  KeepScreenshot("city-28.274");

  long brighter = 0, blackOverLight = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      const unsigned char* g = gradient.At(x, y);
      for (int c = 0; c < 3; ++c) brighter += p[c] > g[c] + 1;
      blackOverLight += g[0] > 40 && p[0] <= 1 && p[1] <= 1 && p[2] <= 1;
    }
  EXPECT_EQ(0, brighter);
  EXPECT_GT(blackOverLight, picture.width * picture.height / 50)
      << "no opaque part of the picture is black";
}

// The creatures are drawn over the city: at 30 s they and the helix change the picture.
TEST_F(CitySceneTest, CreaturesOverTheCity) {
  const double t = 30;
  DrawInFrameAndCheckState(t, [&] { city->Draw(t); });
  const Frame alone = ReadScreen();
  DrawInFrameAndCheckState(t, [&] {
    city->Draw(t);
    creatures->Draw(t);
  });
  KeepScreenshot("city-creatures-30");
  EXPECT_GT(ShareDiffering(alone, ReadScreen(), 32), 0.002);
}

}  // namespace

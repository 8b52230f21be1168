// The worker scene: its timing and explosion values, the GL state its draw leaves, and
// what a viewer sees at the moments that matter.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "ScreenFrame.h"
#include "SharedSceneTest.h"
#include "assets/Mesh.h"
#include "assets/TextFile.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLProgram.h"
#include "runtime/Timeline.h"
#include "scenes/CityScene.h"
#include "scenes/CreatureScene.h"
#include "scenes/WorkerScene.h"

namespace {

using namespace Cue;

TEST(WorkerTiming, FlyInAndFades) {
  const struct {
    double t;
    float flyIn, fade, backdropAlpha, black;
  } cases[] = {
      {kWorkerFrom + kMs, 299.7f, 0.001f, 0.001f, 0},
      {36.75, 150, 0.5f, 0.5f, 0},
      {37.25, 0, 1, 1, 0},
      {40, 0, 1, 1, 0},
      {kWorkerBurst, 0, 1, 1, 0},
      {48, 0, 2, 1, 0},
      {51, 0, 5, 1, 0},
      {51.5, 0, 5.5f, 1, 0.5f},
      {kPointsFrom, 0, 6.093f, 1, 1.093f},
  };
  for (const auto& c : cases) {
    const WorkerScene::Timing timing = WorkerScene::TimingAt(c.t);
    EXPECT_NEAR(c.flyIn, timing.flyIn, 1e-3) << "t=" << c.t;
    EXPECT_NEAR(c.fade, timing.fade, 1e-5) << "t=" << c.t;
    EXPECT_NEAR(c.backdropAlpha, timing.backdropAlpha, 1e-5) << "t=" << c.t;
    EXPECT_NEAR(c.black, timing.black, 1e-5) << "t=" << c.t;
  }
}

TEST(WorkerTiming, SphereThenFiguresBurstATenthOfASecondApart) {
  const struct {
    double t;
    float sphere, figure0, figure5, figure10, figure29;
  } cases[] = {
      {40, 0, 0, 0, 0, 0},
      {kWorkerBurst, 0, 0, 0, 0, 0},
      {48, 1, 1, 0.125f, 0, 0},
      {50, 9, 27, 15.625f, 8, 0.001f},
      {kPointsFrom, 25.938649f, 132.1f, 96.89f, 68.57f, 10.547f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.sphere, WorkerScene::SphereExplosion(c.t), 1e-3 * (1 + c.sphere)) << "t=" << c.t;
    const float figures[][2] = {{0, c.figure0}, {5, c.figure5}, {10, c.figure10}, {29, c.figure29}};
    for (const auto& f : figures)
      EXPECT_NEAR(f[1], WorkerScene::FigureExplosion(c.t, static_cast<int>(f[0])),
                  2e-3 * (1 + f[1]))
          << "t=" << c.t << " figure " << f[0];
  }
}

class WorkerSceneTest : public SharedSceneTest<WorkerScene> {
 protected:
  // The scene drawn over the cleared screen, read back.
  static Frame DrawAt(double t, const char* shot) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    KeepScreenshot(shot);
    return ReadScreen();
  }
};

TEST_F(WorkerSceneTest, ConstructorAnnouncesItself) {
  testing::internal::CaptureStderr();
  WorkerScene second;
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(0u, log.find("loading space scene\nloading mesh models/worker.raw\n")) << log;
}

TEST_F(WorkerSceneTest, DrawLeavesTheStateItPromises) {
  for (double t : {36.26, 36.75, 40.0, kWorkerBurst, 48.0, 51.5, kPointsFrom}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    for (GLenum capability : {GL_LIGHTING, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_POLYGON_OFFSET_LINE})
      EXPECT_FALSE(glIsEnabled(capability))
          << "capability 0x" << std::hex << capability << " at t=" << t;
    GLint polygonMode[2] = {0, 0};
    GLfloat lineWidth = 0;
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(GL_FILL, polygonMode[0]) << "t=" << t;
    EXPECT_EQ(1.0f, lineWidth) << "t=" << t;
    EXPECT_EQ(GL_NO_ERROR, glGetError()) << "t=" << t;
  }
}

// At 36.3 the scene's opaque background gradient hides the city and the creatures.
TEST_F(WorkerSceneTest, DrawnOverTheCity) {
  const double t = 36.3;
  static CityScene city;
  static CreatureScene creatures;
  DrawInFrameAndCheckState(t, [&] {
    city.Draw(t);
    creatures.Draw(t);
  });
  const Frame under = ReadScreen();
  DrawInFrameAndCheckState(t, [&] {
    city.Draw(t);
    creatures.Draw(t);
    scene->Draw(t);
  });
  const Frame over = ReadScreen();
  KeepScreenshot("worker-over-city-36.3");
  const Frame alone = DrawAt(t, "worker-36.3");
  EXPECT_GT(ShareDiffering(under, over, 16), 0.2);
  EXPECT_LT(ShareDiffering(alone, over, 16), 0.01);
}

// Only the depth-tested shapes can show what was drawn before the scene: a depth buffer
// that refuses every fragment changes nothing outside where the scene says the earlier
// scenes show.
TEST_F(WorkerSceneTest, WhatIsDrawnBeforeShowsOnlyWhereItSays) {
  for (double t : {kWorkerFrom + kMs, 36.4, kCityUntil - kMs, 37.25, 40.0, kWorkerBurst}) {
    BeginFrame(t);
    const std::optional<ScreenRect> seen = scene->SeenThrough(t);
    EndFrame();
    if (!seen) {
      EXPECT_GE(t, 37.25) << "the hand-over must be narrowed";
      continue;
    }
    const Frame open = DrawAt(t, "worker-open");
    DrawInFrameAndCheckState(t, [&] {
      glClearDepth(0);
      glClear(GL_DEPTH_BUFFER_BIT);
      glClearDepth(1);
      scene->Draw(t);
    });
    const Frame walled = ReadScreen();
    int changed = 0, outside = 0;
    for (int row = 0; row < walled.height; ++row)
      for (int x = 0; x < walled.width; ++x) {
        if (ChannelDistance(open.At(x, row), walled.At(x, row)) == 0) continue;
        const int y = walled.height - 1 - row;
        ++changed;
        outside +=
            x < seen->x || x >= seen->x + seen->width || y < seen->y || y >= seen->y + seen->height;
      }
    EXPECT_GT(changed, 0) << "t=" << t;
    EXPECT_EQ(0, outside) << "t=" << t << ": of " << changed << " pixels";
  }
}

// In the hand-over the city and its creatures drawn only where they show give the same
// bytes as drawn whole, and that is a small part of the screen.
TEST_F(WorkerSceneTest, OverTheCityWhatIsSeenAloneGivesTheSameBytes) {
  static CityScene city;
  static CreatureScene creatures;
  for (double t : {kWorkerFrom + kMs, 36.3, 36.375, 36.45, kCityUntil - kMs}) {
    DrawInFrameAndCheckState(t, [&] {
      city.Draw(t);
      creatures.Draw(t);
      scene->Draw(t);
    });
    const Frame whole = ReadScreen();
    DrawInFrameAndCheckState(t, [&] {
      const std::optional<ScreenRect> seen = scene->SeenThrough(t);
      ASSERT_TRUE(seen) << "t=" << t;
      EXPECT_LT(seen->width * seen->height, kScreenWidth * kScreenHeight / 50) << "t=" << t;
      glEnable(GL_SCISSOR_TEST);
      glScissor(seen->x, seen->y, seen->width, seen->height);
      city.Draw(t);
      creatures.Draw(t);
      glDisable(GL_SCISSOR_TEST);
      scene->Draw(t);
    });
    EXPECT_TRUE(whole.rgb == ReadScreen().rgb) << "t=" << t;
  }
}

// Leaving out one mesh at a time shows where it is drawn. The figures are small beside
// the sphere and partly inside it, so a few hundred pixels of them are enough.
TEST_F(WorkerSceneTest, SphereAndFiguresInView) {
  Mesh empty;
  for (double t : {37.25, 40.0, 43.98, 46.9}) {
    const Frame full = DrawAt(t, "worker-full");
    Mesh* sphere = scene->sphereMesh;
    scene->sphereMesh = &empty;
    const Frame noSphere = DrawAt(t, "worker-no-sphere");
    scene->sphereMesh = sphere;
    Mesh* worker = scene->workerMesh;
    scene->workerMesh = &empty;
    const Frame noFigures = DrawAt(t, "worker-no-figures");
    scene->workerMesh = worker;
    EXPECT_GT(ShareDiffering(full, noSphere, 16), 0.005) << "sphere at t=" << t;
    EXPECT_GT(ShareDiffering(full, noFigures, 16), 0.0002) << "figures at t=" << t;
  }
}

// An explosion program that ignores "explosion" draws everything intact: at t = 48 the
// sphere and the first figures differ from it; at 47, when every value is 0, nothing does.
TEST_F(WorkerSceneTest, SphereAndFirstFiguresBurstFrom47) {
  std::string source = ReadTextFile("shaders/explode.vert");
  const std::string declaration = "uniform float explosion;";
  ASSERT_NE(std::string::npos, source.find(declaration));
  source.replace(source.find(declaration), declaration.size(), "const float explosion = 0.0;");
  GLProgram* intact = GLProgram::Create();
  ASSERT_TRUE(intact->AddVertexShader(source));
  ASSERT_TRUE(intact->Link());

  Mesh empty;
  GLProgram* exploding = scene->program;
  auto differing = [&](double t, const char* shot) {
    const Frame burst = DrawAt(t, shot);
    scene->program = intact;
    const Frame whole = DrawAt(t, "worker-intact");
    scene->program = exploding;
    return ShareDiffering(burst, whole, 16);
  };
  EXPECT_EQ(0.0, differing(kWorkerBurst, "worker-47"));
  EXPECT_GT(differing(48, "worker-48"), 0.02);
  Mesh* sphere = scene->sphereMesh;
  scene->sphereMesh = &empty;
  EXPECT_GT(differing(48, "worker-48-figures"), 0.0003) << "no figure burst at 48";
  scene->sphereMesh = sphere;
  delete intact;
}

// From 47 s the faces fly off faster and faster; they may leave the screen but must
// never cover it: the picture without the sphere and the figures stays mostly visible.
TEST_F(WorkerSceneTest, BurstingFacesLeaveThePictureReadable) {
  Mesh empty;
  for (double t : {48.5, 49.5, 50.5, 51.2}) {
    const Frame full = DrawAt(t, "worker-burst");
    Mesh* sphere = scene->sphereMesh;
    Mesh* worker = scene->workerMesh;
    scene->sphereMesh = scene->workerMesh = &empty;
    const Frame bare = DrawAt(t, "worker-burst-bare");
    scene->sphereMesh = sphere;
    scene->workerMesh = worker;
    EXPECT_LT(ShareDiffering(full, bare, 16), 0.25) << "t=" << t;
  }
}

// The sphere's wire and the beams are drawn with lighting off: they keep their own
// colours whatever normal GL was left with. The grey solid passes stay lit and shaded.
TEST_F(WorkerSceneTest, UnlitPassesKeepTheirOwnColours) {
  const unsigned char lightBlue[3] = {135, 205, 222};
  const float blue[3] = {135 / 255.0f, 205 / 255.0f, 222 / 255.0f};
  glViewport(0, 0, kScreenWidth, kScreenHeight);
  PushScreenMatrices(-1, 1, -1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene->program->Start();
  scene->program->SetUniform1f("explosion", 0);

  glNormal3f(0, 0, -1);  // facing away from light 0
  glLineWidth(2);
  glBegin(GL_LINES);
  glColor3fv(blue);
  glVertex2f(-0.9f, 0);
  glColor4f(1, 1, 1, 1);
  glVertex2f(0.9f, 0);
  glEnd();
  glLineWidth(1);
  const Pixel farEnd = ReadPixel(77, 360);
  const Pixel figureEnd = ReadPixel(1203, 360);
  EXPECT_NEAR(lightBlue[0], farEnd.r, 4);
  EXPECT_NEAR(lightBlue[1], farEnd.g, 4);
  EXPECT_NEAR(lightBlue[2], farEnd.b, 4);
  EXPECT_GE(std::min({figureEnd.r, figureEnd.g, figureEnd.b}), 251);

  glClear(GL_COLOR_BUFFER_BIT);
  glScalef(0.5f, 0.8f, 0.8f);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3fv(blue);
  // Whole pixels only: a multisampled window would blend the thin lines' edges with black.
  glDisable(GL_MULTISAMPLE);
  scene->sphereMesh->Draw();
  glEnable(GL_MULTISAMPLE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const Frame wire = ReadScreen();
  long drawn = 0, ownColour = 0, brighter = 0;
  for (int y = 0; y < wire.height; ++y)
    for (int x = 0; x < wire.width; ++x) {
      const unsigned char* p = wire.At(x, y);
      if (std::max({p[0], p[1], p[2]}) < 16) continue;
      ++drawn;
      ownColour += ChannelDistance(p, lightBlue) <= 3;
      brighter += p[0] > lightBlue[0] + 3 || p[1] > lightBlue[1] + 3 || p[2] > lightBlue[2] + 3;
    }
  EXPECT_GT(drawn, 10000);
  EXPECT_EQ(0, brighter);
  EXPECT_GT(ownColour, drawn * 9 / 10);

  glClear(GL_COLOR_BUFFER_BIT);
  glColor4f(0.4f, 0.4f, 0.4f, 1);
  scene->sphereMesh->Draw();
  const Frame solid = ReadScreen();
  int darkest = 255, brightest = 0;
  for (int y = 300; y < 420; ++y)
    for (int x = 560; x < 720; ++x) {
      darkest = std::min<int>(darkest, solid.At(x, y)[0]);
      brightest = std::max<int>(brightest, solid.At(x, y)[0]);
    }
  EXPECT_GT(brightest - darkest, 20) << "the solid pass is no longer lit";

  scene->program->Stop();
  PopScreenMatrices();
}

TEST_F(WorkerSceneTest, BlackFrom52) {
  for (double t : {52.0, 52.05, kPointsFrom}) {
    const Frame frame = DrawAt(t, "worker-52");
    const Frame black{frame.width, frame.height, std::vector<unsigned char>(frame.rgb.size(), 0)};
    EXPECT_EQ(0.0, ShareDiffering(frame, black, 0)) << "t=" << t;
  }
}

}  // namespace

// The worker scene: its timing and explosion values, the GL state its draw leaves, and
// what a viewer sees at the moments that matter.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "GLTestContext.h"
#include "SceneHarness.h"
#include "assets/Mesh.h"
#include "assets/TextFile.h"
#include "gl/GLProgram.h"
#include "scenes/CityScene.h"
#include "scenes/CreatureScene.h"
#include "scenes/WorkerScene.h"
#include "scenes_b_frames.h"

namespace {

// The expected values follow straight lines. In the first second flyIn falls from 300 to 0 while
// fade and backdropAlpha rise from 0 to 1, so 36.75 gives 150 and 0.5. From 47 on fade grows by 1
// per second, reaching 1 + 5.093 = 6.093 at 52.093, while backdropAlpha stays at 1.
TEST(WorkerTiming, FlyInAndFade) {
  const struct {
    double t;
    float flyIn, fade, backdropAlpha;
  } cases[] = {
      {36.251, 299.7f, 0.001f, 0.001f}, {36.75, 150, 0.5f, 0.5f}, {37.25, 0, 1, 1}, {40, 0, 1, 1},
      {47, 0, 1, 1},                    {48, 0, 2, 1},             {52.093, 0, 6.093f, 1},
  };
  for (const auto& c : cases) {
    const WorkerScene::Timing timing = WorkerScene::TimingAt(c.t);
    EXPECT_NEAR(c.flyIn, timing.flyIn, 1e-3) << "t=" << c.t;
    EXPECT_NEAR(c.fade, timing.fade, 1e-5) << "t=" << c.t;
    EXPECT_NEAR(c.backdropAlpha, timing.backdropAlpha, 1e-5) << "t=" << c.t;
  }
}

// The sphere's values are the square of the seconds since 47 and a figure's are the cube, with the
// start delayed by 0.1 s per index. At 50 the sphere has 3 * 3 = 9, figure 5 has 2.5 cubed =
// 15.625 and figure 29 has 0.1 cubed = 0.001. Before its own start a figure stays at 0, as figure
// 29 does at 48.
TEST(WorkerTiming, SphereThenFiguresBurstATenthOfASecondApart) {
  const struct {
    double t;
    float sphere, figure0, figure5, figure10, figure29;
  } cases[] = {
      {40, 0, 0, 0, 0, 0},
      {47, 0, 0, 0, 0, 0},
      {48, 1, 1, 0.125f, 0, 0},
      {50, 9, 27, 15.625f, 8, 0.001f},
      {52.093, 25.938649f, 132.1f, 96.89f, 68.57f, 10.547f},
  };
  for (const auto& c : cases) {
    // The tolerance grows with the value: 0.001 near zero, about 0.027 at 25.9.
    EXPECT_NEAR(c.sphere, WorkerScene::SphereExplosion(c.t), 1e-3 * (1 + c.sphere)) << "t=" << c.t;
    const float figures[][2] = {{0, c.figure0}, {5, c.figure5}, {10, c.figure10}, {29, c.figure29}};
    for (const auto& f : figures)
      EXPECT_NEAR(f[1], WorkerScene::FigureExplosion(c.t, static_cast<int>(f[0])), 2e-3 * (1 + f[1]))
          << "t=" << c.t << " figure " << f[0];
  }
}

// All tests of the suite draw the same scene, so a test that swaps one of its meshes or its
// program must put the old pointer back before it ends.
class WorkerSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The context is required first, so that it is there when the scene's constructor runs.
    RequireGLContext();
    scene = new WorkerScene;
  }

  // The scene drawn over the cleared screen, read back.
  static Frame DrawAt(double t, const char* shot) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    KeepScreenshot(shot);
    return ReadScreen();
  }

  static WorkerScene* scene;
};

WorkerScene* WorkerSceneTest::scene = nullptr;

TEST_F(WorkerSceneTest, ConstructorAnnouncesItself) {
  // Capturing has to start before the second scene is built, since the messages come from its
  // constructor. Finding the text at position 0 means nothing was logged ahead of it; more output
  // may follow.
  testing::internal::CaptureStderr();
  WorkerScene second;
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(0u, log.find("loading space scene\nloading mesh models/worker.raw\n")) << log;
}

TEST_F(WorkerSceneTest, DrawLeavesTheStateItPromises) {
  for (double t : {36.26, 36.75, 40.0, 47.0, 48.0, 51.5, 52.093}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    for (GLenum capability : {GL_LIGHTING, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_POLYGON_OFFSET_LINE})
      EXPECT_FALSE(glIsEnabled(capability)) << "capability 0x" << std::hex << capability << " at t=" << t;
    // GL writes two values for this query, the front and the back mode, so the array needs room
    // for both.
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
  // The two checks work together: the scene must visibly change the picture beneath it, and the
  // result must match the scene drawn alone, so nothing beneath shows through.
  EXPECT_GT(ShareDiffering(under, over, 16), 0.2);
  EXPECT_LT(ShareDiffering(alone, over, 16), 0.01);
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
    // The sphere returns before the worker mesh is swapped, so each picture lacks one mesh only.
    // The empty mesh is also local to this test, and the shared scene must not keep a pointer to
    // it.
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
  // Without a match, replace would be called with npos and throw.
  ASSERT_NE(std::string::npos, source.find(declaration));
  source.replace(source.find(declaration), declaration.size(), "const float explosion = 0.0;");
  GLProgram* intact = GLProgram::Create();
  ASSERT_TRUE(intact->AddVertexShader(source));
  ASSERT_TRUE(intact->Link());

  Mesh empty;
  GLProgram* exploding = scene->program;
  // Draws the same moment with both programs and returns the share of pixels that differ. It
  // restores the scene's own program, so every call starts from the same state.
  auto differing = [&](double t, const char* shot) {
    const Frame burst = DrawAt(t, shot);
    scene->program = intact;
    const Frame whole = DrawAt(t, "worker-intact");
    scene->program = exploding;
    return ShareDiffering(burst, whole, 16);
  };
  // An exact zero also shows that swapping programs changes nothing by itself, so the differences
  // at 48 come from the explosion.
  EXPECT_EQ(0.0, differing(47, "worker-47"));
  EXPECT_GT(differing(48, "worker-48"), 0.02);
  Mesh* sphere = scene->sphereMesh;
  // Without the sphere only the figures can differ. At 48 figure 0 has reached 1 and figure 5 has
  // 0.125, while figure 10 is still at 0.
  scene->sphereMesh = &empty;
  EXPECT_GT(differing(48, "worker-48-figures"), 0.0003) << "no figure burst at 48";
  scene->sphereMesh = sphere;
  delete intact;
}

TEST_F(WorkerSceneTest, BlackFrom52) {
  for (double t : {52.0, 52.05, 52.093}) {
    const Frame frame = DrawAt(t, "worker-52");
    // A frame of the same size with every byte zero; with threshold 0 and an expected share of 0,
    // not even a faint remainder of the picture is accepted.
    const Frame black{frame.width, frame.height, std::vector<unsigned char>(frame.rgb.size(), 0)};
    EXPECT_EQ(0.0, ShareDiffering(frame, black, 0)) << "t=" << t;
  }
}

}  // namespace

// The points scene: the cloud it generates and uploads, the GL state its draw leaves,
// and the beads it composites over the swimming-hall backdrop.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "SceneHarness.h"
#include "ScreenFrame.h"
#include "SharedSceneTest.h"
#include "common/Random.h"
#include "effects/Backdrop.h"
#include "effects/NormalsPass.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLTexture.h"
#include "scenes/PointsScene.h"

namespace {

using namespace Cue;

// Build and the two tests that replay the random sequence share this seed, so their draws line up
// with the ones the constructor made.
constexpr unsigned kSeed = 4711;

class PointsSceneTest : public SharedSceneTest<PointsScene> {
 protected:
  // Built from a known seed, keeping the first value drawn after the constructor.
  PointsScene* Build() override {
    // Nothing may draw a random number between this seed and the constructor, or each replayed
    // value would be compared with the wrong point.
    std::srand(kSeed);
    PointsScene* built = new PointsScene;
    // This draw shows how many numbers the constructor used: after 5000 of them it must be the
    // 5001st.
    nextDraw = DemoRand();
    return built;
  }

  // Static because googletest creates a new fixture object for each test, while the tests need the
  // value recorded when the scene was built.
  static int nextDraw;
};

int PointsSceneTest::nextDraw = 0;

TEST_F(PointsSceneTest, NormalsPassIsACompleteRectangleTarget) {
  NormalsPass pass(kScreenWidth, kScreenHeight);
  EXPECT_EQ(nullptr, pass.envTexture);
  ASSERT_NE(nullptr, pass.program);
  GLint linked = 0;
  glGetProgramiv(pass.program->GetHandle(), GL_LINK_STATUS, &linked);
  EXPECT_EQ(GL_TRUE, linked);
  ASSERT_NE(nullptr, pass.framebuffer);
  EXPECT_EQ(kScreenWidth, pass.framebuffer->width);
  EXPECT_EQ(kScreenHeight, pass.framebuffer->height);
  GLTexture* color = pass.framebuffer->GetColorTexture();
  ASSERT_NE(nullptr, color);
  EXPECT_EQ(static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB), color->GetTarget());
  pass.framebuffer->Bind();
  EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT),
            glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
  // The query describes the bound framebuffer, so it must come before Unbind; afterwards it would
  // no longer describe the pass's own depth attachment.
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GT(depthBits, 0);
  pass.framebuffer->Unbind();
}

TEST_F(PointsSceneTest, CloudHoldsFiveThousandQuadsOfOnePointEach) {
  // Each point has 4 vertices, with 3 floats of position, 2 of corner and 4 of colour per vertex:
  // 5000 * 4 * 3 = 60000, 5000 * 4 * 2 = 40000 and 5000 * 4 * 4 = 80000. These are assertions
  // because the loop below indexes the arrays on that basis.
  ASSERT_EQ(5000, scene->pointCount);
  ASSERT_EQ(60000u, scene->positions.size());
  ASSERT_EQ(40000u, scene->corners.size());
  ASSERT_EQ(80000u, scene->colors.size());

  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 5000; ++i) {
    // A point's data starts at 12 floats per index in positions, 16 in colors and 8 in corners;
    // point 2 starts at 24, 32 and 16.
    const float* p = &scene->positions[12 * i];
    const float* c = &scene->colors[16 * i];
    for (int v = 0; v < 4; ++v) {
      // All four vertices repeat the point's position, so positions alone give a quad without
      // area; only the corner values tell its vertices apart.
      for (int k = 0; k < 3; ++k) ASSERT_EQ(p[k], p[3 * v + k]) << "point " << i << " vertex " << v;
      for (int k = 0; k < 4; ++k) ASSERT_EQ(c[k], c[4 * v + k]) << "point " << i << " vertex " << v;
      ASSERT_EQ(corners[v][0], scene->corners[8 * i + 2 * v]) << "point " << i;
      ASSERT_EQ(corners[v][1], scene->corners[8 * i + 2 * v + 1]) << "point " << i;
    }
    // Red carries the point's index as a fraction: point 2500 has 0.5 and the last one 0.9998.
    // Green, blue and alpha share one value between 0.4 and 1.
    ASSERT_EQ(static_cast<float>(i / 5000.0), c[0]) << "point " << i;
    ASSERT_EQ(c[1], c[2]) << "point " << i;
    ASSERT_EQ(c[1], c[3]) << "point " << i;
    ASSERT_GE(c[1], 0.4f) << "point " << i;
    ASSERT_LE(c[1], 1.0f) << "point " << i;
  }
}

TEST_F(PointsSceneTest, FirstPointLiesAtAngleOneHundredth) {
  std::srand(kSeed);
  const int r = DemoRand();
  // Only x has a random part. A draw of 0 adds nothing and one of 32767 adds the full 0.3.
  EXPECT_NEAR(std::sin(0.01) + r / 32767.0 * 0.3, scene->positions[0], 1e-6);
  EXPECT_NEAR(std::cos(0.00987123) + 0.05 * std::sin(2.0), scene->positions[1], 1e-6);
  // The literal pins the result apart from the formula: about 0.99995 + 0.05 * 0.9093 = 1.0454,
  // which is within the tolerance.
  EXPECT_NEAR(1.0455, scene->positions[1], 1e-4);
  EXPECT_NEAR(std::cos(0.00743123) + 0.05 * std::cos(2.21), scene->positions[2], 1e-6);
  EXPECT_NEAR(0.9701, scene->positions[2], 1e-4);
}

// One draw per point, in point order, and no other: each x is its angle's sine plus
// that point's own draw scaled to 0..0.3, and the next draw is the 5001st.
TEST_F(PointsSceneTest, EachPointTakesExactlyOneRandomDraw) {
  std::srand(kSeed);
  float a = 0;
  for (int i = 0; i < 5000; ++i) {
    // The angle is summed in float and rounded at each step, and it advances before use, so point
    // 0 lies at 0.01 and the last near 50. Multiplying the index by 0.01 instead would lose the
    // accumulated rounding; neighbouring floats near 50 are already about 4e-6 apart, more than
    // the tolerance below.
    a = static_cast<float>(a + 0.01);
    const double jitter = DemoRand() / 32767.0 * 0.3;
    ASSERT_NEAR(std::sin(static_cast<double>(a)) + jitter, scene->positions[12 * i], 2e-6)
        << "point " << i;
  }
  // The loop has used 5000 draws, so this is the 5001st. A constructor that drew once more or once
  // less would have left a different value in nextDraw.
  EXPECT_EQ(DemoRand(), nextDraw);
}

TEST_F(PointsSceneTest, BuffersHoldTheArrays) {
  const struct {
    GLuint buffer;
    const std::vector<float>& data;
    // Expected size at 4 bytes per float, for example 60000 * 4 = 240000 for the positions.
    GLint bytes;
  } cases[] = {
      {scene->vertexBuffer, scene->positions, 240000},
      {scene->cornerBuffer, scene->corners, 160000},
      {scene->colorBuffer, scene->colors, 320000},
  };
  for (const auto& c : cases) {
    ASSERT_NE(0u, c.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, c.buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(c.bytes, size);
    std::vector<float> stored(c.data.size());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, stored.data());
    EXPECT_EQ(c.data, stored);
  }
  // With a buffer still bound, later vertex pointer calls would read their pointers as offsets
  // into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TEST_F(PointsSceneTest, DrawLeavesTheStateItPromises) {
  for (double t : {kPointsFrom + kMs, 60.0, kCubeFrom}) {
    DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
    for (GLenum capability : {GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE_ARB, GL_BLEND, GL_LIGHTING,
                              GL_DEPTH_TEST, GL_ALPHA_TEST})
      EXPECT_FALSE(glIsEnabled(capability))
          << "capability 0x" << std::hex << capability << " at t=" << t;
    // The alpha function and reference keep their values while the alpha test is off, so they are
    // checked although GL_ALPHA_TEST must be disabled.
    GLint alphaFunc = 0, activeTexture = 0, arrayBuffer = 0;
    GLfloat alphaRef = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    EXPECT_EQ(GL_GREATER, alphaFunc);
    EXPECT_FLOAT_EQ(0.5f, alphaRef);
    EXPECT_EQ(GL_TEXTURE0, activeTexture);
    EXPECT_EQ(0, arrayBuffer);
    for (GLenum array : {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
      EXPECT_FALSE(glIsEnabled(array));
    EXPECT_EQ(GL_NO_ERROR, glGetError()) << "t=" << t;
  }
}

// Where the offscreen pass holds its clear colour (alpha 0), the alpha test drops the
// composite: the screen keeps what was there, with or without an environment map.
TEST_F(PointsSceneTest, EmptyPassLeavesTheScreenAlone) {
  // The cast gives both list elements the same type, which the loop's initializer list needs to be
  // deduced.
  for (GLTexture* env : {scene->envMap, static_cast<GLTexture*>(nullptr)}) {
    DrawInFrameAndCheckState(60, [&] {
      glClearColor(0.2f, 0.4f, 0.6f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      scene->normalsPass->framebuffer->Bind();
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      scene->normalsPass->framebuffer->Unbind();
      scene->normalsPass->envTexture = env;
      // A fragment with alpha 0 is not greater than 0.5 and is dropped, so the composite writes
      // nothing where the pass is empty.
      glAlphaFunc(GL_GREATER, 0.5f);
      glEnable(GL_ALPHA_TEST);
      scene->CompositeWithEnvMap(*scene->normalsPass);
      glDisable(GL_ALPHA_TEST);
    });
    const Frame frame = ReadScreen();
    // The clear colour in bytes: 0.2, 0.4 and 0.6 times 255.
    const unsigned char blue[3] = {51, 102, 153};
    int changed = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) changed += ChannelDistance(frame.At(x, y), blue) > 1;
    EXPECT_EQ(0, changed) << (env ? "with" : "without") << " an environment map";
  }
}

// At t = 60 the beads cover part of the screen; elsewhere the hall shows unchanged.
TEST_F(PointsSceneTest, BeadsOverTheSwimmingHall) {
  const double t = 60;
  DrawInFrameAndCheckState(t, [&] {
    glDisable(GL_TEXTURE_2D);
    // The backdrop alone, at the same time value, is the reference that the full scene is compared
    // with.
    scene->backdrop->Draw(t);
  });
  const Frame hall = ReadScreen();
  KeepScreenshot("points-hall-60");
  DrawInFrameAndCheckState(t, [&] { scene->Draw(t); });
  const Frame beads = ReadScreen();
  KeepScreenshot("points-60");

  const double covered = ShareDiffering(hall, beads, 8);
  EXPECT_GT(covered, 0.02) << "hardly any beads";
  EXPECT_LT(covered, 0.6) << "the hall is hidden";
  // Lowering the threshold from 8 to 1 also counts faint changes. If 30% of the picture differs
  // clearly, less than 31% may differ at all, so the hall between the beads has to stay as it was.
  EXPECT_LT(ShareDiffering(hall, beads, 1), covered + 0.01) << "the hall changed between the beads";
}

}  // namespace

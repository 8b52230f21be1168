#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "CueSteps.h"
#include "GLTestContext.h"
#include "HueProbes.h"
#include "RgbPictures.h"
#include "SceneHarness.h"
#include "ScreenFrame.h"
#include "TempDir.h"
#include "common/Random.h"
#include "common/Screen.h"
#include "common/Spectrum.h"
#include "effects/DesignRing.h"
#include "gl/GLProgram.h"
#include "runtime/Timeline.h"
#include "scenes/DiscScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/TitleScene.h"

namespace {

using namespace Cue;

// The logo square: half the screen height, centred, 0.025 units (9 pixels) low.
constexpr int kLogoLeft = 460, kLogoRight = 820, kLogoBottom = 171, kLogoTop = 531;

// The opening, title and disc scenes, drawn as the timeline draws them.
class FirstScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RequireGLContext();
    disc = new DiscScene;
    opening = new OpeningScene;
    title = new TitleScene;
    // The same title with a quadrant picture as its logo, loaded from a scratch folder.
    const TempDir scratch("effects-test");
    ASSERT_TRUE(WriteQuadrantPicture(scratch.File("dravenkit-quorvel-colored.png")));
    ASSERT_EQ(0, chdir(scratch.path.c_str()));
    quadrantTitle = new TitleScene;
    ASSERT_EQ(0, chdir(DEMO_DATA_DIR));
  }
  void SetUp() override { std::fill(Spectrum, Spectrum + kSpectrumValues, 0.0f); }

  static void RenderAt(double t, TitleScene* logo = title) {
    DrawInFrameAndCheckState(t, [&] {
      for (const std::string& scene : ActiveScenes(t)) {
        if (scene == "opening") opening->Draw(t);
        if (scene == "title") logo->Draw();
        if (scene == "disc") disc->Draw(t);
      }
    });
  }
  // RGB rows, top row first.
  static std::vector<unsigned char> FrameAt(double t) {
    RenderAt(t);
    return ReadScreen().rgb;
  }

  static DiscScene* disc;
  static OpeningScene* opening;
  static TitleScene* title;
  static TitleScene* quadrantTitle;
};

DiscScene* FirstScenes::disc;
OpeningScene* FirstScenes::opening;
TitleScene* FirstScenes::title;
TitleScene* FirstScenes::quadrantTitle;

TEST_F(FirstScenes, EveryDrawLeavesStacksModeProgramAndFramebufferAsFound) {
  // Each row, both overlaps of rows, every camera row and both cage orientations.
  for (double t : {0.0, 3.0, 7.0, 8.5, kDiscFrom, 10.3, 14.327, kDiscFlips[4] + kMs, kDiscFlips[6],
                   25.49, kCityFrom}) {
    SCOPED_TRACE("t = " + std::to_string(t));
    RenderAt(t);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
  }
}

TEST_F(FirstScenes, EachSceneLeavesTheStateLaterScenesStartFrom) {
  RenderAt(1.0);  // the opening alone
  GLfloat pointSize = 0;
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  EXPECT_FLOAT_EQ(static_cast<float>(5 * std::cos(1.0) + 5), pointSize);
  EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

  RenderAt(8.5);  // the title alone
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

  RenderAt(12.0);  // the disc scene, ending in its composite
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
}

TEST_F(FirstScenes, OpeningDotsAreLargeAtZeroAndNearlyGoneAtPi) {
  const long atZero = BrightPixels(FrameAt(0));
  GLfloat size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_FLOAT_EQ(10, size);

  // At pi the size formula gives exactly 0, which GL would refuse and keep 10.
  const long atPi = BrightPixels(FrameAt(M_PI));
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_LT(size, 1.0f);
  EXPECT_GT(atZero, 8000) << "the dot grid should glow large at t = 0";
  EXPECT_LT(atPi * 20, atZero) << "dots at pi: " << atPi << " bright pixels, at 0: " << atZero;
}

TEST_F(FirstScenes, LogoAtEightAndAHalfIsAloneInsideItsSquareOnBlack) {
  const std::vector<unsigned char> rgb = FrameAt(8.5);
  int inside = 0, outside = 0;
  for (int row = 0; row < kScreenHeight; ++row) {
    const int y = kScreenHeight - 1 - row;
    for (int x = 0; x < kScreenWidth; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(row) * kScreenWidth + x) * 3];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      const bool inSquare = x >= kLogoLeft && x < kLogoRight && y >= kLogoBottom && y < kLogoTop;
      ++(inSquare ? inside : outside);
    }
  }
  EXPECT_EQ(0, outside) << "lit pixels outside the logo square";
  EXPECT_GT(inside, 2000) << "the logo should show";
}

TEST_F(FirstScenes, LogoSquareIsCentredSlightlyLowAndTheRightWayUp) {
  RenderAt(8.5, quadrantTitle);
  const Probe probes[] = {
      {550, 441, Hue::Red},   {730, 441, Hue::Green}, {550, 261, Hue::Blue},
      {730, 261, Hue::White}, {640, 528, Hue::Other}, {640, 535, Hue::Black},
      {640, 174, Hue::Other}, {640, 167, Hue::Black}, {455, 351, Hue::Black},
      {825, 351, Hue::Black}, {463, 351, Hue::Other}, {817, 351, Hue::Other},
  };
  for (const Probe& probe : probes) {
    const Hue seen = HueOf(ReadPixel(probe.x, probe.y));
    if (probe.hue == Hue::Other)
      EXPECT_NE(Hue::Black, seen) << "inside the square " << DescribeProbe(probe);
    else
      EXPECT_EQ(probe.hue, seen) << DescribeProbe(probe);
  }
}

TEST_F(FirstScenes, LogoShowsAndVanishesAtOnceAtTheTitleWindowEdges) {
  const struct {
    double t;
    bool shown;
  } cases[] = {{kTitleFrom, false},
               {kTitleFrom + kMs, true},
               {kOpeningUntil, true},
               {kDiscFrom - kMs, true},
               {kDiscFrom, false}};
  for (const auto& c : cases) {
    RenderAt(c.t, quadrantTitle);
    const bool red = HueOf(ReadPixel(550, 441)) == Hue::Red;
    const bool green = HueOf(ReadPixel(730, 441)) == Hue::Green;
    EXPECT_EQ(c.shown, red && green) << "t = " << c.t;
  }
}

TEST_F(FirstScenes, DiscGradientTopBrightensWithSpectrumBinsEightyToNinetyNine) {
  const struct {
    int first, last;
    float value;
    double top;  // grey of the top edge, 0..1
  } cases[] = {
      {0, -1, 0, 0.7},                             // silent
      {80, 99, 0.02f, 0.82}, {80, 99, 0.1f, 1.0},  // the sum reaches 1: clamped to white
      {0, 79, 1, 0.7},                             // bins outside the band do not count
      {100, 255, 1, 0.7},
  };
  for (const auto& c : cases) {
    std::fill(Spectrum, Spectrum + kSpectrumValues, 0.0f);
    for (int b = c.first; b <= c.last; ++b) Spectrum[b] = c.value;
    const std::vector<unsigned char> rgb = FrameAt(kDiscFrom);
    // The top row's median: cage dashes and glow cross it here and there.
    std::vector<int> reds;
    for (int x = 0; x < kScreenWidth; ++x) reds.push_back(rgb[x * 3]);
    std::nth_element(reds.begin(), reds.begin() + reds.size() / 2, reds.end());
    const double centreOfTopRow = 719.5 / 720;
    EXPECT_NEAR(255 * std::min(1.0, c.top * centreOfTopRow), reds[reds.size() / 2], 3)
        << "bins " << c.first << ".." << c.last << " at " << c.value;
  }
}

// Thin dark lines: pixels darker than both neighbours above and below count as lying
// on a horizontal line, darker than both neighbours left and right on a vertical one.
// The cage's dashes are such lines; the rings' bands are wide and run every way.
double HorizontalOverVerticalLinePixels(const std::vector<unsigned char>& rgb) {
  auto grey = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kScreenWidth + x) * 3;
    return rgb[i] + rgb[i + 1] + rgb[i + 2];
  };
  const int step = 3 * 12;
  double horizontal = 0, vertical = 0;
  for (int y = 1; y + 1 < kScreenHeight; ++y)
    for (int x = 1; x + 1 < kScreenWidth; ++x) {
      const int g = grey(x, y);
      horizontal += g + step < grey(x, y - 1) && g + step < grey(x, y + 1);
      vertical += g + step < grey(x - 1, y) && g + step < grey(x + 1, y);
    }
  return horizontal / vertical;
}

TEST_F(FirstScenes, CageStartsHorizontalAndFlipsAtEachPatternMark) {
  EXPECT_GT(HorizontalOverVerticalLinePixels(FrameAt(kDiscFrom)), 1.15)
      << "horizontal at the start";
  // Across a mark only the cage changes, so the share of horizontal lines jumps.
  enum Flip { Upright, Horizontal, None };
  const struct {
    double before, after;
    Flip flip;
  } cases[] = {
      {10.285, kDiscFlips[0], None},
      {kDiscFlips[0], kDiscFlips[0] + kMs, Upright},
      {kDiscFlips[1] - kMs, kDiscFlips[1] + kMs, Horizontal},
      {kDiscFlips[6], kDiscFlips[6] + kMs, Upright},
      {25.479, 25.481, Horizontal},
      {25.49, kCityFrom, None},
  };
  for (const auto& c : cases) {
    const double before = HorizontalOverVerticalLinePixels(FrameAt(c.before));
    const double after = HorizontalOverVerticalLinePixels(FrameAt(c.after));
    const std::string what = "from t = " + std::to_string(c.before) + " (" +
                             std::to_string(before) + ") to " + std::to_string(c.after) + " (" +
                             std::to_string(after) + ")";
    switch (c.flip) {
      case Upright:
        EXPECT_LT(after * 1.2, before) << what;
        break;
      case Horizontal:
        EXPECT_GT(after, before * 1.2) << what;
        break;
      case None:
        EXPECT_NEAR(1.0, after / before, 0.08) << what;
        break;
    }
  }
}

TEST_F(FirstScenes, DiscCameraJumpsOnlyAtItsRowBoundaries) {
  // A millisecond inside a row barely moves the picture; across a boundary it jumps.
  for (double boundary : {14.326, kDiscFlips[4], kDiscFlips[6] - kMs}) {
    const std::vector<unsigned char> before = FrameAt(boundary - 0.001);
    const std::vector<unsigned char> at = FrameAt(boundary);
    const std::vector<unsigned char> after = FrameAt(boundary + 0.001);
    const double within = MeanDifference(before, at), across = MeanDifference(at, after);
    EXPECT_GT(across, 4 * within) << "boundary " << boundary << ": within " << within << ", across "
                                  << across;
  }
}

TEST_F(FirstScenes, RingProgramGetsTheFrameTimeAndPatternOne) {
  const GLuint program = disc->program->GetHandle();
  for (double t : {kDiscFrom, 12.345, 25.5}) {
    RenderAt(t);
    GLfloat time = -1;
    GLint pattern = -1;
    glGetUniformfv(program, glGetUniformLocation(program, "time"), &time);
    glGetUniformiv(program, glGetUniformLocation(program, "pattern"), &pattern);
    EXPECT_EQ(static_cast<float>(t), time);
    EXPECT_EQ(1, pattern) << "t = " << t;
  }
}

// After each ring's own pattern draws, the disc takes one value for the radius and one
// for the palette entry.
TEST(DiscSceneConstruction, RingSizesAndColoursComeFromTwoValuesAfterEachPattern) {
  RequireGLContext();
  const float palette[5][3] = {
      {135, 205, 222}, {213, 246, 255}, {111, 145, 111}, {77, 77, 77}, {22, 22, 22}};
  const unsigned seed = 99;
  std::srand(seed);
  std::vector<int> values(44 * 400);
  for (int& v : values) v = DemoRand();
  std::srand(seed);
  DiscScene scene;
  const int following = DemoRand();

  ASSERT_EQ(44u, scene.rings.size());
  size_t used = 0;
  for (size_t n = 0; n < scene.rings.size(); ++n) {
    const DesignRing& ring = *scene.rings[n];
    for (int i = 0; i < 150; ++i)
      if (values[used++] % 5 == 0) ++used;  // a new run takes its kind from the next value
    const double radius = values[used++] / 32767.0 * 1.3;
    const float* color = palette[values[used++] % 5];
    EXPECT_DOUBLE_EQ(radius, ring.radius) << "ring " << n;
    EXPECT_DOUBLE_EQ(radius + 0.02, ring.bandRadius1) << "ring " << n;
    EXPECT_DOUBLE_EQ(radius + 0.04, ring.bandRadius2) << "ring " << n;
    EXPECT_EQ(color[0] / 255.0f, static_cast<float>(ring.red)) << "ring " << n;
    EXPECT_EQ(color[1] / 255.0f, static_cast<float>(ring.green)) << "ring " << n;
    EXPECT_EQ(color[2] / 255.0f, static_cast<float>(ring.blue)) << "ring " << n;
  }
  EXPECT_EQ(values[used], following) << "the disc scene took " << used << " values";
}

}  // namespace

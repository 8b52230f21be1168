#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "GLTestContext.h"
#include "HueProbes.h"
#include "common/Random.h"
#include "effects/DesignRing.h"
#include "effects/ScreenMatrices.h"

namespace {

// The next values the generator will give after srand(seed), read ahead of the ring.
std::vector<int> ValuesAfterSeed(unsigned seed, int count) {
  std::srand(seed);
  std::vector<int> values(count);
  for (int& v : values) v = DemoRand();
  std::srand(seed);
  return values;
}

TEST(DesignRingPattern, RunsStartOnMultiplesOfFiveAndTakeTheirKindFromTheNextValue) {
  for (unsigned seed : {1u, 7u, 2024u}) {
    const std::vector<int> values = ValuesAfterSeed(seed, 400);
    DesignRing ring;
    const int following = DemoRand();

    std::vector<int32_t> expected;
    size_t used = 0;
    int32_t kind = 2;
    int runs = 0;
    for (int i = 0; i < 150; ++i) {
      if (values[used++] % 5 == 0) {
        kind = values[used++] % 3;
        ++runs;
      }
      expected.push_back(kind);
    }
    EXPECT_EQ(expected, ring.segmentKinds) << "seed " << seed;
    EXPECT_GT(runs, 0) << "seed " << seed << " never starts a run: pick another seed";
    EXPECT_EQ(150u + runs, used);
    EXPECT_EQ(values[used], following) << "the ring took " << used << " values, seed " << seed;
  }
}

// Draws one ring centred on the screen in units of half the screen height.
class DesignRingDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireGLContext();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    PushScreenMatrices(-16.0 / 9.0, 16.0 / 9.0, -1, 1);
    ring.radius = 0.5;
    ring.bandRadius1 = 0.6;
    ring.bandRadius2 = 0.7;
    ring.red = 1;
    ring.green = 0;
    ring.blue = 0;
  }
  void TearDown() override { PopScreenMatrices(); }

  // The pixel at polar (radius, degrees) around the screen centre.
  static Probe At(double r, double degrees, Hue hue) {
    const double a = degrees * M_PI / 180;
    return {static_cast<int>(std::lround(640 + 360 * r * std::cos(a))),
            static_cast<int>(std::lround(360 + 360 * r * std::sin(a))), hue};
  }

  DesignRing ring;
};

TEST_F(DesignRingDrawing, BandsFollowTheKindsCounterClockwiseFromAngleZero) {
  // First quarter (segments 0..36) kind 2, second quarter kind 1, the rest kind 0.
  for (int i = 0; i < 150; ++i) ring.segmentKinds[i] = i < 37 ? 2 : i < 75 ? 1 : 0;
  ring.Draw();
  const Probe probes[] = {
      At(0.45, 45, Hue::Black),  At(0.55, 45, Hue::Red),    At(0.65, 45, Hue::Red),
      At(0.75, 45, Hue::Black),  At(0.55, 135, Hue::Red),   At(0.65, 135, Hue::Black),
      At(0.55, 225, Hue::Black), At(0.55, 315, Hue::Black), At(0.65, 315, Hue::Black),
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(probe.hue, HueOf(ReadPixel(probe.x, probe.y))) << DescribeProbe(probe);
}

TEST_F(DesignRingDrawing, AllZeroKindsShowOnlyTheOutline) {
  ring.segmentKinds.assign(150, 0);
  ring.Draw();
  for (double degrees : {0.0, 90.0, 200.0, 300.0}) {
    for (double r : {0.4, 0.55, 0.65}) {
      const Probe probe = At(r, degrees, Hue::Black);
      EXPECT_EQ(Hue::Black, HueOf(ReadPixel(probe.x, probe.y))) << DescribeProbe(probe);
    }
  }
  // The outline crosses the positive x axis at x = 640 + 180 (one pixel either side).
  // Multisampling may spread the one-pixel line over two half-lit pixels, so the red
  // across the crossing adds up to about one fully lit pixel.
  int red = 0;
  std::string seen;
  for (int x = 818; x <= 822; ++x) {
    const Pixel p = ReadPixel(x, 360);
    EXPECT_LT(std::max(p.g, p.b), 60) << DescribeProbe({x, 360, Hue::Red});
    red += p.r;
    seen += std::to_string(p.r) + " ";
  }
  EXPECT_GT(red, 200) << "no outline on the x axis; red from x = 818 on: " << seen;
}

TEST_F(DesignRingDrawing, LeavesBlendingOnWithTheRingColourCurrent) {
  ring.red = 0.25;
  ring.green = 0.5;
  ring.blue = 0.75;
  ring.Draw();
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(GL_SRC_ALPHA, src);
  EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, dst);
  GLfloat color[4];
  glGetFloatv(GL_CURRENT_COLOR, color);
  EXPECT_FLOAT_EQ(0.25f, color[0]);
  EXPECT_FLOAT_EQ(0.5f, color[1]);
  EXPECT_FLOAT_EQ(0.75f, color[2]);
  EXPECT_FLOAT_EQ(1.0f, color[3]);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace

/*
 * Draws gradients, a panning backdrop and a placed picture over the whole 1280 x 720 window, and
 * compares single pixels and GL state with values worked out by hand. The picture has four plain
 * quadrants: red and green on top, blue and white below. A probe's colour therefore tells which
 * part of the picture landed there, and black means that nothing visible did. GL state outlives a
 * test, so some tests switch off again what they leave enabled.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GLTestContext.h"
#include "HueProbes.h"
#include "SceneHarness.h"
#include "TempDir.h"
#include "effects/Backdrop.h"
#include "effects/Overlay.h"
#include "effects/ScreenGradient.h"
#include "gl/GLTexture.h"

namespace {

// Every draw runs inside the demo's frame, which first clears the screen to black.
class ScreenOverlays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RequireGLContext();
    // Static, so the folder object lives on after this call and later tests can load the picture
    // from it.
    static const TempDir scratch("effects-test");
    picturePath = scratch.File("quadrants.png");
    ASSERT_TRUE(WriteQuadrantPicture(picturePath));
  }
  static void ClearScreen(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static void ExpectProbes(std::initializer_list<Probe> probes, const std::string& what) {
    for (const Probe& probe : probes)
      EXPECT_EQ(probe.hue, HueOf(ReadPixel(probe.x, probe.y)))
          << what << ": " << DescribeProbe(probe);
  }

  static std::string picturePath;
};

std::string ScreenOverlays::picturePath;

TEST_F(ScreenOverlays, GradientRunsFromBottomColourToTopColourBlended) {
  struct Case {
    GradientColors colors;
    // Expected colours at screen rows 0, 360 and 719. The fourth number of each is not compared.
    Pixel bottom, middle, top;
  };
  const Case cases[] = {
      {{{1, 0, 0, 1}, {0, 0, 1, 1}}, {255, 0, 0, 0}, {128, 0, 128, 0}, {0, 0, 255, 0}},
      // Half alpha over black halves the colour.
      {{{1, 1, 1, 0.5}, {1, 1, 1, 0.5}},
       {128, 128, 128, 0},
       {128, 128, 128, 0},
       {128, 128, 128, 0}},
  };
  for (const Case& c : cases) {
    DrawInFrameAndCheckState(0, [&] { ScreenGradient(c.colors); });
    const struct {
      int y;
      Pixel want;
    } rows[] = {{0, c.bottom}, {360, c.middle}, {719, c.top}};
    for (const auto& row : rows) {
      Pixel p = ReadPixel(640, row.y);
      // The 2 levels of tolerance cover rounding and the fact that a pixel is sampled at its
      // centre, slightly inside the screen's edge.
      EXPECT_NEAR(row.want.r, p.r, 2) << "y " << row.y;
      EXPECT_NEAR(row.want.g, p.g, 2) << "y " << row.y;
      EXPECT_NEAR(row.want.b, p.b, 2) << "y " << row.y;
    }
  }
}

TEST_F(ScreenOverlays, TransparentGradientLeavesScreenAndDepthTestAsTheyWere) {
  glEnable(GL_DEPTH_TEST);
  DrawInFrameAndCheckState(0, [] {
    // The colour is set inside the frame because the frame's own clear to black would wipe one set
    // before it. Zero alpha must then leave 0.2, 0.4 and 0.6 as 51, 102 and 153.
    ClearScreen(0.2f, 0.4f, 0.6f);
    ScreenGradient({{0, 0, 0, 0}, {0, 0, 0, 0}});
  });
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // Switched off only after the check above, so that the next test does not inherit it.
  glDisable(GL_DEPTH_TEST);
  for (int y : {0, 360, 719}) {
    Pixel p = ReadPixel(640, y);
    EXPECT_NEAR(51, p.r, 1);
    EXPECT_NEAR(102, p.g, 1);
    EXPECT_NEAR(153, p.b, 1);
  }
}

// The backdrop's picture centre sits at screen x = (pan + 1) / 2 * 1280, y = 360.
TEST_F(ScreenOverlays, BackdropPansAndPulsesOverfillingTheScreen) {
  Backdrop backdrop(picturePath);
  DrawInFrameAndCheckState(0, [&] { backdrop.Draw(0); });
  // t = 0: pan 0.4 puts the centre at x = 896; full brightness; corners covered.
  ExpectProbes({{850, 600, Hue::Red},
                {940, 600, Hue::Green},
                {850, 100, Hue::Blue},
                {940, 100, Hue::White},
                {0, 719, Hue::Red},
                {1279, 0, Hue::White}},
               "t = 0");

  DrawInFrameAndCheckState(M_PI, [&] { backdrop.Draw(M_PI); });
  // At brightness 0 the whole picture is black, so these probes say nothing about the pan.
  ExpectProbes({{640, 360, Hue::Black}, {100, 100, Hue::Black}, {1200, 600, Hue::Black}},
               "t = pi: brightness 0");

  // t = 5 pi / 2: no pan, half brightness.
  const double t = 2.5 * M_PI;
  DrawInFrameAndCheckState(t, [&] { backdrop.Draw(t); });
  // Without pan the seam is at x = 640, between the two probes. Each must show its own quadrant's
  // channel at 255 / 2 and almost nothing of the other's, which a misplaced seam would break.
  Pixel left = ReadPixel(600, 600), right = ReadPixel(680, 600);
  EXPECT_NEAR(128, left.r, 3);
  EXPECT_LT(left.g, 5);
  EXPECT_NEAR(128, right.g, 3);
  EXPECT_LT(right.r, 5);
}

TEST_F(ScreenOverlays, BackdropLeavesTexturingAndBlendOffAndEveryChannelWritable) {
  Backdrop backdrop(picturePath);
  glEnable(GL_TEXTURE_2D);
  DrawInFrameAndCheckState(1, [&] { backdrop.Draw(1); });
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // Starts as all false, so a query that writes nothing cannot pass.
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  for (GLboolean channel : mask) EXPECT_TRUE(channel);
}

TEST_F(ScreenOverlays, OverlayIsPlacedInHalfScreenHeightUnits) {
  Overlay overlay(picturePath);
  // Scale 1 at the centre: a square of the screen's height, x from 280 to 1000.
  DrawInFrameAndCheckState(0, [&] { overlay.Draw(); });
  // One unit is 360 pixels, giving edges at 640 - 360 = 280 and 640 + 360 = 1000; the last two
  // probes lie 10 pixels outside them.
  ExpectProbes({{400, 600, Hue::Red},
                {900, 600, Hue::Green},
                {400, 100, Hue::Blue},
                {900, 100, Hue::White},
                {270, 360, Hue::Black},
                {1010, 360, Hue::Black}},
               "scale 1 at the centre");

  // Scale 0.35 at x 0.9: centre x = 640 + 324 = 964, half size 126 pixels.
  overlay.scale = 0.35;
  overlay.x = 0.9;
  DrawInFrameAndCheckState(0, [&] { overlay.Draw(); });
  // The square spans x from 838 to 1090 and y from 234 to 486. Four probes sit 60 pixels from the
  // centre in each direction, one per quadrant, and the next four just outside the edges. The
  // last, at the screen's centre, shows that nothing of the previous draw remains.
  ExpectProbes({{904, 420, Hue::Red},
                {1024, 420, Hue::Green},
                {904, 300, Hue::Blue},
                {1024, 300, Hue::White},
                {830, 360, Hue::Black},
                {1098, 360, Hue::Black},
                {964, 490, Hue::Black},
                {964, 230, Hue::Black},
                {640, 360, Hue::Black}},
               "scale 0.35 at x 0.9");
}

TEST_F(ScreenOverlays, OverlayLeavesDepthTestAndLightingOffAndTexturingOn) {
  Overlay overlay(picturePath);
  // Depth test and lighting are enabled first because the overlay is expected to switch them off
  // and not to restore them.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  DrawInFrameAndCheckState(0, [&] { overlay.Draw(); });
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  // Texturing is left on by the draw, so it is switched off here for the tests that follow.
  glDisable(GL_TEXTURE_2D);
}

TEST_F(ScreenOverlays, DeletingAnOverlayDeletesItsTexture) {
  Overlay* overlay = new Overlay(picturePath);
  // The handle is copied now because the overlay cannot be read once deleted. Checking that it
  // names a texture first gives the later check its meaning: a name that was never a texture would
  // pass it too.
  const GLuint handle = overlay->texture->handle;
  ASSERT_TRUE(glIsTexture(handle));
  delete overlay;
  EXPECT_FALSE(glIsTexture(handle));
}

}  // namespace

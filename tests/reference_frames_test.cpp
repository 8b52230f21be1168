// Whole frames of the demo compared with reference pictures, at quarter size and with
// a tolerance, so that a change to any scene shows up. When a picture is meant to
// change, re-make the references with scripts/make-reference-frames.sh.

#include <GL/glew.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "GLTestContext.h"
#include "ReferenceMoments.h"
#include "assets/PicturePrefetch.h"
#include "common/Screen.h"
#include "common/Spectrum.h"
#include "runtime/Timeline.h"

namespace {

// Both divisions are whole-number ones, so the screen size must be a multiple of this, or the last
// columns and rows go uncompared. LoadReference accepts pictures of exactly the resulting size, so
// a new scale needs new references.
constexpr int kScale = 4;
constexpr int kWidth = kScreenWidth / kScale, kHeight = kScreenHeight / kScale;

// The time is zero-padded to seven characters, so 5.25 gives /frame-005.250.png. Moments that
// round to the same millisecond would share a file.
std::string ReferencePath(double t) {
  char name[64];
  std::snprintf(name, sizeof name, "/frame-%07.3f.png", t);
  return std::string(DEMO_REFERENCE_DIR) + name;
}

// The frame at t, box-filtered down to quarter size, RGB, top row first.
std::vector<unsigned char> RenderSmallFrame(double t) {
  // The spectrum is shared state: cleared, it can't let values left from elsewhere into the
  // picture.
  std::fill(Spectrum, Spectrum + kSpectrumValues, 0.0f);
  RenderFrame(t);
  std::vector<unsigned char> full, small(static_cast<size_t>(kWidth) * kHeight * 3);
  ReadFrameRgb(kScreenWidth, kScreenHeight, full);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        // Sixteen values add up to at most 4080, and the division rounds down.
        int sum = 0;
        for (int dy = 0; dy < kScale; ++dy)
          for (int dx = 0; dx < kScale; ++dx)
            sum += full[((y * kScale + dy) * kScreenWidth + x * kScale + dx) * 3 + c];
        small[(y * kWidth + x) * 3 + c] = static_cast<unsigned char>(sum / (kScale * kScale));
      }
  return small;
}

// False also when the picture has another size than the small frame; rgb is then left as it was.
bool LoadReference(const std::string& path, std::vector<unsigned char>& rgb) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_PixelFormat format{};
  format.BitsPerPixel = 24;
  format.BytesPerPixel = 3;
  // On a little-endian machine these masks put red in the first byte of each pixel, the order
  // RenderSmallFrame gives.
  format.Rmask = 0x0000ff;
  format.Gmask = 0x00ff00;
  format.Bmask = 0xff0000;
  SDL_Surface* surface = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE);
  SDL_FreeSurface(loaded);
  if (!surface || surface->w != kWidth || surface->h != kHeight) {
    SDL_FreeSurface(surface);
    return false;
  }
  rgb.resize(static_cast<size_t>(kWidth) * kHeight * 3);
  // Copied row by row, since a surface's pitch may include padding after the pixels.
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch, kWidth * 3,
                rgb.begin() + y * kWidth * 3);
  SDL_FreeSurface(surface);
  return true;
}

class ReferenceFrames : public ::testing::Test {
 protected:
  // The scenes built as the demo builds them, with the pictures prefetched.
  static void SetUpTestSuite() {
    RequireGLContext();
    StartPicturePrefetch(ScenePictures());
    // Only what CreateScenes prints is captured; the prefetch test reads the loaded pictures from
    // it.
    testing::internal::CaptureStderr();
    CreateScenes();
    creationLog = new std::string(testing::internal::GetCapturedStderr());
    neverAskedFor = new std::vector<std::string>(FinishPicturePrefetch());
  }
  static std::string* creationLog;
  static std::vector<std::string>* neverAskedFor;
};
std::string* ReferenceFrames::creationLog = nullptr;
std::vector<std::string>* ReferenceFrames::neverAskedFor = nullptr;

// The prefetch decodes exactly the pictures the scenes load, in their order.
TEST_F(ReferenceFrames, ThePrefetchListsThePicturesTheScenesLoad) {
  std::vector<std::string> loaded;
  const std::string prefix = "loading texture ";
  for (size_t at = creationLog->find(prefix); at != std::string::npos;
       at = creationLog->find(prefix, at)) {
    // Stepping past the prefix leaves the path up to the line's end, and makes the next search
    // move on.
    at += prefix.size();
    loaded.push_back(creationLog->substr(at, creationLog->find('\n', at) - at));
  }
  EXPECT_EQ(ScenePictures(), loaded);
  EXPECT_TRUE(neverAskedFor->empty());
}

// The hand-over draws what shows of the scenes under the worker inside a scissor of its
// own, and leaves the scissor as it found it: the warm-up draws its moments inside one.
TEST_F(ReferenceFrames, TheHandOverLeavesTheScissorAsItFoundIt) {
  for (bool scissored : {false, true}) {
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    RenderFrame(36.3);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(scissored, glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE);
    EXPECT_EQ((std::vector<GLint>{0, 0, 1, 1}), std::vector<GLint>(box, box + 4));
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, kScreenWidth, kScreenHeight);
  }
}

// In update mode each frame is written and nothing is compared. Otherwise an unreadable reference
// ends the test, while a differing frame lets the later moments run.
TEST_F(ReferenceFrames, EveryMomentLooksAsItsReference) {
  const bool update = std::getenv("UPDATE_REFERENCE_FRAMES") != nullptr;
  for (double t : ReferenceMoments()) {
    std::vector<unsigned char> frame = RenderSmallFrame(t);
    std::string path = ReferencePath(t);
    if (update) {
      ASSERT_TRUE(WriteRgbPng(path, kWidth, kHeight, frame));
      continue;
    }
    std::vector<unsigned char> reference;
    ASSERT_TRUE(LoadReference(path, reference)) << "missing or unreadable reference " << path;

    double total = 0;
    size_t farOff = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      int d = std::abs(frame[i] - reference[i]);
      total += d;
      // Counts channel values, not pixels. The two limits complement each other: 4 levels off
      // everywhere fails the mean alone, while 200 levels off in 1.2 % of the values gives a mean
      // of 2.4 and fails only here.
      if (d > 48) ++farOff;
    }
    double mean = total / frame.size();
    EXPECT_LT(mean, 3.0) << "t = " << t << ": the frame differs from " << path;
    EXPECT_LT(farOff, frame.size() / 100) << "t = " << t << ": many values far from " << path;
  }
}

}  // namespace

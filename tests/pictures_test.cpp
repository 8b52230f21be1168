// The demo's pictures: each loads as a texture of its size, its alpha channel is
// real where transparency is wanted and full elsewhere, and the generator redraws
// exactly the committed files.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "FileText.h"
#include "GLTestContext.h"
#include "TempDir.h"
#include "assets/TextureLoader.h"
#include "gl/GLTexture.h"

namespace {

enum class Alpha { Opaque, Cutout };

struct Picture {
  const char* path;
  int width, height;
  Alpha alpha;
};

const Picture kPictures[] = {
    {"images/city-1.png", 2048, 1024, Alpha::Cutout},  // transparent sky
    {"images/mackerel.png", 2048, 1024, Alpha::Opaque},
    {"images/hallenbad.png", 2048, 1024, Alpha::Opaque},
    {"images/envmap.png", 512, 256, Alpha::Opaque},
    {"images/abandoned.png", 2048, 1024, Alpha::Opaque},
    {"images/blackpickle.png", 1024, 1024, Alpha::Cutout},
    {"images/shore.png", 2048, 1024, Alpha::Opaque},
    {"images/dirt.png", 2048, 1024, Alpha::Opaque},
    {"images/love.png", 1024, 1024, Alpha::Cutout},
    {"images/love2.png", 1024, 1024, Alpha::Cutout},
    {"images/credits.png", 1024, 1024, Alpha::Cutout},
    {"dravenkit-quorvel-colored.png", 1024, 1024, Alpha::Cutout},
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a picture (paths are relative to the data folder).
Surface Decode(const std::string& path) {
  RequireGLContext();  // also makes the data folder the working directory
  return Surface(IMG_Load(path.c_str()));
}

const unsigned char* PixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const unsigned char*>(s->pixels) + y * s->pitch + 4 * x;
}

class Pictures : public ::testing::TestWithParam<Picture> {};

TEST_P(Pictures, LoadsAsATextureOfItsSize) {
  RequireGLContext();
  const Picture& p = GetParam();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::unique_ptr<GLTexture> texture(LoadTexture(p.path));
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, p.width);
  EXPECT_EQ(texture->height, p.height);
  EXPECT_NE(
      out.find("texture dimensions: " + std::to_string(p.width) + "x" + std::to_string(p.height)),
      std::string::npos)
      << out;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(Pictures, DecodesAsRGBAWithTheAlphaItsUseNeeds) {
  const Picture& p = GetParam();
  Surface s = Decode(p.path);
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, p.width);
  EXPECT_EQ(s->h, p.height);
  // Straight 8-bit RGBA, so the loader uses the pixels without converting them.
  ASSERT_EQ(s->format->BytesPerPixel, 4);
  EXPECT_EQ(s->format->Amask, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 0x000000ffu : 0xff000000u);
  long clear = 0, solid = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const unsigned char a = PixelAt(s.get(), x, y)[3];
      clear += a == 0;
      solid += a == 255;
    }
  const long all = static_cast<long>(s->w) * s->h;
  if (p.alpha == Alpha::Opaque) {
    EXPECT_EQ(solid, all) << "a backdrop without transparency must be opaque everywhere";
  } else {
    // Transparent background, and a solid subject that covers a real part of the square.
    EXPECT_GT(clear, all / 10);
    EXPECT_GT(solid, all / 50);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Pictures, ::testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           std::string name;
                           for (const char* c = info.param.path; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Corner pixels of a cutout must be fully transparent: nothing frames the subject.
TEST(PictureContent, OverlaysHaveClearCorners) {
  for (const Picture& p : kPictures) {
    if (p.alpha != Alpha::Cutout || std::string(p.path) == "images/city-1.png") continue;
    Surface s = Decode(p.path);
    ASSERT_TRUE(s) << p.path;
    for (int y : {0, s->h - 1})
      for (int x : {0, s->w - 1})
        EXPECT_EQ(PixelAt(s.get(), x, y)[3], 0) << p.path << " at " << x << "," << y;
  }
}

// The city's sky is see-through at the top and the buildings are solid at the bottom.
TEST(PictureContent, CitySkyIsClearAndStreetsSolid) {
  Surface s = Decode("images/city-1.png");
  ASSERT_TRUE(s);
  for (int x = 0; x < s->w; x += 64) {
    EXPECT_EQ(PixelAt(s.get(), x, 0)[3], 0) << "sky at column " << x;
    EXPECT_EQ(PixelAt(s.get(), x, s->h - 1)[3], 255) << "street at column " << x;
  }
}

// The credits are white text, and all of it stays inside the band that the end
// scene shows (drawn 1.3 times the screen height, so 11.5 % is cut at top and bottom).
TEST(PictureContent, CreditsAreWhiteAndInsideTheVisibleBand) {
  Surface s = Decode("images/credits.png");
  ASSERT_TRUE(s);
  const int cut = static_cast<int>(s->h * (0.5 - 0.5 / 1.3)) + 1;
  long outside = 0, coloured = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const unsigned char* px = PixelAt(s.get(), x, y);
      if (px[3] == 0) continue;
      outside += y < cut || y >= s->h - cut;
      coloured += px[0] < 250 || px[1] < 250 || px[2] < 250;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(coloured, 0);
}

// The environment map is sampled with repeat wrapping: its left and right edges
// must meet as smoothly as any two neighbouring columns.
TEST(PictureContent, EnvironmentMapIsSeamlessLeftToRight) {
  Surface s = Decode("images/envmap.png");
  ASSERT_TRUE(s);
  auto columnDistance = [&](int a, int b) {
    long sum = 0;
    for (int y = 0; y < s->h; ++y)
      for (int c = 0; c < 3; ++c)
        sum += std::abs(PixelAt(s.get(), a, y)[c] - PixelAt(s.get(), b, y)[c]);
    return static_cast<double>(sum) / (3 * s->h);
  };
  double neighbours = 0;
  for (int x = 0; x + 1 < s->w; ++x) neighbours = std::max(neighbours, columnDistance(x, x + 1));
  EXPECT_LE(columnDistance(s->w - 1, 0), neighbours + 0.5);
}

// The cairo that drew the committed pictures (Debian 12's). Cairo 1.18 (Debian 13) puts a
// few antialiased pixels where translucent strokes overlap one level apart: 5 pixels of
// images/blackpickle.png, by 1 in one or two channels; every other picture is the same.
const char kDataCairo[] = "1.16.0";
// How far a picture drawn with another cairo may stray: pixels, and levels in a channel.
constexpr long kOtherCairoPixels = 64;
constexpr int kOtherCairoLevels = 1;

// Pixels of two decoded pictures that differ, and the largest difference in a channel.
struct PixelDifference {
  long pixels = 0;
  int levels = 0;
};

PixelDifference Compare(const SDL_Surface* a, const SDL_Surface* b) {
  PixelDifference d;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      int most = 0;
      for (int c = 0; c < 4; ++c)
        most = std::max(most, std::abs(PixelAt(a, x, y)[c] - PixelAt(b, x, y)[c]));
      d.pixels += most > 0;
      d.levels = std::max(d.levels, most);
    }
  return d;
}

// Running the generator again gives byte-identical files with the cairo that drew them;
// with another, the same pictures but for a few pixels a level apart.
TEST(PictureGenerator, RedrawsTheCommittedPicturesExactly) {
  const CommandOutput version = Capture(std::string(MAKE_PICTURES) + " --cairo-version");
  ASSERT_EQ(version.status, 0) << version.output;
  const bool sameCairo = version.output == std::string(kDataCairo) + "\n";
  const TempDir scratch("pictures_test");
  const std::string out = scratch.path.string();
  ASSERT_TRUE(std::filesystem::create_directory(scratch.path / "images"));
  ASSERT_EQ(std::system((std::string(MAKE_PICTURES) + " " + out + " > /dev/null").c_str()), 0);
  for (const Picture& p : kPictures) {
    const std::string fresh = FileText(out + "/" + p.path);
    EXPECT_FALSE(fresh.empty()) << p.path;
    if (fresh == FileText(std::string(DEMO_DATA_DIR) + "/" + p.path)) continue;
    EXPECT_FALSE(sameCairo) << p.path << " differs";
    if (sameCairo) continue;
    Surface drawn(IMG_Load((out + "/" + p.path).c_str()));
    Surface committed = Decode(p.path);
    ASSERT_TRUE(drawn && committed) << p.path;
    ASSERT_EQ(drawn->w, committed->w) << p.path;
    ASSERT_EQ(drawn->h, committed->h) << p.path;
    const PixelDifference d = Compare(drawn.get(), committed.get());
    EXPECT_LE(d.pixels, kOtherCairoPixels) << p.path << " with cairo " << version.output;
    EXPECT_LE(d.levels, kOtherCairoLevels) << p.path << " with cairo " << version.output;
  }
}

}  // namespace

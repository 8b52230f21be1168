/*
 * Loads PNG pictures through LoadTexture and checks the texels, size, printed lines and GL state
 * that result. Load captures both output streams into out and err for the tests to compare, and
 * Texels reads the picture back from GL. TearDown fails a test that leaves a GL error pending.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "GLTestContext.h"
#include "HueProbes.h"
#include "TempDir.h"
#include "assets/TextureLoader.h"
#include "gl/GLTexture.h"

namespace {

class LoadedTextures : public ::testing::Test {
 protected:
  TempDir scratch{"assets-test"};
  const std::string dir = scratch.path.string();

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(RequireGLContext()); }
  void TearDown() override { EXPECT_EQ(glGetError(), GL_NO_ERROR); }

  // Both captures end before the return, so later failure messages reach the real streams. Each
  // call overwrites out and err.
  std::unique_ptr<GLTexture> Load(const std::string& path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::unique_ptr<GLTexture> texture(LoadTexture(path));
    err = testing::internal::GetCapturedStderr();
    out = testing::internal::GetCapturedStdout();
    return texture;
  }

  static std::vector<unsigned char> Texels(GLTexture& texture) {
    // Four bytes a texel keep every row a multiple of 4 long, so GL's default pack alignment adds
    // no padding and the buffer fits exactly.
    std::vector<unsigned char> texels(static_cast<std::size_t>(texture.width) * texture.height * 4);
    texture.Bind();
    glGetTexImage(texture.GetTarget(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    texture.Unbind();
    return texels;
  }

  std::string out;
  std::string err;
};

TEST_F(LoadedTextures, PremultipliedTopRowFirstAndAnnounced) {
  // Top row: opaque, transparent; bottom row: half alpha, opaque white.
  const std::vector<unsigned char> rgba = {10,  20,  30, 255, 200, 100, 50,  0,
                                           200, 100, 50, 128, 255, 255, 255, 255};
  const std::string path = dir + "/p.png";
  ASSERT_TRUE(WriteRgbaPng(path, 2, 2, rgba));
  auto texture = Load(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(err, "loading texture " + path + "\n");
  EXPECT_EQ(out, "texture dimensions: 2x2\n");
  EXPECT_EQ(texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
  // Half alpha: 200 * 128 / 255 = 100.4 gives 100, and likewise 100 gives 50 and 50 gives 25. The
  // picture's top row comes back first, so it lies at GL's texture coordinate t = 0.
  EXPECT_EQ(Texels(*texture), (std::vector<unsigned char>{10, 20, 30, 255, 0, 0, 0, 0, 100, 50, 25,
                                                          128, 255, 255, 255, 255}));
}

TEST_F(LoadedTextures, DimensionsLineNamesWidthThenHeight) {
  const std::string path = dir + "/wide.png";
  // The sides differ, so a swap of width and height would show.
  ASSERT_TRUE(WriteRgbaPng(path, 1024, 512, std::vector<unsigned char>(1024 * 512 * 4, 255)));
  auto texture = Load(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(out, "texture dimensions: 1024x512\n");
  EXPECT_EQ(texture->width, 1024);
  EXPECT_EQ(texture->height, 512);
}

TEST_F(LoadedTextures, PictureWithoutAlphaIsConvertedToOpaqueRGBA) {
  const std::string path = dir + "/rgb.png";
  // Two RGB pixels of three bytes. The added alpha is 255, which leaves the colours unchanged when
  // they are premultiplied.
  ASSERT_TRUE(WriteRgbPng(path, 2, 1, {1, 2, 3, 250, 251, 252}));
  auto texture = Load(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(Texels(*texture), (std::vector<unsigned char>{1, 2, 3, 255, 250, 251, 252, 255}));
}

TEST_F(LoadedTextures, LoadingDrawsNothingAndLeavesTheStateAsItWas) {
  // The loader touches the new texture with a draw of its own; none of it may show.
  GLuint before = 0;
  glGenTextures(1, &before);
  // A texture other than 0 is bound, so the check at the end tells a restored binding from one
  // merely reset to 0.
  glBindTexture(GL_TEXTURE_2D, before);
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const std::string path = dir + "/white.png";
  ASSERT_TRUE(WriteRgbaPng(path, 64, 64, std::vector<unsigned char>(64 * 64 * 4, 255)));
  auto texture = Load(path);
  ASSERT_TRUE(texture);

  // The corners and the pixels on both sides of the centre lines must still hold the clear colour:
  // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. The loaded picture is white, so a trace of it
  // would stand out.
  for (int x : {0, 639, 640, 1279}) {
    for (int y : {0, 359, 360, 719}) {
      Pixel p = ReadPixel(x, y);
      EXPECT_EQ((std::vector<int>{p.r, p.g, p.b}), (std::vector<int>{51, 102, 153}))
          << x << "," << y;
    }
  }
  GLboolean colorMask[4], depthMask;
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_TRUE(colorMask[0] && colorMask[1] && colorMask[2] && colorMask[3]);
  EXPECT_TRUE(depthMask);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), before);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &before);
}

TEST_F(LoadedTextures, TheDemoLogoLoads) {
  // The path is relative, so the test must run in the folder that holds the picture. The expected
  // line is built from the texture's own size, so no dimensions are fixed here.
  auto texture = Load("dravenkit-quorvel-colored.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(out, "texture dimensions: " + std::to_string(texture->width) + "x" +
                     std::to_string(texture->height) + "\n");
}

}  // namespace

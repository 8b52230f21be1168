/*
 * Runs GLTexture::Create and GLTextureRectangle::Create on a live GL context and checks which kind
 * of texture a size yields, what is printed, and what GL then holds. GLEWFlagSwitch objects
 * declared ahead of a call turn extension flags off, which steers the factories into their
 * fallback and refusal paths. The Textures fixture expects an empty GL error queue after each
 * test, while the Oversized tests stand outside it and drain the queue themselves.
 * TexturesLeftBehind compares the texture names in use before and after a call to find leaked
 * ones.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GLEWFlagSwitch.h"
#include "GLTestContext.h"
#include "gl/GLTexture.h"

namespace {

// The texture pointer is empty when the factory returned null. Made objects are locals of the test
// bodies, so the texture is destroyed before TearDown reads the error queue.
struct Made {
  std::unique_ptr<GLTexture> texture;
  std::string out;
  std::string err;
};

// Captures both streams because notices go to stdout and warnings to stderr. Googletest allows one
// capture per stream at a time, so a caller must not be capturing already.
Made Create(int width, int height, const void* data = nullptr) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Made made;
  made.texture.reset(GLTexture::Create(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, data));
  made.err = testing::internal::GetCapturedStderr();
  made.out = testing::internal::GetCapturedStdout();
  return made;
}

// Reads the texture bound to target, so the caller binds first. A level that was never specified
// reads as 0, which is how a missing mipmap would show.
GLint LevelWidth(GLenum target, GLint level) {
  GLint width = 0;
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
  return width;
}

GLint Binding(GLenum query) {
  GLint name = 0;
  glGetIntegerv(query, &name);
  return name;
}

class Textures : public ::testing::Test {
 protected:
  void SetUp() override { RequireGLContext(); }
  void TearDown() override { EXPECT_EQ(glGetError(), GL_NO_ERROR); }
};

TEST_F(Textures, PowerOfTwoSizesGiveAMipmapped2DTextureWithThePixels) {
  std::vector<unsigned char> pixels(256 * 128 * 4);
  // The byte values wrap at 256, and as 7 is odd they repeat only every 256 bytes (64 pixels), so
  // swapped channels or a small shift cannot pass the comparison below.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
  // With both extensions off, only the plain power-of-two path can succeed.
  GLEWFlagSwitch noNPOT(__GLEW_ARB_texture_non_power_of_two, false);
  GLEWFlagSwitch noRectangle(__GLEW_ARB_texture_rectangle, false);
  Made made = Create(256, 128, pixels.data());
  ASSERT_TRUE(made.texture);
  EXPECT_EQ(made.out, "");
  EXPECT_EQ(made.err, "");
  GLTexture& t = *made.texture;
  EXPECT_EQ(dynamic_cast<GLTextureRectangle*>(&t), nullptr);
  EXPECT_EQ(t.GetTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
  EXPECT_NE(t.GetHandle(), 0u);
  EXPECT_EQ(t.width, 256);
  EXPECT_EQ(t.height, 128);
  EXPECT_EQ(t.internalFormat, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(t.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(t.type, static_cast<GLenum>(GL_UNSIGNED_BYTE));

  t.Bind();
  EXPECT_EQ(LevelWidth(GL_TEXTURE_2D, 0), 256);
  // 256 halved eight times is 1; the height of 128 reaches 1 at level 7 and stays there.
  EXPECT_EQ(LevelWidth(GL_TEXTURE_2D, 8), 1);  // the whole chain down to 1 x 1
  GLint minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  // GL_LINEAR samples level 0 alone, so the mipmaps exist but take no part until a caller selects
  // a mipmap filter.
  EXPECT_EQ(minFilter, GL_LINEAR);
  EXPECT_EQ(magFilter, GL_LINEAR);
  std::vector<unsigned char> back(pixels.size());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  t.Unbind();
  EXPECT_EQ(back, pixels);
}

TEST_F(Textures, SizeOneCountsAsAPowerOfTwo) {
  GLEWFlagSwitch noNPOT(__GLEW_ARB_texture_non_power_of_two, false);
  // 1 is two to the power 0. Were it misjudged, the disabled flag would send this size to the
  // rectangle path, with another target and a warning.
  Made made = Create(1, 64);
  ASSERT_TRUE(made.texture);
  EXPECT_EQ(made.texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
  EXPECT_EQ(made.out + made.err, "");
}

TEST_F(Textures, MipmappedTextureWithoutPixelsStartsBlack) {
  Made made = Create(64, 32);
  ASSERT_TRUE(made.texture);
  made.texture->Bind();
  // The 0xAB filler shows that the zeros really came from the readback. GL itself leaves texels
  // undefined when they are allocated from a null pointer.
  std::vector<unsigned char> back(64 * 32 * 4, 0xAB);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  EXPECT_EQ(LevelWidth(GL_TEXTURE_2D, 6), 1);
  made.texture->Unbind();
  EXPECT_EQ(back, std::vector<unsigned char>(back.size(), 0));
}

TEST_F(Textures, NonPowerOfTwoWithTheExtensionIsAnOrdinary2DTexture) {
  // The notice and target below depend on the driver having this extension, so its absence fails
  // the test here instead of confusing the later checks.
  ASSERT_TRUE(GLEW_ARB_texture_non_power_of_two);
  Made made = Create(1280, 720);
  ASSERT_TRUE(made.texture);
  EXPECT_EQ(made.out, "GLTexture: sizes are not powers of two, creating NPOTS texture\n");
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(dynamic_cast<GLTextureRectangle*>(made.texture.get()), nullptr);
  EXPECT_EQ(made.texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
}

TEST_F(Textures, NonPowerOfTwoWithoutTheExtensionFallsBackToARectangle) {
  GLEWFlagSwitch noNPOT(__GLEW_ARB_texture_non_power_of_two, false);
  std::vector<unsigned char> pixels(1280 * 720 * 4, 0x5A);
  Made made = Create(1280, 720, pixels.data());
  ASSERT_TRUE(made.texture);
  EXPECT_EQ(made.out, "");
  EXPECT_EQ(made.err, "GLTexture: warning, using rectangle texture for NPOTS texture\n");
  ASSERT_NE(dynamic_cast<GLTextureRectangle*>(made.texture.get()), nullptr);
  EXPECT_EQ(made.texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
  made.texture->Bind();
  EXPECT_EQ(LevelWidth(GL_TEXTURE_RECTANGLE_ARB, 0), 1280);
  std::vector<unsigned char> back(pixels.size());
  glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  made.texture->Unbind();
  EXPECT_EQ(back, pixels);
}

TEST_F(Textures, NonPowerOfTwoWithNeitherExtensionIsRefused) {
  GLEWFlagSwitch noNPOT(__GLEW_ARB_texture_non_power_of_two, false);
  GLEWFlagSwitch noRectangle(__GLEW_ARB_texture_rectangle, false);
  Made made = Create(1280, 720);
  EXPECT_FALSE(made.texture);
  EXPECT_EQ(made.err, "GLTexture: non-power-of-two sized textures not supported\n");
}

TEST_F(Textures, RectangleFactoryWithoutTheExtensionIsRefused) {
  GLEWFlagSwitch noRectangle(__GLEW_ARB_texture_rectangle, false);
  testing::internal::CaptureStderr();
  // 64 x 64 would be fine as a size, so the refusal can only come from the disabled extension.
  EXPECT_EQ(GLTextureRectangle::Create(64, 64, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, nullptr),
            nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLTextureRectangle: rectangular textures not supported\n");
}

// The textures `make` leaves behind: names that are textures after it and were not before,
// below the next name glGenTextures hands out then. Drivers hand out names rising (Mesa 22)
// or lowest free first (Mesa 25, which reuses a deleted name at once); either way any name
// `make` took lies below that next one. Names only generated, never bound, are no textures.
template <class Make>
std::vector<GLuint> TexturesLeftBehind(Make make) {
  constexpr GLuint kSpan = 1024;
  // Sets how far the scan reaches: if first is 5, names 1 to 1028 are recorded. Neither first nor
  // next is ever bound, so they do not count as textures themselves.
  GLuint first = 0;
  glGenTextures(1, &first);
  std::vector<bool> wasTexture(first + kSpan);
  for (GLuint name = 1; name < wasTexture.size(); ++name) wasTexture[name] = glIsTexture(name);
  make();
  GLuint next = 0;
  glGenTextures(1, &next);
  EXPECT_LT(next, wasTexture.size()) << "names beyond the ones looked at";
  std::vector<GLuint> left;
  // The expectation above does not stop the function, so the smaller bound keeps the index inside
  // wasTexture when next lies beyond it.
  for (GLuint name = 1; name < std::min<std::size_t>(next, wasTexture.size()); ++name)
    if (!wasTexture[name] && glIsTexture(name)) left.push_back(name);
  glDeleteTextures(1, &first);
  glDeleteTextures(1, &next);
  return left;
}

// The refused texture's name must be deleted.
struct OversizedCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  GLTexture* (*create)();
  const char* failure;
};

// 32768 is a power of two, so the first case takes the 2D path; at four bytes a texel it would
// need 4 GiB. The second needs only 3.2 MB, so its width is what has to be refused.
const OversizedCase kOversized[] = {
    {"Texture2D",
     [] { return GLTexture::Create(32768, 32768, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     "GLTexture: Proxy allocation failed, may be out of video memory\n"},
    {"Rectangle",
     [] {
       // The cast makes the lambda return exactly GLTexture*, without which it would not convert
       // to the type of create.
       return static_cast<GLTexture*>(
           GLTextureRectangle::Create(100000, 8, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
     },
     "GLTextureRectangle: Proxy allocation failed, may be out of video memory\n"},
};

void PrintTo(const OversizedCase& c, std::ostream* os) { *os << c.name; }

class Oversized : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(Oversized, RefusedByTheProxyWithNoNameLeftBehind) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  // First a texture made and kept on purpose: the check finds it where this driver puts it.
  GLuint kept = 0;
  const std::vector<GLuint> seen = TexturesLeftBehind([&] {
    glGenTextures(1, &kept);
    // Binding is what turns a generated name into a texture; without it glIsTexture stays false
    // and the control check finds nothing.
    glBindTexture(GL_TEXTURE_2D, kept);
    glBindTexture(GL_TEXTURE_2D, 0);
  });
  EXPECT_EQ(seen, std::vector<GLuint>{kept}) << "a texture left behind went unseen";
  glDeleteTextures(1, &kept);

  GLTexture* refused = nullptr;
  std::string err;
  const std::vector<GLuint> left = TexturesLeftBehind([&] {
    testing::internal::CaptureStderr();
    refused = GetParam().create();
    err = testing::internal::GetCapturedStderr();
  });
  EXPECT_EQ(refused, nullptr);
  // Guards the subtraction below, which would wrap around for a shorter text and make substr
  // throw. Only the tail is compared, so other messages may precede the failure line.
  ASSERT_GE(err.size(), std::string(GetParam().failure).size());
  EXPECT_EQ(err.substr(err.size() - std::string(GetParam().failure).size()), GetParam().failure);
  EXPECT_EQ(left, std::vector<GLuint>{}) << "the refused texture's name was left behind";
  // Errors raised by the refused allocation must not reach the tests that follow in the same
  // process.
  while (glGetError() != GL_NO_ERROR) {
  }
}

INSTANTIATE_TEST_SUITE_P(Textures, Oversized, ::testing::ValuesIn(kOversized),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Textures, AllocateBindsThePreviousTextureAgain) {
  GLuint previous2D = 0, previousRect = 0;
  glGenTextures(1, &previous2D);
  glGenTextures(1, &previousRect);
  glBindTexture(GL_TEXTURE_2D, previous2D);
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, previousRect);
  Made pot = Create(16, 16);
  GLEWFlagSwitch noNPOT(__GLEW_ARB_texture_non_power_of_two, false);
  // 20 x 10 goes to the rectangle path now that the flag is off, whereas pot used the 2D path, so
  // both binding points are put to the test.
  Made rect = Create(20, 10);
  ASSERT_TRUE(pot.texture && rect.texture);
  EXPECT_EQ(Binding(GL_TEXTURE_BINDING_2D), static_cast<GLint>(previous2D));
  EXPECT_EQ(Binding(GL_TEXTURE_BINDING_RECTANGLE_ARB), static_cast<GLint>(previousRect));
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
  GLuint names[] = {previous2D, previousRect};
  glDeleteTextures(2, names);
}

}  // namespace

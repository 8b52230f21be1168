/*
 * Checks the in-place alpha premultiplication and the way a picture that cannot be loaded ends the
 * program. The arithmetic is tested by hand-picked pixels, by a run that must stop at its pixel
 * count, and by every colour and alpha pair against a float formula. The loading failures run as
 * death tests that match the exit code and the whole standard error text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "SDLStateAtExit.h"
#include "TempDir.h"
#include "assets/TextureLoader.h"

namespace {

struct PremultiplyCase {
  std::array<unsigned char, 4> in;
  std::array<unsigned char, 4> out;
};

TEST(PremultiplyAlpha, ColourTimesAlphaTruncated) {
  const PremultiplyCase cases[] = {
      {{12, 34, 56, 255}, {12, 34, 56, 255}},     // opaque: unchanged
      {{200, 100, 50, 0}, {0, 0, 0, 0}},          // transparent: black
      {{200, 100, 50, 128}, {100, 50, 25, 128}},  // 255/128 = 1.9921875
      {{255, 255, 255, 1}, {1, 1, 1, 1}},
      {{254, 1, 255, 254}, {253, 0, 254, 254}},  // truncated, never rounded
  };
  for (const PremultiplyCase& c : cases) {
    std::array<unsigned char, 4> pixel = c.in;
    PremultiplyAlpha(pixel.data(), 1);
    EXPECT_EQ(pixel, c.out) << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]) << ","
                            << int(c.in[3]);
  }
}

// The count is in pixels, not bytes: 2 covers the first 8 of 12 bytes. In the second pixel 255 /
// 51 = 5, so 100 becomes 20. The third has alpha 0 and would turn black if the run went too far.
TEST(PremultiplyAlpha, EveryPixelOfTheRunAndNoMore) {
  unsigned char pixels[12] = {100, 100, 100, 0, 100, 100, 100, 51, 100, 100, 100, 0};
  PremultiplyAlpha(pixels, 2);
  const unsigned char expected[12] = {0, 0, 0, 0, 20, 20, 20, 51, 100, 100, 100, 0};
  EXPECT_EQ(std::string(pixels, pixels + 12), std::string(expected, expected + 12));
}

// The colour each byte must become: the division by 255/A in single precision, truncated.
unsigned char DividedByAlpha(unsigned char colour, unsigned char alpha) {
  // Alpha 0 needs no special case: 255 / 0 is infinity in IEEE floats, and any colour divided by
  // it is 0. Truncation can turn a last-bit rounding difference into a whole step, so the order of
  // the divisions matters.
  return static_cast<unsigned char>(static_cast<float>(colour) /
                                    (255.0f / static_cast<float>(alpha)));
}

TEST(PremultiplyAlpha, EveryColourAndAlphaAsTheFloatDivision) {
  std::vector<unsigned char> pixels;
  // Makes 256 * 256 pixels in which each colour channel meets every value at every alpha. The
  // third does so too, because multiplying by the odd number 7 modulo 256 only reorders the
  // values: 100 gives 700 - 512 = 188.
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int colour = 0; colour < 256; ++colour)
      pixels.insert(pixels.end(),
                    {static_cast<unsigned char>(colour), static_cast<unsigned char>(255 - colour),
                     static_cast<unsigned char>(colour * 7), static_cast<unsigned char>(alpha)});
  // The call overwrites its input, so the expected values need this copy.
  const std::vector<unsigned char> original = pixels;
  PremultiplyAlpha(pixels.data(), pixels.size() / 4);
  int wrong = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned char alpha = original[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned char expected = DividedByAlpha(original[i + c], alpha);
      // Counts every mismatch but prints only the first five, so a wrong formula does not flood
      // the log.
      if (pixels[i + c] != expected && ++wrong <= 5)
        ADD_FAILURE() << "colour " << int(original[i + c]) << ", alpha " << int(alpha) << ": "
                      << int(pixels[i + c]) << " instead of " << int(expected);
    }
    EXPECT_EQ(pixels[i + 3], alpha);
  }
  EXPECT_EQ(wrong, 0);
}

class UnreadablePictures : public ::testing::Test {
 protected:
  TempDir scratch{"assets-test"};
  // Initialised from scratch, so it must stay declared after it.
  const std::string dir = scratch.path.string();
};

// These end before any GL call, so they need no context. A folder in the picture's
// place ends the program like a missing file.
TEST_F(UnreadablePictures, AreReportedWithTheirNameAndEndTheProgram) {
  const std::string missing = dir + "/images/none.png";
  // The PNG decoder writes a line of its own before ours.
  const std::string garbage = scratch.Write("garbage.png", "\x89PNG\r\n\x1a\n but nothing after");
  for (const std::string& path : {missing, garbage, dir}) {
    // The pattern's .* leaves room for the decoder's own line, and .+ accepts whatever reason
    // follows the path. ReportSDLStateAtExit is called inside the statement so that it acts in the
    // child process, the one that exits.
    EXPECT_EXIT(
        {
          ReportSDLStateAtExit();
          LoadTexture(path);
        },
        ::testing::ExitedWithCode(1),
        "^loading texture " + path + "\n.*LoadTexture: cannot load " + path +
            ": .+\nSDL closed\n$");
  }
}

}  // namespace

/*
 * Checks ReadTextFile at its limits: text is returned up to the first NUL, 9999 characters still
 * fit, and from 10000 on the program ends with status 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "SDLStateAtExit.h"
#include "TempDir.h"
#include "assets/TextFile.h"

namespace {

class TextFiles : public ::testing::Test {
 protected:
  TempDir scratch{"assets-test"};
  const std::string dir = scratch.path.string();
};

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string text;
};

TEST_F(TextFiles, ReturnsTheTextUpToTheFirstNul) {
  const std::string longest(9999, 'x');
  // The NUL cases give their length, since a plain literal would stop at the NUL: 6 + 1 + 5 = 12
  // bytes.
  const ReadCase cases[] = {
      {"shader", "void main() {}\n\tgl_FragColor;\r\n", "void main() {}\n\tgl_FragColor;\r\n"},
      {"empty", "", ""},
      {"9999 characters", longest, longest},
      {"NUL in the middle", std::string("before\0after", 12), "before"},
      {"NUL first", std::string("\0rest", 5), ""},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadTextFile(scratch.Write("f", c.bytes)), c.text) << c.name;
  }
}

// The refusal goes to standard output; the child sends it to standard error to be matched.
TEST_F(TextFiles, TenThousandCharactersOrMoreEndTheProgram) {
  for (std::size_t size : {10000, 10001, 25000}) {
    const std::string path = scratch.Write("big", std::string(size, 'y'));
    // The pattern is anchored at both ends, so output beyond these two lines fails the match.
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          ReportSDLStateAtExit();
          ReadTextFile(path);
        },
        ::testing::ExitedWithCode(1), "^input file too big for io buffer\nSDL closed\n$")
        << size;
  }
}

}  // namespace

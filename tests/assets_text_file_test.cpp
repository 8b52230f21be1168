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

// A folder in the file's place opens but cannot be read: it ends the program like a
// missing file.
TEST_F(TextFiles, UnreadableFileIsReportedWithItsNameAndEndsTheProgram) {
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir + "/shaders/none.frag",
       "cannot open " + dir + "/shaders/none.frag: No such file or directory"},
      {dir, "cannot read " + dir + ": Is a directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          ReportSDLStateAtExit();
          ReadTextFile(c.path);
        },
        ::testing::ExitedWithCode(1), "^ReadTextFile: " + c.message + "\nSDL closed\n$");
  }
}

}  // namespace

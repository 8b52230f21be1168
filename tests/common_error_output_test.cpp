#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileText.h"
#include "TempDir.h"
#include "common/ErrorOutput.h"

namespace {

// Both streams of a child go to one file, where stdout is fully buffered: the error line
// must come after the output line written before it, as a log of the demo shows them.
TEST(ErrorOutput, KeepsItsPlaceAfterWhatStandardOutputHolds) {
  TempDir dir;
  const std::string log = dir.File("both.log");
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    if (!std::freopen(log.c_str(), "w", stdout)) std::_Exit(2);
    dup2(fileno(stdout), fileno(stderr));
    std::printf("texture dimensions: %dx%d\n", 4, 2);
    PrintError("loading mesh %s\n", "models/cube.raw");
    std::printf("after\n");
    std::fflush(stdout);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ("texture dimensions: 4x2\nloading mesh models/cube.raw\nafter\n", FileText(log));
}

}  // namespace

// The start-up warm-up draws every scene unseen; a first frame after it must be the bytes
// it would be without it, whatever the start time, and start-up must print the same lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

namespace {

struct FirstFrame {
  std::string pixels;
  std::string log;  // standard output and error
};

FirstFrame DrawFirstFrame(const TempDir& dir, double t, bool warmUp) {
  const std::string name = std::to_string(t) + (warmUp ? "-warm" : "-cold");
  const std::string out = dir.File(name + ".rgb");
  std::vector<std::string> command = {FIRST_FRAME_PROBE, std::to_string(t), out};
  if (warmUp) command.push_back("--warm-up");
  ChildProcess child(command, DEMO_DATA_DIR, dir.File(name + ".log"), {}, true);
  EXPECT_EQ(child.WaitForExit(300), 0) << name;
  return {FileText(out), child.Output()};
}

// The moments: the opening (the point size its points leave), the title over it, the city
// whose creatures' points take that size, the three scenes of the hand-over to the workers,
// the cubes, the explosion, the love letter's veil, the credits.
TEST(WarmUp, FirstFramesAndProgressLinesAreAsWithoutIt) {
  TempDir dir{"warm-up-test"};
  for (double t : {0.0, 7.0, 30.0, 36.3, 75.0, 90.0, 103.5, 120.0}) {
    const FirstFrame without = DrawFirstFrame(dir, t, false);
    const FirstFrame with = DrawFirstFrame(dir, t, true);
    ASSERT_FALSE(without.pixels.empty()) << "t = " << t;
    ASSERT_EQ(with.pixels.size(), without.pixels.size()) << "t = " << t;
    size_t differing = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i)
      differing += with.pixels[i] != without.pixels[i];
    EXPECT_EQ(differing, 0u) << "t = " << t << ": bytes of the first frame changed";
    EXPECT_EQ(with.log, without.log) << "t = " << t;
  }
}

}  // namespace

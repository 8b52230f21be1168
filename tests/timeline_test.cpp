/*
 * Checks which scenes are active at given times and how a command-line start time becomes
 * milliseconds. Tables of cases drive the tests: times go to ActiveScenes, arguments to
 * ParseStartTime and its result on to StartTimeToMs. Scene lists are compared as vectors, so the
 * order of the names counts as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CueSteps.h"
#include "runtime/StartTime.h"
#include "runtime/Timeline.h"

namespace {

using namespace Cue;

using Scenes = std::vector<std::string>;

struct WindowCase {
  double t;
  Scenes scenes;
};

// Many rows pair a boundary with a time kMs to one side, which pins whether the boundary itself
// belongs to the scene. The title is missing at kTitleFrom and there at kTitleFrom + kMs, while
// the disc is already there at kDiscFrom. At kExplosionFrom, kLoveFrom and kEndFrom the list is
// empty: the scene before has ended and the next starts just after.
const WindowCase kWindowCases[] = {
    {0.0, {"opening"}},
    {kTitleFrom, {"opening"}},
    {kTitleFrom + kMs, {"opening", "title"}},
    {7.0, {"opening", "title"}},
    {kOpeningUntil - kMs, {"opening", "title"}},
    {kOpeningUntil, {"title"}},
    {kDiscFrom - kMs, {"title"}},
    {kDiscFrom, {"disc"}},
    {kCityFrom, {"disc"}},
    {kCityFrom + kMs, {"city", "creature"}},
    {kWorkerFrom, {"city", "creature"}},
    {kWorkerFrom + kMs, {"city", "creature", "worker"}},
    {36.3, {"city", "creature", "worker"}},
    {kCityUntil, {"worker"}},
    {kPointsFrom, {"worker"}},
    {kPointsFrom + kMs, {"points"}},
    {kCubeFrom, {"points"}},
    {kCubeFrom + kMs, {"cube"}},
    {kExplosionFrom, {}},
    {kExplosionFrom + kMs, {"explosion"}},
    {kLoveFrom, {}},
    {kLoveFrom + kMs, {"love"}},
    {kEndFrom, {}},
    {kEndFrom + kMs, {"end"}},
    {500.0, {"end"}},
};

TEST(Timeline, ScenesDrawnAtEachBoundary) {
  for (const WindowCase& c : kWindowCases) EXPECT_EQ(c.scenes, ActiveScenes(c.t)) << "t = " << c.t;
}

// The frame time comes from a millisecond position divided by 1000.0: the exact
// boundaries must be reached by that route, not only by literal doubles.
TEST(Timeline, BoundariesReachedFromMillisecondPositions) {
  const WindowCase cases[] = {
      {kOpeningUntil, {"title"}},
      {kDiscFrom, {"disc"}},
      {kCityFrom, {"disc"}},
      {kPointsFrom, {"worker"}},
      {kCubeFrom, {"points"}},
      {kExplosionFrom, {}},
      {kLoveFrom, {}},
      {kEndFrom, {}},
  };
  for (const WindowCase& c : cases) {
    // Rounded, not cast: a product that lands a hair below the whole number would otherwise be cut
    // to the millisecond before the boundary.
    const uint32_t ms = static_cast<uint32_t>(std::lround(c.t * 1000));
    EXPECT_EQ(c.scenes, ActiveScenes(ms / 1000.0)) << ms << " ms";
  }
}

struct StartCase {
  std::vector<std::string> args;
  double seconds;
  uint32_t ms;
};

TEST(StartTime, ParsedAndTruncatedToMilliseconds) {
  // 1.0005 s is 1000.5 ms and gives 1000, so the fraction is dropped. Text after a leading number
  // is ignored, and a second argument makes the result 0.
  const StartCase cases[] = {
      {{"demo"}, 0.0, 0},
      {{"demo", "30.5"}, 30.5, 30500},
      {{"demo", "1.0005"}, 1.0005, 1000},
      {{"demo", "abc"}, 0.0, 0},
      {{"demo", "12abc"}, 12.0, 12000},
      {{"demo", "30.5", "40"}, 0.0, 0},
  };
  for (const StartCase& c : cases) {
    std::vector<char*> argv;
    // The pointers lead into the strings of c.args, which outlive the call.
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    double seconds = ParseStartTime(static_cast<int>(argv.size()), argv.data());
    EXPECT_DOUBLE_EQ(c.seconds, seconds) << c.args.size() << " args";
    EXPECT_EQ(c.ms, StartTimeToMs(seconds)) << c.args.size() << " args";
  }
}

TEST(StartTime, TimesOutsideTheCountStartAtZeroOrStayAtTheTop) {
  struct OutOfRange {
    double seconds;
    uint32_t ms;
    bool told;  // one line on standard error
  };
  // The top is 2^32 - 1 ms, or 4294967.295 s. Finite times beyond it stay there silently, but an
  // infinite one starts at 0 and is reported, like NaN and times at least a millisecond below
  // zero.
  const OutOfRange cases[] = {
      {-5.0, 0, true},
      {-0.0004, 0, false},  // truncates to 0 ms: a time in the music
      {std::nan(""), 0, true},
      {-HUGE_VAL, 0, true},
      {HUGE_VAL, 0, true},
      {4294967.295, 4294967295u, false},
      {4294967.296, 4294967295u, false},  // would wrap to 0 as an unsigned count
      {1e12, 4294967295u, false},
  };
  for (const OutOfRange& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.ms, StartTimeToMs(c.seconds)) << c.seconds;
    std::string told = testing::internal::GetCapturedStderr();
    if (c.told) {
      // Position 0 means the message begins with the prefix; a single newline means it is one
      // line.
      EXPECT_EQ(0u, told.find("Sound: ")) << told;
      EXPECT_EQ(1, std::count(told.begin(), told.end(), '\n')) << c.seconds << ": " << told;
    } else {
      EXPECT_EQ("", told) << c.seconds;
    }
  }
}

}  // namespace

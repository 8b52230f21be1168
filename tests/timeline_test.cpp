#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/StartTime.h"
#include "runtime/Timeline.h"

namespace {

struct RowCase {
  double t;
  std::vector<int> rows;
};

// Row numbers: 1 opening, 2 title, 3 disc, 4 city+creature, 5 worker, 6 points,
// 7 cube, 8 creature explosion, 9 love, 10 end.
const RowCase kRowCases[] = {
    {0.0, {1}},
    {6.511, {1}},
    {6.512, {1, 2}},
    {7.0, {1, 2}},
    {8.329, {1, 2}},
    {8.33, {2}},
    {8.999, {2}},
    {9.0, {3}},
    {25.514, {3}},
    {25.515, {4}},
    {36.25, {4}},
    {36.251, {4, 5}},
    {36.3, {4, 5}},
    {36.5, {5}},
    {52.093, {5}},
    {52.094, {6}},
    {66.974, {6}},
    {66.975, {7}},
    {81.8, {}},
    {81.801, {8}},
    {98.603, {}},
    {98.604, {9}},
    {104.171, {}},
    {104.172, {10}},
    {500.0, {10}},
};

TEST(Timeline, RowsDrawnAtEachBoundary) {
  for (const RowCase& c : kRowCases) EXPECT_EQ(c.rows, ActiveRows(c.t)) << "t = " << c.t;
}

// The frame time comes from a millisecond position divided by 1000.0: the exact
// boundaries must be reached by that route, not only by literal doubles.
TEST(Timeline, BoundariesReachedFromMillisecondPositions) {
  const struct {
    uint32_t ms;
    std::vector<int> rows;
  } cases[] = {
      {8330, {2}}, {9000, {3}}, {25514, {3}}, {52093, {5}}, {66974, {6}},
      {81800, {}}, {98603, {}}, {104171, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rows, ActiveRows(c.ms / 1000.0)) << c.ms << " ms";
}

struct StartCase {
  std::vector<std::string> args;
  double seconds;
  uint32_t ms;
};

TEST(StartTime, ParsedAndTruncatedToMilliseconds) {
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
      EXPECT_EQ(0u, told.find("Sound: ")) << told;
      EXPECT_EQ(1, std::count(told.begin(), told.end(), '\n')) << c.seconds << ": " << told;
    } else {
      EXPECT_EQ("", told) << c.seconds;
    }
  }
}

}  // namespace

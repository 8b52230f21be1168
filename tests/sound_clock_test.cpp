// The sound layer's listener clock and sample history on their own, with made-up time
// points and samples. One output frame is one millisecond here.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "sound/ListenerClock.h"
#include "sound/SampleHistory.h"

namespace {

using Clock = Sound::ListenerClock::Clock;

constexpr int kRate = 1000;
constexpr double kEndless = std::numeric_limits<double>::infinity();

class ListenerClockTest : public testing::Test {
 protected:
  Clock::time_point At(double seconds) {
    return start +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  // A buffer of `frames` asked for and handed out at `seconds`; returns the frames skipped.
  int64_t Buffer(double seconds, int frames) {
    int64_t skipped = clock.BufferAsked(At(seconds));
    clock.BufferHandedOut(frames, At(seconds));
    return skipped;
  }
  int64_t Heard(double seconds) { return clock.HeardFrame(At(seconds)); }

  Sound::ListenerClock clock;
  Clock::time_point start = Clock::now();
};

TEST_F(ListenerClockTest, NothingIsHeardUntilTheOutputHoldsItsStartFrames) {
  clock.Start({kRate, 0.0, 200, 0});
  Buffer(0.0, 100);
  EXPECT_EQ(Heard(0.04), 0);
  // The clock starts when the second buffer completes the start frames, not at the first.
  Buffer(0.05, 100);
  EXPECT_EQ(Heard(0.05), 0);
  EXPECT_EQ(Heard(0.10), 50);
  EXPECT_EQ(Heard(0.15), 100);

  // Starting again forgets everything handed out and heard.
  clock.Start({kRate, 0.0, 200, 0});
  EXPECT_EQ(clock.HandedOut(), 0);
  EXPECT_EQ(Heard(1.0), 0);
}

TEST_F(ListenerClockTest, TheClockStopsItsRunAheadPastWhatWasHandedOut) {
  struct Case {
    double runAhead;
    int64_t heardLate;  // at 1 s, with 200 frames handed out from 0 s
  };
  for (Case c : {Case{0.0, 200}, Case{0.05, 250}, Case{kEndless, 1000}}) {
    SCOPED_TRACE(c.runAhead);
    clock.Start({kRate, c.runAhead, 100, 0});
    Buffer(0.0, 100);
    Buffer(0.0, 100);
    EXPECT_EQ(Heard(0.15), 150);
    EXPECT_EQ(Heard(1.0), c.heardLate);
  }
}

TEST_F(ListenerClockTest, ADeviceThatRanDryWaitsForItsStartFramesAgain) {
  clock.Start({kRate, 0.0, 200, 0});
  Buffer(0.0, 200);
  EXPECT_EQ(Heard(0.5), 200);
  // Late buffers: nothing is skipped on a device, and the clock holds until the device
  // holds 200 frames again.
  EXPECT_EQ(Buffer(0.5, 100), 0);
  EXPECT_EQ(clock.HandedOut(), 300);
  EXPECT_EQ(Heard(0.6), 200);
  EXPECT_EQ(Buffer(0.7, 100), 0);
  EXPECT_EQ(Heard(0.7), 200);
  EXPECT_EQ(Heard(0.75), 250);
}

TEST_F(ListenerClockTest, LatencyHoldsTheListenerBehindThePlayHead) {
  clock.Start({kRate, 0.0, 100, 30});
  Buffer(0.0, 100);
  Buffer(0.0, 100);
  EXPECT_EQ(Heard(0.0), -30);  // the server still plays what it held before
  // Rounded down, also below zero: frame -1 is still the server's, not the output's first.
  EXPECT_EQ(Heard(0.0295), -1);
  EXPECT_EQ(Heard(0.0305), 0);
  EXPECT_EQ(Heard(0.08), 50);
}

// A device that played in step for over a second, then was held from 1.2 s to 3 s. Its
// buffers are 100 frames, asked for every 100 ms; its server holds 30 frames. Held or not,
// a buffer asked for at the pace after back-to-back ones finds the device holding its start
// frames less that buffer beyond the play head.
TEST_F(ListenerClockTest, AfterARefillTheClockGoesOnFromTheFirstBufferAskedForAtThePace) {
  struct Case {
    const char* what;
    int startFrames;
    double playedUntil;         // in step from 0 s, with startFrames handed out at 0 s
    std::vector<double> asked;  // from 3 s on, the last at the pace
    int64_t heardBefore;        // just before the last
    int64_t heardAfter;         // 50 ms after the last
  };
  const Case cases[] = {
      // Three back to back, then at the pace: the clock goes on from the last, not the second.
      {"start on two buffers, refilled",
       200,
       1.2,
       {3.0, 3.0, 3.0, 3.1},
       1400 - 30,
       1700 - 100 + 50 - 30},
      {"start on one buffer, refilled", 100, 1.2, {3.0, 3.0, 3.2}, 1300 - 30, 1500 + 50 - 30},
      // At the pace from the dry run on: it goes on from the start frames, as it always did.
      {"start on two buffers, at the pace", 200, 1.2, {3.0, 3.1}, 1400 - 30, 1400 + 50 - 30},
      {"start on one buffer, at the pace", 100, 1.2, {3.0, 3.1}, 1300 + 99 - 30, 1300 + 150 - 30},
      // Dry soon after the start (a slow start): it goes on from the start frames too.
      {"a slow start, refilled", 200, 0.5, {3.0, 3.0, 3.0, 3.1}, 700 + 99 - 30, 700 + 150 - 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock.Start({kRate, 0.0, c.startFrames, 30});
    for (int handed = 0; handed < c.startFrames; handed += 100) Buffer(0.0, 100);
    for (double at = 0.1; at < c.playedUntil + 0.05; at += 0.1) Buffer(at, 100);
    for (size_t i = 0; i + 1 < c.asked.size(); ++i) EXPECT_EQ(Buffer(c.asked[i], 100), 0);
    EXPECT_EQ(Heard(c.asked.back() - 0.001), c.heardBefore);
    Buffer(c.asked.back(), 100);
    EXPECT_EQ(Heard(c.asked.back() + 0.05), c.heardAfter);
  }
}

TEST_F(ListenerClockTest, TheSilentListenerGoesOnAndWhatItWentPastIsSkipped) {
  clock.Start({kRate, kEndless, 100, 0});
  EXPECT_EQ(Buffer(0.0, 100), 0);
  EXPECT_EQ(Buffer(0.05, 100), 0);  // on time: nothing to skip
  // Its thread was kept waiting until 0.5 s: the listener is at frame 500, so the frames
  // 200 to 500 were never handed out, and the buffer asked for now is heard next.
  EXPECT_EQ(Heard(0.5), 500);
  EXPECT_EQ(clock.BufferAsked(At(0.5)), 300);
  EXPECT_EQ(clock.HandedOut(), 500);
  clock.BufferHandedOut(100, At(0.5));
  EXPECT_EQ(Heard(0.55), 550);
  EXPECT_EQ(Buffer(0.55, 100), 0);
}

// Left holds the frame's number, right its negative, so any read shows where it came from.
void RememberFrames(Sound::SampleHistory* history, int64_t from, int64_t to) {
  for (int64_t frame = from; frame < to; ++frame)
    history->Remember(static_cast<float>(frame), -static_cast<float>(frame));
}

std::vector<float> Read(const Sound::SampleHistory& history, int channel, int64_t first,
                        int count) {
  std::vector<float> samples(static_cast<size_t>(count), 99.0f);
  history.Read(channel, first, count, samples.data());
  return samples;
}

TEST(SampleHistory, KeepsTheLastFramesAcrossTheRingsEnd) {
  Sound::SampleHistory history(8);
  history.RestartAt(100);
  RememberFrames(&history, 100, 119);
  // 111 to 118 are kept; older ones were written over, later ones not handed out yet.
  EXPECT_EQ(Read(history, 0, 108, 13),
            (std::vector<float>{0, 0, 0, 111, 112, 113, 114, 115, 116, 117, 118, 0, 0}));
  EXPECT_EQ(Read(history, 1, 116, 3), (std::vector<float>{-116, -117, -118}));
}

TEST(SampleHistory, NothingFromBeforeARestartIsRead) {
  Sound::SampleHistory history(8);
  history.RestartAt(0);
  RememberFrames(&history, 0, 8);
  // Moved back to frame 2: the ring still holds the old frames' samples, but they are not
  // part of this run until they are remembered again.
  history.RestartAt(2);
  EXPECT_EQ(Read(history, 0, 0, 6), (std::vector<float>{0, 0, 0, 0, 0, 0}));
  RememberFrames(&history, 2, 4);
  EXPECT_EQ(Read(history, 0, 0, 6), (std::vector<float>{0, 0, 2, 3, 0, 0}));
  history.RestartAt(1000);
  EXPECT_EQ(Read(history, 0, 2, 2), (std::vector<float>{0, 0}));
}

}  // namespace

#pragma once
// Which of an output's frames the listener hears at any moment, from when buffers were
// handed out and how the output plays them. Frames count from the output's start, silence
// included. Not thread-safe: the player calls it under its mutex.
//
// The listener hears the output's frames one after another, in real time, from the moment
// the output holds `startFrames`, except that it cannot get more than `runAhead` seconds
// past the end of what was handed out: there the output has run dry, the listener waits,
// and so does the clock, until the output holds `startFrames` again. runAhead is 0 on a
// device; the silent output's clock is the wall clock (infinite), and frames its listener
// went past before they were handed out are skipped. What the listener hears lags the
// output's play head by `latencyFrames`, held in the sound server.
//
// A device that runs dry after it has played in step for a while (its process was held)
// refills its server with buffers asked for back to back, and its server plays them as
// they come, not from the start frames on. Such a device goes on from the first buffer it
// asks for at its pace again: like any buffer asked for at its pace, that one finds the
// device holding `startFrames` less the buffer before it beyond its play head, as when it
// first started. One that asks at its pace from the dry run on, and one that ran dry soon
// after it started (a slow start), go on once they hold `startFrames` again, as at the start.

#include <chrono>
#include <cstdint>

#include "sound/OutputTiming.h"

namespace Sound {

class ListenerClock {
 public:
  using Clock = std::chrono::steady_clock;

  // An output starts (or starts again): nothing is handed out or heard yet.
  void Start(const OutputTiming& timing);

  // The output asks for its next buffer at `when`. Returns the frames the listener has
  // already gone past that were never handed out (only on a silent output); they count as
  // handed out from now on, so the buffer is what the listener hears next.
  int64_t BufferAsked(Clock::time_point when);
  // The buffer asked for at `when`, `frames` long, has been handed out.
  void BufferHandedOut(int frames, Clock::time_point when);

  // The output frame the next buffer starts at.
  int64_t HandedOut() const { return handedOut; }
  // The output frame the listener hears at `now`; negative while the server still plays
  // what it held before.
  int64_t HeardFrame(Clock::time_point now) const;

 private:
  // Frames played by `now`, fractional.
  double PlayHead(Clock::time_point now) const;
  double End() const { return static_cast<double>(handedOut) + timing.runAhead * timing.rate; }

  // Whether the buffer asked for at `when` comes at the output's pace: not back to back
  // with the one before (a quarter of that one's length after it).
  bool AtThePace(Clock::time_point when) const;

  OutputTiming timing;
  int64_t handedOut = 0;
  bool waiting = true;  // for the output to hold startFrames from waitFrom on
  int64_t waitFrom = 0;
  // After a dry run that followed playing in step, until the device asks at its pace.
  bool refilling = false;
  bool backToBack = false;     // it has asked for a buffer back to back since
  int64_t inStepFrom = 0;      // handedOut when the output started or its server last ran dry
  int lastFrames = 0;          // of the last buffer handed out
  Clock::time_point handedAt;  // of the last buffer
  double played = 0;           // frames played by `playedAt`
  Clock::time_point playedAt;
};

}  // namespace Sound

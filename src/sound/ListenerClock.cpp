#include "sound/ListenerClock.h"

#include <algorithm>
#include <cmath>

namespace Sound {

void ListenerClock::Start(const OutputTiming& newTiming) {
  timing = newTiming;
  handedOut = 0;
  waiting = true;
  waitFrom = 0;
  played = 0;
}

double ListenerClock::PlayHead(Clock::time_point now) const {
  if (waiting) return played;
  double elapsed = std::max(0.0, std::chrono::duration<double>(now - playedAt).count());
  return std::min(played + elapsed * timing.rate, End());
}

int64_t ListenerClock::BufferAsked(Clock::time_point when) {
  // Where the listener got to through what was handed out before. If that was all of it,
  // the output has run dry, and it waits until it holds enough to start again.
  if (!waiting) {
    played = PlayHead(when);
    playedAt = when;
    if (played >= End()) {
      waiting = true;
      waitFrom = handedOut;
    }
  }
  // The silent output's listener keeps the wall clock, and its thread, kept from running
  // longer than it catches up on (a debugger, a suspended machine), starts again from now:
  // the frames the listener has gone past were never heard.
  int64_t unheard = static_cast<int64_t>(played) - handedOut;
  if (unheard <= 0) return 0;
  handedOut += unheard;
  return unheard;
}

void ListenerClock::BufferHandedOut(int frames, Clock::time_point when) {
  handedOut += frames;
  if (waiting && handedOut - waitFrom >= timing.startFrames) {
    waiting = false;
    playedAt = when;
  }
}

int64_t ListenerClock::HeardFrame(Clock::time_point now) const {
  return static_cast<int64_t>(std::floor(PlayHead(now) - timing.latencyFrames));
}

}  // namespace Sound

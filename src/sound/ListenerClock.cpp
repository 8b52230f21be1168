#include "sound/ListenerClock.h"

#include <algorithm>
#include <cmath>

namespace Sound {

void ListenerClock::Start(const OutputTiming& newTiming) {
  timing = newTiming;
  handedOut = 0;
  waiting = true;
  waitFrom = 0;
  refilling = backToBack = false;
  inStepFrom = 0;
  lastFrames = 0;
  played = 0;
}

bool ListenerClock::AtThePace(Clock::time_point when) const {
  return std::chrono::duration<double>(when - handedAt).count() * timing.rate * 4 >= lastFrames;
}

double ListenerClock::PlayHead(Clock::time_point now) const {
  if (waiting) return played;
  double elapsed = std::max(0.0, std::chrono::duration<double>(now - playedAt).count());
  return std::min(played + elapsed * timing.rate, End());
}

int64_t ListenerClock::BufferAsked(Clock::time_point when) {
  // Where the listener got to through what was handed out before. If that was all of it,
  // the output has run dry, and it waits until it holds enough to start again.
  bool wentDry = false;
  if (!waiting) {
    double elapsed = std::max(0.0, std::chrono::duration<double>(when - playedAt).count());
    double overrun = played + elapsed * timing.rate - End();  // how far it would have got
    played = PlayHead(when);
    playedAt = when;
    if (played >= End()) {
      waiting = wentDry = true;
      waitFrom = handedOut;
      // Its server ran dry too once the device waited longer than the server holds. On
      // 2 busy cores a start can keep the device waiting on its server for seconds after
      // its first buffers: only a second handed out in step before tells a held process.
      if (overrun >= timing.latencyFrames) {
        refilling = handedOut - inStepFrom >= timing.rate;
        backToBack = false;
        inStepFrom = handedOut;
      }
    }
  }
  // After it, the buffers the device asks for back to back refill its server, also once
  // they hold the start frames.
  if (refilling && !wentDry) {
    if (!AtThePace(when)) {
      // A refill: the clock holds (again) until the device asks at its pace.
      played = PlayHead(when);
      playedAt = when;
      waiting = backToBack = true;
    } else {
      // Before it, SDL 1.2's pulse driver had asked for three buffers back to back after
      // 5 s held, SDL 2's for two: going on from the start frames among them, the picture
      // ran 46 ms (SDL 1.2) and up to 50 ms (SDL 2) behind the sound from then on.
      if (backToBack) {
        played = std::max(
            played, static_cast<double>(handedOut - std::max(0, timing.startFrames - lastFrames)));
        playedAt = when;
        waiting = false;
      }
      refilling = backToBack = false;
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
  lastFrames = frames;
  handedAt = when;
  if (waiting && !backToBack && handedOut - waitFrom >= timing.startFrames) {
    waiting = false;
    playedAt = when;
  }
}

int64_t ListenerClock::HeardFrame(Clock::time_point now) const {
  return static_cast<int64_t>(std::floor(PlayHead(now) - timing.latencyFrames));
}

}  // namespace Sound

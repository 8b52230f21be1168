/*
 * Moves the music by way of its channel and keeps only the pause and loop state itself, asking the
 * channel for the position each time.
 */
#include "maker/Transport.h"

#include <algorithm>
#include <limits>

#include "maker/SceneJumps.h"
#include "sound/Sound.h"

uint32_t Transport::Position() {
  uint32_t ms = 0;
  channel->GetPosition(&ms, Sound::TIMEUNIT_MS);
  return ms;
}

uint32_t Transport::FrameMs() {
  uint32_t ms = Position();
  if (loop && PastEnd(*loop, ms)) {
    SeekTo(FirstMs(*loop));
    ms = Position();
  }
  return ms;
}

void Transport::TogglePause() {
  paused = !paused;
  channel->SetPaused(paused);
}

void Transport::SeekTo(int64_t ms) {
  constexpr int64_t kLast = std::numeric_limits<uint32_t>::max();
  // A step of -10000 from 4000 ms asks for -6000 and lands on 0.
  channel->SetPosition(static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, kLast)),
                       Sound::TIMEUNIT_MS);
}

void Transport::SeekBy(int64_t deltaMs) { SeekTo(Position() + deltaMs); }

void Transport::Loop(std::optional<SceneWindow> span) {
  loop = span;
  // Music already inside the span plays on undisturbed; otherwise it moves to the start.
  if (loop && !loop->Holds(Position() / 1000.0)) SeekTo(FirstMs(*loop));
}

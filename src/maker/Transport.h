#pragma once
// The music as the maker moves it: paused, sought, looped. The music stays the clock: the
// picture always shows the position the channel reports.

#include <cstdint>
#include <optional>

#include "runtime/SceneTable.h"

namespace Sound {
class Channel;
}

class Transport {
 public:
  explicit Transport(Sound::Channel* channel) : channel(channel) {}

  // This frame's position in milliseconds; past the end of the loop it starts it again.
  uint32_t FrameMs();

  void TogglePause();
  bool Paused() const { return paused; }
  // To `ms`, or by `deltaMs` from where the music is; never before the start.
  void SeekTo(int64_t ms);
  void SeekBy(int64_t deltaMs);
  // Loops `span` from its first millisecond; none plays on.
  void Loop(std::optional<SceneWindow> span);
  const std::optional<SceneWindow>& Looping() const { return loop; }

 private:
  uint32_t Position();

  Sound::Channel* channel;
  bool paused = false;
  std::optional<SceneWindow> loop;
};

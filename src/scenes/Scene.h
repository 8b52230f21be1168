#pragma once
#include <optional>

#include "common/ScreenRect.h"

// What the timeline knows of a scene: its constructor loads and builds everything, and
// Draw(t) draws the moment t of the music, leaving the matrix stacks as it found them
// with GL_MODELVIEW current.
class Scene {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual void Draw(double t) = 0;
  // Where on the screen what the scenes before this one drew can still show in its picture
  // at t; nothing when it may show anywhere. Asked inside the frame, under the frame's
  // matrices, before anything of it is drawn.
  virtual std::optional<ScreenRect> SeenThrough(double) const { return std::nullopt; }
};

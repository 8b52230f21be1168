#pragma once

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
};

#pragma once
#include <vector>

#include "scenes/Scene.h"

struct FilterPass;
class DesignRing;
class GLProgram;

// Three spinning discs of ring ornaments inside a dashed cage, glowing over a gradient
// whose top brightens with the music.
class DiscScene : public Scene {
 public:
  DiscScene();
  void Draw(double t) override;

  FilterPass* filter;              // owned
  std::vector<DesignRing*> rings;  // owned, in construction order
  GLProgram* program;              // owned; colours the rings
};

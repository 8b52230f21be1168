#pragma once
#include <vector>

struct FilterPass;
class DesignRing;
class GLProgram;

// Three spinning discs of ring ornaments inside a dashed cage, glowing over a gradient
// whose top brightens with the music.
class DiscScene {
 public:
  DiscScene();
  void Draw(double t);

  FilterPass* filter;              // owned
  std::vector<DesignRing*> rings;  // owned, in construction order
  GLProgram* program;              // owned; colours the rings
};

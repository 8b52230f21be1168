#pragma once
#include "scenes/Scene.h"

class Mesh;

// A shoal of 30 lit, wire-outlined space creatures travelling with the camera through a
// helix of 10000 points. Drawn over the city picture.
class CreatureScene : public Scene {
 public:
  CreatureScene();
  void Draw(double t) override;

  Mesh* mesh;
};

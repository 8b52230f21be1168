#pragma once
#include "scenes/Scene.h"

class Backdrop;
class Mesh;
class GLProgram;
struct FilterPass;

// The space creature tumbling and bursting apart, solid and wireframe, split into two
// tinted copies over a panning backdrop with two clouds of black dots.
class CreatureExplosionScene : public Scene {
 public:
  CreatureExplosionScene();
  void Draw(double t) override;

  Backdrop* backdrop;
  Mesh* mesh;
  FilterPass* filter;
  GLProgram* program;
};

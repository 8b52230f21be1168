#pragma once
#include "scenes/Scene.h"

class Mesh;
class GLProgram;
class Overlay;
struct FilterPass;

// A flight down a rolling tunnel of ten space creatures that pulse with the music,
// then a fade to black and the credits, which stay for as long as the demo runs.
class EndScene : public Scene {
 public:
  EndScene();
  // Deletes the mesh only; the scene lives for the whole run.
  ~EndScene() override;

  void Draw(double t) override;

  Mesh* mesh;
  FilterPass* filter;
  GLProgram* program;
  Overlay* credits;
};

// 1 + the sum of the first 130 spectrum values, summed in index order in single
// precision: the tunnel's "extra" uniform.
float TunnelExtra(const float* spectrum);

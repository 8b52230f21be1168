#pragma once
#include "scenes/Scene.h"

class Mesh;
class GLProgram;
class Overlay;
class Backdrop;
struct FilterPass;

// 9000 bars spinning about a horizontal line, growing into place from 70 s to 76 s,
// edge-filtered over a panning backdrop, with three bobbing overlays on top.
class CubeScene : public Scene {
 public:
  CubeScene();
  void Draw(double t) override;

  Mesh* mesh;
  GLProgram* program;
  Overlay* overlay;
  Backdrop* backdrop;
  FilterPass* filter;
};

// Size of bar i at time t, 0 to 1: bar i grows during the second that starts at
// 70 + 5 * i / 9000 seconds.
float CubeGrowth(int i, double t);

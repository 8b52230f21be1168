#pragma once

class Mesh;
class GLProgram;
class Overlay;
class Backdrop;
struct FilterPass;

// 9000 bars spinning about a horizontal line, growing into place from 70 s to 76 s,
// edge-filtered over a panning backdrop, with three bobbing overlays on top.
class CubeScene {
 public:
  CubeScene();
  void Draw(double t);

  Mesh* mesh;
  GLProgram* program;
  Overlay* overlay;
  Backdrop* backdrop;
  FilterPass* filter;
};

#pragma once

class DesignRing;
class FadingBackdrop;
class GLProgram;
class Mesh;

// Fly-in to a lit sphere with ring ornaments and a fan of 30 worker figures firing beams;
// from 47 s the sphere and the figures burst through the explosion shader, from 51 s
// the screen fades to black.
class WorkerScene {
 public:
  WorkerScene();
  void Draw(double t);

  Mesh* workerMesh;
  Mesh* sphereMesh;
  DesignRing* ring;
  FadingBackdrop* fadingBackdrop;
  GLProgram* program;  // "shaders/explode.vert" alone, uniform "explosion"

 private:
  void DrawCornerShapes(double t);
  void DrawStreaks(float e);
  void DrawSphere(double t);
  void DrawWorkers(double t);
};

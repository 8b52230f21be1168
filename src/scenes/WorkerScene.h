#pragma once
#include "scenes/Scene.h"

class DesignRing;
class FadingBackdrop;
class GLProgram;
class Mesh;

// Fly-in to a lit sphere with ring ornaments and a fan of 30 worker figures firing beams;
// from 47 s the sphere and the figures burst through the explosion shader, from 51 s
// the screen fades to black.
class WorkerScene : public Scene {
 public:
  // What the time sets before anything is drawn.
  struct Timing {
    float flyIn;          // camera distance still to travel: 300 at the start, 0 from 1 s on
    float fade;           // 0..1 over the first second; from 47 s on (t − 47) + 1
    float backdropAlpha;  // the fade before its growth past 1
    float black;          // the black layer's alpha: t − 51 from 51 s on (GL clamps it to 1)
  };
  static Timing TimingAt(double t);
  // The "explosion" values: the sphere's, and figure i's, a tenth of a second apart.
  static float SphereExplosion(double t);
  static float FigureExplosion(double t, int i);

  WorkerScene();
  void Draw(double t) override;
  std::optional<ScreenRect> SeenThrough(double t) const override;

  Mesh* workerMesh;
  Mesh* sphereMesh;
  DesignRing* ring;
  FadingBackdrop* fadingBackdrop;
  GLProgram* program;  // "shaders/explode.vert" alone, uniform "explosion"
  // Everything drawn with the depth test lies this close to the origin until the burst.
  double shapesRadius;

 private:
  void DrawCornerShapes(double t);
  void DrawStreaks(float e);
  void DrawSphere(double t);
  void DrawWorkers(double t);
};

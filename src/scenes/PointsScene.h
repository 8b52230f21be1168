#pragma once
#include <GL/glew.h>

#include <vector>

#include "scenes/Scene.h"

class Backdrop;
class GLProgram;
class GLTexture;
struct NormalsPass;

// 5000 points along a winding curve, drawn offscreen as round sprites that write their
// normals, then composited over the swimming-hall backdrop as beads reflecting an
// environment map.
class PointsScene : public Scene {
 public:
  static constexpr int kPoints = 5000;
  static constexpr int kCornersPerPoint = 4;

  PointsScene();
  void Draw(double t) override;

  // Fills positions, corners and colors, drawing one DemoRand value per point.
  void GeneratePointCloud();
  // Copies the three arrays into static vertex buffers.
  void UploadPointBuffers();
  // One quad per point from the buffers (the vertex shader spreads the corners).
  void DrawPointBuffers();
  // The pass's colour texture over the whole screen through its program, with its
  // envTexture (when set) on texture unit 1.
  void CompositeWithEnvMap(NormalsPass& pass);

  GLuint vertexBuffer = 0;
  GLuint cornerBuffer = 0;
  GLuint colorBuffer = 0;
  int pointCount = 0;
  GLProgram* program = nullptr;
  NormalsPass* normalsPass = nullptr;
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> corners;    // s, t per vertex: (±1, ±1)
  std::vector<float> colors;     // r, g, b, a per vertex: (i / 5000, shade, shade, shade)
  GLTexture* envMap = nullptr;
  Backdrop* backdrop = nullptr;
};

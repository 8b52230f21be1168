#pragma once
#include <vector>

#include "scenes/Scene.h"

class GLProgram;
class Overlay;
class Backdrop;
struct FilterPass;

// A fine line grid pushed apart and lifted around 30 moving centres, split into two
// tinted copies over a backdrop and swirling points, with bobbing pictures on top and
// a fade to black at the end.
class LoveScene : public Scene {
 public:
  // In single precision, as the grid is drawn: 1.8 MB rather than 3.6, held from the
  // start-up's warm-up on through the whole run.
  struct Point {
    float x, y, z;
  };

  LoveScene();
  void Draw(double t) override;

  std::vector<Point> grid;  // gridColumns x gridRows points, row by row
  int gridColumns;
  int gridRows;
  GLProgram* program;
  Overlay* loveOverlay;
  Overlay* love2Overlay;
  FilterPass* filter;
  Backdrop* backdrop;
};

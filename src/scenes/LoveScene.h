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
  struct Point {
    double x, y, z;
  };

  LoveScene();
  void Draw(double t) override;

  // While set, Draw sends the grid's middle row alone: what the driver compiles for the grid
  // follows the GL state, not the number of segments, and the start-up warm-up needs only
  // that (the whole grid was 0.26 s of a 0.37 s warm-up).
  static inline bool middleRowOnly = false;

  std::vector<Point> grid;  // gridColumns x gridRows points, row by row
  int gridColumns;
  int gridRows;
  GLProgram* program;
  Overlay* loveOverlay;
  Overlay* love2Overlay;
  FilterPass* filter;
  Backdrop* backdrop;
};

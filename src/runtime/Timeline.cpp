#include "runtime/Timeline.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

namespace {

// The scene objects, built once by CreateScenes and kept for the whole run.
struct SceneSet {
};

SceneSet scenes;

struct Row {
  bool (*holds)(double t);
  void (*draw)(double t);
};

// Windows exactly as timed to the music: strict or inclusive bounds matter.
const Row kRows[] = {
    {[](double t) { return t < 8.33; }, [](double) {}},
    {[](double t) { return 6.511 < t && t < 9; }, [](double) {}},
    {[](double t) { return 9 <= t && t <= 25.514; }, [](double) {}},
    {[](double t) { return 25.514 < t && t < 36.5; }, [](double) {}},
    {[](double t) { return 36.25 < t && t <= 52.093; }, [](double) {}},
    {[](double t) { return 52.093 < t && t <= 66.974; }, [](double) {}},
    {[](double t) { return 66.974 < t && t < 81.8; }, [](double) {}},
    {[](double t) { return 81.8 < t && t < 98.603; }, [](double) {}},
    {[](double t) { return 98.603 < t && t < 104.171; }, [](double) {}},
    {[](double t) { return t > 104.171; }, [](double) {}},
};

}  // namespace

void CreateScenes() {
  (void)scenes;
}

std::vector<int> ActiveRows(double t) {
  std::vector<int> rows;
  for (int i = 0; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); ++i)
    if (kRows[i].holds(t)) rows.push_back(i + 1);
  return rows;
}

void BeginFrame(double t) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  gluPerspective(90, 16.0 / 9.0, 0.1, 1000);

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(0.5 * std::sin(0.4 * t), 0.2 * std::cos(0.2 * t), 1.5, 0, 0, 0, 0, 1, 0);
}

void EndFrame() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void RenderFrame(double t) {
  BeginFrame(t);
  for (const Row& row : kRows)
    if (row.holds(t)) row.draw(t);
  EndFrame();
}

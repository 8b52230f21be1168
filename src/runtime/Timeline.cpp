#include "runtime/Timeline.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "scenes/CityScene.h"
#include "scenes/CreatureExplosionScene.h"
#include "scenes/CreatureScene.h"
#include "scenes/CubeScene.h"
#include "scenes/DiscScene.h"
#include "scenes/EndScene.h"
#include "scenes/LoveScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/PointsScene.h"
#include "scenes/TitleScene.h"
#include "scenes/WorkerScene.h"

namespace {

// The scene objects, built once by CreateScenes and kept for the whole run.
struct SceneSet {
  OpeningScene* opening = nullptr;
  TitleScene* title = nullptr;
  DiscScene* disc = nullptr;
  CityScene* city = nullptr;
  CreatureScene* creature = nullptr;
  WorkerScene* worker = nullptr;
  PointsScene* points = nullptr;
  CubeScene* cube = nullptr;
  CreatureExplosionScene* creatureExplosion = nullptr;
  LoveScene* love = nullptr;
  EndScene* end = nullptr;
};

SceneSet scenes;

struct Row {
  bool (*holds)(double t);
  void (*draw)(double t);
};

// Windows exactly as timed to the music: strict or inclusive bounds matter.
const Row kRows[] = {
    {[](double t) { return t < 8.33; }, [](double t) { scenes.opening->Draw(t); }},
    {[](double t) { return 6.511 < t && t < 9; }, [](double) { scenes.title->Draw(); }},
    {[](double t) { return 9 <= t && t <= 25.514; }, [](double t) { scenes.disc->Draw(t); }},
    {[](double t) { return 25.514 < t && t < 36.5; },
     [](double t) {
       scenes.city->Draw(t);
       scenes.creature->Draw(t);
     }},
    {[](double t) { return 36.25 < t && t <= 52.093; }, [](double t) { scenes.worker->Draw(t); }},
    {[](double t) { return 52.093 < t && t <= 66.974; }, [](double t) { scenes.points->Draw(t); }},
    {[](double t) { return 66.974 < t && t < 81.8; }, [](double t) { scenes.cube->Draw(t); }},
    {[](double t) { return 81.8 < t && t < 98.603; }, [](double t) { scenes.creatureExplosion->Draw(t); }},
    {[](double t) { return 98.603 < t && t < 104.171; }, [](double t) { scenes.love->Draw(t); }},
    {[](double t) { return t > 104.171; }, [](double t) { scenes.end->Draw(t); }},
};
}  // namespace

void CreateScenes() {
  // The order fixes the progress lines and which values each constructor draws from rand.
  scenes.worker = new WorkerScene();
  scenes.cube = new CubeScene();
  scenes.city = new CityScene();
  scenes.points = new PointsScene();
  std::printf("instantiating disc\n");
  scenes.disc = new DiscScene();
  scenes.opening = new OpeningScene();
  scenes.love = new LoveScene();
  scenes.creature = new CreatureScene();
  scenes.title = new TitleScene();
  scenes.creatureExplosion = new CreatureExplosionScene();
  scenes.end = new EndScene();
}

const std::vector<std::string>& ScenePictures() {
  static const std::vector<std::string> pictures = {
      "images/mackerel.png",  "images/abandoned.png", "images/blackpickle.png",
      "images/city-1.png",    "images/envmap.png",    "images/hallenbad.png",
      "images/dirt.png",      "images/love.png",      "images/love2.png",
      "dravenkit-quorvel-colored.png", "images/shore.png", "images/credits.png"};
  return pictures;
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

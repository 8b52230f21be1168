#include "runtime/Timeline.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdio>

#include "common/CueSheet.h"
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

using namespace Cue;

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
    {[](double t) { return t < kOpeningUntil; }, [](double t) { scenes.opening->Draw(t); }},
    {[](double t) { return kTitleFrom < t && t < kDiscFrom; },
     [](double) { scenes.title->Draw(); }},
    {[](double t) { return kDiscFrom <= t && t <= kCityFrom; },
     [](double t) { scenes.disc->Draw(t); }},
    {[](double t) { return kCityFrom < t && t < kCityUntil; },
     [](double t) {
       scenes.city->Draw(t);
       scenes.creature->Draw(t);
     }},
    {[](double t) { return kWorkerFrom < t && t <= kPointsFrom; },
     [](double t) { scenes.worker->Draw(t); }},
    {[](double t) { return kPointsFrom < t && t <= kCubeFrom; },
     [](double t) { scenes.points->Draw(t); }},
    {[](double t) { return kCubeFrom < t && t < kExplosionFrom; },
     [](double t) { scenes.cube->Draw(t); }},
    {[](double t) { return kExplosionFrom < t && t < kLoveFrom; },
     [](double t) { scenes.creatureExplosion->Draw(t); }},
    {[](double t) { return kLoveFrom < t && t < kEndFrom; },
     [](double t) { scenes.love->Draw(t); }},
    {[](double t) { return t > kEndFrom; }, [](double t) { scenes.end->Draw(t); }},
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
      "images/mackerel.png",    "images/abandoned.png",
      "images/blackpickle.png", "images/city-1.png",
      "images/envmap.png",      "images/hallenbad.png",
      "images/dirt.png",        "images/love.png",
      "images/love2.png",       "dravenkit-quorvel-colored.png",
      "images/shore.png",       "images/credits.png"};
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
  const Eye eye = SwayingEye(t);
  gluLookAt(eye.x, eye.y, 1.5, 0, 0, 0, 0, 1, 0);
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

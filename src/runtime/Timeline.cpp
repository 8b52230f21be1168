#include "runtime/Timeline.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include "assets/Mesh.h"
#include "common/CueSheet.h"
#include "common/Screen.h"
#include "effects/ScreenMatrices.h"
#include "runtime/SceneTable.h"
#include "scenes/Scene.h"

namespace {

// One object per row of the scene table, built once by CreateScenes and kept for the
// whole run.
std::vector<Scene*> scenes;

// Draws the scene with the scissor narrowed to what of it can be seen, inside any scissor
// already in force (the warm-up's), and puts the scissor back as it was.
void DrawSeen(Scene& scene, double t, const std::optional<ScreenRect>& seen) {
  if (!seen) {
    scene.Draw(t);
    return;
  }
  const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
  GLint box[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  const std::optional<ScreenRect> inForce =
      scissored ? std::optional<ScreenRect>(ScreenRect{box[0], box[1], box[2], box[3]})
                : std::nullopt;
  const ScreenRect area = *Within(seen, inForce);
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.width, area.height);
  scene.Draw(t);
  glScissor(box[0], box[1], box[2], box[3]);
  if (!scissored) glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void CreateScenes() {
  const std::vector<SceneRow>& table = SceneTable();
  scenes.assign(table.size(), nullptr);
  for (const SceneRow* row : BuildingOrder()) scenes[row - table.data()] = row->build();
  // Every mesh is loaded: the parsed files would only weigh on the run's peak.
  ForgetParsedMeshFiles();
}

const std::vector<std::string>& ScenePictures() {
  // Collected once, on the first call; the returned reference stays valid afterwards.
  static const std::vector<std::string> pictures = [] {
    std::vector<std::string> all;
    for (const SceneRow* row : BuildingOrder())
      all.insert(all.end(), row->pictures.begin(), row->pictures.end());
    return all;
  }();
  return pictures;
}

std::vector<std::string> ActiveScenes(double t) {
  std::vector<std::string> names;
  for (const SceneRow& row : SceneTable())
    if (row.window.Holds(t)) names.push_back(row.name);
  return names;
}

void BeginFrame(double t) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  PushScreenMatrices();
  glMatrixMode(GL_PROJECTION);
  gluPerspective(90, kScreenAspect, 0.1, 1000);
  glMatrixMode(GL_MODELVIEW);
  const Cue::Eye eye = Cue::SwayingEye(t);
  gluLookAt(eye.x, eye.y, 1.5, 0, 0, 0, 0, 1, 0);
}

void EndFrame() { PopScreenMatrices(); }

void RenderFrame(double t) {
  BeginFrame(t);
  const std::vector<SceneRow>& table = SceneTable();
  std::vector<Scene*> drawn;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].window.Holds(t)) drawn.push_back(scenes[i]);
  // What the later scenes leave to be seen of each: drawn there alone, the same pixels
  // (the worker's hand-over drew the city and its creatures whole under its background,
  // 1.7 times a frame of its own).
  std::vector<std::optional<ScreenRect>> seen(drawn.size());
  for (size_t i = drawn.size(); i-- > 1;) seen[i - 1] = Within(seen[i], drawn[i]->SeenThrough(t));
  for (size_t i = 0; i < drawn.size(); ++i) DrawSeen(*drawn[i], t, seen[i]);
  EndFrame();
}

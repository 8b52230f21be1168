#include "runtime/WarmUp.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "assets/Mesh.h"
#include "runtime/SceneTable.h"
#include "runtime/Timeline.h"
#include "scenes/LoveScene.h"

namespace {

// The music's position has millisecond steps: the first step inside a strict bound.
constexpr double kStep = 0.001;

}  // namespace

std::vector<double> WarmUpMoments() {
  std::vector<double> moments;
  for (const SceneRow& row : SceneTable()) {
    const SceneWindow& window = row.window;
    if (!std::isfinite(window.from))
      moments.push_back(0);
    else
      moments.push_back(window.from + (window.fromIncluded ? 0 : kStep));
    if (row.showcase) moments.push_back(row.showcase->benchTo);
  }
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  return moments;
}

void WarmUpScenes() {
  // Everything a draw may change is pushed; the scenes set the rest themselves each frame
  // (programs stopped, framebuffers unbound, matrix stacks balanced).
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // One pixel drawn compiles what the whole frame would (no shader cache entry was made
  // after start-up in a whole run), at a fraction of its cost.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  Mesh::firstQuadOnly = true;
  LoveScene::middleRowOnly = true;
  for (double t : WarmUpMoments()) RenderFrame(t);
  LoveScene::middleRowOnly = false;
  Mesh::firstQuadOnly = false;
  // The whole window cleared once before the first frame: the first frame of a run was 87 to
  // 104 ms without it, 80 to 87 ms with it (its median 42 to 54 ms).
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPopClientAttrib();
  glPopAttrib();
  glFinish();
}

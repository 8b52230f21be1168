/*
 * Draws the bar scene back to front: the backdrop goes straight to the screen, the bars into the
 * filter's framebuffer, and that buffer is composited through the edge filter before the overlays
 * land on top. Each bar's place, angle and size are recomputed from its index and the time, so no
 * state passes from frame to frame and any moment can be drawn on its own.
 */
#include "scenes/CubeScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "assets/Mesh.h"
#include "assets/ProgramLoader.h"
#include "common/PictureFiles.h"
#include "effects/Backdrop.h"
#include "effects/FilterPass.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/OverlayPlacement.h"
#include "scenes/RasterizerHandOver.h"

namespace {

constexpr int kCubeCount = 9000;
// The bars go to the rasterizer 1000 at a time: binned whole, the grown bars held about
// 19 MB more (the scene alone: 344 MB peak, 330 MB in batches of 1000).
constexpr int kCubesPerHandOver = 1000;

// Places, turns and sizes cube i and draws it; the caller pushes and pops around it.
void DrawCube(const Mesh& mesh, int i, double t) {
  const double u = i / static_cast<double>(kCubeCount);
  const float growth = CubeGrowth(i, t);
  const float height = static_cast<float>((u - 0.5) * 70);
  // The radius swings between -3 and 3 along the column and with time, so the column swells and
  // pinches in travelling waves; x and z reach at most 12 either way.
  const float radius = static_cast<float>(3 * std::cos(0.2 * height + t));
  const float x = static_cast<float>(4 * radius * std::cos(0.32453 * i));
  const float z = static_cast<float>(4 * radius * std::cos(0.6542 * i));
  glTranslatef(x, height, z);

  // The angles depend on the index alone: a bar keeps its own tilt, and only the whole column
  // spins.
  const float yaw = static_cast<float>(180 * std::cos(0.54321 * i));
  const float pitch = static_cast<float>(180 * std::cos(0.12345 * i));
  const float roll = static_cast<float>(180 * std::cos(0.76532 * i));
  glRotatef(yaw, 0, 1, 0);
  glRotatef(pitch, 1, 0, 0);
  glRotatef(roll, 0, 0, 1);

  // At growth 0 the bar shrinks to a point but is still submitted.
  glScalef(static_cast<float>(1.4 * growth), static_cast<float>(0.2 * growth),
           static_cast<float>(0.2 * growth));
  mesh.Draw();
}

}  // namespace

float CubeGrowth(int i, double t) {
  const float sinceStart = static_cast<float>(t - 70);
  // The division is in double because an integer one would give 0 for every bar. Bar 4500 at t =
  // 73 gets 3 - 2.5 = 0.5, half its size.
  return std::clamp(static_cast<float>(sinceStart - 5 * (i / static_cast<double>(kCubeCount))),
                    0.0f, 1.0f);
}

CubeScene::CubeScene() {
  mesh = LoadMesh("models/cube.raw");
  mesh->Upload();

  program = LoadProgram("shaders/explode.vert", "shaders/simple.frag");

  backdrop = new Backdrop(Pictures::kAbandoned);
  overlay = new Overlay(Pictures::kBlackPickle);
  filter = FilterPass::Create("shaders/edges.frag", 1440, 900);
}

void CubeScene::Draw(double t) {
  backdrop->Draw(t);

  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The bars have a fixed camera of their own instead of the frame's swaying one.
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(0, 0.4, 2, 0, 0, 0, 0, 1, 0);

  program->Start();
  program->SetUniform1f("explosion", 0);

  glColor4f(0.5f, 0.5f, 0.5f, 1);
  glScalef(0.1f, 0.1f, 0.1f);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);

  glPushMatrix();
  glRotatef(90, 0, 0, 1);
  // Applied to the vertices before the quarter turn above, this spins the column about its own
  // long axis, once every 12 seconds.
  glRotatef(static_cast<float>(30 * t), 0, 1, 0);
  for (int i = 0; i < kCubeCount; ++i) {
    glPushMatrix();
    DrawCube(*mesh, i, t);
    glPopMatrix();
    // 9000 is a multiple of 1000, so the last batch is handed over too.
    if ((i + 1) % kCubesPerHandOver == 0) HandOverToRasterizer();
  }
  glPopMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_DEPTH_TEST);

  program->Stop();
  glPopMatrix();

  filter->framebuffer->Unbind();

  const double blender = 0.5 * std::cos(t) + 0.5;
  filter->program->Start();
  filter->program->SetUniform1f("blender", static_cast<float>(blender));
  filter->Composite();

  // The first overlay shares the edge filter's blender, so both move in step; its third value runs
  // from -0.2 to -1.6, the others' from -0.7 to -2.1.
  const OverlayPlacement placements[] = {
      {0.85, 0, -0.2 - 1.4 * blender},
      {0.35, 0.9, -0.7 - 1.4 * (0.5 * std::sin(t) + 0.5)},
      {0.35, -0.9, -0.7 - 1.4 * (0.5 * std::sin(t + 0.64) + 0.5)},
  };
  for (const OverlayPlacement& placement : placements) DrawOverlayAt(*overlay, placement);
}

#include "scenes/EndScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "assets/Mesh.h"
#include "assets/ProgramLoader.h"
#include "common/CueSheet.h"
#include "common/PictureFiles.h"
#include "common/Screen.h"
#include "common/Spectrum.h"
#include "effects/FilterPass.h"
#include "effects/ScreenGradient.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/OverlayPlacement.h"
#include "scenes/RasterizerHandOver.h"
#include "scenes/SplitColors.h"

namespace {

constexpr int kTunnelLength = 10;

}  // namespace

// The array must hold at least 130 values. When all of them are zero the result is 1, not 0.
float TunnelExtra(const float* spectrum) {
  float sum = 0;
  for (int i = 0; i < 130; ++i) sum += spectrum[i];
  return sum + 1;
}

EndScene::EndScene() {
  mesh = LoadMesh("models/spacecreature.raw");
  mesh->Upload();
  filter = FilterPass::Create("shaders/splitcolors.frag", kScreenWidth, kScreenHeight);
  program = LoadProgram("shaders/tunnel.vert", "shaders/tunnel.frag");
  credits = new Overlay(Pictures::kCredits);
}

EndScene::~EndScene() { delete mesh; }

void EndScene::Draw(double t) {
  // Nothing goes on the screen first: the composite lies over the frame's black.
  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  program->Start();
  program->SetUniform1f("explosion", static_cast<float>(0.3 * (0.5 * std::cos(t) + 0.5)));
  program->SetUniform1f("extra", TunnelExtra(Spectrum));

  glPushMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLoadIdentity();

  // The eye flies toward -z at one unit per second from the scene's start.
  const double z = -static_cast<float>(t - Cue::kEndFrom);
  gluLookAt(0, -0.12 * std::cos(t), z, 0, 0, z - 4, 0, 1, 0);
  glRotatef(static_cast<float>(10 * t), 0, 0, 1);

  for (int k = 0; k < kTunnelLength; ++k) {
    glColor4f(1, 1, 1, 1);
    mesh->Draw();
    glColor4f(0, 0, 0, 1);
    mesh->DrawEdges();
    // Each ring of the tunnel goes to the rasterizer as soon as it is drawn.
    HandOverToRasterizer();
    glTranslatef(0, 0, -2.5f);
    glRotatef(45, 0, 0, 1);
  }

  glPopMatrix();
  // The depth test stays on: Composite turns it off.
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  program->Stop();

  filter->framebuffer->Unbind();

  filter->program->Start();
  SetSplitColorUniforms(*filter->program, 4, t);
  filter->Composite();

  if (t > 114) {
    const float alpha = 0.5f * static_cast<float>(t - 114);
    ScreenGradient({{0, 0, 0, alpha}, {0, 0, 0, alpha}});
  }

  if (t > Cue::kCredits) DrawOverlayAt(*credits, {1.3, 0.3, 0});
}

/*
 * Draws the backdrop and dots straight to the screen, then the creature into the filter's
 * framebuffer, and finally composites that over them. Only the creature therefore passes through
 * the colour-splitting program. The constructor loads everything Draw uses, so each frame only
 * sets state and uniforms.
 */
#include "scenes/CreatureExplosionScene.h"

#include <GL/glew.h>

#include <cmath>

#include "assets/Mesh.h"
#include "assets/ProgramLoader.h"
#include "common/PictureFiles.h"
#include "effects/Backdrop.h"
#include "effects/FilterPass.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/SplitColors.h"

namespace {

// Dots i = first .. first + 99; `drift` shifts the phase of their x coordinates.
void DrawDots(int first, double drift) {
  // Positions depend only on the index and `drift`, so the dots keep their places between frames.
  // With a drift of 0.1 * t the second cloud repeats after about 63 s.
  glBegin(GL_POINTS);
  for (int i = first; i < first + 100; ++i)
    glVertex3f(static_cast<float>(30 * std::cos(0.4543 * i + drift)),
               static_cast<float>(30 * std::sin(0.7652 * i)),
               static_cast<float>(30 * std::cos(0.5432 * i)));
  glEnd();
}

}  // namespace

CreatureExplosionScene::CreatureExplosionScene() {
  backdrop = new Backdrop(Pictures::kShore);
  mesh = LoadMesh("models/spacecreature.raw");
  mesh->Upload();
  filter = FilterPass::Create("shaders/splitcolors.frag", 1440, 900);
  program = LoadProgram("shaders/explode2.vert", "shaders/simple.frag");
}

void CreatureExplosionScene::Draw(double t) {
  backdrop->Draw(t);

  // Blending is off here, so the second cloud's alpha does not lighten it.
  glPointSize(10);
  glEnable(GL_POINT_SMOOTH);
  glColor4f(0, 0, 0, 1);
  DrawDots(0, 0);
  glColor4f(0, 0, 0, 0.3f);
  glPointSize(4);
  DrawDots(100, 0.1 * t);
  glDisable(GL_POINT_SMOOTH);

  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);

  glPushMatrix();
  glTranslatef(0, 0, -3);
  glRotatef(static_cast<float>(40 * t), 0, 1, 0);
  glRotatef(static_cast<float>(45 * t), 0, 0, 1);

  program->Start();
  // Swings between 3 at t = 0 and 0 at t = pi.
  program->SetUniform1f("explosion", static_cast<float>(3 * (0.5 * std::cos(t) + 0.5)));
  program->SetUniform1f("time", static_cast<float>(1.32 * t));

  glColor4f(0.5f, 0.5f, 0.5f, 1);
  mesh->Draw();

  glDisable(GL_LIGHTING);
  glColor4f(0, 0, 0, 1);
  mesh->DrawEdges();

  program->Stop();
  glPopMatrix();
  // Switched off again so that the composite and later scenes do not inherit the depth test or
  // lighting.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);

  filter->framebuffer->Unbind();

  // Uniforms go to the program in use, so it is started before they are set.
  filter->program->Start();
  SetSplitColorUniforms(*filter->program, 10, t);
  filter->Composite();
}

#include "scenes/OpeningScene.h"

#include <GL/glew.h>

#include <cmath>
#include <limits>

#include "common/Screen.h"
#include "effects/FilterPass.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"

OpeningScene::OpeningScene()
    : filter(FilterPass::Create("shaders/glow2.frag", kScreenWidth, kScreenHeight)) {}

namespace {

// 19 x 19 dots on a 0.05 grid, rows shifted alternately right and left.
void DrawDots(double t) {
  glColor3f(1, 1, 1);
  glEnable(GL_POINT_SMOOTH);
  // At odd multiples of pi the size is exactly 0, which GL refuses, keeping the old size.
  const float size = static_cast<float>(5 * std::cos(t) + 5);
  glPointSize(size > 0 ? size : std::numeric_limits<float>::min());
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBegin(GL_POINTS);
  glColor3f(1, 1, 1);
  for (int i = 1; i <= 19; ++i) {
    for (int j = 1; j <= 19; ++j) {
      const float x0 = static_cast<float>(i / 20.0 - 0.5);
      const float x = static_cast<float>(j % 2 == 1 ? x0 + 0.0125 : x0 - 0.0125);
      const float y = static_cast<float>(j / 20.0 - 0.5);
      glVertex2f(x, y);
    }
  }
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_POINT_SMOOTH);
}

// Eight black bands at 45 degrees across the square, in front of the dots.
void DrawBands() {
  glEnable(GL_DEPTH_TEST);
  glColor3f(0, 0, 0);
  glPushMatrix();
  glRotated(90, 0, 0, 1);
  glTranslatef(0, 0, 0.2f);
  glBegin(GL_QUADS);
  for (int k = 0; k <= 3; ++k) {
    const double b = (k - 2) * 0.25;
    const double c = b + 0.125;
    glVertex2d(b, -0.5);
    glVertex2d(c, -0.5);
    glVertex2d(-0.5, c);
    glVertex2d(-0.5, b);
  }
  for (int k = 0; k <= 3; ++k) {
    const double b = (k - 2) * 0.25;
    const double c = b + 0.125;
    glVertex2d(0.5, c);
    glVertex2d(0.5, b);
    glVertex2d(b, 0.5);
    glVertex2d(c, 0.5);
  }
  glEnd();
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
}

}  // namespace

void OpeningScene::Draw(double t) {
  filter->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawDots(t);
  DrawBands();
  filter->framebuffer->Unbind();

  filter->program->Start();
  filter->program->SetUniform1f("time", static_cast<float>(t));
  filter->Composite();
}

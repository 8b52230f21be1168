#include "effects/ScreenGradient.h"

#include <GL/glew.h>

namespace {
void Color(const double (&c)[4]) {
  glColor4f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            static_cast<float>(c[3]));
}
}  // namespace

void ScreenGradient(const GradientColors& colors) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_QUADS);
  Color(colors.bottom);
  glVertex2f(-1, -1);
  Color(colors.bottom);
  glVertex2f(1, -1);
  Color(colors.top);
  glVertex2f(1, 1);
  Color(colors.top);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_BLEND);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

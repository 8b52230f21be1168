/*
 * Saves and restores the projection and modelview stacks as a pair, so each push needs exactly one
 * pop.
 */
#include "effects/ScreenMatrices.h"

#include <GL/glew.h>

void PushScreenMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void PushScreenMatrices(double left, double right, double bottom, double top) {
  PushScreenMatrices();
  // The plain push leaves GL_MODELVIEW current, so the projection must be selected again for
  // glOrtho.
  glMatrixMode(GL_PROJECTION);
  glOrtho(left, right, bottom, top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
}

void PopScreenMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

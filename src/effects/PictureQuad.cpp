#include "effects/PictureQuad.h"

#include <GL/glew.h>

void DrawPictureQuad(float halfSize) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-halfSize, -halfSize);
  glTexCoord2f(0, 0);
  glVertex2f(-halfSize, halfSize);
  glTexCoord2f(1, 0);
  glVertex2f(halfSize, halfSize);
  glTexCoord2f(1, 1);
  glVertex2f(halfSize, -halfSize);
  glEnd();
}

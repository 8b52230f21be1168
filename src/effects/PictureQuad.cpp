/*
 * Draws a picture as a textured square, with the blending state set around it and white as the
 * current colour, so that a modulating texture environment does not tint it.
 */
#include "effects/PictureQuad.h"

#include <GL/glew.h>

#include "gl/GLTexture.h"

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

void DrawBlendedPicture(GLTexture* texture, float halfSize, PictureFilter filter) {
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  if (texture) {
    texture->Bind();
    if (filter == PictureFilter::kMipmapped) {
      // These settings are stored in the texture object and outlast this draw, so a later
      // kAsLoaded draw of the same texture still uses them unless something resets them.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
    DrawPictureQuad(halfSize);
    texture->Unbind();
  }
  glDisable(GL_BLEND);
}

#include "effects/Backdrop.h"

#include <GL/glew.h>

#include <cmath>

#include "assets/TextureLoader.h"
#include "effects/ScreenGradient.h"
#include "gl/GLTexture.h"

Backdrop::Backdrop(const std::string& path) : texture(LoadTexture(path)) {}

void Backdrop::Draw(double t) {
  ScreenGradient(GradientColors{{0, 0, 0, 0}, {1, 1, 1, 1}});
  // The picture keeps the gradient's alpha.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-1, 1, -0.625, 0.625, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTranslatef(static_cast<float>(0.4 * std::cos(0.2 * t)), 0, 0);
  glScalef(3, 1.5f, 1.5f);
  const float b = static_cast<float>(0.5 * std::cos(t) + 0.5);
  glColor4f(b, b, b, 1);
  texture->Bind();
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-0.5f, -0.5f);
  glTexCoord2f(0, 0);
  glVertex2f(-0.5f, 0.5f);
  glTexCoord2f(1, 0);
  glVertex2f(0.5f, 0.5f);
  glTexCoord2f(1, 1);
  glVertex2f(0.5f, -0.5f);
  glEnd();

  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

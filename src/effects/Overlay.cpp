#include "effects/Overlay.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "effects/PictureQuad.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLTexture.h"

Overlay::Overlay(const std::string& path) : texture(LoadTexture(path)) {}

Overlay::~Overlay() { delete texture; }

void Overlay::Draw() {
  // One unit is half the screen height whatever the window's shape.
  const float aspect = 16.0f / 9.0f;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-aspect, aspect, -1, 1, -1, 1);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);

  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  glRotatef(static_cast<float>(rotation), 0, 0, 1);
  glScalef(static_cast<float>(scale), static_cast<float>(scale), 1);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  if (texture) {  // a picture that failed to load was reported by its loader
    texture->Bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    DrawPictureQuad(1);
    texture->Unbind();
  }
  glDisable(GL_BLEND);
  PopScreenMatrices();
}

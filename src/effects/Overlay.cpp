/*
 * Owns one picture from load to delete and draws it under its own projection, out of reach of the
 * frame's camera.
 */
#include "effects/Overlay.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "common/Screen.h"
#include "effects/PictureQuad.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLTexture.h"

Overlay::Overlay(const std::string& path) : texture(LoadTexture(path)) {}

Overlay::~Overlay() { delete texture; }

void Overlay::Draw() {
  // One unit is half the screen height whatever the window's shape.
  PushScreenMatrices(-kScreenAspectF, kScreenAspectF, -1, 1);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_DEPTH_TEST);

  // Vertices are scaled first, then rotated, then moved, so x and y stay in screen units at any
  // scale. At scale 1 the quad spans the full height of 2.
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  glRotatef(static_cast<float>(rotation), 0, 0, 1);
  glScalef(static_cast<float>(scale), static_cast<float>(scale), 1);
  DrawBlendedPicture(texture, 1, PictureFilter::kMipmapped);
  PopScreenMatrices();
}

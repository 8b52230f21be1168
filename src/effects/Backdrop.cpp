/*
 * Lays down a gradient whose alpha rises from 0 at the bottom edge to 1 at the top, then blends
 * the panning picture over its colour alone.
 */
#include "effects/Backdrop.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "effects/PanningPicture.h"
#include "effects/ScreenGradient.h"

Backdrop::Backdrop(const std::string& path) : texture(LoadTexture(path)) {}

void Backdrop::Draw(double t) {
  ScreenGradient(GradientColors{{0, 0, 0, 0}, {1, 1, 1, 1}});
  // The picture keeps the gradient's alpha.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawPanningPicture(texture, t, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

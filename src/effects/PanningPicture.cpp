#include "effects/PanningPicture.h"

#include <GL/glew.h>

#include <cmath>

#include "effects/PictureQuad.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLTexture.h"

void DrawPanningPicture(GLTexture* texture, double t, float alpha) {
  PushScreenMatrices(-1, 1, -0.625, 0.625);

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Larger than the view, so the pan never shows an edge.
  glTranslatef(static_cast<float>(0.4 * std::cos(0.2 * t)), 0, 0);
  glScalef(3, 1.5f, 1.5f);
  const float b = static_cast<float>(0.5 * std::cos(t) + 0.5);
  glColor4f(b, b, b, alpha);
  if (texture) {  // a picture that failed to load was reported by its loader
    texture->Bind();
    DrawPictureQuad(0.5f);
  }

  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  PopScreenMatrices();
}

/*
 * Supplies the shared steps for putting an offscreen picture on the screen. With both matrices at
 * the identity, the quad's corners at ±1 land on the corners of the viewport.
 */
#include "effects/ScreenComposite.h"

#include <GL/glew.h>

#include "effects/ScreenMatrices.h"
#include "gl/GLTexture.h"

void BindCompositeTexture(GLTexture* color) {
  color->Bind();
  glTexParameteri(color->GetTarget(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(color->GetTarget(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_RECTANGLE_ARB);
  glEnable(GL_DEPTH_TEST);
}

void PushCompositeMatrices() {
  PushScreenMatrices();
  // Window depth 0.75: passes against a cleared screen and leaves 0.75 behind.
  glTranslatef(0, 0, 0.5f);
}

void DrawCompositeQuad(int width, int height) {
  glBegin(GL_QUADS);
  glColor3f(1, 1, 1);
  glTexCoord2i(0, 0);
  glVertex2f(-1, -1);
  // Rectangle textures are addressed in texels, not 0..1: a 1280×720 picture ends at (1280, 720).
  glTexCoord2i(width, 0);
  glVertex2f(1, -1);
  glTexCoord2i(width, height);
  glVertex2f(1, 1);
  glTexCoord2i(0, height);
  glVertex2f(-1, 1);
  glEnd();
}

void UnbindCompositeTexture(GLTexture* color) {
  // Enabling and disabling a texture target affects the active unit only, so unit 0 is selected
  // before the cleanup.
  glActiveTexture(GL_TEXTURE0);
  color->Unbind();
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisable(GL_DEPTH_TEST);
}

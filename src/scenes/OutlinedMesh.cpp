#include "scenes/OutlinedMesh.h"

#include <GL/glew.h>

#include "assets/Mesh.h"

namespace {

// Lines take no polygon offset; pulled 0.3 % of their distance toward the eye, the
// wire's sides win the depth test against their own surface.
void PushTowardEye() {
  GLfloat modelview[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glPushMatrix();
  glLoadIdentity();
  glScalef(0.997f, 0.997f, 0.997f);
  glMultMatrixf(modelview);
}

}  // namespace

void DrawOutlinedMesh(const Mesh& mesh, float red, float green, float blue, float alpha) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(red, green, blue, alpha);
  mesh.Draw();

  glDisable(GL_LIGHTING);
  glColor4f(0, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  PushTowardEye();
  mesh.DrawEdges();
  glPopMatrix();
  // What the figures drawn after this one expect.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

#include "scenes/OutlinedMesh.h"

#include <GL/glew.h>

#include "assets/Mesh.h"

void DrawOutlinedMesh(const Mesh& mesh, float red, float green, float blue, float alpha) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(red, green, blue, alpha);
  mesh.Draw();

  // The negative offset pulls the wireframe in front of the solid surface.
  glEnable(GL_POLYGON_OFFSET_LINE);
  glPolygonOffset(-1, -5);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor4f(0, 0, 0, 1);
  mesh.Draw();

  glPolygonOffset(0, 0);
  glDisable(GL_POLYGON_OFFSET_LINE);
}

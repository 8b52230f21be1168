#include "scenes/OutlinedMesh.h"

#include <GL/glew.h>

#include "assets/Mesh.h"
#include "scenes/RasterizerHandOver.h"

void DrawOutlinedMesh(const Mesh& mesh, float red, float green, float blue, float alpha) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(red, green, blue, alpha);
  mesh.Draw();

  // The negative offset pulls the wireframe in front of the solid surface, and by the
  // surface's slope through the sphere the figures stand in, which lines drawn as lines
  // would not get: so this wire stays quads in line mode. (Zink draws their diagonals
  // too; on these small figures that shows little.)
  glEnable(GL_POLYGON_OFFSET_LINE);
  glPolygonOffset(-1, -5);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor4f(0, 0, 0, 1);
  mesh.Draw();

  glPolygonOffset(0, 0);
  glDisable(GL_POLYGON_OFFSET_LINE);
  // Every third figure hands what was drawn to the rasterizer: every figure kept the city's
  // peak at 316 MB (379 MB without) but cost 1.13 to 1.17 times its frame, every third
  // 326 MB at 1.02 to 1.06 times.
  static int figures = 0;
  if (++figures % 3 == 0) HandOverToRasterizer();
}

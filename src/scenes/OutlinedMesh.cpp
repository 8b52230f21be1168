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
  // Every second figure hands what was drawn to the rasterizer: the city's first frame, the
  // run's largest step, then adds 6 MB rather than 12 to 14 (every third), at 0.96 to 1.04
  // times the frame of the city, worker and explosion scenes; every figure adds 2 MB but
  // costs 1.25 times the city's frame.
  static int figures = 0;
  if (++figures % 2 == 0) HandOverToRasterizer();
}

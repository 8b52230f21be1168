#include "scenes/OutlinedMesh.h"

#include <GL/glew.h>

#include "assets/Mesh.h"

namespace {

// llvmpipe bins a frame's primitives before its threads rasterize them, and holds up to four
// such batches: the figures' wireframes held 45 to 60 MiB at the peak of the city and worker
// scenes. Each figure goes to the rasterizer as soon as it is drawn, and the one before it is
// waited for, so that at most two are held. Waiting for each (glFinish) cost 1.5 times the
// frame; the pixels are the same either way.
void HandOverToRasterizer() {
  static GLsync previous = nullptr;
  if (!GLEW_ARB_sync) {
    glFlush();
    return;
  }
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previous) {
    glClientWaitSync(previous, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(previous);
  }
  previous = drawn;
}

}  // namespace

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
  HandOverToRasterizer();
}

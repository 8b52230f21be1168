/*
 * Keeps one fence from call to call, waiting on the older only after flushing the newer.
 */
#include "scenes/RasterizerHandOver.h"

#include <GL/glew.h>

void HandOverToRasterizer() {
  static GLsync previous = nullptr;
  if (!GLEW_ARB_sync) {
    glFlush();
    return;
  }
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  // Null on the first call, which has nothing to wait for.
  if (previous) {
    glClientWaitSync(previous, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(previous);
  }
  previous = drawn;
}

#include "runtime/WarmUp.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "common/Screen.h"
#include "common/WarmUpDrawing.h"
#include "gl/GLWindowFramebuffer.h"
#include "runtime/SceneTable.h"
#include "runtime/Timeline.h"

namespace {

// The music's position has millisecond steps: the first step inside a strict bound.
constexpr double kStep = 0.001;

// Where the window is GL's own multisampled framebuffer, the buffer swap resolves it into a
// single-sampled picture of the screen through a shader of its own, which llvmpipe
// compiled in the first swap (30 of its 37 ms; later swaps 5.5 ms). A one-pixel resolve
// into a texture of the screen's layout compiles the same: X screens of 8-bit channels hold
// them in BGRA order, and with an unsized internal format the driver keeps a texture in the
// layout it is given. Call with the scissor test off.
void WarmUpWindowResolve() {
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffersEXT(1, &framebuffer);
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffer);
  glFramebufferTexture2DEXT(GL_DRAW_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                            texture, 0);
  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, WindowFramebuffer());
  glBlitFramebufferEXT(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, WindowFramebuffer());
  glDeleteFramebuffersEXT(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

// Where the window is a framebuffer object of the SDL library, its swap resolves the whole
// object into a single-sampled copy of the same format and then blits the copy into GL's
// own window framebuffer, each through variants of their own that llvmpipe compiled in the
// first swap (first swap 48 to 49 ms, later ones 3 to 6 ms).
// The same resolve, whole (one pixel of it compiled only half), and a one-pixel blit into
// the window framebuffer compile them; the library clears that framebuffer whole before it
// presents, so the pixel is never seen. Call with the scissor test off.
void WarmUpLibraryPresent() {
  GLint boundRenderbuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &boundRenderbuffer);
  GLuint colour = 0, framebuffer = 0;
  glGenRenderbuffersEXT(1, &colour);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
  glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, kScreenWidth, kScreenHeight);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, boundRenderbuffer);
  glGenFramebuffersEXT(1, &framebuffer);
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffer);
  glFramebufferRenderbufferEXT(GL_DRAW_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                               GL_RENDERBUFFER_EXT, colour);
  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, WindowFramebuffer());
  glBlitFramebufferEXT(0, 0, kScreenWidth, kScreenHeight, 0, 0, kScreenWidth, kScreenHeight,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, framebuffer);
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
  glBlitFramebufferEXT(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, WindowFramebuffer());
  glDeleteFramebuffersEXT(1, &framebuffer);
  glDeleteRenderbuffersEXT(1, &colour);
}

// What the first swap compiles depends on what the window is: GL's own framebuffer (0) or a
// framebuffer object of the SDL library.
void WarmUpPresent() {
  if (WindowFramebuffer() == 0)
    WarmUpWindowResolve();
  else
    WarmUpLibraryPresent();
}

}  // namespace

std::vector<double> WarmUpMoments() {
  std::vector<double> moments;
  for (const SceneRow& row : SceneTable()) {
    const SceneWindow& window = row.window;
    if (!std::isfinite(window.from))
      moments.push_back(0);
    else
      moments.push_back(window.from + (window.fromIncluded ? 0 : kStep));
    if (row.showcase) moments.push_back(row.showcase->benchTo);
  }
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  return moments;
}

void WarmUpScenes(double startTime) {
  // Everything a draw may change is pushed; the scenes set the rest themselves each frame
  // (programs stopped, framebuffers unbound, matrix stacks balanced).
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // One pixel drawn compiles what the whole frame would (no shader cache entry was made
  // after start-up in a whole run), at a fraction of its cost.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  warmUpDrawing = true;
  for (double t : WarmUpMoments()) RenderFrame(t);
  warmUpDrawing = false;
  glDisable(GL_SCISSOR_TEST);
  // The first frame drawn whole, then the window cleared: after a start-up that gave
  // llvmpipe's rasterizer threads next to nothing to do, the first frame found both on one
  // core for 20 to 30 ms, the other idle (perf on both cores); after a whole frame they
  // start it on one core each, as every later frame.
  RenderFrame(startTime);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  WarmUpPresent();
  glPopClientAttrib();
  glPopAttrib();
  glFinish();
}

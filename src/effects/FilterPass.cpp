/*
 * Pairs an offscreen framebuffer with a fragment program: Create builds both, and Composite later
 * draws the colour texture over the screen. The caller must have unbound the framebuffer and
 * started the program before Composite, which stops the program on both of its paths.
 */
#include "effects/FilterPass.h"

#include <GL/glew.h>

#include "assets/ProgramLoader.h"
#include "effects/ScreenComposite.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLRendertarget.h"
#include "gl/GLTexture.h"

FilterPass* FilterPass::Create(const std::string& path, int width, int height) {
  FilterPass* pass = new FilterPass;
  pass->program = LoadProgram(nullptr, path.c_str());
  pass->framebuffer = GLFramebuffer::Create(width, height);
  // The colour target belongs to the pass; the framebuffer only records it.
  GLRenderTexture2DRectangle* color = GLRenderTexture2DRectangle::Create(width, height);
  pass->framebuffer->Bind();
  pass->framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color);
  pass->framebuffer->AttachDepthBuffer();
  pass->framebuffer->Unbind();
  return pass;
}

void FilterPass::Composite() {
  GLTexture* tex = framebuffer->GetColorTexture();
  if (!tex) {  // the colour target's failure was reported when the pass was made
    // Stopped here too, or the program would stay in use for whatever is drawn next.
    program->Stop();
    return;
  }
  BindCompositeTexture(tex);
  glDepthMask(GL_TRUE);
  PushCompositeMatrices();

  glEnable(GL_BLEND);
  // The alpha that the program writes decides how much of the existing screen shows through.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawCompositeQuad(framebuffer->width, framebuffer->height);
  glDisable(GL_BLEND);

  program->Stop();
  PopScreenMatrices();
  UnbindCompositeTexture(tex);
}

/*
 * Attaches a colour texture and a depth buffer of the same size while the framebuffer is bound,
 * then returns drawing to the window framebuffer before loading the program.
 */
#include "effects/NormalsPass.h"

#include "assets/ProgramLoader.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLRendertarget.h"

NormalsPass::NormalsPass(int width, int height) {
  framebuffer = GLFramebuffer::Create(width, height);
  GLRenderTexture2DRectangle* color = GLRenderTexture2DRectangle::Create(width, height);
  framebuffer->Bind();
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color);
  framebuffer->AttachDepthBuffer();
  framebuffer->Unbind();

  program = LoadProgram(nullptr, "shaders/ssnormals.frag");
}

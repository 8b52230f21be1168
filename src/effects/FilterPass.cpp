#include "effects/FilterPass.h"

#include <GL/glew.h>

#include "assets/TextFile.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLRendertarget.h"
#include "gl/GLTexture.h"

FilterPass* FilterPass::Create(const std::string& path, int width, int height) {
  FilterPass* pass = new FilterPass;
  pass->program = GLProgram::Create();
  pass->program->AddFragmentShader(ReadTextFile(path));
  pass->program->Link();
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
  tex->Bind();
  glTexParameteri(tex->GetTarget(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(tex->GetTarget(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_RECTANGLE_ARB);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Window depth 0.75: passes against a cleared screen and leaves 0.75 behind.
  glTranslatef(0, 0, 0.5f);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const int w = framebuffer->width;
  const int h = framebuffer->height;
  glBegin(GL_QUADS);
  glColor3f(1, 1, 1);
  glTexCoord2i(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2i(w, 0);
  glVertex2f(1, -1);
  glTexCoord2i(w, h);
  glVertex2f(1, 1);
  glTexCoord2i(0, h);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_BLEND);

  program->Stop();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();

  glActiveTexture(GL_TEXTURE0);
  tex->Unbind();
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisable(GL_DEPTH_TEST);
}

/*
 * Wraps a framebuffer object and maps each attachment point to the target attached there.
 * Attaching and detaching bind the framebuffer if needed and leave it bound, so the caller has to
 * call Unbind afterwards. Bind saves the viewport and Unbind restores it, which makes the two a
 * strict pair. The depth buffer made here is deleted with the framebuffer; other targets are not.
 */
#include "gl/GLFramebuffer.h"

#include "common/ErrorOutput.h"
#include "gl/GLRendertarget.h"
#include "gl/GLWindowFramebuffer.h"

GLFramebuffer* GLFramebuffer::Create(int width, int height) {
  if (!GLEW_EXT_framebuffer_object) {
    PrintError("GLFramebuffer: Framebuffer objects not supported!\n");
    return nullptr;
  }
  return new GLFramebuffer(width, height);
}

GLFramebuffer::GLFramebuffer(int width, int height)
    : handle(0), targets(), width(width), height(height), bound(false) {
  glGenFramebuffersEXT(1, &handle);
}

GLFramebuffer::~GLFramebuffer() {
  if (bound) Unbind();
  glDeleteFramebuffersEXT(1, &handle);
  delete depthBuffer;
}

void GLFramebuffer::Bind() {
  // A second push of the viewport would be left over, since Unbind pops only once.
  if (bound) {
    PrintError("GLFramebuffer: Bind() called, but framebuffer was already bound\n");
    return;
  }
  glPushAttrib(GL_VIEWPORT_BIT);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, handle);
  glViewport(0, 0, width, height);
  bound = true;
}

void GLFramebuffer::Unbind() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, WindowFramebuffer());
  // Without a matching push, the pop would underflow the attribute stack or take an entry that
  // belongs to other code.
  if (bound) {
    glPopAttrib();
  } else {
    PrintError("GLFramebuffer: Unbind() called, but framebuffer was not bound\n");
  }
  bound = false;
}

GLRendertarget* GLFramebuffer::DetachTarget(GLenum attachment) {
  if (!bound) Bind();
  GLRendertarget* found = nullptr;
  auto entry = targets.find(attachment);
  if (entry != targets.end()) {
    found = entry->second;
    found->Detach(attachment);
    targets.erase(entry);
  }
  return found;
}

void GLFramebuffer::AttachTarget(GLenum attachment, GLRendertarget* target) {
  if (!bound) Bind();
  // The old target leaves the point even when the new one is null; it is dropped from the map, not
  // deleted.
  DetachTarget(attachment);
  // A factory that failed hands out null; then the point is simply left empty.
  if (!target) return;
  target->Attach(attachment);
  targets[attachment] = target;
}

bool GLFramebuffer::AttachDepthBuffer() {
  GLRenderbuffer* created = GLRenderbuffer::Create(width, height);
  if (!bound) Bind();
  DetachTarget(GL_DEPTH_ATTACHMENT_EXT);
  created->Attach(GL_DEPTH_ATTACHMENT_EXT);
  targets[GL_DEPTH_ATTACHMENT_EXT] = created;
  // Only the depth buffer this framebuffer made is its to delete; a target that a
  // caller attached at the depth point stays with that caller.
  if (depthBuffer && depthBuffer->attachCount == 0) delete depthBuffer;
  depthBuffer = created;
  return true;
}

GLTexture* GLFramebuffer::GetColorTexture() {
  auto entry = targets.find(GL_COLOR_ATTACHMENT0_EXT);
  if (entry == targets.end()) return nullptr;
  // A target of another kind gives null, just as an empty colour point does.
  auto* renderTexture = dynamic_cast<GLRenderTexture2D*>(entry->second);
  return renderTexture ? renderTexture->texture : nullptr;
}

GLuint GLFramebuffer::GetHandle() const { return handle; }

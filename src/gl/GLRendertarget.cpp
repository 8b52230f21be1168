/*
 * Wraps the images a framebuffer draws into, as textures or as depth renderbuffers, behind one
 * Attach, Detach and Resize interface. Attach and Detach change the framebuffer bound at that
 * moment and keep attachCount in step. Texture targets replace their texture object when resized,
 * while a renderbuffer keeps its handle and only gets new storage. Allocation errors come back
 * through GLTexture's null result or GLUtility's error flag.
 */
#include "gl/GLRendertarget.h"

#include "gl/GLTexture.h"
#include "gl/GLUtility.h"

GLRendertarget::GLRendertarget(int width, int height)
    : width(width), height(height), attachCount(0) {}

GLRendertarget::~GLRendertarget() {}

// Only counts; the overrides raise the count themselves and do not call this one.
void GLRendertarget::Attach(GLenum) { ++attachCount; }

void GLRendertarget::Detach(GLenum attachment) {
  // Clears whatever sits at that point, texture or renderbuffer.
  glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, 0);
  --attachCount;
}

GLRenderTexture2D::GLRenderTexture2D(int width, int height)
    : GLRendertarget(width, height), texture(nullptr) {}

GLRenderTexture2D::~GLRenderTexture2D() { delete texture; }

bool GLRenderTexture2D::Resize(int width, int height) {
  // Without a texture there are no formats to re-create it with.
  if (!texture) return false;
  // The formats are copied out first because they live in the texture about to be deleted.
  const GLenum internalFormat = texture->internalFormat;
  const GLenum format = texture->format;
  const GLenum type = texture->type;
  delete texture;
  // Allocate deletes the old pointer again, so it must be null by now.
  texture = nullptr;
  this->width = width;
  this->height = height;
  // This is a virtual call, so a rectangle target stays a rectangle. The result is a new texture
  // object, which has to be attached again; on failure texture stays null and later resizes return
  // false.
  return Allocate(internalFormat, format, type);
}

void GLRenderTexture2D::Attach(GLenum attachment) {
  ++attachCount;
  // A target without a texture attaches nothing rather than reading a null texture.
  const GLenum target = texture ? texture->GetTarget() : GL_TEXTURE_2D;
  // The target comes from the texture itself because GLTexture::Create may have returned a
  // rectangle texture.
  const GLuint name = texture ? texture->GetHandle() : 0;
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, target, name, 0);
}

bool GLRenderTexture2D::Allocate(GLenum internalFormat, GLenum format, GLenum type) {
  delete texture;
  texture = GLTexture::Create(width, height, internalFormat, format, type, nullptr);
  return texture != nullptr;
}

GLRenderTexture2DRectangle* GLRenderTexture2DRectangle::Create(int width, int height) {
  GLRenderTexture2DRectangle* target = new GLRenderTexture2DRectangle(width, height);
  if (!target->Allocate(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE)) {
    delete target;
    return nullptr;
  }
  return target;
}

GLRenderTexture2DRectangle::GLRenderTexture2DRectangle(int width, int height)
    : GLRenderTexture2D(width, height) {}

// Asks for a rectangle texture directly, so even a 256x256 target gets one, where the base class
// would make an ordinary 2D texture.
bool GLRenderTexture2DRectangle::Allocate(GLenum internalFormat, GLenum format, GLenum type) {
  delete texture;
  texture = GLTextureRectangle::Create(width, height, internalFormat, format, type, nullptr);
  return texture != nullptr;
}

GLRenderbuffer* GLRenderbuffer::Create(int width, int height) {
  GLRenderbuffer* renderbuffer = new GLRenderbuffer(width, height);
  renderbuffer->Allocate();
  return renderbuffer;
}

GLRenderbuffer::GLRenderbuffer(int width, int height)
    : GLRendertarget(width, height), handle(0), internalFormat(GL_DEPTH_COMPONENT) {
  glGenRenderbuffersEXT(1, &handle);
}

GLRenderbuffer::~GLRenderbuffer() { glDeleteRenderbuffersEXT(1, &handle); }

// The handle does not change, so framebuffers that hold this renderbuffer need no new Attach.
bool GLRenderbuffer::Resize(int width, int height) {
  this->width = width;
  this->height = height;
  Allocate();
  return !GLUtility::HadError;
}

void GLRenderbuffer::Attach(GLenum attachment) {
  ++attachCount;
  glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, handle);
}

void GLRenderbuffer::Allocate() {
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, handle);
  glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, internalFormat, width, height);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  // The check resets HadError before it reads GL's errors, and Resize takes its result from that
  // flag, so no other check may come between.
  GLUtility::CheckErrors("GLRenderbuffer: Allocate()");
}

GLuint GLRenderbuffer::GetHandle() const { return handle; }

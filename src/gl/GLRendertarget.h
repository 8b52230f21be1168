#pragma once
// Things a framebuffer can render into: colour textures and depth renderbuffers.

#include <GL/glew.h>

#include "gl/GLResource.h"

class GLTexture;

class GLRendertarget : public GLResource {
 public:
  virtual ~GLRendertarget();
  GLRendertarget(const GLRendertarget&) = delete;
  GLRendertarget& operator=(const GLRendertarget&) = delete;

  virtual bool Resize(int width, int height) = 0;
  // Both act on the framebuffer bound at the time of the call.
  virtual void Attach(GLenum attachment);
  virtual void Detach(GLenum attachment);

  int width;
  int height;
  int attachCount;  // attachment points holding this target, across all framebuffers

 protected:
  GLRendertarget(int width, int height);
};

class GLRenderTexture2D : public GLRendertarget {
 public:
  // No texture until Allocate succeeds.
  GLRenderTexture2D(int width, int height);
  ~GLRenderTexture2D() override;

  bool Resize(int width, int height) override;
  void Attach(GLenum attachment) override;
  virtual bool Allocate(GLenum internalFormat, GLenum format, GLenum type);

  GLTexture* texture;  // owned
};

class GLRenderTexture2DRectangle : public GLRenderTexture2D {
 public:
  // A target with an RGBA rectangle texture, or null.
  static GLRenderTexture2DRectangle* Create(int width, int height);

  bool Allocate(GLenum internalFormat, GLenum format, GLenum type) override;

 protected:
  GLRenderTexture2DRectangle(int width, int height);
};

class GLRenderbuffer : public GLRendertarget {
 public:
  // A depth renderbuffer with its storage allocated (failures show only as GL error lines).
  static GLRenderbuffer* Create(int width, int height);
  ~GLRenderbuffer() override;

  bool Resize(int width, int height) override;
  void Attach(GLenum attachment) override;
  virtual void Allocate();

  GLuint GetHandle() const;

  GLuint handle;
  GLenum internalFormat;

 protected:
  GLRenderbuffer(int width, int height);
};

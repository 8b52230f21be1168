#pragma once
// Texture objects: mipmapped 2D textures and their rectangle-texture fall-back.

#include <GL/glew.h>

#include "gl/GLResource.h"

class GLTexture : public GLResource {
 public:
  // A 2D texture when the sizes allow it, else a GLTextureRectangle, or null.
  // data may be null for no initial content. The caller owns the result.
  static GLTexture* Create(int width, int height, GLenum internalFormat, GLenum format, GLenum type,
                           const void* data);

  virtual ~GLTexture();
  GLTexture(const GLTexture&) = delete;
  GLTexture& operator=(const GLTexture&) = delete;

  virtual void Bind();
  virtual void Unbind();
  virtual GLenum GetTarget() const;
  // Probes the storage through the proxy target, then uploads; true on success.
  virtual bool Allocate(GLenum format, GLenum type, const void* data);

  GLuint GetHandle() const;

  GLuint handle;
  int width;
  int height;
  GLenum internalFormat;
  GLenum format;
  GLenum type;

 protected:
  GLTexture(int width, int height, GLenum internalFormat);

  // What differs between the Allocate of the two classes.
  struct AllocationSteps {
    GLenum proxyTarget;
    bool mipmapped;  // whole mipmap chain, or level 0 only
    const char* probeLabel;
    const char* uploadLabel;
    const char* proxyFailure;
    const char* uploadFailure;
  };
  bool AllocateWith(const AllocationSteps& steps, GLenum format, GLenum type, const void* data);
};

class GLTextureRectangle : public GLTexture {
 public:
  // A rectangle texture, or null when unsupported or refused.
  static GLTextureRectangle* Create(int width, int height, GLenum internalFormat, GLenum format,
                                    GLenum type, const void* data);

  GLenum GetTarget() const override;
  bool Allocate(GLenum format, GLenum type, const void* data) override;

 protected:
  GLTextureRectangle(int width, int height, GLenum internalFormat);
};

#pragma once
// An offscreen framebuffer with its own size and one render target per attachment point.

#include <GL/glew.h>

#include <map>

class GLRendertarget;
class GLRenderbuffer;
class GLTexture;

class GLFramebuffer {
 public:
  // A new framebuffer, or null when framebuffer objects are unavailable.
  static GLFramebuffer* Create(int width, int height);
  // Unbinds if bound, deletes the framebuffer and the depth buffer it created.
  ~GLFramebuffer();
  GLFramebuffer(const GLFramebuffer&) = delete;
  GLFramebuffer& operator=(const GLFramebuffer&) = delete;

  // Saves the viewport and sets it to the framebuffer's size.
  void Bind();
  // Binds the window framebuffer and restores the viewport saved by Bind.
  void Unbind();

  // These bind the framebuffer when needed and leave it bound.
  // A target attached here stays owned by its creator.
  void AttachTarget(GLenum attachment, GLRendertarget* target);
  bool AttachDepthBuffer();
  GLRendertarget* DetachTarget(GLenum attachment);

  // The texture of colour attachment 0, or null.
  GLTexture* GetColorTexture();
  GLuint GetHandle() const;

  GLuint handle;
  std::map<GLenum, GLRendertarget*> targets;
  int width;
  int height;
  bool bound;

 private:
  GLFramebuffer(int width, int height);

  GLRenderbuffer* depthBuffer = nullptr;  // created by AttachDepthBuffer, owned
};

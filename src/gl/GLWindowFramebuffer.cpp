#include "gl/GLWindowFramebuffer.h"

namespace {

GLuint windowFramebuffer = 0;

// The internal format of the window framebuffer's depth renderbuffer (a depth resolve
// needs the same one on both sides).
GLint WindowDepthFormat() {
  // The 24-bit format is the answer when the depth attachment is missing or is not a renderbuffer.
  GLint type = 0, name = 0, format = GL_DEPTH_COMPONENT24;
  glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &type);
  // The type is checked before the name is asked for, because that query can be an error when
  // nothing is attached.
  if (type != GL_RENDERBUFFER_EXT) return format;
  glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
  // Reading the format requires binding the renderbuffer, so the caller's binding is saved and put
  // back.
  GLint bound = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &bound);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, name);
  glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_INTERNAL_FORMAT_EXT,
                                  &format);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, bound);
  return format;
}

// A single-sampled copy of one of the window's buffers, colour or depth, for reading a
// multisampled framebuffer object, which GL cannot read directly. Made at the window's size
// on first use and kept; the colour reads of the frame tools need no depth copy beside it
// (3.7 MB).
struct ResolveBuffer {
  GLuint framebuffer = 0;

  // Call with the window framebuffer bound; leaves the copy bound for drawing and reading.
  void Make(GLenum attachment, GLint format) {
    if (framebuffer) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &bound);
    GLuint buffer = 0;
    glGenRenderbuffersEXT(1, &buffer);
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, viewport[0] + viewport[2],
                             viewport[1] + viewport[3]);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, buffer);
    if (attachment == GL_DEPTH_ATTACHMENT_EXT) {
      // Without a colour buffer, a framebuffer that names one for drawing is incomplete.
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
    }
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, bound);
  }
};

// GL_SAMPLE_BUFFERS describes the framebuffer bound for drawing, so the window's must be bound
// when this is called.
bool WindowIsMultisampledObject() {
  if (windowFramebuffer == 0) return false;  // GL resolves the default framebuffer itself
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  return sampleBuffers > 0;
}

}  // namespace

void LearnWindowFramebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  windowFramebuffer = static_cast<GLuint>(bound);
}

GLuint WindowFramebuffer() { return windowFramebuffer; }

void ReadWindowPixels(int x, int y, int width, int height, GLenum format, GLenum type,
                      void* pixels) {
  GLint draw = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING_EXT, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING_EXT, &read);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, windowFramebuffer);

  if (WindowIsMultisampledObject()) {
    const bool depth = format == GL_DEPTH_COMPONENT;
    static ResolveBuffer colourCopy, depthCopy;
    ResolveBuffer& resolve = depth ? depthCopy : colourCopy;
    if (depth)
      resolve.Make(GL_DEPTH_ATTACHMENT_EXT, WindowDepthFormat());
    else
      resolve.Make(GL_COLOR_ATTACHMENT0_EXT, GL_RGBA8);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, windowFramebuffer);
    glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, resolve.framebuffer);
    // A resolve copies whole rectangles to the same place.
    const GLbitfield what = depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    glBlitFramebufferEXT(x, y, x + width, y + height, x, y, x + width, y + height, what,
                         GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, resolve.framebuffer);
  }
  glReadPixels(x, y, width, height, format, type, pixels);

  glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, read);
  glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, draw);
}

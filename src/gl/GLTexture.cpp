/*
 * Creates textures and gives them storage, choosing between ordinary 2D and rectangle textures by
 * size and driver support. Create builds the object, then the virtual Allocate passes the settings
 * of its class to AllocateWith, which does the work for both. That routine first asks the proxy
 * target whether the texture would fit and only then uploads. An object whose allocation fails is
 * deleted, so callers get a usable texture or null.
 */
#include "gl/GLTexture.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "common/ErrorOutput.h"
#include "gl/GLUtility.h"

namespace {

// Tested on the whole value, so sizes of 0, below 0 or above 65535 never pass for
// powers of two and are left to the proxy probe to refuse.
bool IsPowerOfTwo(int size) { return size > 0 && (size & (size - 1)) == 0; }

// Zeroed pixels for any format and type: at most 4 components of 4 bytes, plus
// the widest row alignment GL allows.
std::vector<unsigned char> ZeroPixels(int width, int height) {
  // For width 3 and height 2 this gives (3 * 16 + 8) * 2 = 112 bytes. The conversion to size_t
  // comes first so that large sizes do not overflow int.
  return std::vector<unsigned char>((static_cast<std::size_t>(width) * 16 + 8) *
                                    static_cast<std::size_t>(height));
}

// Takes ownership of the new object and deletes it on failure. Allocate runs here, not in the
// constructor, where the virtual call would not reach a derived class.
template <class Texture>
Texture* AllocatedOrNull(Texture* texture, GLenum format, GLenum type, const void* data) {
  if (texture->Allocate(format, type, data)) return texture;
  delete texture;
  return nullptr;
}

}  // namespace

GLTexture* GLTexture::Create(int width, int height, GLenum internalFormat, GLenum format,
                             GLenum type, const void* data) {
  // Both sides must be powers of two to skip this block: 512x256 does, 512x300 does not, since 300
  // & 299 is 296.
  if (!(IsPowerOfTwo(width) && IsPowerOfTwo(height))) {
    if (GLEW_ARB_texture_non_power_of_two) {
      std::printf("GLTexture: sizes are not powers of two, creating NPOTS texture\n");
      std::fflush(stdout);
    } else if (GLEW_ARB_texture_rectangle) {
      PrintError("GLTexture: warning, using rectangle texture for NPOTS texture\n");
      return GLTextureRectangle::Create(width, height, internalFormat, format, type, data);
    } else {
      PrintError("GLTexture: non-power-of-two sized textures not supported\n");
      return nullptr;
    }
  }
  return AllocatedOrNull(new GLTexture(width, height, internalFormat), format, type, data);
}

// The name gets its kind from the target of its first Bind, so GetTarget must give the same answer
// for the object's whole life.
GLTexture::GLTexture(int width, int height, GLenum internalFormat)
    : handle(0), width(width), height(height), internalFormat(internalFormat), format(0), type(0) {
  glGenTextures(1, &handle);
}

GLTexture::~GLTexture() { glDeleteTextures(1, &handle); }

void GLTexture::Bind() { glBindTexture(GetTarget(), handle); }

void GLTexture::Unbind() { glBindTexture(GetTarget(), 0); }

GLenum GLTexture::GetTarget() const { return GL_TEXTURE_2D; }

bool GLTexture::Allocate(GLenum format, GLenum type, const void* data) {
  return AllocateWith({GL_PROXY_TEXTURE_2D, true, "GLTexture: Allocate() - proxy allocation",
                       "GLTexture: Allocate - glTexImage2D",
                       "GLTexture: Proxy allocation failed, may be out of video memory",
                       "GLTexture: An OpenGL error occurred while allocating the texture"},
                      format, type, data);
}

GLuint GLTexture::GetHandle() const { return handle; }

bool GLTexture::AllocateWith(const AllocationSteps& steps, GLenum format, GLenum type,
                             const void* data) {
  // Saves the caller's texture bindings; every return below must pop them again, or the attribute
  // stack fills up.
  glPushAttrib(GL_TEXTURE_BIT);
  this->format = format;
  this->type = type;
  Bind();
  const GLenum target = GetTarget();
  // Rectangle textures accept neither repeating wrap modes nor mipmap filters, so these four
  // settings are valid for both targets.
  glTexParameterf(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameterf(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // A proxy call stores no pixels; GL only works out whether such a texture could exist and
  // reports a width of 0 if not.
  glTexImage2D(steps.proxyTarget, 0, internalFormat, width, height, 0, format, type, data);
  GLint probedWidth = 0;
  glGetTexLevelParameteriv(steps.proxyTarget, 0, GL_TEXTURE_WIDTH, &probedWidth);
  GLUtility::CheckErrors(steps.probeLabel);
  if (probedWidth == 0 || GLUtility::HadError) {
    PrintError("%s\n", steps.proxyFailure);
    Unbind();
    glPopAttrib();
    return false;
  }

  if (steps.mipmapped) {
    // The mipmap builder needs pixels to scale down; without any, start from black.
    std::vector<unsigned char> zeros;
    // The vector is declared outside this block so that its bytes outlive the upload below.
    if (!data) {
      zeros = ZeroPixels(width, height);
      data = zeros.data();
    }
    gluBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
  } else {
    // Null data is allowed here: GL reserves the storage and leaves its content undefined.
    glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, data);
  }
  GLUtility::CheckErrors(steps.uploadLabel);
  Unbind();
  glPopAttrib();
  // Tested after the unbind and the pop, so both outcomes restore the caller's state; neither call
  // touches the flag.
  if (GLUtility::HadError) {
    PrintError("%s\n", steps.uploadFailure);
    GLUtility::ClearErrors();
    return false;
  }
  return true;
}

GLTextureRectangle* GLTextureRectangle::Create(int width, int height, GLenum internalFormat,
                                               GLenum format, GLenum type, const void* data) {
  if (!GLEW_ARB_texture_rectangle) {
    PrintError("GLTextureRectangle: rectangular textures not supported\n");
    return nullptr;
  }
  return AllocatedOrNull(new GLTextureRectangle(width, height, internalFormat), format, type, data);
}

GLTextureRectangle::GLTextureRectangle(int width, int height, GLenum internalFormat)
    : GLTexture(width, height, internalFormat) {}

// Bind, Unbind and AllocateWith all ask for the target through this method, so they need no
// override of their own.
GLenum GLTextureRectangle::GetTarget() const { return GL_TEXTURE_RECTANGLE_ARB; }

// Rectangle textures have no mipmap levels, hence the false.
bool GLTextureRectangle::Allocate(GLenum format, GLenum type, const void* data) {
  return AllocateWith(
      {GL_PROXY_TEXTURE_RECTANGLE_ARB, false, "GLTextureRectangle: Allocate() - proxy allocation",
       "GLTextureRectangle: Allocate - glTexImage2D",
       "GLTextureRectangle: Proxy allocation failed, may be out of video memory",
       "GLTextureRectangle: An OpenGL error occurred while allocating the texture"},
      format, type, data);
}

#include "assets/TextureLoader.h"

#include <GL/glew.h>

#include <cstdio>

#include "assets/PicturePrefetch.h"
#include "common/ErrorOutput.h"
#include "common/FatalExit.h"
#include "gl/GLTexture.h"

namespace {

// After the mipmap upload Mesa keeps a picture's first level twice (the storage made for
// that level alone, and the whole chain's) until the texture is first drawn with: each
// picture weighed its size again until its scene came, and its first frame paid for the
// copy. Drawing one point with it, with every write masked, settles it here instead.
void SettleStorage(GLTexture& texture) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glEnable(texture.GetTarget());
  texture.Bind();
  glBegin(GL_POINTS);
  glVertex2f(0, 0);
  glEnd();
  glPopAttrib();
}

}  // namespace

void PremultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    unsigned char* pixel = rgba + 4 * i;
    // Dividing by 255/A in single precision (infinite for A = 0, giving 0).
    const float divisor = 255.0f / static_cast<float>(pixel[3]);
    for (int c = 0; c < 3; ++c) {
      pixel[c] = static_cast<unsigned char>(static_cast<float>(pixel[c]) / divisor);
    }
  }
}

GLTexture* LoadTexture(const std::string& path) {
  PrintError("loading texture %s\n", path.c_str());
  std::string error;
  SDL_Surface* surface = DecodePicture(path, error);
  if (!surface) {
    TellFatalError(stderr, "LoadTexture: cannot load %s: %s\n", path.c_str(), error.c_str());
    ExitAfterFatalError();
  }
  const int w = surface->w;
  const int h = surface->h;
  PremultiplyAlpha(static_cast<unsigned char*>(surface->pixels),
                   static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::printf("texture dimensions: %dx%d\n", w, h);
  GLTexture* texture = GLTexture::Create(w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, surface->pixels);
  SDL_FreeSurface(surface);
  if (texture) SettleStorage(*texture);
  return texture;
}

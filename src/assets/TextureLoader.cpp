#include "assets/TextureLoader.h"

#include <GL/glew.h>

#include <array>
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
  // Every (colour, alpha) pair through the float division once: the division per byte
  // cost 16.6 ms per 2048 x 1024 picture, 148 ms of start-up in all.
  static const std::array<std::array<unsigned char, 256>, 256> byAlpha = [] {
    std::array<std::array<unsigned char, 256>, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha) {
      // Dividing by 255/A in single precision (infinite for A = 0, giving 0).
      const float divisor = 255.0f / static_cast<float>(alpha);
      for (int c = 0; c < 256; ++c)
        table[alpha][c] = static_cast<unsigned char>(static_cast<float>(c) / divisor);
    }
    return table;
  }();
  for (std::size_t i = 0; i < pixelCount; ++i) {
    unsigned char* pixel = rgba + 4 * i;
    const std::array<unsigned char, 256>& times = byAlpha[pixel[3]];
    for (int c = 0; c < 3; ++c) pixel[c] = times[pixel[c]];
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

#include "assets/TextureLoader.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdlib>
#include <iostream>

#include "gl/GLTexture.h"

namespace {

// Masks that put the bytes of each pixel in memory as red, green, blue, alpha.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 kRed = 0xff000000, kGreen = 0x00ff0000, kBlue = 0x0000ff00, kAlpha = 0x000000ff;
#else
constexpr Uint32 kRed = 0x000000ff, kGreen = 0x0000ff00, kBlue = 0x00ff0000, kAlpha = 0xff000000;
#endif

bool IsPackedRGBA(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == kRed && f->Gmask == kGreen && f->Bmask == kBlue &&
         f->Amask == kAlpha && surface->pitch == surface->w * 4;
}

// The picture as tightly packed RGBA, converting any other layout; null on failure.
SDL_Surface* LoadRGBA(const std::string& path) {
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (!decoded || IsPackedRGBA(decoded)) return decoded;
  SDL_PixelFormat rgba{};
  rgba.BitsPerPixel = 32;
  rgba.BytesPerPixel = 4;
  rgba.Rmask = kRed;
  rgba.Gmask = kGreen;
  rgba.Bmask = kBlue;
  rgba.Amask = kAlpha;
  for (Uint32 mask = kRed; !(mask & 1); mask >>= 1) ++rgba.Rshift;
  for (Uint32 mask = kGreen; !(mask & 1); mask >>= 1) ++rgba.Gshift;
  for (Uint32 mask = kBlue; !(mask & 1); mask >>= 1) ++rgba.Bshift;
  for (Uint32 mask = kAlpha; !(mask & 1); mask >>= 1) ++rgba.Ashift;
  rgba.alpha = SDL_ALPHA_OPAQUE;  // what pictures without an alpha channel get
  SDL_Surface* converted = SDL_ConvertSurface(decoded, &rgba, SDL_SWSURFACE);
  SDL_FreeSurface(decoded);
  return converted;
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
  std::cerr << "loading texture " << path << "\n";
  SDL_Surface* surface = LoadRGBA(path);
  if (!surface) {
    std::cerr << "LoadTexture: cannot load " << path << ": " << IMG_GetError() << std::endl;
    std::exit(1);
  }
  const int w = surface->w;
  const int h = surface->h;
  PremultiplyAlpha(static_cast<unsigned char*>(surface->pixels),
                   static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::cout << "texture dimensions: " << w << "x" << h << "\n";
  GLTexture* texture = GLTexture::Create(w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, surface->pixels);
  SDL_FreeSurface(surface);
  return texture;
}

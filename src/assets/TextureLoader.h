#pragma once
// Turns a picture file into a texture with premultiplied alpha.

#include <cstddef>
#include <string>

class GLTexture;

// The new texture (owned by the caller), or null when GLTexture::Create refuses it.
// A file that cannot be decoded ends the process with status 1.
GLTexture* LoadTexture(const std::string& path);

// Multiplies the colour of each RGBA pixel by its alpha, in place.
void PremultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

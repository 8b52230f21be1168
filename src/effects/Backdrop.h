#pragma once
#include <string>

class GLTexture;

// A wide picture behind a scene: a white-to-transparent gradient, then the picture,
// larger than the screen, panning slowly and pulsing in brightness.
class Backdrop {
 public:
  explicit Backdrop(const std::string& path);

  // Leaves 2D texturing and blending off, all colour channels writable, the texture bound.
  void Draw(double t);

  GLTexture* texture;
};

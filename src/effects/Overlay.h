#pragma once
#include <string>

class GLTexture;

// A picture drawn on top of a scene at the placement its scene writes before each Draw.
// Units: the screen height is 2, the centre is (0, 0).
class Overlay {
 public:
  explicit Overlay(const std::string& path);
  virtual ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Leaves 2D texturing on and depth test, lighting and light 0 off.
  void Draw();

  GLTexture* texture;
  double scale = 1.0;
  double rotation = 0;  // degrees about the screen normal
  double x = 0;
  double y = 0;
};

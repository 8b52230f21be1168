#pragma once

class GLTexture;

// The worker scene's picture ("images/mackerel.png"): like a backdrop, but drawn with
// an opacity its owner sets before every draw.
class FadingBackdrop {
 public:
  FadingBackdrop();
  // Leaves 2D texturing and blending off and the texture bound.
  void Draw(double t);

  GLTexture* texture;
  double alpha = 0;
};

#pragma once
#include "scenes/Scene.h"

class GLTexture;

// The production's logo, flat in the middle of the screen.
class TitleScene : public Scene {
 public:
  TitleScene();
  void Draw();
  // The logo does not change with time.
  void Draw(double) override { Draw(); }

  GLTexture* logo;  // owned
};

#pragma once

class GLTexture;

// The production's logo, flat in the middle of the screen.
class TitleScene {
 public:
  TitleScene();
  void Draw();

  GLTexture* logo;  // owned
};

#include "scenes/TitleScene.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "effects/PictureQuad.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLTexture.h"

TitleScene::TitleScene() : logo(LoadTexture("dravenkit-quorvel-colored.png")) {}

void TitleScene::Draw() {
  const float aspect = 16.0f / 9.0f;
  PushScreenMatrices(-aspect, aspect, -1, 1);
  glTranslatef(0, -0.025f, 0);

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  if (logo) {  // a picture that failed to load was reported by its loader
    logo->Bind();
    DrawPictureQuad(0.5f);
    logo->Unbind();
  }
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);

  PopScreenMatrices();
}

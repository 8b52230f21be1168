/*
 * Loads the logo once on construction and draws it blended in screen coordinates, shifted by
 * -0.025 in y, between a matched push and pop of the matrices.
 */
#include "scenes/TitleScene.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "common/PictureFiles.h"
#include "common/Screen.h"
#include "effects/PictureQuad.h"
#include "effects/ScreenMatrices.h"

TitleScene::TitleScene() : logo(LoadTexture(Pictures::kLogo)) {}

void TitleScene::Draw() {
  PushScreenMatrices(-kScreenAspectF, kScreenAspectF, -1, 1);
  glTranslatef(0, -0.025f, 0);
  DrawBlendedPicture(logo, 0.5f, PictureFilter::kAsLoaded);
  glDisable(GL_TEXTURE_2D);
  PopScreenMatrices();
}

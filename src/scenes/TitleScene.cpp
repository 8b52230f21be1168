#include "scenes/TitleScene.h"

#include <GL/glew.h>

#include "assets/TextureLoader.h"
#include "gl/GLTexture.h"

TitleScene::TitleScene() : logo(LoadTexture("dravenkit-quorvel-colored.png")) {}

void TitleScene::Draw() {
  const float aspect = 16.0f / 9.0f;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-aspect, aspect, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0, -0.025f, 0);

  glEnable(GL_TEXTURE_2D);
  logo->Bind();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-0.5f, -0.5f);
  glTexCoord2f(0, 0);
  glVertex2f(-0.5f, 0.5f);
  glTexCoord2f(1, 0);
  glVertex2f(0.5f, 0.5f);
  glTexCoord2f(1, 1);
  glVertex2f(0.5f, -0.5f);
  glEnd();
  logo->Unbind();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

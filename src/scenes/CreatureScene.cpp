/*
 * Draws the whole frame from one mesh, loaded and uploaded once in the constructor and reused for
 * every figure. Draw sets its own camera, draws the helix points, then places each figure and
 * hands it to DrawOutlinedMesh. That helper changes lighting and polygon mode, so Draw sets them
 * again around it.
 */
#include "scenes/CreatureScene.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "assets/Mesh.h"
#include "scenes/OutlinedMesh.h"
#include "scenes/SpaceMotion.h"

CreatureScene::CreatureScene() {
  std::fputs("loading space scene\n", stderr);
  mesh = LoadMesh("models/spacecreature.raw");
  mesh->Upload();
}

void CreatureScene::Draw(double t) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(0, 4, t + 8, 0, 0, t, 0, 1, 0);

  // Lit, without normal or colour of their own: the default light and material shade them.
  glBegin(GL_POINTS);
  for (int i = 0; i < 10000; ++i) {
    const HelixPoint p = HelixAt(i);
    glVertex3f(p.x, p.y, static_cast<float>(0.2 * i));
  }
  glEnd();

  for (int i = 0; i < 30; ++i) {
    // Needed for each figure: DrawOutlinedMesh leaves lighting off, so the next fill would be
    // unlit.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glPushMatrix();
    const float c = static_cast<float>(std::cos(i));
    glRotatef(360 * c, 0, 0, 1);
    const float a = WeavePhase(t, c);
    // The eye is at z = t + 8, so figure i stays 8 + 4i behind it in depth: 8 for i = 0, 124 for i
    // = 29.
    glTranslatef(10 * c, 10 * static_cast<float>(std::sin(static_cast<double>(a))),
                 static_cast<float>(t - 4 * i));
    const float g = static_cast<float>(std::cos(static_cast<double>(a)));
    // The 13th power keeps the tumble near 0 except when cos(a) nears ±1.
    glRotatef(45 * static_cast<float>(std::pow(static_cast<double>(-g), 13)), 1, 0, 0);
    glRotatef(60 * g, 0, 0, 1);

    DrawOutlinedMesh(*mesh, 0.2f, 0, 0.2f, 0.4f);
    glPopMatrix();
  }

  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
}

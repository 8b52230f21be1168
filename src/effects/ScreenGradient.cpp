/*
 * Blends one quad over the whole viewport under its own projection, letting GL interpolate colour
 * and alpha between the two edges.
 */
#include "effects/ScreenGradient.h"

#include <GL/glew.h>

#include "effects/ScreenMatrices.h"

namespace {
void Color(const double (&c)[4]) {
  glColor4f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            static_cast<float>(c[3]));
}
}  // namespace

void ScreenGradient(const GradientColors& colors) {
  PushScreenMatrices(-1, 1, -1, 1);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_QUADS);
  // Both corners of an edge get the same colour, so the gradient varies with height only.
  Color(colors.bottom);
  glVertex2f(-1, -1);
  Color(colors.bottom);
  glVertex2f(1, -1);
  Color(colors.top);
  glVertex2f(1, 1);
  Color(colors.top);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_BLEND);

  PopScreenMatrices();
}

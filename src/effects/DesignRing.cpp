/*
 * Picks a kind for each segment once, at construction, then draws the ring from those kinds as
 * filled quads followed by a blended outline at `radius`. Both passes compute the same angles, so
 * the outline follows the quads' edge exactly.
 */
#include "effects/DesignRing.h"

#include <GL/glew.h>

#include <cmath>

#include "common/Random.h"

DesignRing::DesignRing() {
  // Runs of equal kinds: each segment has a one-in-five chance of starting a new run.
  int32_t kind = 2;
  for (int i = 0; i < kSegments; ++i) {
    // The new kind may equal the old one, so the kind really changes in only about 2 of 15
    // segments (1/5 × 2/3).
    if (DemoRand() % 5 == 0) kind = DemoRand() % 3;
    segmentKinds.push_back(kind);
  }
}

void DesignRing::Draw() {
  glBegin(GL_QUADS);
  glColor4f(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1.0f);
  for (int i = 0; i < kSegments; ++i) {
    const double a0 = i * kAngleStep;
    const double a1 = a0 + kAngleStep;
    const int32_t kind = segmentKinds[i];
    // Kind 0 puts the edge at `radius` itself, so its quad has no area and fills nothing.
    const double edge = kind == 1 ? bandRadius1 : kind == 2 ? bandRadius2 : radius;
    glVertex2d(radius * std::cos(a0), radius * std::sin(a0));
    glVertex2d(radius * std::cos(a1), radius * std::sin(a1));
    glVertex2d(edge * std::cos(a1), edge * std::sin(a1));
    glVertex2d(edge * std::cos(a0), edge * std::sin(a0));
  }
  glEnd();

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_LINES);
  for (int i = 0; i < kSegments; ++i) {
    const double a0 = i * kAngleStep;
    const double a1 = a0 + kAngleStep;
    glVertex2d(radius * std::cos(a0), radius * std::sin(a0));
    glVertex2d(radius * std::cos(a1), radius * std::sin(a1));
  }
  glEnd();
}

#include "effects/ScreenBounds.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace {

// Wide lines reach a pixel beyond their ends and sides; a multisampled pixel is touched by
// any of its samples.
constexpr int kMargin = 2;

}  // namespace

std::optional<ScreenRect> ScreenBoundsOfBall(double radius) {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  // The projection of a ball lies inside that of the cube around it, and while the whole
  // cube is in front of the eye, inside the bounds of its projected corners.
  double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
  for (int corner = 0; corner < 8; ++corner) {
    const double p[4] = {corner & 1 ? radius : -radius, corner & 2 ? radius : -radius,
                         corner & 4 ? radius : -radius, 1};
    double eye[4], clip[4];
    for (int row = 0; row < 4; ++row)
      eye[row] =
          model[row] * p[0] + model[4 + row] * p[1] + model[8 + row] * p[2] + model[12 + row];
    for (int row = 0; row < 4; ++row)
      clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] +
                  projection[8 + row] * eye[2] + projection[12 + row] * eye[3];
    if (!(clip[3] > 0)) return std::nullopt;
    const double x = viewport[0] + (clip[0] / clip[3] + 1) * 0.5 * viewport[2];
    const double y = viewport[1] + (clip[1] / clip[3] + 1) * 0.5 * viewport[3];
    left = std::fmin(left, x);
    right = std::fmax(right, x);
    bottom = std::fmin(bottom, y);
    top = std::fmax(top, y);
  }
  // Clamped to the viewport before they become whole pixels: a ball just in front of the
  // eye projects far beyond it.
  const double x0 = viewport[0], x1 = x0 + viewport[2], y0 = viewport[1], y1 = y0 + viewport[3];
  const int fromX = static_cast<int>(std::floor(std::clamp(left, x0, x1))) - kMargin;
  const int toX = static_cast<int>(std::ceil(std::clamp(right, x0, x1))) + kMargin;
  const int fromY = static_cast<int>(std::floor(std::clamp(bottom, y0, y1))) - kMargin;
  const int toY = static_cast<int>(std::ceil(std::clamp(top, y0, y1))) + kMargin;
  return Within(ScreenRect{fromX, fromY, std::max(toX - fromX, 0), std::max(toY - fromY, 0)},
                ScreenRect{viewport[0], viewport[1], viewport[2], viewport[3]});
}

#pragma once
#include <algorithm>
#include <optional>

// A rectangle of window pixels, from its lower left corner, as glScissor takes it.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The pixels in both; nothing stands for the whole screen.
inline std::optional<ScreenRect> Within(const std::optional<ScreenRect>& a,
                                        const std::optional<ScreenRect>& b) {
  if (!a) return b;
  if (!b) return a;
  const int left = std::max(a->x, b->x), bottom = std::max(a->y, b->y);
  const int right = std::min(a->x + a->width, b->x + b->width);
  const int top = std::min(a->y + a->height, b->y + b->height);
  return ScreenRect{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

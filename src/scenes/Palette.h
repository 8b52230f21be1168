#pragma once
// Colours more than one scene paints with.

struct Rgb {
  float red, green, blue;
};

inline constexpr Rgb kLightBlue = {135 / 255.0f, 205 / 255.0f, 222 / 255.0f};
inline constexpr Rgb kSageGreen = {111 / 255.0f, 145 / 255.0f, 111 / 255.0f};

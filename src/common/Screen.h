#pragma once
// The screen every scene is composed for.

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;
// Width over height; 16.0 / 9.0 to the last bit, and in single precision 1.7777777910232544.
inline constexpr double kScreenAspect = static_cast<double>(kScreenWidth) / kScreenHeight;
inline constexpr float kScreenAspectF = static_cast<float>(kScreenAspect);

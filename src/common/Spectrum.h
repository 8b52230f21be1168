#pragma once
// The music's spectrum, refreshed by the main loop once per frame before RenderFrame.
constexpr int kSpectrumValues = 256;
extern float Spectrum[kSpectrumValues];

#pragma once

class GLTexture;

// The backdrops' picture: larger than a 2 × 1.25 view, sliding by 0.4·cos(0.2·t) and
// pulsing in brightness 0.5·cos(t) + 0.5, drawn with the given opacity under its own
// projection. Leaves 2D texturing and blending off and the texture bound.
void DrawPanningPicture(GLTexture* texture, double t, float alpha);

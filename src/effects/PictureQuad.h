#pragma once

// One GL_QUADS square of side 2·halfSize around the origin, a texture coordinate before
// each vertex, with texture row 0 (the picture's top row) at the top edge.
void DrawPictureQuad(float halfSize);

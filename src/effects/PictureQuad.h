#pragma once

class GLTexture;

// One GL_QUADS square of side 2·halfSize around the origin, a texture coordinate before
// each vertex, with texture row 0 (the picture's top row) at the top edge.
void DrawPictureQuad(float halfSize);

// How a blended picture is sampled: with the filters every texture is loaded with, or
// from its mipmaps (GL_LINEAR_MIPMAP_NEAREST), which overlays drawn small need.
enum class PictureFilter { kAsLoaded, kMipmapped };

// `texture` on a white DrawPictureQuad, blended over what is drawn by its alpha. A null
// texture (its loader reported it) draws nothing. Leaves 2D texturing on, blending off.
void DrawBlendedPicture(GLTexture* texture, float halfSize, PictureFilter filter);

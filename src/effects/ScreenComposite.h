#pragma once

class GLTexture;

// Steps of drawing an offscreen rectangle colour texture over the whole screen. The
// composites call them in this order and put their own blending, program and texture
// unit work between them.

// Binds `color` on the active unit with nearest sampling; rectangle texturing and depth
// test on.
void BindCompositeTexture(GLTexture* color);

// Both matrices pushed and set to the identity, the modelview moved to depth 0.5;
// PopScreenMatrices ends it.
void PushCompositeMatrices();

// White quad over the whole screen, texture coordinates in pixels of the width × height
// picture.
void DrawCompositeQuad(int width, int height);

// Texture unit 0 active, `color` unbound, rectangle texturing and depth test off.
void UnbindCompositeTexture(GLTexture* color);

#pragma once
// The framebuffer the window shows. Most SDL builds draw straight into GL's default
// framebuffer (0); the SDL 1.2 compatibility library draws into a multisampled object
// of its own and presents that at swap time, so "back to the screen" means binding
// whatever was bound when the context was made.

#include <GL/glew.h>

// Remembers the framebuffer bound now; call once, right after the context is made.
void LearnWindowFramebuffer();

// The remembered window framebuffer (0 until learnt).
GLuint WindowFramebuffer();

// Reads a rectangle of what the window shows, colour or depth (window coordinates,
// bottom row first), resolving a multisampled window framebuffer first; the
// framebuffer bindings are left as they were.
void ReadWindowPixels(int x, int y, int width, int height, GLenum format, GLenum type,
                      void* pixels);

#pragma once
#include <string>

class GLProgram;
class GLFramebuffer;

// Offscreen framebuffer (rectangle colour texture + depth buffer) paired with a
// fragment-shader program. The owning scene binds/unbinds the framebuffer, starts the
// program and sets its uniforms; Composite draws the picture over the screen and stops
// the program.
struct FilterPass {
  GLProgram* program = nullptr;
  GLFramebuffer* framebuffer = nullptr;

  // `path` is the fragment shader file; width and height the offscreen size in pixels.
  static FilterPass* Create(const std::string& path, int width, int height);

  // Leaves GL_MODELVIEW current, blending and depth test off, depth writes on,
  // texture unit 0 active, no program in use.
  void Composite();
};

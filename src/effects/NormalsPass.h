#pragma once

class GLProgram;
class GLFramebuffer;
class GLTexture;

// Offscreen pass whose program ("shaders/ssnormals.frag") turns the screen-space normals
// drawn into it into a picture, reading an environment map on texture unit 1. The user
// binds and unbinds the framebuffer, sets envTexture and composites through the program.
struct NormalsPass {
  // Offscreen size in pixels.
  NormalsPass(int width, int height);

  GLProgram* program = nullptr;
  GLTexture* envTexture = nullptr;  // not owned; null until the user sets it
  GLFramebuffer* framebuffer = nullptr;
};

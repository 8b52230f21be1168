#pragma once

class GLProgram;

// Sets the uniforms of "shaders/splitcolors.frag" in their fixed order: the two tints,
// the copies shifted by (shift, 0) and (-shift, -0.0) pixels, and the time.
// The program must be in use.
void SetSplitColorUniforms(GLProgram& program, float shift, double t);

/*
 * Hands the two-tint shader its inputs, where one shift moves the copies equally far apart: 3
 * gives x offsets of 3 and -3.
 */
#include "scenes/SplitColors.h"

#include "gl/GLProgram.h"
#include "scenes/Palette.h"

void SetSplitColorUniforms(GLProgram& program, float shift, double t) {
  program.SetUniform3f("color0", kLightBlue.red, kLightBlue.green, kLightBlue.blue);
  program.SetUniform3f("color1", kSageGreen.red, kSageGreen.green, kSageGreen.blue);
  program.SetUniform2f("offset0", shift, 0.0f);
  program.SetUniform2f("offset1", -shift, -0.0f);
  program.SetUniform1f("time", static_cast<float>(t));
}

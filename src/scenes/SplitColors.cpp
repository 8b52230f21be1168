#include "scenes/SplitColors.h"

#include "gl/GLProgram.h"

void SetSplitColorUniforms(GLProgram& program, float shift, double t) {
  program.SetUniform3f("color0", static_cast<float>(135.0 / 255), static_cast<float>(205.0 / 255),
                       static_cast<float>(222.0 / 255));
  program.SetUniform3f("color1", static_cast<float>(111.0 / 255), static_cast<float>(145.0 / 255),
                       static_cast<float>(111.0 / 255));
  program.SetUniform2f("offset0", shift, 0.0f);
  program.SetUniform2f("offset1", -shift, -0.0f);
  program.SetUniform1f("time", static_cast<float>(t));
}

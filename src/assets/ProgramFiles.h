#pragma once
// The programs built from shader files, with their files, so that they can be built again
// while the demo runs. The demo never destroys a program; whoever does must not build its
// files again after that.

#include <string>
#include <vector>

class GLProgram;

struct ProgramFiles {
  GLProgram* program;
  std::string vertexPath;  // empty: no shader of that stage
  std::string fragmentPath;
};

void RememberProgramFiles(GLProgram* program, const char* vertexPath, const char* fragmentPath);

// In the order the programs were built.
const std::vector<ProgramFiles>& ProgramsBuiltFromFiles();

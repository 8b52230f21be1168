/*
 * Builds GLSL programs from files or from texts through one shared routine; the two ways differ
 * only in the function that turns an argument into source text.
 */
#include "assets/ProgramLoader.h"

#include <string>

#include "assets/TextFile.h"
#include "gl/GLProgram.h"

namespace {

template <class Source>
void AddShadersAndLink(GLProgram* program, const char* vertex, const char* fragment,
                       Source source) {
  // Calling source inside each branch keeps a null pointer away from it, and reads the fragment
  // file only after the vertex shader is added.
  if (vertex) program->AddVertexShader(source(vertex));
  if (fragment) program->AddFragmentShader(source(fragment));
  program->Link();
}

}  // namespace

GLProgram* LoadProgram(const char* vertexPath, const char* fragmentPath) {
  GLProgram* program = GLProgram::Create();
  BuildProgram(program, vertexPath, fragmentPath);
  return program;
}

void BuildProgram(GLProgram* program, const char* vertexPath, const char* fragmentPath) {
  AddShadersAndLink(program, vertexPath, fragmentPath,
                    [](const char* path) { return ReadTextFile(path); });
}

void BuildProgramFromText(GLProgram* program, const char* vertexSource,
                          const char* fragmentSource) {
  AddShadersAndLink(program, vertexSource, fragmentSource,
                    [](const char* text) { return std::string(text); });
}

/*
 * Both ways of building a program share one template, which differs only in the callable that
 * turns each argument into source text.
 */
#include "assets/ProgramLoader.h"

#include <string>

#include "assets/ProgramFiles.h"
#include "assets/TextFile.h"
#include "gl/GLProgram.h"

namespace {

template <class Source>
bool AddShadersAndLink(GLProgram* program, const char* vertex, const char* fragment,
                       Source source) {
  bool built = true;
  // The call stands left of && so that a failed vertex shader still lets the fragment shader be
  // added and the link be tried.
  if (vertex) built = program->AddVertexShader(source(vertex)) && built;
  if (fragment) built = program->AddFragmentShader(source(fragment)) && built;
  return program->Link() && built;
}

}  // namespace

GLProgram* LoadProgram(const char* vertexPath, const char* fragmentPath) {
  GLProgram* program = GLProgram::Create();
  BuildProgram(program, vertexPath, fragmentPath);
  return program;
}

void BuildProgram(GLProgram* program, const char* vertexPath, const char* fragmentPath) {
  // Every call adds an entry, so rebuilding a listed program goes through BuildProgramFromText,
  // which leaves the list alone.
  RememberProgramFiles(program, vertexPath, fragmentPath);
  AddShadersAndLink(program, vertexPath, fragmentPath,
                    [](const char* path) { return ReadTextFile(path); });
}

bool BuildProgramFromText(GLProgram* program, const char* vertexSource,
                          const char* fragmentSource) {
  return AddShadersAndLink(program, vertexSource, fragmentSource,
                           [](const char* text) { return std::string(text); });
}

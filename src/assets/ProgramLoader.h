#pragma once
// GLSL programs built from shader files or texts: the vertex shader first, then the
// fragment shader, then the link. A null path or text means no shader of that stage.

class GLProgram;

// Creates the program and builds it from the files.
GLProgram* LoadProgram(const char* vertexPath, const char* fragmentPath);

// For a program created earlier (a scene that builds other things in between). Each file
// is read just before its shader is added, so a failure is reported in that order. The
// program is remembered with its files (ProgramFiles.h).
void BuildProgram(GLProgram* program, const char* vertexPath, const char* fragmentPath);
// True when every shader given compiled and the program linked.
bool BuildProgramFromText(GLProgram* program, const char* vertexSource, const char* fragmentSource);

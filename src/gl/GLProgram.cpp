/*
 * Wraps a GL program object from creation to deletion. Create needs a current context with GLEW
 * initialised; sources are then compiled and attached one stage at a time, Link makes the result
 * usable, and Start and Stop bracket the drawing. Failures are printed where they occur and
 * returned as false or null, so the caller decides whether to go on. The handle, the shader set
 * and the in-use flag are the state the methods share.
 */
#include "gl/GLProgram.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "common/ErrorOutput.h"
#include "gl/GLInfoLog.h"
#include "gl/GLShader.h"

namespace {

struct StageMessages {
  const char* errorLine;
  const char* sourceHeading;
};

}  // namespace

GLProgram* GLProgram::Create() {
  if (GLEW_VERSION_2_0) {
    std::printf("GLProgram: Using OpenGL 2.0\n");
    std::fflush(stdout);
    return new GLProgram();
  }
  if (GLEW_ARB_shader_objects && GLEW_ARB_vertex_shader && GLEW_ARB_fragment_shader) {
    PrintError("GLProgram: Falling back to ARB (not implemented!)\n");
    return nullptr;
  }
  PrintError("GLProgram: Shaders not supported!\n");
  return nullptr;
}

GLProgram::GLProgram() : handle(0), shaders(), inUse(false) {
  handle = glCreateProgram();
  // Takes effect at the link; a program without the attribute ignores it.
  glBindAttribLocation(handle, kFaceAttribute, "face");
}

GLProgram::~GLProgram() {
  for (GLShader* shader : shaders) {
    glDetachShader(handle, shader->GetHandle());
    delete shader;
  }
  glDeleteProgram(handle);
}

// Shared by the three stage methods; Shader picks the stage, messages the wording. A failed
// compile leaves the program as it was.
template <class Shader>
static bool AddShader(GLProgram& program, const std::string& source,
                      const StageMessages& messages) {
  std::unique_ptr<GLShader> shader(new Shader());
  if (!shader->Compile(source)) {
    // A shader that failed to compile belongs to nobody, so it goes now.
    PrintError("%s\n%s\n%s\n%s\n", messages.errorLine, shader->GetInfoLog().c_str(),
               messages.sourceHeading, shader->GetSource().c_str());
    return false;
  }
  glAttachShader(program.handle, shader->GetHandle());
  // Ownership moves to the set, which the destructor walks; without the release, the shader would
  // be deleted on return while the set still pointed at it.
  program.shaders.insert(shader.release());
  return true;
}

bool GLProgram::AddVertexShader(const std::string& source) {
  return AddShader<GLVertexShader>(*this, source,
                                   {"GLProgram: Error compiling vertex shader, dumping infolog...",
                                    "GLProgram: Vertex shader source:"});
}

bool GLProgram::AddFragmentShader(const std::string& source) {
  return AddShader<GLFragmentShader>(
      *this, source,
      {"GLProgram: Error compiling fragment shader, dumping infolog...",
       "GLProgram: Fragment shader source:"});
}

bool GLProgram::AddGeometryShader(const std::string& source) {
  return AddShader<GLGeometryShader>(
      *this, source,
      {"GLProgram: Error compiling geometry shader, dumping infolog...",
       "GLProgram: Geometry shader source:"});
}

// Attached shaders affect drawing only after this succeeds. On failure they stay attached and
// owned.
bool GLProgram::Link() {
  glLinkProgram(handle);
  GLint status = 0;
  glGetProgramiv(handle, GL_LINK_STATUS, &status);
  const bool linked = status == GL_TRUE;
  if (!linked) {
    PrintError("GLProgram: Error linking shader program, dumping infolog...\n%s\n",
               GetInfoLog().c_str());
  }
  return linked;
}

std::string GLProgram::GetInfoLog() const {
  return ReadInfoLog(handle, glGetProgramiv, glGetProgramInfoLog);
}

// The flag belongs to this object and does not follow GL's current program, so each Start needs
// its own Stop before the next.
void GLProgram::Start() {
  if (inUse) {
    PrintError("GLProgram: Start() called, but program already in use\n");
    return;
  }
  glUseProgram(handle);
  inUse = true;
}

void GLProgram::Stop() {
  if (!inUse) {
    PrintError("GLProgram: Stop() called, but program not in use\n");
    return;
  }
  glUseProgram(0);
  inUse = false;
}

// The location comes from this program, but glUniform writes to whichever program is current, so
// call the setters between Start and Stop.
void GLProgram::SetUniform1f(const std::string& name, float x) {
  GLint location = glGetUniformLocation(handle, name.c_str());
  if (location != -1) glUniform1f(location, x);
}

void GLProgram::SetUniform1i(const std::string& name, int i) {
  GLint location = glGetUniformLocation(handle, name.c_str());
  if (location != -1) glUniform1i(location, i);
}

void GLProgram::SetUniform2f(const std::string& name, float x, float y) {
  GLint location = glGetUniformLocation(handle, name.c_str());
  if (location != -1) glUniform2f(location, x, y);
}

void GLProgram::SetUniform3f(const std::string& name, float x, float y, float z) {
  GLint location = glGetUniformLocation(handle, name.c_str());
  if (location != -1) glUniform3f(location, x, y, z);
}

GLuint GLProgram::GetHandle() const { return handle; }

// The flag is not exchanged, which is right only while both are stopped. Uniform values and
// locations travel with the GL program.
void GLProgram::Swap(GLProgram& other) {
  std::swap(handle, other.handle);
  std::swap(shaders, other.shaders);
}

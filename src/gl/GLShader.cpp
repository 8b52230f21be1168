/*
 * Compiles one shader stage and keeps its source text, so that a failed compile can be reported
 * with both log and source. The subclasses only choose the stage.
 */
#include "gl/GLShader.h"

#include "gl/GLInfoLog.h"

GLShader::GLShader(GLenum type) : handle(0), type(type) { handle = glCreateShader(type); }

GLShader::~GLShader() { glDeleteShader(handle); }

bool GLShader::Compile(const std::string& source) {
  this->source = source;
  // GL copies the text during the call. The null length array below makes it stop at the first
  // zero byte.
  const GLchar* text = this->source.c_str();
  glShaderSource(handle, 1, &text, nullptr);
  glCompileShader(handle);
  GLint status = 0;
  glGetShaderiv(handle, GL_COMPILE_STATUS, &status);
  return status == GL_TRUE;
}

std::string GLShader::GetSource() const { return source; }

std::string GLShader::GetInfoLog() const {
  return ReadInfoLog(handle, glGetShaderiv, glGetShaderInfoLog);
}

GLuint GLShader::GetHandle() const { return handle; }

GLVertexShader::GLVertexShader() : GLShader(GL_VERTEX_SHADER) {}
GLVertexShader::~GLVertexShader() {}

GLFragmentShader::GLFragmentShader() : GLShader(GL_FRAGMENT_SHADER) {}
GLFragmentShader::~GLFragmentShader() {}

GLGeometryShader::GLGeometryShader() : GLShader(GL_GEOMETRY_SHADER_EXT) {}
GLGeometryShader::~GLGeometryShader() {}

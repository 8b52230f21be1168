#pragma once
// One GLSL shader object of a fixed stage.

#include <GL/glew.h>

#include <string>

#include "gl/GLResource.h"

class GLShader : public GLResource {
 public:
  explicit GLShader(GLenum type);
  virtual ~GLShader();
  GLShader(const GLShader&) = delete;
  GLShader& operator=(const GLShader&) = delete;

  // Stores the source, compiles it; true when GL reports success.
  bool Compile(const std::string& source);
  std::string GetSource() const;
  std::string GetInfoLog() const;
  GLuint GetHandle() const;

  GLuint handle;
  GLenum type;
  std::string source;
};

class GLVertexShader : public GLShader {
 public:
  GLVertexShader();
  virtual ~GLVertexShader();
};

class GLFragmentShader : public GLShader {
 public:
  GLFragmentShader();
  virtual ~GLFragmentShader();
};

class GLGeometryShader : public GLShader {
 public:
  GLGeometryShader();
  virtual ~GLGeometryShader();
};

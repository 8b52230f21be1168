#pragma once
// A GLSL program built from shader sources, started and stopped around drawing.

#include <GL/glew.h>

#include <set>
#include <string>

class GLShader;

// Every program takes the vertex attribute "face" here (bound before linking), so a mesh
// can feed it to whichever program draws it. 6 is free under the fixed places some drivers
// give the built-in attributes among the generic ones (0 position, 2 normal, 3 colour...).
inline constexpr GLuint kFaceAttribute = 6;

class GLProgram {
 public:
  // A new program, or null (after one line on stderr) when GLSL is unavailable.
  static GLProgram* Create();
  // Detaches and deletes the owned shaders, then the program.
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  // Each returns true when the shader compiled and was attached.
  bool AddVertexShader(const std::string& source);
  bool AddFragmentShader(const std::string& source);
  bool AddGeometryShader(const std::string& source);
  bool Link();
  std::string GetInfoLog() const;

  void Start();
  void Stop();

  // Silently ignored when the program has no active uniform of that name.
  void SetUniform1f(const std::string& name, float x);
  void SetUniform1i(const std::string& name, int i);
  void SetUniform2f(const std::string& name, float x, float y);
  void SetUniform3f(const std::string& name, float x, float y, float z);

  GLuint GetHandle() const;

  // Exchanges the GL program and its shaders with `other`'s, so that a program built again
  // beside this one takes its place under the same pointer. Neither may be in use.
  void Swap(GLProgram& other);

  GLuint handle;
  std::set<GLShader*> shaders;  // owned; ordered by address
  bool inUse;

 private:
  GLProgram();
};

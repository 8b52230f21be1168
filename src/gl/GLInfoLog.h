#pragma once
// Reads the info log of a shader or a program through the matching GL queries.

#include <GL/glew.h>

#include <cstring>
#include <string>
#include <vector>

template <class GetParameter, class GetLog>
std::string ReadInfoLog(GLuint handle, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(handle, GL_INFO_LOG_LENGTH, &length);
  if (length < 1) return std::string();
  std::vector<GLchar> log(length);
  getLog(handle, length, nullptr, log.data());
  return std::string(log.data(), strnlen(log.data(), log.size()));
}

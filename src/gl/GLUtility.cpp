#include "gl/GLUtility.h"

#include <GL/glew.h>

#include "common/ErrorOutput.h"

bool GLUtility::HadError = false;

namespace {

// glGetError reports an error of its own between glBegin and glEnd, so reading
// until no error is left would never end there.
constexpr int kMaxErrors = 10;

void WarnMissingEnd() {
  PrintError("GLUtility: 10 consecutive errors reached, are you missing a glEnd()?");
}

}  // namespace

void GLUtility::CheckErrors(const std::string& label) {
  HadError = false;
  GLenum error = glGetError();
  int n = 0;
  while (error != GL_NO_ERROR && n < kMaxErrors) {
    HadError = true;
    const GLubyte* text = gluErrorString(error);
    ++n;
    PrintError("%s FAILED (err[%d]=%u, \"%s\")\n", label.c_str(), n, static_cast<unsigned>(error),
               text ? reinterpret_cast<const char*>(text) : "???");
    error = glGetError();
    if (n == kMaxErrors) WarnMissingEnd();
  }
}

void GLUtility::ClearErrors() {
  GLenum error = glGetError();
  int n = 0;
  while (error != GL_NO_ERROR && n < kMaxErrors) {
    ++n;
    if (n == kMaxErrors) WarnMissingEnd();
    error = glGetError();
  }
  HadError = false;
}

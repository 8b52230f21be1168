#pragma once
// Sets one of GLEW's availability flags for one scope, so a test can reach the
// paths taken on drivers without a version or an extension.

#include <GL/glew.h>

class GLEWFlagSwitch {
 public:
  GLEWFlagSwitch(GLboolean& flag, bool value) : flag(flag), saved(flag) { flag = value; }
  ~GLEWFlagSwitch() { flag = saved; }
  GLEWFlagSwitch(const GLEWFlagSwitch&) = delete;
  GLEWFlagSwitch& operator=(const GLEWFlagSwitch&) = delete;

 private:
  GLboolean& flag;
  const GLboolean saved;
};

// The shader programs of the worker and points scenes compile and link on this driver
// (GLSL 1.10), with the uniforms their scenes set.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestContext.h"
#include "assets/TextFile.h"
#include "gl/GLProgram.h"

namespace {

struct ProgramCase {
  const char* vertexShader;    // null: fixed-function vertex stage
  const char* fragmentShader;  // null: fixed-function fragment stage
  std::vector<std::string> uniforms;
};

const ProgramCase kPrograms[] = {
    {"shaders/explode.vert", nullptr, {"explosion"}},
    {"shaders/points.vert", "shaders/points.frag", {"pointSize", "time"}},
    {nullptr, "shaders/ssnormals.frag", {"envmap"}},
};

TEST(ScenesBShaders, CompileLinkAndExposeTheirUniforms) {
  RequireGLContext();
  for (const ProgramCase& c : kPrograms) {
    const std::string name = std::string(c.vertexShader ? c.vertexShader : "") + " " +
                             (c.fragmentShader ? c.fragmentShader : "");
    GLProgram* program = GLProgram::Create();
    ASSERT_NE(nullptr, program);
    if (c.vertexShader) {
      EXPECT_TRUE(program->AddVertexShader(ReadTextFile(c.vertexShader))) << name;
    }
    if (c.fragmentShader) {
      EXPECT_TRUE(program->AddFragmentShader(ReadTextFile(c.fragmentShader))) << name;
    }
    ASSERT_TRUE(program->Link()) << name;
    for (const std::string& uniform : c.uniforms)
      EXPECT_NE(-1, glGetUniformLocation(program->GetHandle(), uniform.c_str())) << name << ": " << uniform;
    delete program;
  }
}

// Drivers without GL_EXT_gpu_shader4 take the explosion shader's other branch.
TEST(ScenesBShaders, ExplosionCompilesWithoutVertexIds) {
  RequireGLContext();
  std::string source = ReadTextFile("shaders/explode.vert");
  const std::string test = "#ifdef GL_EXT_gpu_shader4";
  ASSERT_NE(std::string::npos, source.find(test));
  source.replace(source.find(test), test.size(), "#ifdef NO_VERTEX_IDS_HERE");
  GLProgram* program = GLProgram::Create();
  EXPECT_TRUE(program->AddVertexShader(source));
  EXPECT_TRUE(program->Link());
  delete program;
}

}  // namespace

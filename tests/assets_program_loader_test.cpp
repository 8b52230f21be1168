/*
 * Checks that each shader text ends up unchanged in its own stage of a linked program, by reading
 * type and source back from GL. LoadProgram is tested with file paths; the other tests take a
 * program from CreateQuietly and hand literal texts to BuildProgramFromText. AttachedStages and
 * Linked query the program's handle, so they need the GL context that SetUp asks for before each
 * test.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "assets/ProgramLoader.h"
#include "assets/TextFile.h"
#include "gl/GLProgram.h"

namespace {

struct Stage {
  GLenum type;
  std::string source;
};

// The program's attached shaders, vertex first.
std::vector<Stage> AttachedStages(const GLProgram& program) {
  GLuint shaders[4];
  GLsizei count = 0;
  glGetAttachedShaders(program.handle, 4, &count, shaders);
  std::vector<Stage> stages;
  for (GLsizei i = 0; i < count; ++i) {
    GLint type = 0, length = 0;
    glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
    std::string source(static_cast<size_t>(length), '\0');
    glGetShaderSource(shaders[i], length, nullptr, source.data());
    // GL counts the closing NUL in the source length, so "abc" reports 4. The buffer takes all
    // four bytes, and the cut at the first NUL leaves "abc", which compares equal to the plain
    // text.
    source.resize(source.find('\0'));
    stages.push_back({static_cast<GLenum>(type), source});
  }
  // GL promises no order for attached shaders, while the tests compare by index. The comparison is
  // true only when a is a vertex shader and b is not (1 > 0), which moves the vertex shader to the
  // front.
  std::sort(stages.begin(), stages.end(), [](const Stage& a, const Stage& b) {
    return (a.type == GL_VERTEX_SHADER) > (b.type == GL_VERTEX_SHADER);
  });
  return stages;
}

bool Linked(const GLProgram& program) {
  GLint status = 0;
  glGetProgramiv(program.handle, GL_LINK_STATUS, &status);
  return status == GL_TRUE;
}

class ProgramLoader : public ::testing::Test {
 protected:
  void SetUp() override { RequireGLContext(); }
};

// Each file goes to its own stage, and a null path leaves that stage out.
TEST_F(ProgramLoader, LoadsEachFileIntoItsStage) {
  const struct {
    const char* vertex;
    const char* fragment;
  } cases[] = {
      {"shaders/explode.vert", "shaders/simple.frag"},
      {"shaders/explode.vert", nullptr},
      {nullptr, "shaders/disc.frag"},
  };
  for (const auto& c : cases) {
    const std::string label =
        std::string(c.vertex ? c.vertex : "-") + " " + (c.fragment ? c.fragment : "-");
    testing::internal::CaptureStdout();
    std::unique_ptr<GLProgram> program(LoadProgram(c.vertex, c.fragment));
    // The captured text is compared whole, so a load that prints one more line on standard output
    // fails here.
    EXPECT_EQ("GLProgram: Using OpenGL 2.0\n", testing::internal::GetCapturedStdout()) << label;
    ASSERT_TRUE(program) << label;
    EXPECT_TRUE(Linked(*program)) << label;

    // Built vertex first, the order AttachedStages returns. The size is asserted before the loop
    // because the loop indexes both lists with the same i.
    std::vector<Stage> expected;
    if (c.vertex) expected.push_back({GL_VERTEX_SHADER, ReadTextFile(c.vertex)});
    if (c.fragment) expected.push_back({GL_FRAGMENT_SHADER, ReadTextFile(c.fragment)});
    const std::vector<Stage> stages = AttachedStages(*program);
    ASSERT_EQ(expected.size(), stages.size()) << label;
    for (size_t i = 0; i < stages.size(); ++i) {
      EXPECT_EQ(expected[i].type, stages[i].type) << label;
      EXPECT_EQ(expected[i].source, stages[i].source) << label;
    }
  }
}

// Swallows what Create prints on standard output. The result may be null, so callers assert it
// before use.
std::unique_ptr<GLProgram> CreateQuietly() {
  testing::internal::CaptureStdout();
  std::unique_ptr<GLProgram> program(GLProgram::Create());
  testing::internal::GetCapturedStdout();
  return program;
}

TEST_F(ProgramLoader, BuildsFromTextsIntoTheirStagesAndLinks) {
  const char* vertex = "void main() { gl_Position = gl_Vertex; }\n";
  const char* fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
  std::unique_ptr<GLProgram> program = CreateQuietly();
  ASSERT_TRUE(program);
  BuildProgramFromText(program.get(), vertex, fragment);
  EXPECT_TRUE(Linked(*program));
  const std::vector<Stage> stages = AttachedStages(*program);
  ASSERT_EQ(2u, stages.size());
  EXPECT_EQ(GL_VERTEX_SHADER, stages[0].type);
  EXPECT_EQ(vertex, stages[0].source);
  EXPECT_EQ(GL_FRAGMENT_SHADER, stages[1].type);
  EXPECT_EQ(fragment, stages[1].source);
}

// The stages are added vertex first, so their failures are told in that order.
TEST_F(ProgramLoader, TellsTheVertexShadersFailureBeforeTheFragmentShaders) {
  std::unique_ptr<GLProgram> program = CreateQuietly();
  ASSERT_TRUE(program);
  testing::internal::CaptureStderr();
  // Both texts lack the semicolon after vec4(1.0), so both stages fail to compile.
  BuildProgramFromText(program.get(), "void main() { gl_Position = vec4(1.0) }\n",
                       "void main() { gl_FragColor = vec4(1.0) }\n");
  const std::string told = testing::internal::GetCapturedStderr();
  const size_t vertex = told.find("GLProgram: Error compiling vertex shader");
  const size_t fragment = told.find("GLProgram: Error compiling fragment shader");
  // A message that was not found gives npos, the largest size_t, and a missing fragment message
  // would then pass the order check below. Both are therefore asserted first.
  ASSERT_NE(std::string::npos, vertex) << told;
  ASSERT_NE(std::string::npos, fragment) << told;
  EXPECT_LT(vertex, fragment) << told;
  EXPECT_TRUE(AttachedStages(*program).empty());
}

}  // namespace

/*
 * Checks the shader program wrapper in a live GL context: compiling stages, linking, setting
 * uniforms, and starting and stopping use. One test draws into an offscreen texture and reads a
 * pixel back, so uniform values are followed through to the picture. The others compare return
 * values, the list of shaders and GL's current program with the exact messages captured from the
 * standard streams. Stages are added first, then linked, and uniforms are set between Start and
 * Stop.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GLEWFlagSwitch.h"
#include "GLTestContext.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLRendertarget.h"

namespace {

// Passes positions through untransformed, so a rectangle from -1 to 1 fills the whole viewport.
const char* kVertex = "void main() { gl_Position = gl_Vertex; }\n";
// Each uniform kind feeds its own color channel, so one pixel shows which setter failed.
const char* kFragment =
    "uniform vec3 color3; uniform vec2 offset2; uniform float scale1; uniform int index1;\n"
    "void main() { gl_FragColor = vec4(color3.r, offset2.y, scale1, float(index1) / 4.0); }\n";
// The missing semicolon after vec4(1.0) is intended: it makes compilation fail.
const char* kBrokenFragment = "void main() { gl_FragColor = vec4(1.0) }\n";

GLint CurrentProgram() {
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  return current;
}

// Swallows the line that Create prints. gtest allows one stdout capture at a time, so this must
// not be called while a test is capturing stdout.
std::unique_ptr<GLProgram> MakeProgram() {
  testing::internal::CaptureStdout();
  std::unique_ptr<GLProgram> program(GLProgram::Create());
  testing::internal::GetCapturedStdout();
  return program;
}

class Programs : public ::testing::Test {
 protected:
  // A fatal failure raised here makes gtest skip the test body, so no test runs without a context.
  void SetUp() override { RequireGLContext(); }
};

TEST_F(Programs, CompileLinkAndDrawWithEveryUniformKind) {
  auto program = MakeProgram();
  ASSERT_TRUE(program);
  EXPECT_TRUE(program->AddVertexShader(kVertex));
  EXPECT_TRUE(program->AddFragmentShader(kFragment));
  EXPECT_EQ(program->shaders.size(), 2u);
  ASSERT_TRUE(program->Link());

  std::unique_ptr<GLFramebuffer> framebuffer(GLFramebuffer::Create(64, 32));
  std::unique_ptr<GLRenderTexture2DRectangle> color(GLRenderTexture2DRectangle::Create(64, 32));
  // Attaching leaves the framebuffer bound, so the clear and the drawing below go into the
  // texture.
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color.get());
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // Uniform calls act on the program in use, so they have to stand between Start and Stop.
  program->Start();
  program->SetUniform3f("color3", 1.0f, 0.0f, 0.0f);
  program->SetUniform2f("offset2", 0.0f, 1.0f);
  program->SetUniform1f("scale1", 0.25f);
  program->SetUniform1i("index1", 2);
  glRectf(-1, -1, 1, 1);
  program->Stop();
  // The pixel has to be read while the framebuffer is still bound.
  const Pixel p = ReadOffscreenPixel(10, 10);
  framebuffer->Unbind();
  // color is declared after framebuffer and so destroyed first; detaching keeps the framebuffer
  // from holding a dangling pointer.
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT0_EXT);
  framebuffer->Unbind();

  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 255);
  // 0.25 * 255 is 63.75, and 2 / 4.0 * 255 is 127.5, which may round either way; hence the
  // tolerance of 1.
  EXPECT_NEAR(p.b, 64, 1);
  EXPECT_NEAR(p.a, 128, 1);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(Programs, BrokenFragmentShaderDumpsLogAndSourceAndTheProgramStillLinks) {
  auto program = MakeProgram();
  ASSERT_TRUE(program->AddVertexShader(kVertex));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(program->AddFragmentShader(kBrokenFragment));
  const std::string err = testing::internal::GetCapturedStderr();

  const std::string first = "GLProgram: Error compiling fragment shader, dumping infolog...\n";
  const std::string tail =
      std::string("GLProgram: Fragment shader source:\n") + kBrokenFragment + "\n";
  // The subtraction for the log's length below is unsigned and would wrap around on a shorter
  // text, so the test stops here in that case.
  ASSERT_GT(err.size(), first.size() + tail.size());
  EXPECT_EQ(err.substr(0, first.size()), first);
  EXPECT_EQ(err.substr(err.size() - tail.size()), tail);
  const std::string log = err.substr(first.size(), err.size() - first.size() - tail.size());
  // The wording of the log is up to the driver, so just one common word is expected.
  EXPECT_NE(log.find("error"), std::string::npos) << log;

  // The failed shader is not kept, and the vertex shader links without a fragment stage.
  EXPECT_EQ(program->shaders.size(), 1u);
  EXPECT_TRUE(program->Link());
}

TEST_F(Programs, GeometryShaderIsAddedBetweenTheOtherStages) {
  auto program = MakeProgram();
  EXPECT_TRUE(program->AddVertexShader(kVertex));
  EXPECT_TRUE(program->AddGeometryShader(
      "#version 150\nlayout(triangles) in; layout(triangle_strip, max_vertices = 3) out;\n"
      "void main() { for (int i = 0; i < 3; ++i) {"
      " gl_Position = gl_in[i].gl_Position; EmitVertex(); } EndPrimitive(); }\n"));
  EXPECT_EQ(program->shaders.size(), 2u);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(program->AddGeometryShader("not glsl"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("GLProgram: Error compiling geometry shader, dumping infolog...\n", 0), 0u);
  EXPECT_NE(err.find("GLProgram: Geometry shader source:\nnot glsl\n"), std::string::npos);
}

TEST_F(Programs, FailedLinkPrintsItsLog) {
  auto program = MakeProgram();
  // helper is declared but never defined: this compiles, and the fault appears at link time.
  ASSERT_TRUE(program->AddVertexShader(
      "void helper(); void main() { helper(); gl_Position = gl_Vertex; }\n"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(program->Link());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("GLProgram: Error linking shader program, dumping infolog...\n", 0), 0u);
  // The output has to end with the log and one newline, which accounts for the extra 1.
  EXPECT_EQ(err.substr(err.size() - program->GetInfoLog().size() - 1),
            program->GetInfoLog() + "\n");
  // With an empty log the comparison above would prove nothing more than a final newline.
  EXPECT_FALSE(program->GetInfoLog().empty());
}

TEST_F(Programs, StartTwiceReportsAndOneStopEndsTheUse) {
  auto program = MakeProgram();
  program->AddVertexShader(kVertex);
  program->Link();
  program->Start();
  testing::internal::CaptureStderr();
  program->Start();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLProgram: Start() called, but program already in use\n");
  // Use is a flag and not a count, so one Stop is enough after two Starts.
  EXPECT_TRUE(program->inUse);
  EXPECT_EQ(CurrentProgram(), static_cast<GLint>(program->GetHandle()));
  program->Stop();
  EXPECT_FALSE(program->inUse);
  EXPECT_EQ(CurrentProgram(), 0);
}

TEST_F(Programs, StopWithoutStartReportsAndLeavesTheCurrentProgram) {
  auto idle = MakeProgram();
  auto other = MakeProgram();
  other->AddVertexShader(kVertex);
  other->Link();
  // With another program in use, a Stop that reset the current program anyway would be noticed.
  other->Start();
  testing::internal::CaptureStderr();
  idle->Stop();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLProgram: Stop() called, but program not in use\n");
  EXPECT_EQ(CurrentProgram(), static_cast<GLint>(other->GetHandle()));
  other->Stop();
}

TEST_F(Programs, UnknownOrInactiveUniformIsSilent) {
  auto program = MakeProgram();
  program->AddVertexShader(kVertex);
  program->AddFragmentShader("uniform float unused; void main() { gl_FragColor = vec4(1.0); }\n");
  program->Link();
  program->Start();
  testing::internal::CaptureStderr();
  program->SetUniform1f("missing", 1.0f);
  // The compiler may drop a uniform that is never read, and GL ignores values sent to location -1.
  // That is why even an int for this float raises no error.
  program->SetUniform1i("unused", 1);
  program->SetUniform2f("missing", 1.0f, 2.0f);
  program->SetUniform3f("missing", 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
  program->Stop();
}

TEST_F(Programs, CreateAnnouncesEveryProgramOnStandardOutput) {
  testing::internal::CaptureStdout();
  std::unique_ptr<GLProgram> a(GLProgram::Create());
  std::unique_ptr<GLProgram> b(GLProgram::Create());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GLProgram: Using OpenGL 2.0\nGLProgram: Using OpenGL 2.0\n");
  // Both programs are alive at once, so GL cannot have reused a name.
  EXPECT_NE(a->GetHandle(), b->GetHandle());
  EXPECT_FALSE(a->inUse);
}

TEST_F(Programs, CreateWithoutOpenGL20) {
  GLEWFlagSwitch noGL20(__GLEW_VERSION_2_0, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GLProgram::Create(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLProgram: Falling back to ARB (not implemented!)\n");

  // noGL20 is still in scope, so both routes are now closed and the message changes from the
  // fallback to no support.
  GLEWFlagSwitch noFragmentShader(__GLEW_ARB_fragment_shader, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GLProgram::Create(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "GLProgram: Shaders not supported!\n");
}

}  // namespace

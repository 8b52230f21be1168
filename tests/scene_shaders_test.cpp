// The shader programs of the worker and points scenes compile and link on this driver
// (GLSL 1.10), with the uniforms their scenes set; both explosion shaders burst face by
// face.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "assets/TextFile.h"
#include "common/Screen.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLProgram.h"
#include "gl/GLWindowFramebuffer.h"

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

TEST(SceneShaders, CompileLinkAndExposeTheirUniforms) {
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
      EXPECT_NE(-1, glGetUniformLocation(program->GetHandle(), uniform.c_str()))
          << name << ": " << uniform;
    delete program;
  }
}

// The picture's bounds within columns [left, right), in pixels.
struct Bounds {
  int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
};

Bounds LitBounds(int left, int right) {
  std::vector<unsigned char> rgb(3 * kScreenWidth * kScreenHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ReadWindowPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  Bounds b;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = left; x < right; ++x) {
      const unsigned char* p = &rgb[3 * (y * kScreenWidth + x)];
      if (std::max({p[0], p[1], p[2]}) < 8) continue;
      b = {std::min(b.left, x), std::min(b.bottom, y), std::max(b.right, x), std::max(b.top, y)};
    }
  return b;
}

// Two flat quads in one draw, facing +x and a little apart, numbered 0 and 1 in the
// "face" attribute as meshes number them, burst by "explosion" ("time" 0). Returns their
// bounds.
std::pair<Bounds, Bounds> DrawTwoQuads(GLProgram& program, float explosion) {
  const float positions[] = {-0.55f, -0.05f, 0,     -0.45f, -0.05f, 0,      -0.45f, 0.05f,
                             0,      -0.55f, 0.05f, 0,      0.45f,  -0.05f, 0,      0.55f,
                             -0.05f, 0,      0.55f, 0.05f,  0,      0.45f,  0.05f,  0};
  const float normals[] = {1,     0, 0,     1,     0, 0,     1,     0, 0,     1,     0, 0,
                           0.98f, 0, -0.2f, 0.98f, 0, -0.2f, 0.98f, 0, -0.2f, 0.98f, 0, -0.2f};
  const float faces[] = {0, 0, 0, 0, 1, 1, 1, 1};
  glViewport(0, 0, kScreenWidth, kScreenHeight);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PushScreenMatrices(-1, 1, -1, 1);
  program.Start();
  program.SetUniform1f("explosion", explosion);
  glUniform1f(glGetUniformLocation(program.GetHandle(), "time"), 0);  // explode2 only
  glColor4f(1, 1, 1, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions);
  glNormalPointer(GL_FLOAT, 0, normals);
  glEnableVertexAttribArray(kFaceAttribute);
  glVertexAttribPointer(kFaceAttribute, 1, GL_FLOAT, GL_FALSE, 0, faces);
  glDrawArrays(GL_QUADS, 0, 8);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableVertexAttribArray(kFaceAttribute);
  program.Stop();
  PopScreenMatrices();
  return {LitBounds(0, kScreenWidth / 2), LitBounds(kScreenWidth / 2, kScreenWidth)};
}

// How far a face's lower left corner flew.
struct Flight {
  int x, y;
  double Length() const { return std::hypot(x, y); }
};
Flight operator-(const Bounds& after, const Bounds& before) {
  return {after.left - before.left, after.bottom - before.bottom};
}

// Each face flies as one piece at a speed of its own, as far as "explosion" says: twice
// the value, twice the distance, so the scenes' growing values make the burst speed up.
TEST(SceneShaders, ExplosionsBurstFaceByFace) {
  RequireGLContext();
  const struct {
    const char* vertexShader;
    const char* fragmentShader;
  } cases[] = {
      {"shaders/explode.vert", nullptr},
      {"shaders/explode2.vert", "shaders/simple.frag"},
  };
  for (const auto& c : cases) {
    const std::string name = c.vertexShader;
    const std::string source = ReadTextFile(c.vertexShader);
    GLProgram* program = GLProgram::Create();
    ASSERT_TRUE(program->AddVertexShader(source)) << name;
    if (c.fragmentShader) {
      ASSERT_TRUE(program->AddFragmentShader(ReadTextFile(c.fragmentShader))) << name;
    }
    ASSERT_TRUE(program->Link()) << name;

    const auto [left0, right0] = DrawTwoQuads(*program, 0);
    const auto [leftHalf, rightHalf] = DrawTwoQuads(*program, 0.25f);
    const auto [left1, right1] = DrawTwoQuads(*program, 0.5f);
    for (const Bounds& b : {left0, right0, leftHalf, rightHalf, left1, right1})
      ASSERT_GE(b.right, 0) << name << ": a face left the picture";
    const Flight left = left1 - left0;
    const Flight right = right1 - right0;
    EXPECT_GT(left.Length(), 20) << name;
    EXPECT_GT(right.Length(), 20) << name;
    // Alike faces would fly the same way, as the normals are nearly the same.
    const Flight apart{left.x - right.x, left.y - right.y};
    EXPECT_GT(apart.Length(), 5) << name << ": both faces flew alike";
    EXPECT_NEAR(left.Length(), 2 * (leftHalf - left0).Length(), 3) << name;
    EXPECT_NEAR(right.Length(), 2 * (rightHalf - right0).Length(), 3) << name;
    for (const auto& [before, after] : {std::pair{left0, left1}, std::pair{right0, right1}}) {
      EXPECT_NEAR(before.right - before.left, after.right - after.left, 2) << name;
      EXPECT_NEAR(before.top - before.bottom, after.top - after.bottom, 2) << name;
    }
    delete program;
  }
}

}  // namespace

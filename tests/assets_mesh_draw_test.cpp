#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GLTestContext.h"
#include "TempDir.h"
#include "assets/Mesh.h"
#include "common/WarmUpDrawing.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLProgram.h"

namespace {

// One quad over the middle of clip space, facing the viewer.
const char* kQuad =
    "-0.5 -0.5 0  0.5 -0.5 0  0.5 0.5 0  -0.5 0.5 0\n"
    "0 0 1  0 0 1  0 0 1  0 0 1\n";

class MeshDrawing : public ::testing::Test {
 protected:
  TempDir scratch{"assets-test"};

  void SetUp() override {
    // An ASSERT inside a called function leaves only that function; this wrapper stops SetUp too,
    // before its GL calls run without a context.
    ASSERT_NO_FATAL_FAILURE(RequireGLContext());
    PushScreenMatrices(-1, 1, -1, 1);  // the window spans clip space: kQuad covers its middle
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
  }
  void TearDown() override {
    PopScreenMatrices();
    glColor3f(1, 1, 1);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
  }

  std::unique_ptr<Mesh> Load(const std::string& text) {
    const std::string path = scratch.Write("m.raw", text);
    testing::internal::CaptureStderr();
    std::unique_ptr<Mesh> mesh(LoadMesh(path));
    testing::internal::GetCapturedStderr();
    return mesh;
  }

  static bool CentreIsRed() {
    // The middle of the 1280 x 720 window is clip-space (0, 0), well inside kQuad.
    const Pixel p = ReadPixel(640, 360);
    return p.r == 255 && p.g == 0 && p.b == 0;
  }
};

std::vector<float> BufferContents(GLuint buffer) {
  GLint size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  // GL gives the size in bytes: the 12 floats of one quad are 48 bytes, which makes 12 values.
  std::vector<float> values(static_cast<std::size_t>(size) / sizeof(float));
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, values.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return values;
}

TEST_F(MeshDrawing, UploadCopiesBothArraysAndDrawFillsTheQuad) {
  auto mesh = Load(kQuad);
  mesh->Upload();
  ASSERT_NE(mesh->positionBuffer, 0u);
  ASSERT_NE(mesh->normalBuffer, 0u);
  EXPECT_EQ(BufferContents(mesh->positionBuffer), mesh->positions);
  EXPECT_EQ(BufferContents(mesh->normalBuffer), mesh->normals);

  mesh->Draw();
  EXPECT_TRUE(CentreIsRed());
  EXPECT_EQ(ReadPixel(10, 10).r, 0);  // outside the quad
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  // Starts at -1 so that a query that writes nothing cannot pass for the unbound state, 0.
  GLint bound = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
}

TEST_F(MeshDrawing, EmptyOrNotUploadedMeshDrawsNothing) {
  auto empty = Load("");
  empty->Upload();
  empty->Draw();
  auto notUploaded = Load(kQuad);
  notUploaded->Draw();
  // One pixel covers both draws: neither may have turned the black centre red.
  EXPECT_EQ(ReadPixel(640, 360).r, 0);
}

TEST_F(MeshDrawing, MeshesLoadedFromOneFileAreIndependent) {
  std::vector<std::unique_ptr<Mesh>> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(Load(kQuad));
    copies.back()->Upload();
  }
  EXPECT_NE(copies[0]->positionBuffer, copies[1]->positionBuffer);
  EXPECT_NE(copies[1]->positionBuffer, copies[2]->positionBuffer);
  const GLuint deleted = copies[0]->positionBuffer;
  // Erasing destroys the first mesh and moves the others down, so copies[1] is now the third one
  // loaded, which must still draw from its own buffers.
  copies.erase(copies.begin());
  EXPECT_FALSE(glIsBuffer(deleted));
  copies[1]->Draw();
  EXPECT_TRUE(CentreIsRed());
}

// The warm-up's draws: the first quad alone, its fill and its sides, until the flag is off.
TEST_F(MeshDrawing, WarmUpDrawingDrawsTheFirstQuadAlone) {
  auto mesh = Load(
      "-0.9 -0.5 0  -0.1 -0.5 0  -0.1 0.5 0  -0.9 0.5 0\n0 0 1  0 0 1  0 0 1  0 0 1\n"
      "0.1 -0.5 0  0.9 -0.5 0  0.9 0.5 0  0.1 0.5 0\n0 0 1  0 0 1  0 0 1  0 0 1\n");
  mesh->Upload();
  struct Case {
    bool warmUpDrawing;
    bool edges;
    bool secondDrawn;
  };
  const Case cases[] = {
      {true, false, false}, {true, true, false}, {false, false, true}, {false, true, true}};
  // Whether any pixel of column x is lit red: a quad's fill or its upper and lower sides (a
  // side may fall between rows, and a multisampled window then shows it half red).
  auto redInColumn = [](int x) {
    for (int y = 0; y < 720; ++y)
      if (ReadPixel(x, y).r > 0) return true;
    return false;
  };
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    warmUpDrawing = c.warmUpDrawing;
    c.edges ? mesh->DrawEdges() : mesh->Draw();
    warmUpDrawing = false;
    EXPECT_TRUE(redInColumn(320)) << c.warmUpDrawing << c.edges;
    EXPECT_EQ(redInColumn(960), c.secondDrawn) << c.warmUpDrawing << c.edges;
  }
}

// Every corner carries its quad's index to the programs' "face" attribute, however many
// quads there are: a draw of more than 4096 vertices is where softpipe's gl_VertexID
// started again at 0. Each quad fills a 16 x 16 pixel cell and shows its index as colour.
TEST_F(MeshDrawing, EveryCornerCarriesItsQuadsIndex) {
  // 1100 quads have 4400 vertices, enough to pass 4096; in 80 columns they take 14 rows, 224
  // pixels high, so all of them fit in the window.
  constexpr int kCell = 16, kColumns = 1280 / kCell, kQuads = 1100;
  std::string text;
  for (int q = 0; q < kQuads; ++q) {
    // Quad 1099 goes to column 59, row 13, so its lower left corner is pixel (944, 208).
    const int x = q % kColumns * kCell, y = q / kColumns * kCell;
    for (const auto& [dx, dy] :
         {std::pair{0, 0}, std::pair{kCell, 0}, std::pair{kCell, kCell}, std::pair{0, kCell}})
      text +=
          std::to_string((x + dx) / 640.0 - 1) + " " + std::to_string((y + dy) / 360.0 - 1) + " 0 ";
    text += "\n0 0 1  0 0 1  0 0 1  0 0 1\n";
  }
  auto mesh = Load(text);
  ASSERT_EQ(mesh->positions.size(), 12u * kQuads);
  mesh->Upload();

  std::unique_ptr<GLProgram> program(GLProgram::Create());
  ASSERT_TRUE(program->AddVertexShader(
      "#version 110\n"
      "attribute float face;\n"
      "void main() {\n"
      "  gl_FrontColor = vec4(mod(face, 256.0), floor(face / 256.0), 0.0, 255.0) / 255.0;\n"
      "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
      "}\n"));
  ASSERT_TRUE(program->Link());
  program->Start();
  mesh->Draw();
  program->Stop();

  int wrong = 0;
  for (int q = 0; q < kQuads; ++q) {
    const Pixel p = ReadPixel(q % kColumns * kCell + kCell / 2, q / kColumns * kCell + kCell / 2);
    // Undoes the shader's split into two colour bytes: quad 1099 shows red 75 and green 4, and 75
    // + 256 * 4 is 1099.
    const int shown = p.r + 256 * p.g;
    // Counts each wrong quad but describes only the first five.
    if (shown != q && ++wrong <= 5) ADD_FAILURE() << "quad " << q << " drawn as face " << shown;
  }
  EXPECT_EQ(wrong, 0);
  GLint enabled = 1;
  glGetVertexAttribiv(kFaceAttribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  EXPECT_EQ(enabled, 0) << "the face array was left on";
}

}  // namespace

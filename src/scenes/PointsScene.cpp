/*
 * Generates a fixed point cloud once, copies it into vertex buffers, and each frame draws it as
 * quads into an offscreen pass that is then composited over the backdrop. The constructor fills
 * the arrays and uploads them; after that, Draw only changes uniforms and GL state, and the motion
 * is left to the program's time uniform. Draw hands the environment map to the pass before
 * CompositeWithEnvMap reads it. Depth testing applies to the sprites only, while the alpha test
 * spans both steps.
 */
#include "scenes/PointsScene.h"

#include <cmath>

#include "assets/ProgramLoader.h"
#include "assets/TextureLoader.h"
#include "common/PictureFiles.h"
#include "common/Random.h"
#include "common/Screen.h"
#include "effects/Backdrop.h"
#include "effects/NormalsPass.h"
#include "effects/ScreenComposite.h"
#include "effects/ScreenMatrices.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "gl/GLTexture.h"

namespace {

// Corner offsets of each point's quad, in drawing order.
const float kCorners[PointsScene::kCornersPerPoint][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Makes a new buffer name on each call and stores it through the reference. The size is in bytes,
// 4 per float.
void UploadArray(GLuint& buffer, const std::vector<float>& data) {
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, 4 * data.size(), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

PointsScene::PointsScene() {
  program = LoadProgram("shaders/points.vert", "shaders/points.frag");
  pointCount = 0;
  normalsPass = new NormalsPass(kScreenWidth, kScreenHeight);
  // The order matters: generation adds to pointCount, which must start at 0, and the upload copies
  // whatever the arrays hold at that moment.
  GeneratePointCloud();
  UploadPointBuffers();
  envMap = LoadTexture(Pictures::kEnvMap);
  backdrop = new Backdrop(Pictures::kHallenbad);
}

void PointsScene::GeneratePointCloud() {
  float a = 0;  // accumulates in single precision, drifting as float additions do
  for (int i = 0; i < kPoints; ++i) {
    a = static_cast<float>(a + 0.01);
    // One draw per point, in index order; adding or removing a draw would change the offsets of
    // later points. Only x gets this noise, between 0 and 0.3 for draws of 0 to 32767.
    const double r = DemoRand();
    const double ad = a;
    const float x = static_cast<float>(static_cast<float>(std::sin(ad)) + r / 32767 * 0.3);
    const float y = static_cast<float>(std::cos(0.987123 * ad) + 0.05 * std::sin(200 * ad));
    const float z = static_cast<float>(std::cos(0.743123 * ad) + 0.05 * std::cos(221 * ad));
    // Position along the curve, from 0 to 0.9998, carried to the shader in the red channel.
    const float w = static_cast<float>(i / 5000.0);
    const float product = static_cast<float>(static_cast<double>(x) * y * z);
    // The shade cannot leave 0.4 to 1, as the cosine lies between -1 and 1; it is 1 where the
    // product is 0.
    const float g =
        static_cast<float>(0.3 * static_cast<float>(std::cos(static_cast<double>(product))) + 0.7);
    // All four vertices repeat the same centre and colour and differ only in their corner, so the
    // three arrays must grow together to stay matched by vertex index.
    for (const auto& corner : kCorners) {
      positions.insert(positions.end(), {x, y, z});
      corners.insert(corners.end(), {corner[0], corner[1]});
      colors.insert(colors.end(), {w, g, g, g});
    }
    ++pointCount;
  }
}

void PointsScene::UploadPointBuffers() {
  UploadArray(vertexBuffer, positions);
  UploadArray(cornerBuffer, corners);
  UploadArray(colorBuffer, colors);
}

void PointsScene::DrawPointBuffers() {
  // Each pointer call records the buffer bound at that moment, so every bind must come right
  // before its own pointer call. The null pointer means offset 0 in that buffer.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glEnableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, colorBuffer);
  glColorPointer(4, GL_FLOAT, 0, nullptr);
  glEnableClientState(GL_COLOR_ARRAY);

  // The count is in vertices, not points: 4 * 5000 = 20000.
  glDrawArrays(GL_QUADS, 0, kCornersPerPoint * pointCount);

  // With a buffer still bound, later client-side arrays would be read as offsets into it, and
  // arrays left enabled would feed later draws.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}

void PointsScene::Draw(double t) {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  backdrop->Draw(t);

  // The sprites write alpha 0 outside their disc; the test cuts them round, here and in
  // the composite.
  glAlphaFunc(GL_GREATER, 0.5f);
  glDisable(GL_TEXTURE_2D);
  // With blending off, the sprites' output is stored exactly as written instead of being mixed
  // with what lies behind.
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_DEPTH_TEST);

  normalsPass->framebuffer->Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  program->Start();
  program->SetUniform1f("pointSize", 0.4f);
  program->SetUniform1f("time", static_cast<float>(t));
  DrawPointBuffers();
  program->Stop();
  normalsPass->framebuffer->Unbind();

  normalsPass->envTexture = envMap;
  // The composite is a flat quad over the whole screen, so old depth values must not reject any of
  // it.
  glDisable(GL_DEPTH_TEST);
  CompositeWithEnvMap(*normalsPass);
  glDisable(GL_ALPHA_TEST);
}

void PointsScene::CompositeWithEnvMap(NormalsPass& pass) {
  GLTexture* color = pass.framebuffer->GetColorTexture();
  // Returns before any matrix is pushed or texture bound, so there is nothing to undo.
  if (!color) return;  // the colour target's failure was reported when the pass was made
  BindCompositeTexture(color);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  PushCompositeMatrices();

  if (pass.envTexture) {
    // Bind and glTexParameterf act on the active unit, so unit 1 is selected first. Repeat
    // wrapping lets lookups outside 0 to 1 wrap round.
    glActiveTexture(GL_TEXTURE1);
    pass.envTexture->Bind();
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  pass.program->Start();
  // Points the sampler at texture unit 1, matching the unit selected above.
  pass.program->SetUniform1i("envmap", 1);
  DrawCompositeQuad(pass.framebuffer->width, pass.framebuffer->height);
  pass.program->Stop();
  PopScreenMatrices();

  if (pass.envTexture) {
    glActiveTexture(GL_TEXTURE1);
    pass.envTexture->Unbind();
  }
  UnbindCompositeTexture(color);
}

// A texture that could not be made (the driver refused it, or an error left behind by
// someone else failed its allocation check) is reported once by its maker and then
// skipped by everything that draws with it: no crash, and the state handed on as usual.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GLTestContext.h"
#include "SceneHarness.h"
#include "assets/TextureLoader.h"
#include "effects/Backdrop.h"
#include "effects/FilterPass.h"
#include "effects/Overlay.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLProgram.h"
#include "scenes/TitleScene.h"

namespace {

// An error left pending, as a window library's own failed GL call leaves one.
void LeaveAnErrorBehind() { glEnable(0xDEAD); }

// Builds with an error pending, so that every texture the builder makes fails.
template <typename T>
std::unique_ptr<T> BuiltWithStaleError(const std::function<T*()>& build) {
  LeaveAnErrorBehind();
  std::unique_ptr<T> built(build());
  glGetError();  // nothing is left for the next build
  return built;
}

class MissingTextures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RequireGLContext(); }
};

TEST_F(MissingTextures, AStaleErrorFailsTheAllocationCheck) {
  LeaveAnErrorBehind();
  EXPECT_EQ(nullptr, LoadTexture("images/mackerel.png"));
}

TEST_F(MissingTextures, PicturesWithoutTheirTextureAreSkipped) {
  auto backdrop = BuiltWithStaleError<Backdrop>([] { return new Backdrop("images/mackerel.png"); });
  auto overlay = BuiltWithStaleError<Overlay>([] { return new Overlay("images/credits.png"); });
  auto title = BuiltWithStaleError<TitleScene>([] { return new TitleScene(); });
  ASSERT_EQ(nullptr, overlay->texture);

  DrawInFrameAndCheckState(45, [&] {
    backdrop->Draw(45);
    overlay->Draw();
    title->Draw();
  });
}

TEST_F(MissingTextures, APassWithoutItsColourTargetSkipsTheComposite) {
  auto pass = BuiltWithStaleError<FilterPass>(
      [] { return FilterPass::Create("shaders/splitcolors.frag", 1280, 720); });
  ASSERT_EQ(nullptr, pass->framebuffer->GetColorTexture());

  // As the scenes use a pass: draw into it, then start its program and composite.
  DrawInFrameAndCheckState(88, [&] {
    pass->framebuffer->Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass->framebuffer->Unbind();
    pass->program->Start();
    pass->Composite();
  });
}

}  // namespace

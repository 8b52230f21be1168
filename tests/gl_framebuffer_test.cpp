/*
 * Checks the framebuffer wrapper and its render targets against a live GL context, comparing the
 * wrapper's own fields with what GL reports. The fixture makes a 64x32 framebuffer under an
 * unusual viewport and notes the attribute stack depth; after each test it unbinds what is still
 * bound and expects that depth again. Binding pushes state that unbinding pops, and attaching a
 * target also binds, so the tests follow that pairing closely. Targets are held by raw pointer,
 * which makes ownership and attach counts a main concern. The later tests need no shared
 * framebuffer and cover refused creation, resizing and failed storage.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GLEWFlagSwitch.h"
#include "GLTestContext.h"
#include "gl/GLFramebuffer.h"
#include "gl/GLRendertarget.h"
#include "gl/GLTexture.h"
#include "gl/GLWindowFramebuffer.h"

namespace {

GLint Integer(GLenum query) {
  GLint value = 0;
  glGetIntegerv(query, &value);
  return value;
}

std::array<GLint, 4> Viewport() {
  std::array<GLint, 4> v{};
  glGetIntegerv(GL_VIEWPORT, v.data());
  return v;
}

// Holds the framebuffer under test together with the GL state that has to be unchanged when the
// test ends.
class Framebuffers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper returns only from that helper. The macro also leaves SetUp,
    // so no GL call runs without a context.
    ASSERT_NO_FATAL_FAILURE(RequireGLContext());
    // These numbers match neither the 64x32 framebuffer nor the 1280x720 window, so a restored
    // viewport cannot be confused with a freshly set one.
    glViewport(3, 4, 100, 50);
    framebuffer.reset(GLFramebuffer::Create(64, 32));
    ASSERT_TRUE(framebuffer);
    baseDepth = Integer(GL_ATTRIB_STACK_DEPTH);
  }
  void TearDown() override {
    // The pointer is empty when SetUp stopped early; there may be no context then, so no GL call
    // may follow.
    if (!framebuffer) return;
    // A test may end with the framebuffer bound, since attaching binds it. Its pushed state has to
    // be popped before the depth is compared.
    if (framebuffer->bound) framebuffer->Unbind();
    EXPECT_EQ(Integer(GL_ATTRIB_STACK_DEPTH), baseDepth);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    glViewport(0, 0, 1280, 720);
  }
  // The caller owns the target, while the framebuffer keeps a raw pointer to it. The framebuffer
  // outlives a test's local variables, so tests detach or replace the target before it is
  // destroyed.
  std::unique_ptr<GLRenderTexture2DRectangle> ColorTarget() {
    return std::unique_ptr<GLRenderTexture2DRectangle>(
        GLRenderTexture2DRectangle::Create(framebuffer->width, framebuffer->height));
  }

  std::unique_ptr<GLFramebuffer> framebuffer;
  GLint baseDepth = 0;
};

TEST_F(Framebuffers, BindSetsTheViewportAndUnbindRestoresIt) {
  framebuffer->Bind();
  EXPECT_TRUE(framebuffer->bound);
  EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(framebuffer->GetHandle()));
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 64, 32}));
  framebuffer->Unbind();
  EXPECT_FALSE(framebuffer->bound);
  // Comparing with WindowFramebuffer() avoids assuming that the window's framebuffer has the name
  // 0.
  EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(WindowFramebuffer()));
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{3, 4, 100, 50}));
}

TEST_F(Framebuffers, BindTwiceReportsAndPushesOnce) {
  framebuffer->Bind();
  testing::internal::CaptureStderr();
  framebuffer->Bind();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLFramebuffer: Bind() called, but framebuffer was already bound\n");
  // A second push would survive the single Unbind below and leave the stack one entry too deep.
  EXPECT_EQ(Integer(GL_ATTRIB_STACK_DEPTH), baseDepth + 1);
  framebuffer->Unbind();
  EXPECT_EQ(Viewport(), (std::array<GLint, 4>{3, 4, 100, 50}));
}

TEST_F(Framebuffers, UnbindWithoutBindReportsAndBindsTheWindow) {
  GLuint other = 0;
  glGenFramebuffersEXT(1, &other);
  // With a foreign framebuffer bound first, the switch to the window's framebuffer becomes
  // visible.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, other);
  testing::internal::CaptureStderr();
  framebuffer->Unbind();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLFramebuffer: Unbind() called, but framebuffer was not bound\n");
  EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(WindowFramebuffer()));
  // Nothing was pushed, so nothing may be popped: the stack entry on top would belong to someone
  // else.
  EXPECT_EQ(Integer(GL_ATTRIB_STACK_DEPTH), baseDepth);
  glDeleteFramebuffersEXT(1, &other);
}

TEST_F(Framebuffers, BuildingSequenceGivesACompleteFramebufferThatDrawsIntoItsTexture) {
  auto color = ColorTarget();
  ASSERT_TRUE(color);
  framebuffer->Bind();
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color.get());
  EXPECT_TRUE(framebuffer->AttachDepthBuffer());
  // The status query looks at the framebuffer bound at that moment, so it has to come before
  // Unbind.
  EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT),
            static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear color is context state; this puts back GL's initial value.
  glClearColor(0, 0, 0, 0);
  framebuffer->Unbind();

  GLTexture* texture = framebuffer->GetColorTexture();
  ASSERT_EQ(texture, color->texture);
  EXPECT_EQ(texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
  // Four bytes for each of 64 * 32 pixels, 8192 in total.
  std::vector<unsigned char> pixels(64 * 32 * 4);
  texture->Bind();
  glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  texture->Unbind();
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  // The last byte is the alpha of the opposite corner, so the clear reached the texture from end
  // to end.
  EXPECT_EQ(pixels[pixels.size() - 1], 255);
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT0_EXT);
}

TEST_F(Framebuffers, AttachCountFollowsAttachAndDetach) {
  auto first = ColorTarget();
  auto second = ColorTarget();
  EXPECT_EQ(first->attachCount, 0);
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, first.get());
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT1_EXT, first.get());
  // The count is per attachment point, so one target at two points counts twice.
  EXPECT_EQ(first->attachCount, 2);

  // Replacing a target detaches it without deleting it.
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, second.get());
  // The first target is still attached at color point 1.
  EXPECT_EQ(first->attachCount, 1);
  EXPECT_EQ(second->attachCount, 1);
  EXPECT_EQ(framebuffer->targets.at(GL_COLOR_ATTACHMENT0_EXT), second.get());
  EXPECT_TRUE(glIsTexture(first->texture->GetHandle()));

  EXPECT_EQ(framebuffer->DetachTarget(GL_COLOR_ATTACHMENT1_EXT), first.get());
  EXPECT_EQ(first->attachCount, 0);
  EXPECT_EQ(framebuffer->targets.count(GL_COLOR_ATTACHMENT1_EXT), 0u);
  // Detaching an empty point returns null and is not an error.
  EXPECT_EQ(framebuffer->DetachTarget(GL_COLOR_ATTACHMENT1_EXT), nullptr);
  // Starting at -1 makes sure that GL_NONE, which is 0, comes from the query.
  GLint attached = -1;
  glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT1_EXT,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &attached);
  EXPECT_EQ(attached, GL_NONE);
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT0_EXT);
  EXPECT_EQ(second->attachCount, 0);
}

// Attaching works on the bound framebuffer and so binds it when needed. A caller that attaches has
// to call Unbind later even without a Bind of its own.
TEST_F(Framebuffers, AttachingLeavesTheFramebufferBound) {
  auto color = ColorTarget();
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color.get());
  EXPECT_TRUE(framebuffer->bound);
  EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(framebuffer->GetHandle()));
  testing::internal::CaptureStderr();
  framebuffer->Bind();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLFramebuffer: Bind() called, but framebuffer was already bound\n");
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT0_EXT);
}

TEST_F(Framebuffers, AttachDepthBufferTwiceReplacesAndDeletesTheFirst) {
  framebuffer->AttachDepthBuffer();
  auto* first = dynamic_cast<GLRenderbuffer*>(framebuffer->targets.at(GL_DEPTH_ATTACHMENT_EXT));
  ASSERT_NE(first, nullptr);
  // The name is saved now because the second AttachDepthBuffer deletes this object, after which
  // the pointer must not be used.
  const GLuint firstName = first->GetHandle();
  EXPECT_EQ(first->attachCount, 1);
  EXPECT_EQ(first->width, 64);
  EXPECT_EQ(first->height, 32);
  EXPECT_EQ(first->internalFormat, static_cast<GLenum>(GL_DEPTH_COMPONENT));
  EXPECT_TRUE(glIsRenderbufferEXT(firstName));

  framebuffer->AttachDepthBuffer();
  auto* second = dynamic_cast<GLRenderbuffer*>(framebuffer->targets.at(GL_DEPTH_ATTACHMENT_EXT));
  ASSERT_NE(second, nullptr);
  // GL may hand out a freed name again, so the names are sure to differ only if the new buffer is
  // generated before the old one is deleted.
  EXPECT_NE(second->GetHandle(), firstName);
  EXPECT_EQ(second->attachCount, 1);
  EXPECT_FALSE(glIsRenderbufferEXT(firstName));
  GLint attached = 0;
  glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &attached);
  EXPECT_EQ(attached, static_cast<GLint>(second->GetHandle()));
}

// Unlike a depth buffer that the framebuffer made itself, one supplied by the caller is detached
// but stays alive, because its unique_ptr will delete it.
TEST_F(Framebuffers, AttachDepthBufferLeavesACallersDepthTargetAlone) {
  std::unique_ptr<GLRenderbuffer> mine(GLRenderbuffer::Create(64, 32));
  framebuffer->AttachTarget(GL_DEPTH_ATTACHMENT_EXT, mine.get());
  framebuffer->AttachDepthBuffer();
  EXPECT_EQ(mine->attachCount, 0);
  EXPECT_TRUE(glIsRenderbufferEXT(mine->GetHandle()));
  EXPECT_NE(framebuffer->targets.at(GL_DEPTH_ATTACHMENT_EXT), mine.get());
}

// Tries an empty framebuffer, a renderbuffer at color point 0, and a texture at point 1 while
// point 0 still holds the renderbuffer. Nothing is drawn, so the unsuitable depth format at a
// color point does not matter.
TEST_F(Framebuffers, ColorTextureIsNullWithoutARenderTextureAtColorZero) {
  EXPECT_EQ(framebuffer->GetColorTexture(), nullptr);
  std::unique_ptr<GLRenderbuffer> depth(GLRenderbuffer::Create(64, 32));
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, depth.get());
  EXPECT_EQ(framebuffer->GetColorTexture(), nullptr);
  auto color = ColorTarget();
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT1_EXT, color.get());
  EXPECT_EQ(framebuffer->GetColorTexture(), nullptr);
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT0_EXT);
  framebuffer->DetachTarget(GL_COLOR_ATTACHMENT1_EXT);
}

TEST_F(Framebuffers, NullTargetLeavesTheAttachmentPointEmpty) {
  auto color = ColorTarget();
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, color.get());
  framebuffer->AttachTarget(GL_COLOR_ATTACHMENT0_EXT, nullptr);
  // The entry is removed and not stored as null, so code walking through targets meets no null
  // pointer from this call.
  EXPECT_EQ(framebuffer->targets.count(GL_COLOR_ATTACHMENT0_EXT), 0u);
  EXPECT_EQ(color->attachCount, 0);
}

TEST(FramebufferCreate, RefusedWithoutFramebufferObjects) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  // Create consults GLEW's flag, so clearing it makes the extension look absent in a context that
  // has it.
  GLEWFlagSwitch noFBO(__GLEW_EXT_framebuffer_object, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GLFramebuffer::Create(64, 32), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLFramebuffer: Framebuffer objects not supported!\n");
}

TEST(RenderTargets, RectangleTargetIsRefusedWhenItsTextureIs) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  GLEWFlagSwitch noRectangle(__GLEW_ARB_texture_rectangle, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GLRenderTexture2DRectangle::Create(64, 32), nullptr);
  // The message comes from the texture class; the render target passes the refusal on as a null
  // pointer.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GLTextureRectangle: rectangular textures not supported\n");
}

TEST(RenderTargets, ResizeRecreatesTheStorage) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  std::unique_ptr<GLRenderTexture2DRectangle> color(GLRenderTexture2DRectangle::Create(64, 32));
  ASSERT_TRUE(color->Resize(40, 20));
  EXPECT_EQ(color->width, 40);
  EXPECT_EQ(color->texture->width, 40);
  EXPECT_EQ(color->texture->height, 20);
  // The new texture takes over the format of the old one, as Resize is given just a size.
  EXPECT_EQ(color->texture->format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(color->texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));

  std::unique_ptr<GLRenderbuffer> depth(GLRenderbuffer::Create(64, 32));
  ASSERT_TRUE(depth->Resize(40, 20));
  GLint width = 0;
  // The width is asked of GL itself, not read from the wrapper's field. The query acts on the
  // bound renderbuffer, hence the bind around it.
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth->GetHandle());
  glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &width);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST(RenderTargets, RenderbufferStorageFailureShowsOnlyAsErrorLines) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  testing::internal::CaptureStderr();
  // A negative width makes GL raise GL_INVALID_VALUE, which is 1281. Create still returns an
  // object, so the error lines are the one sign of the failure; Resize, in contrast, returns
  // false.
  std::unique_ptr<GLRenderbuffer> depth(GLRenderbuffer::Create(-1, 32));
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(depth);
  EXPECT_EQ(err.rfind("GLRenderbuffer: Allocate() FAILED (err[1]=1281, ", 0), 0u) << err;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(depth->Resize(-2, 32));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // After a failed allocation the same object can still be given valid storage.
  EXPECT_TRUE(depth->Resize(8, 8));
}

TEST(RenderTargets, PlainRenderTextureGetsABlackMipmapped2DTexture) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  GLRenderTexture2D target(16, 8);
  EXPECT_EQ(target.texture, nullptr);
  EXPECT_FALSE(target.Resize(4, 4));  // no texture yet, so no formats to take
  // A refused Resize leaves the old size in place.
  EXPECT_EQ(target.width, 16);
  ASSERT_TRUE(target.Allocate(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE));
  EXPECT_EQ(target.texture->GetTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
  // Filling with 0xCD first means that the zeros must have come from the texture.
  std::vector<unsigned char> pixels(16 * 8 * 4, 0xCD);
  target.texture->Bind();
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  target.texture->Unbind();
  EXPECT_EQ(pixels, std::vector<unsigned char>(pixels.size(), 0));
}

}  // namespace

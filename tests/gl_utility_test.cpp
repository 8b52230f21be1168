/*
 * Checks how GLUtility::CheckErrors and ClearErrors empty the GL error queue, what they print and
 * how they leave HadError. Some tests use the driver's own queue; those on ScriptedErrors fill
 * pending, which the glGetError defined here hands out code by code while script points at it.
 * Calls made in that state are counted in reads, which pins how often the queue was asked.
 */
#include <GL/glew.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "GLTestContext.h"
#include "gl/GLUtility.h"

// Mesa answers GL_NO_ERROR to glGetError between glBegin and glEnd, so the case of a
// glGetError that keeps reporting errors is played by this stand-in, which replaces
// the library's function for the whole test executable while a script is set.
namespace {
std::deque<GLenum>* script = nullptr;
int reads = 0;
}  // namespace

extern "C" GLenum GLAPIENTRY glGetError(void) {
  if (script) {
    ++reads;
    // An exhausted script still counts the read, so the closing GL_NO_ERROR is part of the
    // expected numbers.
    if (script->empty()) return GL_NO_ERROR;
    const GLenum error = script->front();
    script->pop_front();
    return error;
  }
  using GetError = GLenum (*)();
  // RTLD_NEXT looks past this executable to the library's definition; a plain lookup could find
  // this function again and recurse forever.
  static const GetError real = reinterpret_cast<GetError>(dlsym(RTLD_NEXT, "glGetError"));
  return real();
}

namespace {

const char* kWarning = "GLUtility: 10 consecutive errors reached, are you missing a glEnd()?";

class ScriptedErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context comes first, while script is still null, so errors during its creation are read
    // from the driver.
    ASSERT_NO_FATAL_FAILURE(RequireGLContext());
    reads = 0;
    script = &pending;
  }
  // pending dies with the fixture, so the pointer must be cleared before a later glGetError
  // follows it.
  void TearDown() override { script = nullptr; }

  std::deque<GLenum> pending;
};

std::string Lines(const std::string& label, int count, GLenum code, const std::string& text) {
  std::string out;
  for (int n = 1; n <= count; ++n) {
    out += label + " FAILED (err[" + std::to_string(n) + "]=" + std::to_string(code) + ", \"" +
           text + "\")\n";
  }
  return out;
}

TEST(GLUtility, NoPendingErrorPrintsNothing) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  while (glGetError() != GL_NO_ERROR) {
  }
  // Set beforehand so that the final check proves CheckErrors resets the flag.
  GLUtility::HadError = true;
  testing::internal::CaptureStderr();
  GLUtility::CheckErrors("label");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(GLUtility::HadError);
}

TEST(GLUtility, OneRealErrorGivesOneNumberedLine) {
  ASSERT_NO_FATAL_FAILURE(RequireGLContext());
  glEnable(0xFFFF);  // not a capability: GL_INVALID_ENUM
  testing::internal::CaptureStderr();
  GLUtility::CheckErrors("GLTexture: Allocate() - proxy allocation");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            Lines("GLTexture: Allocate() - proxy allocation", 1, GL_INVALID_ENUM,
                  reinterpret_cast<const char*>(gluErrorString(GL_INVALID_ENUM))));
  EXPECT_TRUE(GLUtility::HadError);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(ScriptedErrors, EachErrorGetsANumberedLineUpToTenThenTheWarningWithoutLineEnd) {
  const struct {
    std::deque<GLenum> errors;
    std::string told;
    // Nine errors take ten reads, the last one giving GL_NO_ERROR. Ten or fifteen both take
    // eleven: the eleventh result is not printed, and the warning appears even if that read found
    // the queue empty.
    int reads;
  } cases[] = {
      {std::deque<GLenum>(15, GL_INVALID_OPERATION),
       Lines("L", 10, GL_INVALID_OPERATION, "invalid operation") + kWarning, 11},
      {std::deque<GLenum>(10, GL_OUT_OF_MEMORY),
       Lines("L", 10, GL_OUT_OF_MEMORY, "out of memory") + kWarning, 11},
      {std::deque<GLenum>(9, GL_INVALID_VALUE), Lines("L", 9, GL_INVALID_VALUE, "invalid value"),
       10},
      {{0x1234}, Lines("L", 1, 0x1234, "???"), 2},  // a code without a text
  };
  for (const auto& c : cases) {
    pending = c.errors;
    reads = 0;
    GLUtility::HadError = false;
    testing::internal::CaptureStderr();
    GLUtility::CheckErrors("L");
    std::cerr << "next";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told + "next") << c.errors.size();
    EXPECT_EQ(reads, c.reads) << c.errors.size();
    EXPECT_TRUE(GLUtility::HadError) << c.errors.size();
  }
}

TEST_F(ScriptedErrors, ClearErrorsIsSilentAndClearsTheFlag) {
  pending = {GL_INVALID_ENUM};
  GLUtility::CheckErrors("L");
  ASSERT_TRUE(GLUtility::HadError);
  pending = {GL_INVALID_ENUM, GL_INVALID_VALUE};
  // Discards the reads made by CheckErrors above; ClearErrors then needs two for the errors and
  // one for GL_NO_ERROR.
  reads = 0;
  testing::internal::CaptureStderr();
  GLUtility::ClearErrors();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(GLUtility::HadError);
  EXPECT_EQ(reads, 3);
}

TEST_F(ScriptedErrors, ClearErrorsWarnsAfterTenErrorsInARow) {
  // Eleven of these twelve are read; the last stays in pending and vanishes with the fixture.
  pending.assign(12, GL_INVALID_OPERATION);
  testing::internal::CaptureStderr();
  GLUtility::ClearErrors();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kWarning);
  EXPECT_FALSE(GLUtility::HadError);
  EXPECT_EQ(reads, 11);
}

}  // namespace

// Programs built from files, built again from the files as they are now.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GLTestContext.h"
#include "TempDir.h"
#include "assets/ProgramLoader.h"
#include "assets/ProgramReload.h"
#include "gl/GLProgram.h"

namespace {

constexpr const char* kVertex = "void main() { gl_Position = gl_Vertex; }\n";

// A fragment shader whose one uniform is `name`.
std::string FragmentWith(const std::string& name) {
  return "uniform float " + name + ";\nvoid main() { gl_FragColor = vec4(" + name + "); }\n";
}

// Tells which source a program was built from. GL gives -1 for a name that is not an active
// uniform; FragmentWith uses its uniform in the output colour, so linking cannot drop it.
bool HasUniform(const GLProgram& program, const char* name) {
  return glGetUniformLocation(program.handle, name) != -1;
}

bool Linked(const GLProgram& program) {
  GLint status = 0;
  glGetProgramiv(program.handle, GL_LINK_STATUS, &status);
  return status == GL_TRUE;
}

// One state of the fragment file at reload time and the outcome it must have. The told text is
// read only when rebuilt is false, so the successful case can leave it null.
struct ReloadCase {
  const char* name;
  std::string fragment;  // what the file holds when the program is built again
  bool missing;          // the file is gone instead (an editor between writing and renaming)
  bool rebuilt;
  const char* told;  // on standard error, when the last good build stays
};

TEST(ProgramReload, ANewBuildTakesThePlaceOfTheOldOneOnlyWhenItBuilds) {
  RequireGLContext();
  // The broken shader lacks a semicolon and so fails in the compiler. The oversized one is valid
  // GLSL behind a comment of 10000 letters, so it can fail only for its length, before any
  // compiling.
  const ReloadCase cases[] = {
      {"edited", FragmentWith("edited"), false, true, nullptr},
      {"broken", "void main() { gl_FragColor = vec4(1.0) }\n", false, false,
       "GLProgram: Error compiling fragment shader"},
      {"too big", "// " + std::string(10000, 'x') + "\n" + FragmentWith("edited"), false, false,
       "ProgramReload: cannot read"},
      {"missing", "", true, false, "ProgramReload: cannot read"},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one case's files and paths out of the next.
    TempDir dir;
    const std::string vertex = dir.Write("a.vert", kVertex);
    const std::string fragment = dir.Write("a.frag", FragmentWith("first"));
    const std::string other = dir.Write("other.frag", FragmentWith("other"));
    testing::internal::CaptureStdout();
    std::unique_ptr<GLProgram> program(LoadProgram(vertex.c_str(), fragment.c_str()));
    // The control: it shares no file with the first program, so reloading a.frag must not touch
    // it.
    std::unique_ptr<GLProgram> untouched(LoadProgram(nullptr, other.c_str()));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(program && untouched);
    const GLuint before = program->handle, otherBefore = untouched->handle;

    if (c.missing)
      std::filesystem::remove(fragment);
    else
      dir.Write("a.frag", c.fragment);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Only the fragment file is named; the reload has to find the programs built from it and take
    // their vertex file along.
    const ProgramReload reload = ReloadPrograms({fragment});
    const std::string told = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(c.rebuilt ? 1 : 0, reload.rebuilt);
    // Must hold in every case: after a failed build the object still has its earlier, working
    // program.
    EXPECT_TRUE(Linked(*program));
    EXPECT_EQ(c.rebuilt, HasUniform(*program, "edited"));
    EXPECT_EQ(!c.rebuilt, HasUniform(*program, "first"));
    // A rebuild swaps the handle inside the same GLProgram object. Pointers to the object stay
    // good, but a copied handle or a uniform location must be fetched again.
    EXPECT_EQ(c.rebuilt, program->handle != before);
    if (c.rebuilt) {
      EXPECT_TRUE(reload.failed.empty());
      EXPECT_EQ("", told);
    } else {
      ASSERT_EQ(1u, reload.failed.size());
      // A failure is listed once per program, under both of its file names, even though only one
      // file was passed in.
      EXPECT_EQ(vertex + " + " + fragment, reload.failed[0]);
      EXPECT_NE(std::string::npos, told.find(c.told)) << told;
    }
    // A program that does not use the file stays as it was built.
    EXPECT_EQ(otherBefore, untouched->handle);
  }
}

TEST(ProgramReload, FilesInUseAreListedOnceInTheOrderFirstUsed) {
  RequireGLContext();
  TempDir dir;
  const std::string vertex = dir.Write("b.vert", kVertex);
  const std::string first = dir.Write("b.frag", FragmentWith("b"));
  const std::string second = dir.Write("c.frag", FragmentWith("c"));
  testing::internal::CaptureStdout();
  // The three programs name files five times: vertex and first, vertex and second, then first
  // alone. Dropping the repeats leaves vertex, first, second; the null vertex path adds no entry.
  std::unique_ptr<GLProgram> a(LoadProgram(vertex.c_str(), first.c_str()));
  std::unique_ptr<GLProgram> b(LoadProgram(vertex.c_str(), second.c_str()));
  std::unique_ptr<GLProgram> c(LoadProgram(nullptr, first.c_str()));
  testing::internal::GetCapturedStdout();
  std::vector<std::string> mine;
  // The list is not tied to this test and may hold files of other programs, so only paths that
  // begin with this test's folder are kept.
  for (const std::string& file : ShaderFilesInUse())
    if (file.rfind(dir.path.string(), 0) == 0) mine.push_back(file);
  EXPECT_EQ((std::vector<std::string>{vertex, first, second}), mine);
}

}  // namespace

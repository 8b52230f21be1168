// The benchmark's floor: a stand-in for every data file, meshes the cube, pictures tiny,
// and shaders that compile and link with the same uniforms and varyings as ours, so that
// the scenes draw on it exactly as they do on our content.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "FileText.h"
#include "GLTestContext.h"
#include "TempDir.h"
#include "assets/PicturePrefetch.h"
#include "gl/GLProgram.h"

namespace fs = std::filesystem;

namespace {

// "uniform float time" and "varying vec2 corner" as declared, whatever follows them.
std::set<std::string> Declarations(const std::string& source) {
  static const std::regex declaration(R"((^|\n)\s*((uniform|varying)\s+\w+\s+\w+))");
  std::set<std::string> found;
  for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
    found.insert(std::regex_replace(it->str(2), std::regex(R"(\s+)"), " "));
  }
  return found;
}

class BenchFloorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string(MAKE_FLOOR_DATA) + " . " + floor.string();
    ASSERT_EQ(0, std::system(command.c_str()));
  }

  TempDir scratch{"bench_floor_test"};
  const fs::path floor = scratch.path;
};

TEST_F(BenchFloorTest, HasAStandInForEveryDataFile) {
  const std::string cube = FileText("models/cube.raw");
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    if (entry.is_directory()) continue;
    ++files;
    const fs::path standIn = floor / fs::relative(entry.path(), ".");
    ASSERT_TRUE(fs::exists(standIn)) << standIn;
    const std::string ext = entry.path().extension().string();
    if (ext == ".raw") {
      EXPECT_EQ(cube, FileText(standIn)) << standIn;
    }
    if (ext == ".png") {
      std::string error;
      SDL_Surface* picture = DecodePicture(standIn.string(), error);
      ASSERT_NE(nullptr, picture) << standIn << ": " << error;
      EXPECT_EQ(4, picture->w) << standIn;
      EXPECT_EQ(4, picture->h) << standIn;
      SDL_FreeSurface(picture);
    }
  }
  EXPECT_GT(files, 20u);
}

// Each vertex shader links with the fragment shader of the same name where there is one
// (their varyings must meet), otherwise alone; fragment shaders link alone.
TEST_F(BenchFloorTest, ShadersKeepTheirInputsAndLink) {
  RequireGLContext();
  size_t shaders = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("shaders")) {
    const fs::path path = entry.path();
    const std::string standIn = FileText(floor / path);
    EXPECT_EQ(Declarations(FileText(path)), Declarations(standIn)) << path;
    ++shaders;

    const bool vertex = path.extension() == ".vert";
    const fs::path fragmentPair = fs::path(path).replace_extension(".frag");
    if (!vertex && fs::exists(fs::path(path).replace_extension(".vert"))) continue;  // linked below
    GLProgram* program = GLProgram::Create();
    ASSERT_NE(nullptr, program);
    if (vertex) {
      EXPECT_TRUE(program->AddVertexShader(standIn)) << path;
      if (fs::exists(fragmentPair)) {
        EXPECT_TRUE(program->AddFragmentShader(FileText(floor / fragmentPair))) << fragmentPair;
      }
    } else {
      EXPECT_TRUE(program->AddFragmentShader(standIn)) << path;
    }
    EXPECT_TRUE(program->Link()) << path;
    delete program;
  }
  EXPECT_GT(shaders, 10u);
}

}  // namespace

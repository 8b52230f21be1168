#include <gtest/gtest.h>

#include <string>

#include "SDLStateAtExit.h"
#include "TempDir.h"
#include "assets/Mesh.h"
#include "assets/TextFile.h"

namespace {

// Shaders and meshes are read whole by one routine: a file either reader cannot read ends
// the program with one line that names it, after whatever the reader printed first. A
// folder in the file's place opens but cannot be read: it ends the program like a missing
// file.
TEST(WholeFile, UnreadableFileIsReportedWithItsNameAndEndsTheProgram) {
  const TempDir scratch{"assets-test"};
  const std::string dir = scratch.path.string();
  const struct {
    const char* reader;
    void (*read)(const std::string& path);
    std::string path;
    std::string message;
  } cases[] = {
      {"ReadTextFile", [](const std::string& path) { ReadTextFile(path); },
       dir + "/shaders/none.frag",
       "cannot open " + dir + "/shaders/none.frag: No such file or directory"},
      {"ReadTextFile", [](const std::string& path) { ReadTextFile(path); }, dir,
       "cannot read " + dir + ": Is a directory"},
      {"LoadMesh", [](const std::string& path) { LoadMesh(path); }, dir + "/models/none.raw",
       "cannot open " + dir + "/models/none.raw: No such file or directory"},
      {"LoadMesh", [](const std::string& path) { LoadMesh(path); }, dir,
       "cannot read " + dir + ": Is a directory"},
  };
  for (const auto& c : cases) {
    const std::string before =
        c.reader == std::string("LoadMesh") ? "loading mesh " + c.path + "\n" : "";
    EXPECT_EXIT(
        {
          ReportSDLStateAtExit();
          c.read(c.path);
        },
        ::testing::ExitedWithCode(1),
        "^" + before + c.reader + ": " + c.message + "\nSDL closed\n$");
  }
}

}  // namespace

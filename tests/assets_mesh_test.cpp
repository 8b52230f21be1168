/*
 * Checks how mesh text files become positions and normals, and how the number reader beneath copes
 * with odd input. The Meshes fixture writes each text to a scratch file, loads it and keeps the
 * loader's standard error, so a test can compare both the arrays and the exact messages. Expected
 * arrays come from arithmetic runs that mirror the record table. Content that is no number ends
 * the process, so those cases run as death tests. The last test compares the reader with a
 * reference extraction on the same strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NumberExtraction.h"
#include "TempDir.h"
#include "assets/Mesh.h"
#include "assets/RawNumbers.h"

namespace {

// 24 distinct numbers: positions 1..12, normals 0.5..6 (halves), some in other spellings.
const char* kRecord[24] = {"1",   "2",  "3",   "4",  "5",   "6",  "7",   "8",
                           "9",   "10", "11",  "12", ".5",  "1.", "1.5", "2e0",
                           "2.5", "3",  "3.5", "4",  "4.5", "+5", "5.5", "60e-1"};

// Whole and half steps are exact in float, so the tests can compare vectors with == and need no
// tolerance.
std::vector<float> Floats(float first, float step, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(first + step * static_cast<float>(i));
  return values;
}

// The first count numbers of a run of records, each followed by the separator.
std::string Numbers(int count, const char* separator) {
  // The index wraps after 24, so Numbers(25, ...) is one full record followed by "1" again.
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(kRecord[i % 24]) + separator;
  return text;
}

class Meshes : public ::testing::Test {
 protected:
  TempDir scratch{"assets-test"};
  const std::string dir = scratch.path.string();

  // Loads the text as a file and keeps what the loader wrote on standard error.
  std::unique_ptr<Mesh> Load(const std::string& text) {
    // Each load overwrites the same file and replaces path and err, so check err before loading
    // again.
    path = scratch.Write("m.raw", text);
    testing::internal::CaptureStderr();
    std::unique_ptr<Mesh> mesh(LoadMesh(path));
    err = testing::internal::GetCapturedStderr();
    return mesh;
  }
  // Describes the file loaded last, since it uses path; call it only after Load. A quad counts as
  // 4 vertices.
  std::string Progress(int vertices) const {
    return "loading mesh " + path + "\ndone. " + std::to_string(vertices) + " vertices\n";
  }

  std::string path;
  std::string err;
};

TEST_F(Meshes, OneRecordInAnyLayoutGivesOneQuad) {
  // Only the whitespace differs between these texts; the last one also starts with a blank line
  // and mixes in vertical tabs and form feeds.
  const std::string layouts[] = {Numbers(24, " ") + "\n", Numbers(24, "\n"),
                                 Numbers(24, "\t") + "\r\n", "  \n" + Numbers(24, " \r\n\v\f ")};
  for (const std::string& text : layouts) {
    auto mesh = Load(text);
    EXPECT_EQ(mesh->positions, Floats(1.0f, 1.0f, 12)) << text;
    EXPECT_EQ(mesh->normals, Floats(0.5f, 0.5f, 12)) << text;
    EXPECT_EQ(err, Progress(4));
    // Loading creates no GL buffers, so both names are still 0 and this test needs no context.
    EXPECT_EQ(mesh->positionBuffer, 0u);
    EXPECT_EQ(mesh->normalBuffer, 0u);
  }
}

TEST_F(Meshes, RecordsFollowEachOtherInFileOrder) {
  auto mesh = Load(Numbers(72, "\n"));
  // 72 numbers are 3 records of 12 position and 12 normal values each, hence 36 positions. The
  // check is fatal because the slices below rely on that size.
  ASSERT_EQ(mesh->positions.size(), 36u);
  EXPECT_EQ(std::vector<float>(mesh->positions.begin() + 12, mesh->positions.begin() + 24),
            Floats(1.0f, 1.0f, 12));
  EXPECT_EQ(std::vector<float>(mesh->normals.begin() + 24, mesh->normals.end()),
            Floats(0.5f, 0.5f, 12));
  EXPECT_EQ(err, Progress(12));
}

TEST_F(Meshes, EmptyFileGivesAnEmptyMesh) {
  for (const char* text : {"", " \n\n\t"}) {
    auto mesh = Load(text);
    EXPECT_TRUE(mesh->positions.empty());
    EXPECT_TRUE(mesh->normals.empty());
    EXPECT_EQ(err, Progress(0));
  }
}

TEST_F(Meshes, IncompleteQuadIsDroppedWithOneWarning) {
  struct Case {
    const char* name;
    std::string text;
    int vertices;
    int leftOver;
  };
  const std::string one = Numbers(24, " ");
  // A number counts only when whitespace follows it. In the first case "60e-1" touches the end of
  // the file, so 23 of the 24 numbers remain and no quad forms. In the last, 48 + 3 numbers are
  // written but the final "3" is not counted, which leaves 50 - 48 = 2.
  const Case cases[] = {
      {"last number without a line end", one.substr(0, one.size() - 1), 0, 23},
      {"one number too many", Numbers(25, "\n"), 4, 1},
      {"cut off in the normals", Numbers(41, " ") + "\n", 4, 17},
      {"cut off without a line end", Numbers(48, " ") + "1 2 3", 8, 2},
  };
  for (const Case& c : cases) {
    auto mesh = Load(c.text);
    EXPECT_EQ(mesh->positions.size(), static_cast<std::size_t>(3 * c.vertices)) << c.name;
    EXPECT_EQ(mesh->normals.size(), mesh->positions.size()) << c.name;
    EXPECT_EQ(err, "loading mesh " + path + "\nLoadMesh: " + path +
                       ": dropping an incomplete quad (" + std::to_string(c.leftOver) +
                       " numbers left over)\ndone. " + std::to_string(c.vertices) + " vertices\n")
        << c.name;
  }
}

// A file loaded by several scenes is parsed once; each load still prints its lines and
// gives a mesh of its own, a file changed since is read as it is now, and so is a file
// whose parsed numbers were dropped.
TEST_F(Meshes, LoadingAFileAgainGivesAMeshOfItsOwnAndSeesChanges) {
  auto first = Load(Numbers(48, "\n"));
  auto again = Load(Numbers(48, "\n"));
  EXPECT_EQ(err, Progress(8));
  EXPECT_NE(first.get(), again.get());
  EXPECT_EQ(again->positions, first->positions);
  EXPECT_EQ(again->normals, first->normals);
  // Emptying one mesh must leave the other's 2 quads * 12 = 24 position values alone, which fails
  // if the two share their arrays.
  again->positions.clear();
  EXPECT_EQ(first->positions.size(), 24u);

  // Same path but half the content: numbers remembered from the earlier loads would give 8
  // vertices here, not 4.
  auto changed = Load(Numbers(24, "\n"));
  EXPECT_EQ(err, Progress(4));
  EXPECT_EQ(changed->positions, Floats(1.0f, 1.0f, 12));

  ForgetParsedMeshFiles();
  auto forgotten = Load(Numbers(24, "\n"));
  EXPECT_EQ(err, Progress(4));
  EXPECT_EQ(forgotten->positions, changed->positions);
  EXPECT_EQ(forgotten->normals, changed->normals);
}

TEST_F(Meshes, ContentThatIsNotANumberEndsTheProgram) {
  struct Case {
    std::string text;
    int offset;
  };
  // The offset is where the offending text begins: "2e+" is reported at byte 2, its first
  // character, and a number too large for a float at its own start. The last text is built with an
  // explicit length, because its NUL byte would otherwise end the string after "1".
  const Case cases[] = {
      {"1 2 x3\n", 4}, {"1,2\n", 1},       {"nan 1\n", 0},   {"1 inf\n", 2},
      {"1e39 1\n", 0}, {"1 -1e39 1\n", 2}, {"1 2e+ 3\n", 2}, {std::string("1\0 2\n", 5), 1}};
  for (const Case& c : cases) {
    const std::string file = scratch.Write("bad.raw", c.text);
    // LoadMesh runs in a child process, so its exit does not stop the test run. The closing $
    // requires the message to be the last thing written.
    EXPECT_EXIT(LoadMesh(file), ::testing::ExitedWithCode(1),
                "LoadMesh: " + file + ": not a number at byte " + std::to_string(c.offset) + "\n$")
        << c.text;
  }
}

TEST(RawNumbers, AgreeWithFormattedExtraction) {
  const std::string cases[] = {
      "1 2 3 ",
      "-0.5 1 2.5e-3\n",
      "+.5 -.5 5. ",
      "0x10 ",
      "1e5.5 ",
      "1.2.3 ",
      "00012 ",
      "1E+2 1e-2 ",
      "3e ",
      "1e+ ",
      ". ",
      "- ",
      "+-1 ",
      "e5 ",
      ".e5 ",
      "1e39 ",
      "-1e39 ",
      "3.4028235e38 ",
      "1e-45 ",
      "4.9e-50 ",
      "inf ",
      "nan ",
      "1 2",
      "1 2e",
      "1 -",
      "\v1\f2\r",
      "1a ",
      "1 \xff ",
      "1ee5 ",
      "0.0000000000000000000000000000000000000000000000000001e60 ",
      "1e0000000000000000000000001 ",
      "",
      "   ",
      "12345678901234567890123456789012345678901234567890123456789012345678 ",
  };
  for (const std::string& text : cases) {
    // The values are compared even when ok is false, so both sides must also agree on what they
    // had read before the failure.
    const RawNumbers expected = ExtractLikeOperator(text);
    const RawNumbers got = ReadRawNumbers(text.data(), text.size());
    EXPECT_EQ(got.ok, expected.ok) << '"' << text << '"';
    EXPECT_EQ(got.values, expected.values) << '"' << text << '"';
  }
}

}  // namespace

// The demo's four generated meshes: they load, are well formed, have the expected
// size and shape, face outward, and are what the generator makes, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "FileText.h"
#include "GLTestContext.h"
#include "TempDir.h"
#include "assets/Mesh.h"

namespace {

using Vec = std::array<double, 3>;

Vec Corner(const std::vector<float>& v, size_t vertex) {
  return {v[3 * vertex], v[3 * vertex + 1], v[3 * vertex + 2]};
}
Vec Sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(Vec a, Vec b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct MeshCase {
  const char* file;
  size_t minQuads, maxQuads;
  Vec boxMin, boxMax;  // expected bounding box
  double boxTolerance;
  double minVolume, maxVolume;  // enclosed volume: positive when the quads face outward
  size_t maxBytes;
};

const MeshCase kMeshes[] = {
    {"models/cube.raw", 6, 6, {-1, -1, -1}, {1, 1, 1}, 1e-6, 8 - 1e-4, 8 + 1e-4, 1000},
    // 48 x 24 bands: the inscribed polyhedron holds a little less than 4.19.
    {"models/sphere.raw", 1000, 4000, {-1, -1, -1}, {1, 1, 1}, 1e-5, 4.0, 4.19, 1 << 20},
    // About 1 tall, feet on y = 0, facing +z (fist, spanner and toes forward).
    {"models/worker.raw",
     1000,
     8000,
     {-0.22, 0, -0.1},
     {0.21, 0.99, 0.21},
     0.03,
     0.012,
     0.05,
     1500000},
    // About 2 long along z with wings across x; its body runs above the origin.
    {"models/spacecreature.raw",
     3000,
     8000,
     {-0.83, 0.28, -1},
     {0.83, 1.15, 1.03},
     0.05,
     0.09,
     0.4,
     1500000},
};

void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.file; }

class MeshFileTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  // A Mesh releases its buffers through GL when it goes, so a context must exist.
  void SetUp() override {
    RequireGLContext();
    if (HasFatalFailure()) return;
    mesh.reset(LoadMesh(GetParam().file));
  }
  size_t Quads() const { return mesh->positions.size() / 12; }
  std::unique_ptr<Mesh> mesh;
};

TEST_P(MeshFileTest, IsWholeQuadsEndedByALineEnd) {
  const std::string text = FileText(GetParam().file);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_LE(text.size(), GetParam().maxBytes);
  std::istringstream in(text);
  size_t numbers = 0;
  for (float value; in >> value;) ++numbers;
  EXPECT_TRUE(in.eof()) << "something other than a number after " << numbers << " numbers";
  EXPECT_EQ(numbers % 24, 0u);
  // Nothing dropped by the loader, and normals match positions one to one.
  EXPECT_EQ(numbers, 2 * mesh->positions.size());
  EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
  EXPECT_GE(Quads(), GetParam().minQuads);
  EXPECT_LE(Quads(), GetParam().maxQuads);
}

TEST_P(MeshFileTest, NormalsAreUnitAndAgreeWithTheWinding) {
  size_t badLength = 0, againstWinding = 0;
  for (size_t q = 0; q < Quads(); ++q) {
    // Counter-clockwise seen from outside: the diagonals' cross product points outward.
    const Vec winding =
        Cross(Sub(Corner(mesh->positions, 4 * q + 2), Corner(mesh->positions, 4 * q)),
              Sub(Corner(mesh->positions, 4 * q + 3), Corner(mesh->positions, 4 * q + 1)));
    for (size_t k = 0; k < 4; ++k) {
      const Vec n = Corner(mesh->normals, 4 * q + k);
      if (std::fabs(std::sqrt(Dot(n, n)) - 1) > 1e-4) ++badLength;
      if (Dot(winding, n) <= 0) ++againstWinding;
    }
  }
  EXPECT_EQ(badLength, 0u);
  EXPECT_EQ(againstWinding, 0u);
}

TEST_P(MeshFileTest, FillsItsBoundingBox) {
  Vec lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
  for (size_t v = 0; v < mesh->positions.size() / 3; ++v) {
    const Vec p = Corner(mesh->positions, v);
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], GetParam().boxMin[i], GetParam().boxTolerance) << "axis " << i;
    EXPECT_NEAR(hi[i], GetParam().boxMax[i], GetParam().boxTolerance) << "axis " << i;
  }
}

// Every edge of a quad is met by the same edge running the other way in a neighbour: the
// surfaces are closed and wound consistently, so their enclosed volume means something.
TEST_P(MeshFileTest, IsClosedAndFacesOutward) {
  std::map<std::pair<Vec, Vec>, int> edges;
  double volume = 0;
  for (size_t q = 0; q < Quads(); ++q) {
    std::array<Vec, 4> p;
    for (size_t k = 0; k < 4; ++k) p[k] = Corner(mesh->positions, 4 * q + k);
    for (size_t k = 0; k < 4; ++k) {
      if (p[k] != p[(k + 1) % 4]) ++edges[{p[k], p[(k + 1) % 4]}];
    }
    volume += (Dot(p[0], Cross(p[1], p[2])) + Dot(p[0], Cross(p[2], p[3]))) / 6;
  }
  size_t unmatched = 0;
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    if (reverse == edges.end() || reverse->second != count) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0u);
  EXPECT_GE(volume, GetParam().minVolume);
  EXPECT_LE(volume, GetParam().maxVolume);
}

INSTANTIATE_TEST_SUITE_P(Models, MeshFileTest, ::testing::ValuesIn(kMeshes),
                         [](const ::testing::TestParamInfo<MeshCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(name.find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

// Runs the generator into the folder; false when it fails.
bool GenerateInto(const TempDir& dir) {
  const std::string command = std::string(MAKE_MESHES) + " " + dir.path.string() + " > /dev/null";
  return std::system(command.c_str()) == 0;
}

TEST(MeshGenerator, MakesTheCommittedFilesOnEveryRun) {
  const TempDir first("meshes_test"), second("meshes_test");
  ASSERT_TRUE(GenerateInto(first));
  ASSERT_TRUE(GenerateInto(second));
  for (const MeshCase& c : kMeshes) {
    const std::string name = std::string(c.file).substr(std::string("models/").size());
    const std::string made = FileText(first.File(name));
    ASSERT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == FileText(second.File(name))) << name << " differs between two runs";
    EXPECT_TRUE(made == FileText(c.file)) << name << " is stale: run scripts/make-meshes.sh";
  }
}

}  // namespace

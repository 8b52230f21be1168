// Fuzzes the mesh and text readers: the number reader must agree with formatted
// extraction, and LoadMesh and ReadTextFile must read any file without fault.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/Mesh.h"
#include "assets/RawNumbers.h"
#include "assets/TextFile.h"
#include "support/NumberExtraction.h"

namespace {

// ReadTextFile ends the process on files of this size or more, by design.
constexpr std::size_t kTextLimit = 10000;

bool SameFloats(const std::vector<float>& a, const float* b, std::size_t count) {
  return a.size() == count && (count == 0 || std::memcmp(a.data(), b, count * sizeof(float)) == 0);
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "readers_fuzz: %s\n", what);
  std::abort();
}

const std::string& ScratchPath() {
  static const std::string path = "/tmp/readers-fuzz-" + std::to_string(getpid()) + ".txt";
  return path;
}

// LoadMesh's progress lines would drown the fuzzer's report.
Mesh* LoadMeshQuietly(const std::string& path) {
  static const int null = open("/dev/null", O_WRONLY);
  const int saved = dup(STDERR_FILENO);
  dup2(null, STDERR_FILENO);
  Mesh* mesh = LoadMesh(path);
  dup2(saved, STDERR_FILENO);
  close(saved);
  return mesh;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= kTextLimit) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const RawNumbers got = ReadRawNumbers(text.data(), text.size());
  const RawNumbers expected = ExtractLikeOperator(text);
  Check(got.ok == expected.ok, "ok differs from operator>>");
  Check(SameFloats(got.values, expected.values.data(), expected.values.size()),
        "numbers differ from operator>>");

  std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
  Check(file && std::fwrite(text.data(), 1, text.size(), file) == text.size(), "cannot write");
  std::fclose(file);

  Check(ReadTextFile(ScratchPath()) == std::string(text.c_str()), "text differs");

  // Content that is not numbers ends the process by design, so only numbers go on.
  if (got.ok) {
    Mesh* mesh = LoadMeshQuietly(ScratchPath());
    const std::size_t quads = got.values.size() / 24;
    Check(mesh->positions.size() == quads * 12 && mesh->normals.size() == quads * 12, "mesh sizes");
    for (std::size_t q = 0; q < quads; ++q) {
      Check(SameFloats(std::vector<float>(mesh->positions.begin() + q * 12,
                                          mesh->positions.begin() + q * 12 + 12),
                       &got.values[q * 24], 12) &&
                SameFloats(std::vector<float>(mesh->normals.begin() + q * 12,
                                              mesh->normals.begin() + q * 12 + 12),
                           &got.values[q * 24 + 12], 12),
            "mesh contents");
    }
    delete mesh;
  }
  return 0;
}

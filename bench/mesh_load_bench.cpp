/*
 * Times LoadMesh on a generated text mesh and on four of the demo's own. Each benchmark passes a
 * path to Load, which silences stderr, loads and deletes one mesh per iteration and reports its
 * float count. The meshes are not uploaded, so no GL context is needed.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "assets/Mesh.h"

namespace {

// A raw mesh of about 1 MB in the layout our meshes use: 24 numbers a line.
std::string WriteMegabyteMesh() {
  char path[] = "/tmp/mesh-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) std::abort();
  std::FILE* file = fdopen(fd, "w");
  // The fixed seed repeats the same numbers from run to run, so timings stay comparable.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
  long written = 0;
  // The size is tested only between lines, so the file ends with a whole quad and a newline;
  // ReadRawNumbers drops a number that touches the end of the text.
  while (written < 1000000) {
    for (int i = 0; i < 24; ++i) {
      written += std::fprintf(file, i < 23 ? "%.6f " : "%.6f\n", coordinate(random));
    }
  }
  std::fclose(file);
  return path;
}

// The loader's progress lines would flood the report, so they go nowhere while timing.
class QuietStderr {
 public:
  // Keeps a duplicate of the real stderr, which the destructor puts back.
  QuietStderr() : saved(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStderr() {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }

 private:
  int saved;
};

void Load(benchmark::State& state, const std::string& path) {
  QuietStderr quiet;
  std::size_t floats = 0;
  for (auto _ : state) {
    Mesh* mesh = LoadMesh(path);
    floats = mesh->positions.size() + mesh->normals.size();
    delete mesh;
  }
  state.counters["floats"] = static_cast<double>(floats);
}

void BM_LoadMegabyteMesh(benchmark::State& state) {
  // Static, so repeated calls of this function by the library share one file.
  static const std::string path = WriteMegabyteMesh();
  Load(state, path);
  state.SetBytesProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_LoadMegabyteMesh)->Unit(benchmark::kMillisecond);

// What the demo's own meshes cost at start-up.
void BM_LoadDemoMesh(benchmark::State& state, const char* name) {
  Load(state, std::string(DEMO_DATA_DIR) + "/models/" + name);
}
BENCHMARK_CAPTURE(BM_LoadDemoMesh, cube, "cube.raw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDemoMesh, worker, "worker.raw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDemoMesh, sphere, "sphere.raw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDemoMesh, spacecreature, "spacecreature.raw")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

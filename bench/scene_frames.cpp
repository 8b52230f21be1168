// Times the demo's frames scene by scene: for each scene, renders frames spread over
// its time window (clear, scenes, swap, as the demo does) and reports the median and
// worst frame time, and the median CPU time of the process per frame (all its threads,
// llvmpipe's included): on a machine that others share, CPU time barely moves with their
// load where wall time does. With BENCH_PERF_CTL naming perf's control fifo, profiling is
// switched on only while the chosen scene's frames are drawn.
//
//   scene-frames [--data DIR] [--frames N] [--scene NAME]
//   scene-frames --list      (the names of the scenes it times, one a line)

#include <GL/glew.h>
#include <SDL/SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/Spectrum.h"
#include "runtime/SceneTable.h"
#include "runtime/Timeline.h"
#include "runtime/Window.h"

namespace {

void PerfControl(const char* command) {
  static FILE* fifo = [] {
    const char* path = std::getenv("BENCH_PERF_CTL");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  if (!fifo) return;
  std::fprintf(fifo, "%s\n", command);
  std::fflush(fifo);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && !std::strcmp(argv[1], "--list")) {
    for (const SceneRow& row : SceneTable())
      if (row.showcase) std::printf("%s\n", row.name);
    return 0;
  }
  std::string dataDir = DEMO_DATA_DIR, only;
  int frames = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data"))
      dataDir = argv[i + 1];
    else if (!std::strcmp(argv[i], "--frames"))
      frames = std::max(2, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--scene"))
      only = argv[i + 1];
  }
  if (chdir(dataDir.c_str()) != 0 || !OpenDemoWindow(WindowMode::Windowed)) return 1;
  CreateScenes();
  // A moderate, steady spectrum so music-driven scenes do their usual work.
  std::fill(Spectrum, Spectrum + kSpectrumValues, 0.01f);

  std::printf(
      "| scene | from s | to s | frames | median ms | worst ms | median CPU ms |\n"
      "|---|---|---|---|---|---|---|\n");
  for (const SceneRow& row : SceneTable()) {
    if (!row.showcase || (!only.empty() && only != row.name)) continue;
    const Showcase& scene = *row.showcase;
    // One untimed frame first: the first draw of a shader compiles its code in the driver.
    RenderFrame(scene.benchFrom);
    SDL_GL_SwapBuffers();
    glFinish();

    std::vector<double> times, cpuTimes;
    PerfControl("enable");
    for (int i = 0; i < frames; ++i) {
      double t = scene.benchFrom + (scene.benchTo - scene.benchFrom) * i / (frames - 1);
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = CpuMilliseconds();
      RenderFrame(t);
      SDL_GL_SwapBuffers();
      glFinish();
      times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      cpuTimes.push_back(CpuMilliseconds() - cpuStart);
    }
    PerfControl("disable");
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    std::printf("| %s | %.1f | %.1f | %d | %.1f | %.1f | %.1f |\n", row.name, scene.benchFrom,
                scene.benchTo, frames, times[times.size() / 2], times.back(),
                cpuTimes[cpuTimes.size() / 2]);
    std::fflush(stdout);
  }
  SDL_Quit();
  return 0;
}

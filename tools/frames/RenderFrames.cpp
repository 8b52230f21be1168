// Renders chosen moments of the demo to PNG files: exactly what RenderFrame draws at
// each time, read back before the swap, with the spectrum the song has at that time.
//
//   render-frames [--data DIR] [--out DIR] [--silent] TIME...
//
// Writes OUT/frame-<TIME>.png (time with three decimals) for every TIME in seconds.

#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/PngWriter.h"
#include "runtime/Sound.h"
#include "runtime/Spectrum.h"
#include "runtime/Timeline.h"
#include "runtime/Window.h"

namespace {

struct Options {
  std::string dataDir = DEMO_DATA_DIR;
  std::string outDir;
  bool silent = false;
  std::vector<double> times;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: render-frames [--data DIR] [--out DIR] [--silent] TIME...\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  char cwd[PATH_MAX];
  options.outDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      options.outDir = argv[++i];
    } else if (arg == "--silent") {
      options.silent = true;
    } else {
      char* end = nullptr;
      double t = std::strtod(arg.c_str(), &end);
      if (end == arg.c_str() || *end != '\0') Usage();
      options.times.push_back(t);
    }
  }
  if (options.times.empty()) Usage();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (chdir(options.dataDir.c_str()) != 0) {
    std::fprintf(stderr, "render-frames: cannot enter data folder %s\n", options.dataDir.c_str());
    return 1;
  }
  if (!OpenDemoWindow(WindowMode::Windowed)) return 1;

  Sound::SpectrumReader song;
  if (!options.silent && song.Open("song.ogg") != Sound::OK) {
    std::fprintf(stderr, "render-frames: cannot read song.ogg in %s\n", options.dataDir.c_str());
    return 1;
  }

  CreateScenes();

  int status = 0;
  for (double t : options.times) {
    if (options.silent) {
      std::fill(Spectrum, Spectrum + kSpectrumValues, 0.0f);
    } else {
      song.SpectrumAt(t, Spectrum, kSpectrumValues);
    }
    RenderFrame(t);
    char name[64];
    std::snprintf(name, sizeof name, "/frame-%.3f.png", t);
    if (!WriteFramePng(options.outDir + name, kScreenWidth, kScreenHeight)) status = 1;
    SDL_GL_SwapBuffers();
  }
  SDL_Quit();
  return status;
}

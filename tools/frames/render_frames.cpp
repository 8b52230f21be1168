// Renders chosen moments of the demo to PNG files: exactly what the demo draws at
// each time, read back before the swap, with the spectrum the song has at that time.
//
//   render-frames [--data DIR] [--out DIR] [--silent] TIME...
//
// Writes OUT/frame-<TIME>.png (three decimals) for every TIME in seconds.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "FrameSession.h"
#include "common/Platform.h"
#include "common/Screen.h"

namespace {

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: render-frames [--data DIR] [--out DIR] [--silent] TIME...\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  UseDemoMemorySettings(argv);
  std::string dataDir = DEMO_DATA_DIR;
  std::string outDir = ".";
  bool silent = false;
  std::vector<double> times;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--silent") {
      silent = true;
    } else {
      char* end = nullptr;
      times.push_back(std::strtod(arg.c_str(), &end));
      if (end == arg.c_str() || *end != '\0') Usage();
    }
  }
  if (times.empty()) Usage();
  // The session works inside the data folder; keep the output where it was asked for.
  outDir = std::filesystem::absolute(outDir).string();

  FrameSession session;
  if (!session.Open(dataDir, silent)) return 1;
  int status = 0;
  for (double t : times) {
    session.Render(t);
    char name[64];
    std::snprintf(name, sizeof name, "/frame-%.3f.png", t);
    if (!WriteFramePng(outDir + name, kScreenWidth, kScreenHeight)) status = 1;
    session.Swap();
  }
  return status;
}

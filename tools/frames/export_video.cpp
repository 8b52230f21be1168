// Renders the demo at a fixed frame rate and muxes it with the song into a video file
// through ffmpeg. Frame n shows start + n / fps exactly.
//
//   export-video [--data DIR] [--start S] [--end E] [--fps N] [--jobs N] OUTPUT
//
// The frames are rendered by N worker processes at once (default: one per core), each
// with its own GL context, in two-second chunks encoded on their own and joined without
// re-encoding; the file is the same whatever N. Ctrl-C stops cleanly: the frames
// finished from the start on become a playable file.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChunkPlan.h"
#include "ExportWorker.h"
#include "Ffmpeg.h"
#include "WorkerPool.h"

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

struct Options {
  ExportSettings settings{DEMO_DATA_DIR, "", 0.0, 60};
  double end = 124.0;
  int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  std::string output;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: export-video [--data DIR] [--start S] [--end E] [--fps N] [--jobs N] OUTPUT\n");
  std::exit(2);
}

double ParseNumber(const char* text) {
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) Usage();
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  ExportSettings& s = o.settings;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) s.dataDir = argv[++i];
    else if (arg == "--start" && hasValue) s.start = ParseNumber(argv[++i]);
    else if (arg == "--end" && hasValue) o.end = ParseNumber(argv[++i]);
    else if (arg == "--fps" && hasValue) s.fps = static_cast<int>(ParseNumber(argv[++i]));
    else if (arg == "--jobs" && hasValue) o.jobs = static_cast<int>(ParseNumber(argv[++i]));
    else if (o.output.empty() && arg[0] != '-') o.output = arg;
    else Usage();
  }
  if (o.output.empty() || s.fps < 1 || o.jobs < 1 || o.end <= s.start || s.start < 0) Usage();
  s.dataDir = fs::absolute(s.dataDir).string();
  o.output = fs::absolute(o.output).string();
  return o;
}

// Joins the finished chunks from the start on (a stopped chunk ends the run) and adds
// the song for exactly that stretch. Returns ffmpeg's status; `frames` gets the count.
int Join(const Options& o, const ChunkPlan& plan, const ExportOutcome& outcome, long& frames) {
  const std::string list = o.settings.partsDir + "/chunks.txt";
  std::ofstream listFile(list);
  frames = 0;
  for (int c = 0; c < plan.Chunks() && outcome.framesDone[c] > 0; ++c) {
    listFile << "file '" << SegmentPath(o.settings.partsDir, c) << "'\n";
    frames += outcome.framesDone[c];
    if (outcome.framesDone[c] < plan.FrameCount(c)) break;
  }
  listFile.close();
  if (frames == 0) return 0;
  char start[32], duration[32];
  std::snprintf(start, sizeof start, "%.6f", o.settings.start);
  std::snprintf(duration, sizeof duration, "%.6f", static_cast<double>(frames) / o.settings.fps);
  return RunFfmpeg({"-f", "concat", "-safe", "0", "-i", list, "-ss", start, "-t", duration, "-i",
                    o.settings.dataDir + "/song.ogg", "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac",
                    "-b:a", "192k", o.output});
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  if (!FfmpegOnPath()) {
    std::fprintf(stderr, "export-video: ffmpeg not found; install it with: apt-get install ffmpeg\n");
    return 1;
  }
  if (FILE* probe = std::fopen(o.output.c_str(), "ab")) {
    std::fclose(probe);
  } else {
    std::fprintf(stderr, "export-video: cannot write %s: %s\n", o.output.c_str(), std::strerror(errno));
    return 1;
  }
  std::string parts = o.output + ".parts-XXXXXX";
  if (!mkdtemp(parts.data())) {
    std::fprintf(stderr, "export-video: cannot make %s: %s\n", parts.c_str(), std::strerror(errno));
    return 1;
  }
  o.settings.partsDir = parts;

  const long total = std::lround((o.end - o.settings.start) * o.settings.fps);
  ChunkPlan plan(total, ChunkFrames(o.settings.fps), o.jobs);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGINT, OnInterrupt);
  ExportOutcome outcome = WorkerPool(o.settings, plan, interrupted).Run(total);

  long frames = 0;
  int ffmpegStatus = outcome.failed ? 0 : Join(o, plan, outcome, frames);
  fs::remove_all(parts);
  if (outcome.failed) {
    std::fprintf(stderr, "export-video: rendering failed; %s not written\n", o.output.c_str());
    return 1;
  }
  if (ffmpegStatus != 0) {
    std::fprintf(stderr, "export-video: ffmpeg failed (status %d) writing %s\n", ffmpegStatus, o.output.c_str());
    return 1;
  }
  if (interrupted)
    std::fprintf(stderr, "export-video: stopped after %ld frames; %s holds %.2f s\n", frames, o.output.c_str(),
                 static_cast<double>(frames) / o.settings.fps);
  else
    std::fprintf(stderr, "export-video: wrote %ld frames to %s\n", frames, o.output.c_str());
  return 0;
}

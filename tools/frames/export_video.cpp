// Renders the demo at a fixed frame rate and muxes it with the song into a video file
// through ffmpeg. Frame n shows start + n / fps exactly.
//
//   export-video [--data DIR] [--start S] [--end E] [--fps N] [--jobs N] [--size WxH]
//                [--crf N] [--preset NAME] [--resume] OUTPUT
//
// The frames are rendered by N worker processes at once (default: one per core), each
// with its own GL context, in two-second chunks encoded on their own and joined without
// re-encoding; the file is the same whatever N. The chunks live in OUTPUT.parts until
// the file is whole. Ctrl-C stops cleanly: the frames finished from the start on become
// a playable file, and --resume later reuses every finished chunk of the same settings.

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
#include <vector>

#include "ChunkPlan.h"
#include "ChunkStore.h"
#include "ExportWorker.h"
#include "Ffmpeg.h"
#include "PrivateDisplay.h"
#include "WorkerPool.h"
#include "common/Platform.h"

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

struct Options {
  Options() { settings.dataDir = DEMO_DATA_DIR; }

  ExportSettings settings;
  int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  bool resume = false;
  std::string output;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: export-video [--data DIR] [--start S] [--end E] [--fps N] [--jobs N] "
               "[--size WxH] [--crf N] "
               "[--preset NAME] [--resume] OUTPUT\n");
  std::exit(2);
}

double ParseNumber(const char* text) {
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) Usage();
  return value;
}

// WxH, both even (the chroma planes are half size).
void ParseSize(const char* text, ExportSettings& s) {
  char rest = 0;
  if (std::sscanf(text, "%dx%d%c", &s.width, &s.height, &rest) != 2 || s.width < 2 ||
      s.height < 2 || s.width % 2 || s.height % 2)
    Usage();
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  ExportSettings& s = o.settings;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue)
      s.dataDir = argv[++i];
    else if (arg == "--start" && hasValue)
      s.start = ParseNumber(argv[++i]);
    else if (arg == "--end" && hasValue)
      s.end = ParseNumber(argv[++i]);
    else if (arg == "--fps" && hasValue)
      s.fps = static_cast<int>(ParseNumber(argv[++i]));
    else if (arg == "--jobs" && hasValue)
      o.jobs = static_cast<int>(ParseNumber(argv[++i]));
    else if (arg == "--size" && hasValue)
      ParseSize(argv[++i], s);
    else if (arg == "--crf" && hasValue)
      s.crf = static_cast<int>(ParseNumber(argv[++i]));
    else if (arg == "--preset" && hasValue)
      s.preset = argv[++i];
    else if (arg == "--resume")
      o.resume = true;
    else if (o.output.empty() && arg[0] != '-')
      o.output = arg;
    else
      Usage();
  }
  if (o.output.empty() || s.fps < 1 || o.jobs < 1 || s.end <= s.start || s.start < 0 || s.crf < 0 ||
      s.crf > 51 || !KnownPreset(s.preset))
    Usage();
  s.dataDir = fs::absolute(s.dataDir).string();
  o.output = fs::absolute(o.output).string();
  return o;
}

// With --resume, marks the chunks an earlier run of the same settings finished;
// otherwise, or when there are none, readies an empty store. Says which in one line.
bool KeepFinishedChunks(const Options& o, const ChunkStore& store, int chunks,
                        std::vector<bool>& kept) {
  const std::string identity = o.settings.Identity();
  kept.assign(chunks, false);
  if (o.resume && store.Holds(identity)) {
    int count = 0;
    for (int c = 0; c < chunks; ++c) {
      kept[c] = store.Finished(c);
      count += kept[c] ? 1 : 0;
    }
    std::fprintf(stderr,
                 "export-video: resuming: %d of %d chunks were finished before and are kept (%s)\n",
                 count, chunks, store.Dir().c_str());
    return true;
  }
  if (o.resume)
    std::fprintf(
        stderr,
        "export-video: nothing to resume for these settings in %s; starting from the beginning\n",
        store.Dir().c_str());
  return store.Reset(identity);
}

// Joins the finished chunks from the start on (a stopped chunk ends the run) and adds
// the song for exactly that stretch. Returns ffmpeg's status; `frames` gets the count.
int Join(const Options& o, const ChunkStore& store, const ChunkPlan& plan,
         const std::vector<long>& framesDone, long& frames) {
  const std::string list = store.Dir() + "/chunks.txt";
  std::ofstream listFile(list);
  frames = 0;
  for (int c = 0; c < plan.Chunks() && framesDone[c] > 0; ++c) {
    const bool whole = framesDone[c] == plan.FrameCount(c);
    listFile << "file '" << (whole ? store.FinishedPath(c) : store.PartialPath(c)) << "'\n";
    frames += framesDone[c];
    if (!whole) break;
  }
  listFile.close();
  if (frames == 0) return 0;
  char start[32], duration[32];
  std::snprintf(start, sizeof start, "%.6f", o.settings.start);
  std::snprintf(duration, sizeof duration, "%.6f", static_cast<double>(frames) / o.settings.fps);
  // The index goes before the data, so a player can start while the rest still loads.
  return RunFfmpeg(
      {"-f",    "concat", "-safe", "0",      "-i",        list,
       "-ss",   start,    "-t",    duration, "-i",        o.settings.dataDir + "/song.ogg",
       "-map",  "0:v",    "-map",  "1:a",    "-c:v",      "copy",
       "-c:a",  "aac",    "-b:a",  "192k",   "-movflags", "+faststart",
       o.output});
}

}  // namespace

int main(int argc, char** argv) {
  UseDemoMemorySettings(argv);
  Options o = ParseOptions(argc, argv);
  ExportSettings& s = o.settings;
  if (!FfmpegOnPath()) {
    std::fprintf(stderr,
                 "export-video: ffmpeg not found; install it with: apt-get install ffmpeg\n");
    return 1;
  }
  if (FILE* probe = std::fopen(o.output.c_str(), "ab")) {
    std::fclose(probe);
  } else {
    std::fprintf(stderr, "export-video: cannot write %s: %s\n", o.output.c_str(),
                 std::strerror(errno));
    return 1;
  }
  PrivateDisplay display;
  if (!display.Ensure()) return 1;

  const ChunkStore store(o.output + ".parts");
  s.partsDir = store.Dir();
  const long total = std::lround((s.end - s.start) * s.fps);
  const long chunkFrames = ChunkFrames(s.fps);
  std::vector<bool> kept;
  if (!KeepFinishedChunks(o, store, ChunkPlan::ChunkCount(total, chunkFrames), kept)) return 1;
  ChunkPlan plan(total, chunkFrames, o.jobs, kept);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGINT, OnInterrupt);
  ExportOutcome outcome = WorkerPool(s, plan, interrupted).Run();
  for (int c = 0; c < plan.Chunks(); ++c)
    if (kept[c]) outcome.framesDone[c] = plan.FrameCount(c);

  long frames = 0;
  int ffmpegStatus = outcome.failed ? 0 : Join(o, store, plan, outcome.framesDone, frames);
  if (outcome.failed) {
    std::fprintf(stderr, "export-video: rendering failed; %s not written\n", o.output.c_str());
    return 1;
  }
  if (ffmpegStatus != 0) {
    std::fprintf(stderr, "export-video: ffmpeg failed (status %d) writing %s\n", ffmpegStatus,
                 o.output.c_str());
    return 1;
  }
  if (frames < total) {
    std::fprintf(stderr,
                 "export-video: stopped after %ld frames; %s holds %.2f s; the same command with "
                 "--resume goes on "
                 "from there\n",
                 frames, o.output.c_str(), static_cast<double>(frames) / s.fps);
    return 0;
  }
  store.Remove();
  std::fprintf(stderr, "export-video: wrote %ld frames to %s\n", frames, o.output.c_str());
  return 0;
}

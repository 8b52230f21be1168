/*
 * Runs the loop of one export process: it takes chunk numbers from one pipe, draws and encodes
 * each chunk's frames, and sends reports down another. The session stays open across chunks, so GL
 * state carries over from one to the next, and earlier frames are replayed only where the sequence
 * breaks. Each chunk gets an ffmpeg process of its own.
 */
#include "ExportWorker.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "ChunkStore.h"
#include "Ffmpeg.h"
#include "FrameCapture.h"
#include "FrameSession.h"
#include "common/Screen.h"

namespace {

// Every frame is drawn the same way, read-back included, whether it is kept or only
// primes the GL state for the frames after it.
void DrawAndRead(FrameSession& session, double t, std::vector<unsigned char>& rgb) {
  session.Render(t);
  ReadFrameRgb(kScreenWidth, kScreenHeight, rgb);
  session.Swap();
}

void Report(int reports, WorkerReport::Kind kind, int worker, int chunk, long frames) {
  WorkerReport report{kind, worker, chunk, frames};
  // A report is far smaller than PIPE_BUF, so the system writes it in one piece and reports from
  // several workers do not mix.
  if (write(reports, &report, sizeof report) != sizeof report) _exit(1);
}

// Renders one chunk into its file, calling `goOn` after every frame, and names the file
// finished when it holds the whole chunk. Returns the frames written, or -1 after one
// line saying what failed.
template <typename GoOn>
long RenderChunk(FrameSession& session, const ExportSettings& settings, const ChunkPlan& plan,
                 const ChunkStore& store, int chunk, std::vector<unsigned char>& rgb, GoOn goOn) {
  Ffmpeg encoder;
  if (!encoder.Start(ChunkEncoderArgs(settings, store.PartialPath(chunk)))) {
    std::fprintf(stderr, "export-video: cannot start ffmpeg\n");
    return -1;
  }
  const long first = plan.FirstFrame(chunk), frames = plan.FrameCount(chunk);
  long done = 0;
  bool written = true, going = true;
  // A stop takes effect after the frame at hand. If that was the last one, done still equals
  // frames and the chunk counts as whole.
  for (; done < frames && going && written; ++done) {
    DrawAndRead(session, FrameTime(first + done, settings.start, settings.fps), rgb);
    written = std::fwrite(rgb.data(), 1, rgb.size(), encoder.Input()) == rgb.size();
    going = goOn();
  }
  // Finish runs after a failed write too, so that the child is waited for and its status can be
  // printed.
  const int status = encoder.Finish();
  if (status != 0 || !written) {
    std::fprintf(stderr, "export-video: ffmpeg failed (status %d) writing %s\n", status,
                 store.PartialPath(chunk).c_str());
    return -1;
  }
  // A chunk cut short keeps its partial name, so a later run does not take it for finished.
  if (done == frames && !store.Finish(chunk)) {
    std::fprintf(stderr, "export-video: cannot rename %s\n", store.PartialPath(chunk).c_str());
    return -1;
  }
  return done;
}

}  // namespace

int RunExportWorker(const ExportSettings& settings, const ChunkPlan& plan, int worker, int orders,
                    int reports, const volatile sig_atomic_t& interrupted) {
  FrameSession session;
  if (!session.Open(settings.dataDir, false)) {
    Report(reports, WorkerReport::Failed, worker, -1, 0);
    return 1;
  }
  Report(reports, WorkerReport::Opened, worker, -1, 0);
  const ChunkStore store(settings.partsDir);
  std::vector<unsigned char> rgb;
  long lastFrame = -1;
  int chunk;
  // A negative number, a closed pipe or a failed read ends the loop.
  while (read(orders, &chunk, sizeof chunk) == sizeof chunk && chunk >= 0) {
    const long first = plan.FirstFrame(chunk);
    // At 60 fps chunk 1 ends with frame 239, so chunk 2, starting at 240, needs no priming. The
    // initial -1 lets a chunk at frame 0 pass the same way.
    if (first != lastFrame + 1)
      for (long frame : PrimingFrames(first, settings.start, settings.fps))
        DrawAndRead(session, FrameTime(frame, settings.start, settings.fps), rgb);
    const long done = RenderChunk(session, settings, plan, store, chunk, rgb, [&] {
      Report(reports, WorkerReport::Frame, worker, chunk, 1);
      return !interrupted;
    });
    if (done < 0) {
      Report(reports, WorkerReport::Failed, worker, chunk, 0);
      return 1;
    }
    lastFrame = first + done - 1;
    Report(reports, WorkerReport::ChunkDone, worker, chunk, done);
  }
  return 0;
}

#include "ExportWorker.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "Ffmpeg.h"
#include "FrameSession.h"
#include "runtime/FrameCapture.h"
#include "runtime/Window.h"

namespace {

// The same settings for every chunk, and a fixed thread count (x264's output depends
// on it), so a chunk's bytes depend only on its frames.
std::vector<std::string> SegmentArgs(const ExportSettings& s, int chunk) {
  return {"-f", "rawvideo", "-pix_fmt", "rgb24",
          "-s", std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight),
          "-r", std::to_string(s.fps), "-i", "-",
          "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p", "-threads", "2",
          "-an", SegmentPath(s.partsDir, chunk)};
}

// Every frame is drawn the same way, read-back included, whether it is kept or only
// primes the GL state for the frames after it.
void DrawAndRead(FrameSession& session, double t, std::vector<unsigned char>& rgb) {
  session.Render(t);
  ReadFrameRgb(kScreenWidth, kScreenHeight, rgb);
  session.Swap();
}

void Report(int reports, WorkerReport::Kind kind, int worker, int chunk, long frames) {
  WorkerReport report{kind, worker, chunk, frames};
  if (write(reports, &report, sizeof report) != sizeof report) _exit(1);
}

}  // namespace

std::string SegmentPath(const std::string& partsDir, int chunk) {
  char name[32];
  std::snprintf(name, sizeof name, "/chunk-%05d.mp4", chunk);
  return partsDir + name;
}

int RunExportWorker(const ExportSettings& settings, const ChunkPlan& plan, int worker, int orders, int reports,
                    const volatile sig_atomic_t& interrupted) {
  FrameSession session;
  if (!session.Open(settings.dataDir, false)) {
    Report(reports, WorkerReport::Failed, worker, -1, 0);
    return 1;
  }
  Report(reports, WorkerReport::Opened, worker, -1, 0);
  std::vector<unsigned char> rgb;
  long lastFrame = -1;
  int chunk;
  while (read(orders, &chunk, sizeof chunk) == sizeof chunk && chunk >= 0) {
    const long first = plan.FirstFrame(chunk);
    if (first != lastFrame + 1)
      for (long frame : PrimingFrames(first, settings.start, settings.fps))
        DrawAndRead(session, FrameTime(frame, settings.start, settings.fps), rgb);

    Ffmpeg encoder;
    if (!encoder.Start(SegmentArgs(settings, chunk))) {
      std::fprintf(stderr, "export-video: cannot start ffmpeg\n");
      Report(reports, WorkerReport::Failed, worker, chunk, 0);
      return 1;
    }
    long done = 0;
    bool written = true;
    for (; done < plan.FrameCount(chunk) && !interrupted && written; ++done) {
      DrawAndRead(session, FrameTime(first + done, settings.start, settings.fps), rgb);
      written = std::fwrite(rgb.data(), 1, rgb.size(), encoder.Input()) == rgb.size();
      Report(reports, WorkerReport::Frame, worker, chunk, 1);
    }
    const int status = encoder.Finish();
    if (status != 0 || !written) {
      std::fprintf(stderr, "export-video: ffmpeg failed (status %d) writing %s\n", status,
                   SegmentPath(settings.partsDir, chunk).c_str());
      Report(reports, WorkerReport::Failed, worker, chunk, 0);
      return 1;
    }
    lastFrame = first + done - 1;
    Report(reports, WorkerReport::ChunkDone, worker, chunk, done);
  }
  return 0;
}

// Renders the demo at a fixed frame rate and muxes it with the song into a video file
// through ffmpeg, piping raw frames. Frame n shows start + n / fps exactly.
//
//   export-video [--data DIR] [--start S] [--end E] [--fps N] OUTPUT
//
// Ctrl-C stops cleanly: the frames rendered so far become a playable file.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameSession.h"
#include "runtime/FrameCapture.h"
#include "runtime/Window.h"

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

struct Options {
  std::string dataDir = DEMO_DATA_DIR;
  double start = 0.0;
  double end = 124.0;
  int fps = 60;
  std::string output;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: export-video [--data DIR] [--start S] [--end E] [--fps N] OUTPUT\n");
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
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) o.dataDir = argv[++i];
    else if (arg == "--start" && hasValue) o.start = ParseNumber(argv[++i]);
    else if (arg == "--end" && hasValue) o.end = ParseNumber(argv[++i]);
    else if (arg == "--fps" && hasValue) o.fps = static_cast<int>(ParseNumber(argv[++i]));
    else if (o.output.empty() && arg[0] != '-') o.output = arg;
    else Usage();
  }
  if (o.output.empty() || o.fps < 1 || o.end <= o.start || o.start < 0) Usage();
  o.dataDir = fs::absolute(o.dataDir).string();
  o.output = fs::absolute(o.output).string();
  return o;
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t from = 0;
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::string candidate = dirs.substr(from, to - from) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

// ffmpeg reading raw RGB frames on its standard input, in its own process group so
// that Ctrl-C reaches only us and we can end the file properly.
struct Encoder {
  pid_t pid = -1;
  FILE* frames = nullptr;
};

bool StartEncoder(const Options& o, Encoder& encoder) {
  char size[32], rate[16], start[32], duration[32];
  std::snprintf(size, sizeof size, "%dx%d", kScreenWidth, kScreenHeight);
  std::snprintf(rate, sizeof rate, "%d", o.fps);
  std::snprintf(start, sizeof start, "%.6f", o.start);
  std::snprintf(duration, sizeof duration, "%.6f", o.end - o.start);
  std::string song = o.dataDir + "/song.ogg";
  std::vector<const char*> args = {
      "ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
      "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r", rate, "-i", "-",
      "-ss", start, "-t", duration, "-i", song.c_str(),
      "-map", "0:v", "-map", "1:a", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
      "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-shortest",
      o.output.c_str(), nullptr};

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  encoder.pid = fork();
  if (encoder.pid < 0) return false;
  if (encoder.pid == 0) {
    setpgid(0, 0);
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execvp("ffmpeg", const_cast<char* const*>(args.data()));
    _exit(127);
  }
  close(pipeEnds[0]);
  encoder.frames = fdopen(pipeEnds[1], "wb");
  return encoder.frames != nullptr;
}

int FinishEncoder(Encoder& encoder) {
  std::fclose(encoder.frames);
  int status = 0;
  waitpid(encoder.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ShowProgress(long done, long total, double seconds) {
  const int width = 30;
  int filled = static_cast<int>(width * done / total);
  double rate = seconds > 0 ? done / seconds : 0.0;
  long left = rate > 0 ? static_cast<long>((total - done) / rate) : 0;
  std::fprintf(stderr, "\r[%-*s] %ld/%ld frames  %5.1f fps  %ld:%02ld left ", width,
               std::string(filled, '#').c_str(), done, total, rate, left / 60, left % 60);
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  if (!OnPath("ffmpeg")) {
    std::fprintf(stderr, "export-video: ffmpeg not found; install it with: apt-get install ffmpeg\n");
    return 1;
  }
  if (FILE* probe = std::fopen(o.output.c_str(), "ab")) {
    std::fclose(probe);
  } else {
    std::fprintf(stderr, "export-video: cannot write %s: %s\n", o.output.c_str(), std::strerror(errno));
    return 1;
  }

  FrameSession session;
  if (!session.Open(o.dataDir, false)) return 1;

  signal(SIGPIPE, SIG_IGN);
  signal(SIGINT, OnInterrupt);
  Encoder encoder;
  if (!StartEncoder(o, encoder)) {
    std::fprintf(stderr, "export-video: cannot start ffmpeg: %s\n", std::strerror(errno));
    return 1;
  }

  const long total = std::lround((o.end - o.start) * o.fps);
  std::vector<unsigned char> rgb;
  auto began = std::chrono::steady_clock::now();
  long done = 0;
  bool pipeBroken = false;
  for (; done < total && !interrupted; ++done) {
    session.Render(o.start + static_cast<double>(done) / o.fps);
    ReadFrameRgb(kScreenWidth, kScreenHeight, rgb);
    session.Swap();
    if (std::fwrite(rgb.data(), 1, rgb.size(), encoder.frames) != rgb.size()) {
      pipeBroken = true;
      break;
    }
    ShowProgress(done + 1, total, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  std::fprintf(stderr, "\n");

  int ffmpegStatus = FinishEncoder(encoder);
  if (pipeBroken || ffmpegStatus != 0) {
    std::fprintf(stderr, "export-video: ffmpeg failed (status %d) writing %s\n", ffmpegStatus, o.output.c_str());
    return 1;
  }
  if (interrupted)
    std::fprintf(stderr, "export-video: stopped after %ld frames; %s holds %.2f s\n", done,
                 o.output.c_str(), static_cast<double>(done) / o.fps);
  else
    std::fprintf(stderr, "export-video: wrote %ld frames to %s\n", done, o.output.c_str());
  return 0;
}

// Records what a PulseAudio server's sink plays and follows it through the song from the
// start time (or through a steady tone), as the real sound path's test does (HeardSong.h):
// it measures the Windows build under Wine, run by hand beside it. Records from the
// first sound until `--seconds` more have been heard, then prints one line:
//   heard: first sound <ms> from the start time; <n> gaps (longest <ms>), drift <ms> over <s> s
// then where the gaps began, and, given the demo's frame log, the picture minus the sound (median, 5%, 95%).
// Given instead wine-position's log (--positions: the performance counter, which under Wine
// is CLOCK_MONOTONIC_RAW, and the position the sound layer reported), the same for each
// logged position, as a frame drawn at that moment would show it.
// Exit status 0 once measured; 1 when nothing, or not the song, was heard.
// Usage: heard-song --server ADDRESS --seconds S [--start S [--song FILE] | --tone PERIOD]
//                   [--frames LOG | --positions LOG] [--wait S]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HeardSong.h"

namespace {

using Heard::kRate;

struct Options {
  std::string server, song = "song.ogg", frames, positions;
  double start = 0, seconds = 10, wait = 120;
  int tonePeriod = 0;  // frames a period of the tone; 0: the song
};

bool Parse(int argc, char** argv, Options* options) {
  if (argc % 2 != 1) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--server")
      options->server = value;
    else if (name == "--song")
      options->song = value;
    else if (name == "--frames")
      options->frames = value;
    else if (name == "--positions")
      options->positions = value;
    else if (name == "--start")
      options->start = std::atof(value);
    else if (name == "--seconds")
      options->seconds = std::atof(value);
    else if (name == "--wait")
      options->wait = std::atof(value);
    else if (name == "--tone")
      options->tonePeriod = std::atoi(value);
    else
      return false;
  }
  return !options->server.empty() && options->seconds > 0;
}

// The tone wine_tone.c plays: a sine of amplitude 16000 / 32768, from phase 0.
std::vector<float> Tone(int period, double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(
        std::lrint(16000.0 * std::sin(2 * M_PI * static_cast<double>(i % period) / period)) /
        32768.0);
  return samples;
}

double RawClockSeconds() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &time);
  return static_cast<double>(time.tv_sec) + time.tv_nsec * 1e-9;
}

// wine-position's log as frames on the recorder's clock (CLOCK_MONOTONIC): the two clocks
// differ by an offset (and by NTP's slewing, parts per million: nothing over a minute).
std::vector<Heard::DrawnFrame> ReadPositions(const std::string& file) {
  double before = Heard::Now();
  double raw = RawClockSeconds();
  double after = Heard::Now();
  const double rawToMonotonic = (before + after) / 2 - raw;
  std::vector<Heard::DrawnFrame> frames;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double counter, position;
    if (fields >> counter >> position) frames.push_back({counter + rawToMonotonic, position});
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: heard-song --server ADDRESS --seconds S [--start S [--song FILE] | "
                 "--tone PERIOD] [--frames LOG | --positions LOG] [--wait S]\n");
    return 2;
  }
  Heard::MonitorRecorder recorder(options.server);
  if (!recorder.Recording()) {
    std::fprintf(stderr, "heard-song: cannot record from %s\n", options.server.c_str());
    return 1;
  }
  // Beyond the seconds asked for, the window that follows the last step.
  const double wanted = options.seconds + 2.0 * Heard::Alignment::kWindow / kRate;
  double began = Heard::Now();
  for (;;) {
    double heard = recorder.SecondsSinceFirstSound();
    if (heard >= wanted) break;
    if (heard < 0 && Heard::Now() - began > options.wait) {
      std::printf("heard: nothing within %.0f s\n", options.wait);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  recorder.Stop();

  const int64_t startFrame = std::llround(options.start * kRate);
  const bool tone = options.tonePeriod > 0;
  // A tone repeats every period: any phase will do for its first sound.
  Heard::Alignment reference(
      recorder.left,
      tone ? Tone(options.tonePeriod, static_cast<double>(recorder.left.size()) / kRate + 2)
           : Heard::DecodeSong(options.song, options.start - 1, wanted + 3),
      tone ? 0 : startFrame - kRate);
  Heard::Followed followed =
      Heard::Follow(recorder.left, reference, tone ? options.tonePeriod : startFrame,
                    options.seconds, tone ? options.tonePeriod / double(kRate) : 0.5);
  if (followed.firstReference == -1) {
    std::printf("heard: the first sound is not the %s\n",
                tone ? "tone" : "song near the start time");
    return 1;
  }
  std::printf(
      "heard: first sound %+.1f ms from the start time; %d gaps (longest %.0f ms), "
      "drift %+.1f ms over %.0f s",
      tone ? 0.0 : (followed.firstReference - startFrame) * 1000.0 / kRate, followed.gaps,
      followed.longestGapMs, followed.driftMs,
      static_cast<double>(followed.end - followed.first) / kRate);
  if (!followed.gapsAt.empty()) {
    std::printf("; gaps at");
    for (double at : followed.gapsAt) std::printf(" %.2f", at);
    std::printf(" s");
  }
  if (!options.frames.empty() || !options.positions.empty()) {
    std::vector<double> offsets = Heard::PictureMinusSound(
        followed, recorder.HeardZero(),
        options.positions.empty() ? Heard::ReadDrawnFrames(options.frames, options.start)
                                  : ReadPositions(options.positions));
    if (offsets.empty()) {
      std::printf("; no frame drawn while it was heard");
    } else {
      std::printf(
          "; picture minus sound over %zu frames: median %+.1f ms, 5%% %+.1f ms, "
          "95%% %+.1f ms",
          offsets.size(), Heard::Percentile(offsets, 0.5), Heard::Percentile(offsets, 0.05),
          Heard::Percentile(offsets, 0.95));
    }
  }
  std::printf("\n");
  return 0;
}

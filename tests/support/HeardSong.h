#pragma once
// What a sound server's listener heard, against what was played: a recorder of a PulseAudio
// sink's monitor, and where each stretch of the recording lies in the reference (the song,
// or any signal), so that gaps, drift and the picture against the sound can be told. The
// real sound path's test and the heard-song probe (the Windows build under Wine) share it.

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Heard {

constexpr int kRate = 44100;

// CLOCK_MONOTONIC seconds, the clock the frame logs use.
double Now();

// Records a sink's monitor (left channel) and when each frame was heard.
class MonitorRecorder {
 public:
  MonitorRecorder(const std::string& server, const std::string& monitor = "out.monitor");
  ~MonitorRecorder();
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;
  bool Recording() const { return recording; }
  void Stop();
  // Seconds recorded since the first sound, -1 before it (safe while recording).
  double SecondsSinceFirstSound();

  std::vector<float> left;  // samples in [-1, 1]; read once stopped
  // When frame 0 was heard: the median over all pieces read, each timed by its reading and
  // the latency the server reports for it.
  double HeardZero() const;

 private:
  static void Signal(pa_context*, void* loop);
  static void Signal(pa_stream*, void* loop);
  static void Read(pa_stream* stream, size_t, void* self);

  pa_threaded_mainloop* loop;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  bool recording = false;
  int64_t firstSound = -1;
  std::vector<double> pieceZeros;
};

// The song's first channel from `from` seconds on, `seconds` long (empty when it cannot be read).
std::vector<float> DecodeSong(const std::string& file, double from, double seconds);

// The recording against a reference: which reference frame each stretch of it is.
class Alignment {
 public:
  // `referenceFirst`: the frame number of reference[0] (the song's frames count from its start).
  Alignment(const std::vector<float>& recorded, std::vector<float> reference,
            int64_t referenceFirst)
      : recorded(recorded), reference(std::move(reference)), referenceFirst(referenceFirst) {}

  // The reference frame that recorded frame `at` is, the nearest to `guess` within
  // `searchSeconds` (music repeats itself); -1 when no stretch of it matches what was recorded.
  int64_t FrameAt(int64_t at, int64_t guess, double searchSeconds) const;
  // Whether recorded frame `at` onwards is reference frame `frame` onwards, over a window.
  bool Matches(int64_t at, int64_t frame) const;
  static constexpr int kWindow = 2048;

 private:
  static constexpr double kTolerance = 0.01;  // of the window's energy
  static constexpr double kFloor = kWindow * 1e-6;
  double Energy(int64_t at) const;
  double Mismatch(int64_t at, int64_t frame, double giveUpAbove) const;

  const std::vector<float>& recorded;
  std::vector<float> reference;
  int64_t referenceFirst;
};

// The recording followed through the reference from its first sound on.
struct Followed {
  bool heard = false;  // anything but silence
  int64_t first = 0;   // recorded frame of the first sound
  // The reference frame of the first sound, -1 when it is not the reference near `expected`
  // (nor is what follows it within half a second).
  int64_t firstReference = -1;
  int gaps = 0;                // stretches of 10 ms steps that do not go on with the reference
  double longestGapMs = 0;     // the longest of them, in steps of 10 ms
  std::vector<double> gapsAt;  // where each began, seconds after the first sound
  double driftMs = 0;          // how far the reference moved against the recording, in the end
  int64_t end = 0;             // recorded frame where following stopped
  // From each recorded frame on, the reference frame minus the recorded one.
  std::vector<std::pair<int64_t, int64_t>> lags;
};
// Follows `seconds` of the recording from its first sound, which is looked for within
// `searchSeconds` of reference frame `expected`.
Followed Follow(const std::vector<float>& recorded, const Alignment& reference, int64_t expected,
                double seconds, double searchSeconds);

// One frame of the demo: when it asked, and the time it drew.
struct DrawnFrame {
  double wall;
  double demoTime;
};
// The frame times from a camera probe's log of poses ("seconds eyeX eyeY" a line). The camera
// is at (0.5 sin 0.4t, 0.2 cos 0.2t): 0.4t follows from both, up to whole turns of 15.7 s,
// which the time expected from the first frame's and the wall clock settles.
std::vector<DrawnFrame> ReadDrawnFrames(const std::filesystem::path& log, double firstTime);

// Picture minus sound (ms; positive = the picture ahead) for each frame drawn from half a
// second after the first sound until the end of what was followed.
std::vector<double> PictureMinusSound(const Followed& followed, double heardZero,
                                      const std::vector<DrawnFrame>& frames);

double Percentile(std::vector<double> values, double share);

}  // namespace Heard

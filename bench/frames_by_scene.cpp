// Reads the probe's frame log of a whole run (one line per shown frame: about when in the
// music it was drawn, its duration, the eye of its camera, the peak resident memory by its
// end) and tables each scene's first frame and its worst against the scene's median frame,
// and the peak resident memory by the end of its last frame. A frame that draws several
// scenes counts for each of them, and its ratios are taken against the largest of their
// medians.
//
//   frames-by-scene LOG

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/CueSheet.h"
#include "runtime/SceneTable.h"

namespace {

struct LoggedFrame {
  double t, seconds;
  long peakKb;
};

// The time near `about` (within a second) whose swaying camera has the eye (x, y): the wall
// clock alone is off by the sound layer's steps, enough to take a scene's last frame for
// the next one's first.
double TimeOfEye(double about, double x, double y) {
  double best = about, bestDistance = HUGE_VAL;
  for (double t = std::max(0.0, about - 1); t <= about + 1; t += 0.0005) {
    const Cue::Eye eye = Cue::SwayingEye(t);
    const double distance = (eye.x - x) * (eye.x - x) + (eye.y - y) * (eye.y - y);
    if (distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return std::round(best * 1000) / 1000;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frames-by-scene LOG\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "r");
  if (!log) {
    std::fprintf(stderr, "frames-by-scene: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<LoggedFrame> frames;
  double about, seconds, x, y;
  long kb;
  while (std::fscanf(log, "%lf %lf %lf %lf %ld", &about, &seconds, &x, &y, &kb) == 5)
    frames.push_back({TimeOfEye(about, x, y), seconds, kb});
  std::fclose(log);

  const std::vector<SceneRow>& table = SceneTable();
  std::vector<double> medians;
  for (const SceneRow& row : table) {
    std::vector<double> times;
    for (const LoggedFrame& f : frames)
      if (row.window.Holds(f.t)) times.push_back(f.seconds);
    medians.push_back(Median(times));
  }

  std::printf(
      "| scene | first frame at s | first ms | median ms | first / median | worst at s | worst / "
      "median | peak resident MB by then |\n"
      "|---|---|---|---|---|---|---|---|\n");
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].showcase) continue;
    auto first = std::find_if(frames.begin(), frames.end(),
                              [&](const LoggedFrame& f) { return table[i].window.Holds(f.t); });
    if (first == frames.end()) continue;
    auto against = [&](double t) {
      double most = 0;
      for (size_t j = 0; j < table.size(); ++j)
        if (table[j].window.Holds(t)) most = std::max(most, medians[j]);
      return most;
    };
    LoggedFrame worst = *first;
    long mostKb = 0;
    for (const LoggedFrame& f : frames) {
      if (!table[i].window.Holds(f.t)) continue;
      if (f.seconds / against(f.t) > worst.seconds / against(worst.t)) worst = f;
      mostKb = std::max(mostKb, f.peakKb);
    }
    std::printf("| %s | %.2f | %.0f | %.0f | %.2f | %.2f | %.2f | %.0f |\n", table[i].name,
                first->t, 1e3 * first->seconds, 1e3 * medians[i],
                first->seconds / against(first->t), worst.t, worst.seconds / against(worst.t),
                mostKb / 1024.0);
  }
  return 0;
}

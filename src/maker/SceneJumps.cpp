/*
 * Translates between the scene table, in seconds, and the transport, in whole milliseconds. It
 * finds the moments and windows the keys jump to, and tells the transport where a loop begins and
 * when it is over.
 */
#include "maker/SceneJumps.h"

#include <algorithm>
#include <cmath>

#include "common/CueSheet.h"

namespace {

// Rounded, so a product a hair under a whole millisecond does not fall to the one before.
uint32_t ToMs(double seconds) { return static_cast<uint32_t>(std::llround(seconds * 1000)); }

}  // namespace

std::vector<uint32_t> ShowcaseMoments() {
  std::vector<uint32_t> moments;
  for (const SceneRow& row : SceneTable())
    if (row.showcase) moments.push_back(ToMs(row.showcase->moment));
  return moments;
}

uint32_t NextShowcase(uint32_t ms, bool forward) {
  std::vector<uint32_t> moments = ShowcaseMoments();
  std::sort(moments.begin(), moments.end());
  if (forward) {
    // Strictly later: with moments 1000 and 5000, 1000 leads to 5000, and 5000 goes round to 1000.
    auto next = std::upper_bound(moments.begin(), moments.end(), ms);
    return next == moments.end() ? moments.front() : *next;
  }
  auto next = std::lower_bound(moments.begin(), moments.end(), ms);
  return next == moments.begin() ? moments.back() : *(next - 1);
}

SceneWindow WindowOnScreen(uint32_t ms) {
  const double t = ms / 1000.0;
  const SceneRow* chosen = nullptr;
  // No early exit: where windows overlap, the last match is the scene drawn on top.
  for (const SceneRow& row : SceneTable())
    if (row.window.Holds(t)) chosen = &row;
  if (!chosen)  // a boundary frame that draws nothing: the scene that comes next
    for (const SceneRow& row : SceneTable())
      if (!chosen && row.window.from >= t) chosen = &row;
  SceneWindow window = chosen ? chosen->window : SceneWindow{};
  // An open bound has no millisecond to seek to, so the loop needs a finite one.
  if (!std::isfinite(window.from)) {
    window.from = 0;
    window.fromIncluded = true;
  }
  if (!std::isfinite(window.until)) window = window.Before(Cue::kDemoEnd);
  return window;
}

uint32_t FirstMs(const SceneWindow& window) {
  // A strict start at 36.25 s first holds at 36251 ms, an included one at 36250.
  return ToMs(window.from) + (window.fromIncluded ? 0 : 1);
}

bool PastEnd(const SceneWindow& window, uint32_t ms) {
  const uint32_t until = ToMs(window.until);
  return window.untilIncluded ? ms > until : ms >= until;
}

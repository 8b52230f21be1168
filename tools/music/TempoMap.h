#pragma once
// Maps beats to seconds. The scene changes of the picture do not sit on one strict
// grid, so the tempo is pinned at anchor points and runs evenly between them.
#include <vector>

namespace music {

class TempoMap {
 public:
  struct Anchor {
    double seconds;
    double beat;
  };
  // Anchors in rising order; before the first and after the last, the tempo of the
  // nearest pair continues.
  explicit TempoMap(std::vector<Anchor> points);
  double Seconds(double beat) const;

 private:
  std::vector<Anchor> anchors;
};

}  // namespace music

#pragma once
// Every scene in one table: its window of the music, its places in the drawing and the
// building order, how it is built, the pictures it loads and where it is shown off. The
// timeline, the frame tools, the bench and the tests read it; a new scene is a new row.

#include <cmath>
#include <optional>
#include <vector>

class Scene;

// A span of music time; whether each bound belongs to it is timed to the music.
struct SceneWindow {
  double from = -HUGE_VAL;
  bool fromIncluded = false;
  double until = HUGE_VAL;
  bool untilIncluded = false;

  constexpr SceneWindow Before(double t) const { return {from, fromIncluded, t, false}; }
  constexpr SceneWindow Through(double t) const { return {from, fromIncluded, t, true}; }
  bool Holds(double t) const {
    return (fromIncluded ? from <= t : from < t) && (untilIncluded ? t <= until : t < until);
  }
};
constexpr SceneWindow After(double t) { return {t, false}; }
constexpr SceneWindow From(double t) { return {t, true}; }
constexpr SceneWindow Before(double t) { return SceneWindow{}.Before(t); }

// Where the bench times a scene (inside its window, clear of overlaps and black boundary
// frames) and a moment that shows it (a reference frame).
struct Showcase {
  double benchFrom, benchTo;
  double moment;
};

struct SceneRow {
  const char* name;
  SceneWindow window;
  int buildRank;  // its place in the building order, from 1
  Scene* (*build)();
  std::vector<const char*> pictures;  // what its constructor loads, in that order
  std::optional<Showcase> showcase;   // none: it is drawn only in frames of the row above
};

// The rows in drawing order: where windows overlap, a later row is drawn over an earlier
// one. The building order fixes the progress lines and which values each constructor
// draws from rand, so a new scene is built last unless it must not be.
const std::vector<SceneRow>& SceneTable();

// The rows in building order.
std::vector<const SceneRow*> BuildingOrder();

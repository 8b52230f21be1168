#pragma once
// The moments the reference frames show and the driver comparisons draw.

#include <algorithm>
#include <vector>

#include "common/CueSheet.h"
#include "runtime/SceneTable.h"

// One moment of every scene that has frames of its own, the city handing over to the
// worker scene, and the credits; in time order, as the scenes are drawn in the demo.
inline std::vector<double> ReferenceMoments() {
  std::vector<double> moments = {Cue::kCityIntoWorker, Cue::kCreditsShown};
  for (const SceneRow& row : SceneTable())
    if (row.showcase) moments.push_back(row.showcase->moment);
  std::sort(moments.begin(), moments.end());
  return moments;
}

/*
 * Interpolates linearly between neighbouring anchors; the constructor refuses short or non-rising
 * lists, so Seconds finds a pair and no zero beat span.
 */
#include "TempoMap.h"

#include <stdexcept>

namespace music {

TempoMap::TempoMap(std::vector<Anchor> points) : anchors(std::move(points)) {
  if (anchors.size() < 2) throw std::invalid_argument("tempo map needs two anchors");
  for (size_t i = 1; i < anchors.size(); ++i)
    if (anchors[i].seconds <= anchors[i - 1].seconds || anchors[i].beat <= anchors[i - 1].beat)
      throw std::invalid_argument("tempo anchors must rise");
}

double TempoMap::Seconds(double beat) const {
  // Beats before the first anchor use pair 0 and 1.
  size_t i = 1;
  while (i + 1 < anchors.size() && beat > anchors[i].beat) ++i;
  const Anchor& a = anchors[i - 1];
  const Anchor& b = anchors[i];
  return a.seconds + (beat - a.beat) * (b.seconds - a.seconds) / (b.beat - a.beat);
}

}  // namespace music

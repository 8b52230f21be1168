#include "TempoMap.h"

#include <stdexcept>

namespace music {

TempoMap::TempoMap(std::vector<Anchor> anchors) : anchors_(std::move(anchors)) {
  if (anchors_.size() < 2) throw std::invalid_argument("tempo map needs two anchors");
  for (size_t i = 1; i < anchors_.size(); ++i)
    if (anchors_[i].seconds <= anchors_[i - 1].seconds || anchors_[i].beat <= anchors_[i - 1].beat)
      throw std::invalid_argument("tempo anchors must rise");
}

double TempoMap::Seconds(double beat) const {
  size_t i = 1;
  while (i + 1 < anchors_.size() && beat > anchors_[i].beat) ++i;
  const Anchor& a = anchors_[i - 1];
  const Anchor& b = anchors_[i];
  return a.seconds + (beat - a.beat) * (b.seconds - a.seconds) / (b.beat - a.beat);
}

}  // namespace music

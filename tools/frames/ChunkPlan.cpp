/*
 * Divides the unfinished chunks evenly among the workers, then rebalances as they run out. Spans
 * hold positions in toRender, not chunk numbers, so finished chunks leave no gaps. PrimingFrames
 * serves a worker whose next chunk does not follow on from its last frame.
 */
#include "ChunkPlan.h"

#include <algorithm>
#include <set>
#include <string>

#include "runtime/Timeline.h"

ChunkPlan::ChunkPlan(long totalFrames, long framesPerChunk, int workers,
                     const std::vector<bool>& finished)
    : frames(totalFrames), chunkFrames(framesPerChunk) {
  for (int c = 0; c < Chunks(); ++c)
    if (c >= static_cast<int>(finished.size()) || !finished[c]) toRender.push_back(c);
  const int chunks = static_cast<int>(toRender.size());
  workers = std::min(workers, chunks);
  // Five chunks for two workers give the spans 0 to 2 and 2 to 5, ends excluded.
  for (int w = 0; w < workers; ++w)
    spans.push_back({static_cast<int>(static_cast<long>(chunks) * w / workers),
                     static_cast<int>(static_cast<long>(chunks) * (w + 1) / workers)});
}

long ChunkPlan::FrameCount(int chunk) const {
  // The last chunk may be short: with 250 frames in chunks of 120, chunk 2 holds 10.
  return std::min(chunkFrames, frames - FirstFrame(chunk));
}

long ChunkPlan::FramesToRender() const {
  long total = 0;
  for (int chunk : toRender) total += FrameCount(chunk);
  return total;
}

int ChunkPlan::Next(int worker) {
  Span& own = spans[worker];
  if (own.next == own.end) {
    auto largest = std::max_element(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
      return a.end - a.next < b.end - b.next;
    });
    if (largest->next == largest->end) return -1;
    // Rounding down gives the taker at least one chunk: from 2 to 5 it takes 3 to 5, and from a
    // single chunk it takes that one.
    const int middle = largest->next + (largest->end - largest->next) / 2;
    own = {middle, largest->end};
    largest->end = middle;
  }
  return toRender[own.next++];
}

std::vector<long> PrimingFrames(long first, double start, int fps) {
  std::set<std::string> seen;
  std::vector<long> frames;
  // Going backwards, the first sight of a scene is its latest frame before `first`.
  for (long frame = first - 1; frame >= 0; --frame) {
    bool newScene = false;
    for (const std::string& scene : ActiveScenes(FrameTime(frame, start, fps)))
      newScene |= seen.insert(scene).second;
    if (newScene) frames.push_back(frame);
  }
  std::reverse(frames.begin(), frames.end());
  return frames;
}

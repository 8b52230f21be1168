#pragma once
// How the video export shares its frames among parallel workers. The frames are cut
// into chunks of a fixed length, each encoded on its own, so the file does not depend
// on how many workers made it. Each worker starts on its own contiguous span of
// chunks; one that runs dry takes the upper half of the largest span left. Chunks
// finished by an earlier run are left out.

#include <vector>

class ChunkPlan {
 public:
  // At most one worker per chunk to render; `finished[c]` marks chunk c as done already.
  ChunkPlan(long totalFrames, long framesPerChunk, int workers,
            const std::vector<bool>& finished = {});

  int Workers() const { return static_cast<int>(spans.size()); }

  static int ChunkCount(long frames, long chunkFrames) {
    return static_cast<int>((frames + chunkFrames - 1) / chunkFrames);
  }
  int Chunks() const { return ChunkCount(frames, chunkFrames); }
  long FirstFrame(int chunk) const { return chunk * chunkFrames; }
  long FrameCount(int chunk) const;

  // The frames of the chunks left to render.
  long FramesToRender() const;

  // The next chunk for `worker`, or -1 when every chunk is handed out.
  int Next(int worker);

 private:
  struct Span {
    int next, end;
  };
  long frames, chunkFrames;
  std::vector<int> toRender;
  std::vector<Span> spans;  // positions in toRender
};

// The frames to draw, unseen, before frame `first` when a worker did not draw the frame
// before it: scenes leave GL state behind for later ones, so the last earlier frame of
// every timeline row is replayed in order. Frame n is at start + n / fps.
std::vector<long> PrimingFrames(long first, double start, int fps);

inline double FrameTime(long frame, double start, int fps) {
  return start + static_cast<double>(frame) / fps;
}

#pragma once
// What an export makes: the span, the rate, the picture size and the encoder's settings,
// and the ffmpeg arguments that turn the demo's frames into one chunk's file.

#include <string>
#include <vector>

#include "common/CueSheet.h"
#include "common/Screen.h"

struct ExportSettings {
  std::string dataDir;
  std::string partsDir;  // where the chunk files go
  double start = 0.0;
  double end = Cue::kDemoEnd;
  int fps = 60;
  int width = kScreenWidth, height = kScreenHeight;  // of the video; the frames are scaled to it
  // Measured on the scenes with the finest detail (discs, points): the first point where
  // they keep an SSIM of 0.98 against the frame tool's frames (at most 0.99 with the
  // half-size chroma that every player takes); faster presets lose 0.3 dB there.
  int crf = 10;
  std::string preset = "medium";

  // One line naming everything the chunks' bytes depend on: chunks made under the same
  // line can be reused.
  std::string Identity() const;
};

// x264's own preset names.
bool KnownPreset(const std::string& preset);

// ffmpeg arguments that encode raw 1280 x 720 RGB frames from standard input into an MP4
// file at `path`: BT.709 limited range, tagged so, scaled with Lanczos to the video size.
std::vector<std::string> ChunkEncoderArgs(const ExportSettings& settings, const std::string& path);

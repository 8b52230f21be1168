#include "ExportSettings.h"

#include <algorithm>
#include <cstdio>

#include "common/Screen.h"

namespace {

const char* const kPresets[] = {"ultrafast", "superfast", "veryfast", "faster",   "fast",
                                "medium",    "slow",      "slower",   "veryslow", "placebo"};

}  // namespace

std::string ExportSettings::Identity() const {
  char line[256];
  std::snprintf(line, sizeof line, "start %.6f end %.6f fps %d size %dx%d crf %d preset %s", start,
                end, fps, width, height, crf, preset.c_str());
  return line;
}

bool KnownPreset(const std::string& preset) {
  return std::find(std::begin(kPresets), std::end(kPresets), preset) != std::end(kPresets);
}

std::vector<std::string> ChunkEncoderArgs(const ExportSettings& s, const std::string& path) {
  // Players take HD video as BT.709 whatever it says, so the matrix is BT.709 and the
  // file says so too. One scaler does size and matrix, with exact rounding and the
  // chroma taken from every pixel rather than every other one. The tags go on the frames:
  // ffmpeg 7 takes the encoder's from them, and leaves out primaries and transfer that
  // only the output options name (ffmpeg 5 makes the same bytes either way).
  const std::string scale =
      "scale=" + std::to_string(s.width) + ":" + std::to_string(s.height) +
      ":flags=lanczos+accurate_rnd+full_chroma_int:out_color_matrix=bt709:out_range=tv";
  const std::string tags =
      "setparams=range=tv:color_primaries=bt709:color_trc=bt709:colorspace=bt709";
  // The same settings for every chunk, and a fixed thread count (x264's output depends
  // on it), so a chunk's bytes depend only on its frames.
  return {"-f",       "rawvideo",
          "-pix_fmt", "rgb24",
          "-s",       std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight),
          "-r",       std::to_string(s.fps),
          "-i",       "-",
          "-vf",      scale + ",format=yuv420p," + tags,
          "-c:v",     "libx264",
          "-preset",  s.preset,
          "-crf",     std::to_string(s.crf),
          "-threads", "2",
          "-f",       "mp4",
          "-an",      path};
}

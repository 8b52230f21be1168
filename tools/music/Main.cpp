// make-music: renders the demo's music from its score and writes it as Ogg Vorbis.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Dsp.h"
#include "OggEncoder.h"
#include "Score.h"

namespace {

// The song's stream serial number ("MUS1"): the same samples always give the same bytes.
constexpr int kSongSerial = 0x4d555331;

}  // namespace

// Returns 2 for wrong usage, 1 if the file can't be written and 0 on success. The level report is
// printed before encoding, so it appears even when writing fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-music <output.ogg>\n");
    return 2;
  }
  music::Sequencer song(music::SongTempo(), music::kSongSeconds);
  music::ComposeSong(song);
  float limiterGain = 1.0f;
  const music::Stereo audio = song.Mix(&limiterGain);

  double peak = 0.0, energy = 0.0;
  for (size_t i = 0; i < audio.left.size(); ++i) {
    peak = std::max({peak, double(std::fabs(audio.left[i])), double(std::fabs(audio.right[i]))});
    energy += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
  }
  // Energy sums both channels, hence twice the frame count in the mean.
  const double rms = std::sqrt(energy / (2.0 * double(audio.left.size())));
  // Full scale is 1.0, so a peak of 0.5 prints as about -6.02 dBFS.
  std::printf("rendered %.3f s, peak %.2f dBFS, rms %.2f dBFS, limiter down to %.1f dB\n",
              double(audio.left.size()) / music::kRate, 20.0 * std::log10(peak),
              20.0 * std::log10(rms), 20.0 * std::log10(limiterGain));

  // Holds a reference to the mix, so audio must outlive the encoder call; any channel other than 0
  // reads the right side.
  const auto sample = [&audio](int64_t frame, int channel) {
    return (channel == 0 ? audio.left : audio.right)[size_t(frame)];
  };
  if (!WriteOggVorbis(argv[1], 2, int(music::kRate), int64_t(audio.left.size()), sample,
                      {0.5f, kSongSerial, "song"})) {
    std::fprintf(stderr, "make-music: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

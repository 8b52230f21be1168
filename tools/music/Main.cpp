// make-music: renders the demo's music from its score, masters it and writes it as Ogg Vorbis.
#include <cmath>
#include <cstdio>

#include "Dsp.h"
#include "Loudness.h"
#include "Mastering.h"
#include "OggDecoder.h"
#include "OggEncoder.h"
#include "Score.h"

namespace {

// The song's stream serial number ("MUS1"): the same samples always give the same bytes.
constexpr int kSongSerial = 0x4d555331;

// Where streaming and video sites expect released music (EBU R128 / ITU-R BS.1770), as the
// decoded file measures: they turn louder music down, and a peak above -1 dBTP clips in
// a lossy encoding of its own (the AAC of an exported video reaches 0.4 dB above the Ogg).
constexpr double kLoudness = -14.0;     // LUFS
constexpr double kTruePeak = -1.5;      // dBTP
constexpr double kLoudnessSlack = 0.1;  // LU either side
constexpr int kPasses = 6;

bool Write(const char* path, const music::Stereo& audio) {
  const auto sample = [&audio](int64_t frame, int channel) {
    return (channel == 0 ? audio.left : audio.right)[size_t(frame)];
  };
  return WriteOggVorbis(path, 2, int(music::kRate), int64_t(audio.left.size()), sample,
                        {0.5f, kSongSerial, "song"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-music <output.ogg>\n");
    return 2;
  }
  music::Sequencer song(music::SongTempo(), music::kSongSeconds);
  music::ComposeSong(song);
  const music::Stereo mix = song.Mix();

  // The encoder adds peaks of its own and takes a little loudness: measure what a player
  // decodes, and master again lower or louder until that is on the targets.
  double ceiling = kTruePeak, loudness = kLoudness;
  for (int pass = 1; pass <= kPasses; ++pass) {
    const music::Mastered master = music::Master(mix, loudness, ceiling);
    music::Stereo decoded;
    if (!Write(argv[1], master.audio) || !music::DecodeOgg(argv[1], decoded)) {
      std::fprintf(stderr, "make-music: cannot write %s\n", argv[1]);
      return 1;
    }
    const music::Loudness heard = music::Measure(decoded);
    std::printf(
        "pass %d: gain %+.2f dB, limiter ceiling %.2f dBTP down to %.1f dB; decoded %.2f LUFS, "
        "true peak %.2f dBTP\n",
        pass, master.gainDecibels, ceiling, 20.0 * std::log10(master.limiterGain), heard.integrated,
        heard.truePeak);
    if (heard.truePeak <= kTruePeak && std::fabs(heard.integrated - kLoudness) <= kLoudnessSlack)
      return 0;
    if (heard.truePeak > kTruePeak) ceiling -= heard.truePeak - kTruePeak + 0.05;
    loudness += kLoudness - heard.integrated;
  }
  std::fprintf(stderr, "make-music: the decoded song stays above %.1f dBTP or off %.1f LUFS\n",
               kTruePeak, kLoudness);
  return 1;
}

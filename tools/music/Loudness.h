#pragma once
#include "Stereo.h"

namespace music {

// Loudness as EBU R128 / ITU-R BS.1770 define it, measured by libebur128.
struct Loudness {
  double integrated;  // LUFS
  double truePeak;    // dBTP, the louder channel
};

// `withTruePeak` false skips the (slower) oversampled peak and leaves truePeak at 0.
Loudness Measure(const Stereo& audio, bool withTruePeak = true);

}  // namespace music

#pragma once
#include <string>

#include "Sequencer.h"

namespace music {

// Writes 44.1 kHz stereo Ogg Vorbis at the given VBR quality (0..1). The stream serial
// number is fixed, so the same samples always give the same bytes. False on failure.
bool WriteOggVorbis(const std::string& path, const Stereo& audio, float quality);

}  // namespace music

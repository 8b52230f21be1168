#pragma once
#include <string>

#include "Stereo.h"

namespace music {

// The first two channels of an Ogg Vorbis file as a player decodes them (libvorbisfile);
// false when it cannot be read.
bool DecodeOgg(const std::string& path, Stereo& audio);

}  // namespace music

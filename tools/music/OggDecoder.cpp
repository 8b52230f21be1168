/*
 * Decodes a whole file into two float channels in memory.
 */
#include "OggDecoder.h"

#include <vorbis/vorbisfile.h>

namespace music {

bool DecodeOgg(const std::string& path, Stereo& audio) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  audio = {};
  float** pcm = nullptr;
  int section = 0;
  long got = 0;
  const int channels = ov_info(&file, -1)->channels;
  while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
    audio.left.insert(audio.left.end(), pcm[0], pcm[0] + got);
    // A mono file has only pcm[0], so it goes to both sides.
    audio.right.insert(audio.right.end(), pcm[channels > 1 ? 1 : 0],
                       pcm[channels > 1 ? 1 : 0] + got);
  }
  ov_clear(&file);
  // Zero is the end of the file; a negative code is an error, and audio then keeps what came
  // before it.
  return got == 0;
}

}  // namespace music

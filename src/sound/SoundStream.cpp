#include "sound/SoundStream.h"

// The header's static callback tables would be unused here; ov_open needs none of them.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>

namespace Sound {

struct SoundStream::Decoder {
  OggVorbis_File file{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&file);  // also closes the FILE
  }
};

SoundStream::SoundStream() : decoder(new Decoder) {}
SoundStream::~SoundStream() = default;

Result SoundStream::Open(const char* path, std::unique_ptr<SoundStream>* stream) {
  if (!path || !stream) return ERR_INVALID_PARAM;
  FILE* handle = std::fopen(path, "rb");
  if (!handle) return errno == ENOENT ? ERR_FILE_NOT_FOUND : ERR_FILE_BAD;

  std::unique_ptr<SoundStream> opened(new SoundStream);
  int status = ov_open(handle, &opened->decoder->file, nullptr, 0);
  if (status != 0) {
    std::fclose(handle);  // ov_open leaves the file open when it fails
    return status == OV_EREAD || status == OV_EFAULT ? ERR_FILE_BAD : ERR_FORMAT;
  }
  opened->decoder->open = true;
  const vorbis_info* info = ov_info(&opened->decoder->file, -1);
  ogg_int64_t length = ov_pcm_total(&opened->decoder->file, -1);
  if (!info || info->rate <= 0 || info->channels <= 0 || length < 0) return ERR_FORMAT;
  opened->rate = static_cast<int>(info->rate);
  opened->channels = info->channels;
  opened->lengthFrames = length;
  *stream = std::move(opened);
  return OK;
}

int SoundStream::Read(int maxFrames, float*** planar, int* planarChannels) {
  for (;;) {
    int link = 0;
    long frames = ov_read_float(&decoder->file, planar, maxFrames, &link);
    if (frames == OV_HOLE) continue;  // a gap in the data: skip to what follows
    if (frames <= 0) return 0;
    *planarChannels = ov_info(&decoder->file, link)->channels;
    return static_cast<int>(frames);
  }
}

Result SoundStream::Seek(int64_t frame) {
  return ov_pcm_seek(&decoder->file, frame) == 0 ? OK : ERR_FILE_BAD;
}

}  // namespace Sound

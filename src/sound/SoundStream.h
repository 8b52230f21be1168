#pragma once
// An Ogg Vorbis file opened for streaming: decoded in small pieces as it is read.

#include <cstdint>
#include <memory>

#include "sound/SoundTypes.h"

namespace Sound {

class SoundStream {
 public:
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Reads only the headers; ERR_FILE_NOT_FOUND, ERR_FILE_BAD or ERR_FORMAT on failure.
  static Result Open(const char* path, std::unique_ptr<SoundStream>* stream);

  int Rate() const { return rate; }
  int Channels() const { return channels; }
  int64_t LengthFrames() const { return lengthFrames; }

  // Next decoded piece of at most maxFrames frames: planar samples in [-1, 1] owned by the
  // decoder until the next call. Returns the frame count, 0 at the end (or on a broken stream).
  int Read(int maxFrames, float*** planar, int* planarChannels);
  Result Seek(int64_t frame);

 private:
  SoundStream();

  struct Decoder;
  std::unique_ptr<Decoder> decoder;
  int rate = 0;
  int channels = 0;
  int64_t lengthFrames = 0;
};

}  // namespace Sound

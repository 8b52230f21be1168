/*
 * Reads the spectrum at a given time of a sound file without playing it: Open puts a stream behind
 * impl, and SpectrumAt seeks in it, gathers one block and hands that to the shared analysis.
 */
#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sound/SoundSpectrum.h"
#include "sound/SoundStream.h"

namespace Sound {

struct SpectrumReader::Impl {
  std::unique_ptr<SoundStream> stream;
};

SpectrumReader::~SpectrumReader() { delete impl; }

Result SpectrumReader::Open(const char* path) {
  std::unique_ptr<SoundStream> stream;
  Result result = SoundStream::Open(path, &stream);
  if (result != OK) return result;
  // Reached only after a successful open, so a failed reopen keeps the earlier stream, and a
  // non-null impl has a stream.
  if (!impl) impl = new Impl;
  impl->stream = std::move(stream);
  return OK;
}

Result SpectrumReader::SpectrumAt(double seconds, float* values, int count) {
  if (!impl) return ERR_NOT_INITIALIZED;
  Result result = CheckSpectrumRequest(values, count, WINDOW_TRIANGLE);
  if (result != OK) return result;
  SoundStream& stream = *impl->stream;

  // The same block the live channel analyses: centred on the sample at `seconds`,
  // silence before the start and after the end.
  float samples[kAnalysisFrames] = {};
  // At 0 seconds first is -256, so from is 0 and the file's first sample lands in samples[256].
  int64_t first = std::llround(seconds * stream.Rate()) - kSpectrumSize;
  int64_t from = std::max<int64_t>(first, 0);
  int64_t to = std::min<int64_t>(first + kAnalysisFrames, stream.LengthFrames());
  if (from < to) {
    result = stream.Seek(from);
    if (result != OK) return result;
    for (int64_t frame = from; frame < to;) {
      float** planar = nullptr;
      int channels = 0;
      int got = stream.Read(static_cast<int>(to - frame), &planar, &channels);
      // An early end leaves the rest of the block at zero.
      if (got == 0) break;
      std::copy(planar[0], planar[0] + got, samples + (frame - first));
      frame += got;
    }
  }
  AnalyseSpectrum(samples, WINDOW_TRIANGLE, values, count);
  return OK;
}

}  // namespace Sound

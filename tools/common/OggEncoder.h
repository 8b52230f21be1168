#pragma once
// Writes Ogg Vorbis files: the demo's song (make-music) and the sound tests' fixtures.

#include <cstdint>
#include <functional>
#include <string>

// Sample of `channel` at `frame`, in [-1, 1].
using SampleFunction = std::function<float(int64_t frame, int channel)>;

struct OggOptions {
  float quality = 0.5f;  // VBR quality, 0..1
  // The stream serial number: fixed, so the same samples always give the same bytes.
  int serial = 1;
  std::string title;  // a TITLE comment unless empty
};

// Encodes `frames` frames of `channels` channels at `rate` Hz into `path`. False on failure.
bool WriteOggVorbis(const std::string& path, int channels, int rate, int64_t frames,
                    const SampleFunction& sample, const OggOptions& options = {});

#pragma once
// Writes small Ogg Vorbis files for the sound layer's tests.

#include <cstdint>
#include <functional>
#include <string>

// Sample of `channel` at `frame`, in [-1, 1].
using SampleFunction = std::function<float(int64_t frame, int channel)>;

// Encodes `frames` frames of `channels` channels at `rate` Hz into `path`. False on failure.
bool WriteOggVorbis(const std::string& path, int channels, int rate, int64_t frames,
                    const SampleFunction& sample);

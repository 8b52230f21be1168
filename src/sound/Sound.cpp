#include "sound/Sound.h"

#include <memory>
#include <system_error>
#include <vector>

#include "sound/SoundOutput.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundSpectrum.h"
#include "sound/SoundStream.h"

namespace Sound {

namespace {

constexpr int kDefaultRate = 44100;
constexpr uint32_t kKnownModes = MODE_2D | MODE_SOFTWARE | MODE_CREATESTREAM;

}  // namespace

// A sound is always a stream: the file is decoded while it plays, whatever the mode.
class Sound {
 public:
  std::unique_ptr<SoundStream> stream;
};

struct System::Impl {
  bool initialized = false;
  SoundOutput output;
  SoundPlayer player{SoundOutput::kBufferFrames};
  Channel channel;  // the layer plays one sound at a time
  std::vector<std::unique_ptr<Sound>> sounds;

  Result OpenOutput(int rate) {
    Result result = output.Open(rate, [this](int16_t* out, int frames,
                                             std::chrono::steady_clock::time_point when) {
      player.Fill(out, frames, when);
    });
    if (result != OK) return result;
    player.OutputStarting(rate, output.RunAhead(), output.StartFrames(), output.LatencyFrames());
    try {
      output.Start();
    } catch (const std::system_error&) {  // no thread for the silent output
      return ERR_OUTPUT_INIT;
    }
    return OK;
  }

  bool Owns(const Sound* sound) const {
    for (const std::unique_ptr<Sound>& owned : sounds)
      if (owned.get() == sound) return true;
    return false;
  }
};

Result SystemCreate(System** system) {
  if (!system) return ERR_INVALID_PARAM;
  *system = new System;
  (*system)->impl = new System::Impl;
  return OK;
}

Result System::GetVersion(uint32_t* version) const {
  if (!version) return ERR_INVALID_PARAM;
  *version = kVersion;
  return OK;
}

Result System::Init(int maxChannels, uint32_t flags, void* extraDriverData) {
  if (!impl) return ERR_INVALID_HANDLE;
  if (impl->initialized) return ERR_ALREADY_INITIALIZED;
  if (maxChannels < 1 || flags != INIT_NORMAL || extraDriverData) return ERR_INVALID_PARAM;
  Result result = impl->OpenOutput(kDefaultRate);
  if (result != OK) return result;
  impl->initialized = true;
  return OK;
}

Result System::CreateSound(const char* path, uint32_t mode, void* extendedInfo, Sound** sound) {
  if (!impl) return ERR_INVALID_HANDLE;
  if (!impl->initialized) return ERR_NOT_INITIALIZED;
  if (!path || !sound || extendedInfo || (mode & ~kKnownModes)) return ERR_INVALID_PARAM;
  auto created = std::make_unique<Sound>();
  Result result = SoundStream::Open(path, &created->stream);
  if (result != OK) return result;
  *sound = created.get();
  impl->sounds.push_back(std::move(created));
  return OK;
}

Result System::PlaySound(int channelIndex, Sound* sound, bool paused, Channel** channel) {
  if (!impl) return ERR_INVALID_HANDLE;
  if (!impl->initialized) return ERR_NOT_INITIALIZED;
  // There is nothing to resume a paused channel with, so it must start playing.
  if ((channelIndex != CHANNEL_FREE && channelIndex != 0) || paused || !channel)
    return ERR_INVALID_PARAM;
  if (!sound || !impl->Owns(sound)) return ERR_INVALID_HANDLE;
  if (impl->player.Playing()) return ERR_CHANNEL_BUSY;

  int rate = sound->stream->Rate();
  if (rate != impl->output.Rate()) {
    Result result = impl->OpenOutput(rate);
    if (result != OK) return result;
  }
  Result result = impl->player.Start(sound->stream.get());
  if (result != OK) return result;
  impl->channel.owner = impl;
  *channel = &impl->channel;
  return OK;
}

Result Channel::SetPosition(uint32_t position, uint32_t unit) {
  if (!owner) return ERR_INVALID_HANDLE;
  if (unit != TIMEUNIT_MS) return ERR_INVALID_PARAM;
  return owner->player.Seek(position);
}

Result Channel::GetPosition(uint32_t* position, uint32_t unit) {
  if (!owner) return ERR_INVALID_HANDLE;
  if (!position || unit != TIMEUNIT_MS) return ERR_INVALID_PARAM;
  return owner->player.Position(std::chrono::steady_clock::now(), position);
}

Result Channel::GetSpectrum(float* values, int count, int channelOffset, int window) {
  if (!owner) return ERR_INVALID_HANDLE;
  Result result = CheckSpectrumRequest(values, count, window);
  if (result != OK) return result;
  return owner->player.Spectrum(std::chrono::steady_clock::now(), channelOffset, window, values,
                                count);
}

Result Channel::Stop() {
  if (!owner) return ERR_INVALID_HANDLE;
  owner->player.Stop();
  owner = nullptr;  // a stopped channel's handle is spent
  return OK;
}

const char* ErrorString(Result result) {
  switch (result) {
    case OK: return "No error.";
    case ERR_INVALID_PARAM: return "An invalid parameter was passed to the sound layer.";
    case ERR_NOT_INITIALIZED: return "The sound system has not been initialised.";
    case ERR_ALREADY_INITIALIZED: return "The sound system is already initialised.";
    case ERR_FILE_NOT_FOUND: return "The sound file was not found.";
    case ERR_FILE_BAD: return "The sound file could not be read (unreadable or damaged).";
    case ERR_FORMAT: return "The sound file is not an Ogg Vorbis file.";
    case ERR_OUTPUT_INIT: return "The audio output could not be started.";
    case ERR_INVALID_HANDLE: return "An invalid or stopped handle was used.";
    case ERR_CHANNEL_BUSY: return "The channel is already playing a sound.";
  }
  return "Unknown sound layer error.";
}

}  // namespace Sound

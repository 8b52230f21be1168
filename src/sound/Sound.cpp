/*
 * Checks the arguments of the public calls and passes them to one player and one output, reporting
 * failures as result codes. System::Impl joins the two: the output's callback pulls samples from
 * the player, and the player is told the output's timing before that output starts. The calls
 * build on one another: SystemCreate, Init, CreateSound, then PlaySound, which hands out the
 * single channel whose owner pointer leads back to the shared state. Opened music stays in the
 * Impl's list, which keeps the raw pointers held by callers and the player valid.
 */
#include "sound/Sound.h"

#include <memory>
#include <new>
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

// Music is always a stream: the file is decoded while it plays, whatever the mode.
class Music {
 public:
  std::unique_ptr<SoundStream> stream;
};

struct System::Impl {
  bool initialized = false;
  SoundOutput output;
  SoundPlayer player{SoundOutput::kBufferFrames};
  Channel channel;  // the layer plays one sound at a time
  std::vector<std::unique_ptr<Music>> music;

  Result OpenOutput(int rate) {
    // The callback holds this Impl's address and runs on the output's own thread; the player's
    // mutex keeps it apart from the calls below. Open closes the previous output first, so this
    // also serves to change the rate.
    Result result = output.Open(
        rate, [this](int16_t* out, int frames, std::chrono::steady_clock::time_point when) {
          player.Fill(out, frames, when);
        });
    if (result != OK) return result;
    // Between Open and Start no buffer is asked for yet, so the first Fill already finds the
    // listener's clock set.
    player.OutputStarting(output.Timing());
    return output.Start();
  }

  // A device that stopped for good is replaced by the silent output, where the clock goes on.
  void KeepOutputGoing() {
    if (!output.DeviceLost()) return;
    // The player reads the heard position off the old clock before restarting it, so this must
    // come before the new output asks for buffers.
    player.OutputReplaced(output.Timing(), std::chrono::steady_clock::now());
    output.Start();
  }

  // Compares addresses without following the pointer, so a handle that is not in the list is
  // refused unread.
  bool Owns(const Music* opened) const {
    for (const std::unique_ptr<Music>& owned : music)
      if (owned.get() == opened) return true;
    return false;
  }
};

// The layer never throws: memory that cannot be had is a result like any other.
Result SystemCreate(System** system) try {
  if (!system) return ERR_INVALID_PARAM;
  // Held by a unique_ptr until the Impl exists, so a failed allocation there frees the System too.
  auto created = std::make_unique<System>();
  created->impl = new System::Impl;
  *system = created.release();
  return OK;
} catch (const std::bad_alloc&) {
  return ERR_MEMORY;
}

Result System::GetVersion(uint32_t* version) const {
  if (!version) return ERR_INVALID_PARAM;
  *version = kVersion;
  return OK;
}

Result System::Init(int maxChannels, uint32_t flags, void* extraDriverData) try {
  if (!impl) return ERR_INVALID_HANDLE;
  if (impl->initialized) return ERR_ALREADY_INITIALIZED;
  if (maxChannels < 1 || flags != INIT_NORMAL || extraDriverData) return ERR_INVALID_PARAM;
  Result result = impl->OpenOutput(kDefaultRate);
  if (result != OK) return result;
  // Set only once the output runs, so Init can be called again after a failure.
  impl->initialized = true;
  return OK;
} catch (const std::bad_alloc&) {
  return ERR_MEMORY;
}

Result System::CreateSound(const char* path, uint32_t mode, void* extendedInfo, Music** music) try {
  if (!impl) return ERR_INVALID_HANDLE;
  if (!impl->initialized) return ERR_NOT_INITIALIZED;
  if (!path || !music || extendedInfo || (mode & ~kKnownModes)) return ERR_INVALID_PARAM;
  auto created = std::make_unique<Music>();
  Result result = SoundStream::Open(path, &created->stream);
  if (result != OK) return result;
  *music = created.get();
  impl->music.push_back(std::move(created));
  return OK;
} catch (const std::bad_alloc&) {
  return ERR_MEMORY;
}

Result System::PlaySound(int channelIndex, Music* music, bool paused, Channel** channel) try {
  if (!impl) return ERR_INVALID_HANDLE;
  if (!impl->initialized) return ERR_NOT_INITIALIZED;
  if ((channelIndex != CHANNEL_FREE && channelIndex != 0) || !channel) return ERR_INVALID_PARAM;
  if (!music || !impl->Owns(music)) return ERR_INVALID_HANDLE;
  // The player keeps its stream after the music has ended, so the channel stays busy until Stop.
  if (impl->player.Playing()) return ERR_CHANNEL_BUSY;

  int rate = music->stream->Rate();
  // The player counts output and stream frames one for one, so a 48000 Hz file cannot play on the
  // 44100 Hz output Init opened.
  if (rate != impl->output.Rate()) {
    Result result = impl->OpenOutput(rate);
    if (result != OK) return result;
  }
  Result result = impl->player.Start(music->stream.get());
  // Pausing follows Start because Start clears the paused state; if the output takes a buffer in
  // between, the hold begins after it.
  if (result == OK && paused) result = impl->player.SetPaused(true);
  if (result != OK) return result;
  impl->channel.owner = impl;
  *channel = &impl->channel;
  return OK;
} catch (const std::bad_alloc&) {
  return ERR_MEMORY;
}

Result Channel::SetPosition(uint32_t position, uint32_t unit) {
  if (!owner) return ERR_INVALID_HANDLE;
  if (unit != TIMEUNIT_MS) return ERR_INVALID_PARAM;
  return owner->player.Seek(position);
}

Result Channel::GetPosition(uint32_t* position, uint32_t unit) {
  if (!owner) return ERR_INVALID_HANDLE;
  if (!position || unit != TIMEUNIT_MS) return ERR_INVALID_PARAM;
  // A lost device is noticed here, before the position is read, so that the answer already comes
  // from the replacement's clock.
  owner->KeepOutputGoing();
  return owner->player.Position(std::chrono::steady_clock::now(), position);
}

Result Channel::GetSpectrum(float* values, int count, int channelOffset, int window) {
  if (!owner) return ERR_INVALID_HANDLE;
  // The channel offset is left to the player, which knows how many channels the stream has.
  Result result = CheckSpectrumRequest(values, count, window);
  if (result != OK) return result;
  return owner->player.Spectrum(std::chrono::steady_clock::now(), channelOffset, window, values,
                                count);
}

Result Channel::SetPaused(bool paused) {
  if (!owner) return ERR_INVALID_HANDLE;
  return owner->player.SetPaused(paused);
}

Result Channel::GetPaused(bool* paused) {
  if (!owner) return ERR_INVALID_HANDLE;
  if (!paused) return ERR_INVALID_PARAM;
  *paused = owner->player.Paused();
  return OK;
}

Result Channel::Stop() {
  if (!owner) return ERR_INVALID_HANDLE;
  // The output keeps running and is handed silence, so the next music at the same rate starts
  // without reopening it.
  owner->player.Stop();
  owner = nullptr;  // a stopped channel's handle is spent
  return OK;
}

}  // namespace Sound

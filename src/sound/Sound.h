#pragma once
// Our sound layer: streams one Ogg Vorbis file through SDL audio, reports the
// playing position in milliseconds and a spectrum of what is heard now.
// When no audio device can be opened it plays into a silent output that keeps
// real time, so the demo runs (and is clocked) without a sound card.

#include <cstdint>

namespace Sound {

// Result codes; 0 is success.
enum Result : int {
  OK = 0,
  ERR_INVALID_PARAM = 1,
  ERR_NOT_INITIALIZED = 2,
  ERR_ALREADY_INITIALIZED = 3,
  ERR_FILE_NOT_FOUND = 4,
  ERR_FILE_BAD = 5,
  ERR_FORMAT = 6,
  ERR_OUTPUT_INIT = 7,
  ERR_INVALID_HANDLE = 8,
  ERR_CHANNEL_BUSY = 9,
};

// The layer's version word; the demo requires at least kRequiredVersion.
constexpr uint32_t kVersion = 0x00042000;
constexpr uint32_t kRequiredVersion = 0x00041800;

// Init flags.
constexpr uint32_t INIT_NORMAL = 0;

// Sound modes (the demo opens its music with MODE_2D | MODE_SOFTWARE | MODE_CREATESTREAM).
constexpr uint32_t MODE_2D = 0x08;
constexpr uint32_t MODE_SOFTWARE = 0x40;
constexpr uint32_t MODE_CREATESTREAM = 0x80;

constexpr int CHANNEL_FREE = -1;
constexpr uint32_t TIMEUNIT_MS = 1;

enum Window : int { WINDOW_RECT = 0, WINDOW_TRIANGLE = 1 };

// Number of spectrum values the layer can report (value k covers k * rate / 512 Hz).
constexpr int kSpectrumSize = 256;

class Sound;
class Channel;

class System {
 public:
  Result GetVersion(uint32_t* version) const;
  // Opens the audio output (SDL audio, or the silent real-time fallback).
  Result Init(int maxChannels, uint32_t flags, void* extraDriverData);
  // Opens a file; with MODE_CREATESTREAM it is decoded while it plays.
  Result CreateSound(const char* path, uint32_t mode, void* extendedInfo, Sound** sound);
  // Starts the sound on a channel (CHANNEL_FREE picks the free one).
  Result PlaySound(int channelIndex, Sound* sound, bool paused, Channel** channel);

  struct Impl;
  Impl* impl = nullptr;
};

class Channel {
 public:
  Result SetPosition(uint32_t position, uint32_t unit);
  // What the listener hears now; after the music has ended it keeps counting in silence.
  Result GetPosition(uint32_t* position, uint32_t unit);
  // Magnitudes of channel `channelOffset` at the current position, `count` values.
  Result GetSpectrum(float* values, int count, int channelOffset, int window);
  Result Stop();

  System::Impl* owner = nullptr;
};

Result SystemCreate(System** system);
const char* ErrorString(Result result);

// The spectrum analysis used by Channel::GetSpectrum, shared with offline tools:
// `samples` holds 2 * kSpectrumSize mono samples in [-1, 1] centred on the moment analysed.
void AnalyseSpectrum(const float* samples, int window, float* values, int count);

// Offline reader for tools (frame export): the spectrum of a file's first channel
// at any time, through the same analysis as the live layer.
class SpectrumReader {
 public:
  ~SpectrumReader();
  Result Open(const char* path);
  Result SpectrumAt(double seconds, float* values, int count);

  struct Impl;
  Impl* impl = nullptr;
};

}  // namespace Sound

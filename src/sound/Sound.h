#pragma once
// Our sound layer: streams one Ogg Vorbis file through SDL audio, reports the
// playing position in milliseconds and a spectrum of what is heard now.
// When no audio device can be opened it plays into a silent output that keeps
// real time, so the demo runs (and is clocked) without a sound card.
//
// Words used throughout the layer:
//   stream frame   one sample per channel of the music file; positions count these.
//   output frame   one stereo sample the output is handed, counted from the output's
//                  start, silence included. The output runs at the music's rate, so the
//                  two differ by where playback started, was moved to or skipped to.
//   handed out     given to the output by the player's Fill, a buffer at a time.
//   start frames   what the output holds before it starts playing (again, after it ran
//                  dry): about one buffer.
//   played         the output's play head: in real time from its start, never past
//                  what was handed out plus the run-ahead.
//   run-ahead      how far the play head may get past what was handed out: none on a
//                  device (it runs dry and waits), without end on the silent output.
//   latency        frames between the play head and the listener, held in the sound
//                  server.
//   heard          what the listener hears now: played minus latency. The position and
//                  the spectrum both follow it.
//   silent output  the fallback without a device: a thread asks for buffers on the wall
//                  clock's schedule and throws them away; frames its listener went past
//                  before they were handed out are skipped.
//   history        the samples most recently handed out, kept so the spectrum can look at
//                  what is heard after it has gone to the output.
//   warm-up        what a device plays from its start before the music may begin: under
//                  Wine, the sound path drops and breaks up what it is handed in its first
//                  second. Until then the output is handed silence and the position waits
//                  at where the music starts.
//
// Floors in src/sound/, each file including only those below it:
//   Sound.h: System, Channel, Music, SpectrumReader
//   SoundPlayer, SoundOutput
//   ListenerClock, SampleHistory, SoundStream, SoundSpectrum
//   OutputTiming.h, SoundTypes.h: result codes, flags, sizes

#include <cstdint>

#include "sound/SoundTypes.h"

namespace Sound {

class Music;
class Channel;

class System {
 public:
  Result GetVersion(uint32_t* version) const;
  // Opens the audio output (SDL audio, or the silent real-time fallback).
  Result Init(int maxChannels, uint32_t flags, void* extraDriverData);
  // Opens a file; with MODE_CREATESTREAM it is decoded while it plays.
  Result CreateSound(const char* path, uint32_t mode, void* extendedInfo, Music** music);
  // Starts the music on a channel (CHANNEL_FREE picks the free one), paused if asked.
  Result PlaySound(int channelIndex, Music* music, bool paused, Channel** channel);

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
  // A paused channel hands out silence once what it handed out before has played; its
  // position holds and its spectrum stays that of the held moment. SetPosition moves it
  // while paused too.
  Result SetPaused(bool paused);
  Result GetPaused(bool* paused);
  Result Stop();

  System::Impl* owner = nullptr;
};

Result SystemCreate(System** system);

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

#pragma once
// Where the channel's samples go: SDL's audio device, or, where none can be opened, a
// silent output that asks for buffers at the same real-time pace and throws them away.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "sound/OutputTiming.h"
#include "sound/SoundTypes.h"

namespace Sound {

class SoundOutput {
 public:
  // Fills `frames` interleaved stereo 16-bit frames, asked for at `when` (the silent output
  // passes the time on its schedule, not the moment its thread happened to wake).
  using FillFunction =
      std::function<void(int16_t* out, int frames, std::chrono::steady_clock::time_point when)>;

  // The device's buffer: the longer, the longer its thread may be kept from running before
  // the device runs dry (SDL 1.2's pulse driver mixes half of it at a time and keeps three
  // halves queued; SDL 2's keeps little more than a quarter of it ahead). The clock follows
  // the device's play head, not the buffers.
  static constexpr int kBufferFrames = 4096;
  // The silent output's buffers are short and it keeps one queued ahead of the one playing,
  // so that a seek is "heard" soon: nothing waits on it to keep a device fed.
  static constexpr int kSilentBufferFrames = 512;
  static constexpr int kSilentQueued = 1;
  // The silent output catches up on buffers it was late for, up to this far behind.
  static constexpr std::chrono::milliseconds kSilentCatchUp{250};

  ~SoundOutput();

  // Opens the device (or the silent output) that is to ask `fill` for buffers at `rate`
  // frames per second; Start has it begin.
  Result Open(int rate, FillFunction fill);
  // ERR_OUTPUT_INIT when the silent output gets no thread.
  Result Start();
  void Close();
  // Whether an open device has stopped asking for buffers for good (its sound server went
  // away), which would hold the listener's clock for good. Such a device is closed, said
  // once, and the output turns silent: Start it again.
  bool DeviceLost();
  int Rate() const { return rate; }
  // The silent output's clock is the wall clock, whenever its thread runs: it may run past
  // the last buffer handed out without end. A device's may not run past it at all.
  static constexpr double kSilentRunAhead = std::numeric_limits<double>::infinity();
  // How the opened output plays: it starts on about the buffer asked of a device (SDL 1.2's
  // pulse driver starts on two of its half-size buffers, SDL 2's on one), the silent output
  // on its first; the listener is behind a device by what the sound server holds; a device
  // under Windows warms up for a second before the music may begin.
  OutputTiming Timing() const;

 private:
  static void DeviceCallback(void* self, uint8_t* stream, int bytes);
  void SilentLoop();

  FillFunction fill;
  int rate = 0;
  bool deviceOpen = false;
  bool silent = false;
  int latencyFrames = 0;
  bool toldSilent = false;
  std::atomic<bool> running{false};
  std::thread silentThread;
};

}  // namespace Sound

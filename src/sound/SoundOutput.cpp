#include "sound/SoundOutput.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/Platform.h"

namespace Sound {

namespace {

using Clock = std::chrono::steady_clock;

// The nice value asked for the device's thread: that of a sound server's own threads.
constexpr int kDeviceNice = -11;

// Sound back ends (ALSA above all) print their own complaints while SDL probes them.
// Those lines are held back and passed on only when a device opens: without one, the
// silent fallback says all there is to say in one line.
class HeldStderr {
 public:
  HeldStderr() : saved(-1), held(std::tmpfile()) {
    std::fflush(stderr);
    if (held) saved = dup(STDERR_FILENO);
    if (saved >= 0) dup2(fileno(held), STDERR_FILENO);
  }
  ~HeldStderr() {
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, STDERR_FILENO);
      close(saved);
    }
    if (!held) return;
    if (passOn && saved >= 0) {
      std::rewind(held);
      char line[512];
      while (std::fgets(line, sizeof line, held)) std::fputs(line, stderr);
    }
    std::fclose(held);
  }
  bool passOn = false;

 private:
  int saved;
  std::FILE* held;
};

// Opens SDL's device; SDL converts to whatever the hardware wants.
bool OpenDevice(int rate, void (*callback)(void*, uint8_t*, int), void* self, std::string* error) {
  HeldStderr backEndChatter;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = SoundOutput::kBufferFrames;
  wanted.callback = callback;
  wanted.userdata = self;
  if (SDL_OpenAudio(&wanted, nullptr) != 0) {
    *error = SDL_GetError();
    return false;
  }
  backEndChatter.passOn = true;
  return true;
}

// How far the listener is behind the device's clock, measured against what a sound
// server's monitor heard (bench/audio-offset.sh): both pulse drivers keep about half the
// buffer asked for in the server beyond what the device starts on (SDL 1.2's "pulse" a
// third half-size buffer, SDL 2's "pulseaudio" the half of its buffer the server holds as
// the sink's latency), and SDL 2's another 10 ms. Without it the picture ran 48 ms (SDL
// 1.2) and 57 ms (SDL 2) ahead of the sound; other drivers are taken to hold the half too.
int DeviceLatencyFrames(int rate) {
  char driver[32] = "";
  SDL_AudioDriverName(driver, sizeof driver);
#ifdef _WIN32
  // Windows' drivers, measured under Wine with its pulse driver (tests/probes/wine_position),
  // the device opened seconds before the music as the demo opens it: dsound fills the chunk
  // of its looping buffer after the one playing, so the song starts a buffer after the
  // device, and Wine's mixer and the server then hold another 171 ms (with 55 ms the picture
  // ran 113 to 120 ms ahead in 9 runs, loaded or not). The 55 ms had been measured on music
  // started as the device opened, in Wine's first second, where the demo no longer starts it.
  if (std::strcmp(driver, "dsound") == 0) return SoundOutput::kBufferFrames + rate * 171 / 1000;
  // waveout queues both its buffers at once, and Wine's wave mapper and the server hold
  // 173 ms before the first is heard: with it the picture kept within a millisecond of the
  // sound in 8 of 10 runs and ran 54 and 116 ms ahead in the others (221 ms, measured on
  // music started as the device opened, had it 48 ms behind in the 8).
  if (std::strcmp(driver, "waveout") == 0) return rate * 173 / 1000;
#endif
  int frames = SoundOutput::kBufferFrames / 2;
  if (std::strcmp(driver, "pulseaudio") == 0) frames += rate / 100;
  return frames;
}

// How long a device plays before the music may begin. Under Wine (pulse driver, dsound and
// waveout alike) what is handed out in the first second is heard late or not at all: music
// started 0 and 0.5 s after the device opened was first heard 0.23 to over 0.5 s into the
// song, with gaps; started after 1 s and more, from its first frame (tests/probes/
// wine_position). The demo builds its scenes meanwhile, which under Wine may take less.
int DeviceWarmUpFrames(int rate) {
#ifdef _WIN32
  return rate;
#else
  (void)rate;
  return 0;
#endif
}

}  // namespace

SoundOutput::~SoundOutput() { Close(); }

Result SoundOutput::Open(int newRate, FillFunction newFill) {
  if (newRate <= 0 || !newFill) return ERR_INVALID_PARAM;
  Close();
  fill = std::move(newFill);
  rate = newRate;
  std::string error;
  silent = !OpenDevice(rate, &SoundOutput::DeviceCallback, this, &error);
  deviceOpen = !silent;
  latencyFrames = deviceOpen ? DeviceLatencyFrames(rate) : 0;
  if (silent && !toldSilent) {
    std::fprintf(stderr, "Sound: no audio device (%s), playing silently\n", error.c_str());
    toldSilent = true;
  }
  return OK;
}

OutputTiming SoundOutput::Timing() const {
  if (silent) return {rate, kSilentRunAhead, kSilentBufferFrames, 0};
  return {rate, 0.0, kBufferFrames, latencyFrames, DeviceWarmUpFrames(rate)};
}

Result SoundOutput::Start() {
  if (deviceOpen) {
    SDL_PauseAudio(0);
    return OK;
  }
  running = true;
  try {
    silentThread = std::thread(&SoundOutput::SilentLoop, this);
  } catch (const std::system_error&) {
    running = false;
    return ERR_OUTPUT_INIT;
  }
  return OK;
}

bool SoundOutput::DeviceLost() {
  if (!deviceOpen || SDL_GetAudioStatus() != SDL_AUDIO_STOPPED) return false;
  char driver[32] = "";
  SDL_AudioDriverName(driver, sizeof driver);
  SDL_CloseAudio();
  deviceOpen = false;
  silent = true;
  latencyFrames = 0;
  std::fprintf(stderr, "Sound: the audio device (%s) stopped, playing silently\n", driver);
  return true;
}

void SoundOutput::Close() {
  if (deviceOpen) {
    SDL_CloseAudio();
    deviceOpen = false;
  }
  if (silentThread.joinable()) {
    running = false;
    silentThread.join();
  }
}

void SoundOutput::DeviceCallback(void* self, uint8_t* stream, int bytes) {
  // While the renderer keeps every core busy, the device's thread must still run as soon
  // as the device wants a buffer. Raising its priority takes the right to (root, or a nice
  // limit such as audio groups are given); without it, it runs as it is.
  thread_local bool raised = RaiseThreadPriority(kDeviceNice);
  (void)raised;
  auto* output = static_cast<SoundOutput*>(self);
  int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
  output->fill(reinterpret_cast<int16_t*>(stream), frames, Clock::now());
}

void SoundOutput::SilentLoop() {
  std::vector<int16_t> buffer(2 * kSilentBufferFrames);
  // Buffers follow a fixed schedule from the start, so rounding never accumulates.
  Clock::time_point start = Clock::now();
  int64_t played = 0;
  while (running) {
    // Like a device it keeps buffers queued ahead of the one playing, so the samples just
    // after the one heard (the spectrum looks at them) have always been handed out.
    int64_t framesDue = std::max<int64_t>(0, played - kSilentQueued) * kSilentBufferFrames;
    Clock::time_point due =
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(framesDue) / rate));
    Clock::time_point now = Clock::now();
    // Kept waiting too long (suspended?): resume from now; the listener has gone on with
    // the wall clock, and the player skips what it missed.
    if (now - due > kSilentCatchUp) {
      start = due = now;
      played = 0;
    }
    std::this_thread::sleep_until(due);
    fill(buffer.data(), kSilentBufferFrames, due);
    ++played;
  }
}

}  // namespace Sound

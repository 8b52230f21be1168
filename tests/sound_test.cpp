// The sound layer on short songs written by the tests themselves.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "OggEncoder.h"
#include "SpectrumAcrossAPause.h"
#include "TempDir.h"
#include "sound/Sound.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundSpectrum.h"
#include "sound/SoundStream.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kBlock = 2 * Sound::kSpectrumSize;
constexpr double kPi = 3.14159265358979323846;

// Frequency at the centre of spectrum value k.
double BinFrequency(int bin, int rate = kRate) { return bin * static_cast<double>(rate) / kBlock; }

SampleFunction Sine(double frequency, double amplitude, int rate = kRate) {
  return [=](int64_t frame, int) {
    return static_cast<float>(amplitude * std::sin(2 * kPi * frequency * frame / rate));
  };
}

// Several tones and a noise floor, so spectra have something in every value.
float Busy(int64_t frame, int) {
  uint32_t noise = static_cast<uint32_t>(frame) * 2654435761u;
  double t = static_cast<double>(frame) / kRate;
  return static_cast<float>(0.3 * std::sin(2 * kPi * 440 * t) + 0.2 * std::sin(2 * kPi * 3150 * t) +
                            0.1 * std::sin(2 * kPi * 9000 * t * (1 + t)) +
                            0.05 * ((noise >> 8) / 8388608.0 - 1.0));
}

int PeakIndex(const float* values, int count) {
  return static_cast<int>(std::max_element(values, values + count) - values);
}

// SDL has one audio device per process, so all tests share one initialised system.
Sound::System* SharedSystem() {
  static Sound::System* system = [] {
    Sound::System* created = nullptr;
    EXPECT_EQ(Sound::SystemCreate(&created), Sound::OK);
    EXPECT_EQ(created->Init(1, Sound::INIT_NORMAL, nullptr), Sound::OK);
    return created;
  }();
  return system;
}

// A song playing on the shared system's channel, stopped when the test ends.
class Playing {
 public:
  explicit Playing(const std::string& path) {
    Sound::System* system = SharedSystem();
    Sound::Music* song = nullptr;
    EXPECT_EQ(system->CreateSound(path.c_str(),
                                  Sound::MODE_2D | Sound::MODE_SOFTWARE | Sound::MODE_CREATESTREAM,
                                  nullptr, &song),
              Sound::OK);
    EXPECT_EQ(system->PlaySound(Sound::CHANNEL_FREE, song, false, &channel), Sound::OK);
  }
  ~Playing() {
    if (channel) channel->Stop();
  }
  uint32_t Position() {
    uint32_t position = 0;
    EXPECT_EQ(channel->GetPosition(&position, Sound::TIMEUNIT_MS), Sound::OK);
    return position;
  }

  Sound::Channel* channel = nullptr;
};

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// --- The analysis ----------------------------------------------------------------------

struct ToneCase {
  double bin;  // fractional: between two values
  double amplitude;
  int window;
  double lowest, highest;  // accepted peak value, relative to the amplitude
};

TEST(SoundSpectrum, SineShowsAtItsFrequencyWithItsAmplitude) {
  const ToneCase cases[] = {
      {10, 1.0, Sound::WINDOW_TRIANGLE, 0.97, 1.03},
      {80, 0.5, Sound::WINDOW_TRIANGLE, 0.97, 1.03},
      {200, 0.25, Sound::WINDOW_TRIANGLE, 0.97, 1.03},
      {80, 0.5, Sound::WINDOW_RECT, 0.97, 1.03},
      {30.5, 0.8, Sound::WINDOW_TRIANGLE, 0.75, 0.9},  // halfway: the window's scallop loss
  };
  for (const ToneCase& tone : cases) {
    SCOPED_TRACE(testing::Message() << "bin " << tone.bin << " window " << tone.window);
    std::vector<float> samples(kBlock);
    SampleFunction sine = Sine(BinFrequency(1) * tone.bin, tone.amplitude);
    for (int i = 0; i < kBlock; ++i) samples[i] = sine(i, 0);
    float values[Sound::kSpectrumSize];
    Sound::AnalyseSpectrum(samples.data(), tone.window, values, Sound::kSpectrumSize);

    int peak = PeakIndex(values, Sound::kSpectrumSize);
    EXPECT_NEAR(peak, tone.bin, 0.5);
    EXPECT_GE(values[peak], tone.lowest * tone.amplitude);
    EXPECT_LE(values[peak], tone.highest * tone.amplitude);
    if (tone.window == Sound::WINDOW_TRIANGLE) {  // far from the tone there is little left
      int far = static_cast<int>(tone.bin) < 128 ? 255 : 0;
      EXPECT_LT(values[far], 0.01 * tone.amplitude);
    }
  }
}

TEST(SoundSpectrum, SilenceIsAllZeros) {
  std::vector<float> silence(kBlock, 0.0f);
  std::vector<float> values(Sound::kSpectrumSize, -1.0f);
  Sound::AnalyseSpectrum(silence.data(), Sound::WINDOW_TRIANGLE, values.data(),
                         Sound::kSpectrumSize);
  for (float value : values) EXPECT_EQ(value, 0.0f);
}

// --- The channel's clock and history, driven with a made-up clock ------------------------

class PlayerTest : public testing::Test {
 protected:
  static constexpr int kBuffer = 1024;

  void SetUp() override {
    ASSERT_TRUE(WriteOggVorbis(dir.File("busy.ogg"), 2, kRate, 2 * kRate, Busy));
    ASSERT_EQ(Sound::SoundStream::Open(dir.File("busy.ogg").c_str(), &stream), Sound::OK);
    player.OutputStarting({kRate, 0.0, kBuffer, 0});
    ASSERT_EQ(player.Start(stream.get()), Sound::OK);
  }
  Clock::time_point At(double seconds) {
    return start +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  void Fill(double seconds) { player.Fill(buffer.data(), kBuffer, At(seconds)); }
  uint32_t Position(double seconds) {
    uint32_t ms = 0;
    EXPECT_EQ(player.Position(At(seconds), &ms), Sound::OK);
    return ms;
  }
  // The spectrum at `seconds` is the song's at `frame`, as the offline reader has it.
  void ExpectSpectrumOfTheSongAt(double seconds, int64_t frame) {
    ASSERT_EQ(Position(seconds), static_cast<uint32_t>(frame * 1000 / kRate));
    float live[Sound::kSpectrumSize];
    ASSERT_EQ(player.Spectrum(At(seconds), 0, Sound::WINDOW_TRIANGLE, live, Sound::kSpectrumSize),
              Sound::OK);
    Sound::SpectrumReader reader;
    ASSERT_EQ(reader.Open(dir.File("busy.ogg").c_str()), Sound::OK);
    float offline[Sound::kSpectrumSize];
    ASSERT_EQ(reader.SpectrumAt(static_cast<double>(frame) / kRate, offline, Sound::kSpectrumSize),
              Sound::OK);
    ASSERT_GT(*std::max_element(live, live + Sound::kSpectrumSize), 0.05f);
    for (int k = 0; k < Sound::kSpectrumSize; ++k) EXPECT_NEAR(live[k], offline[k], 1e-4) << k;
  }

  TempDir dir;
  std::unique_ptr<Sound::SoundStream> stream;
  Sound::SoundPlayer player{kBuffer};
  std::vector<int16_t> buffer = std::vector<int16_t>(2 * kBuffer);
  Clock::time_point start = Clock::now();
  const double period = static_cast<double>(kBuffer) / kRate;
};

TEST_F(PlayerTest, PositionMovesSmoothlyBetweenBuffersAndNeverBack) {
  // Buffers as a device with room for three asks for them: three at once, then one each
  // time it has played one. The frames are sampled at 60 Hz in between.
  Fill(0);
  Fill(0);
  double nextFill = 0;
  std::vector<uint32_t> positions;
  for (double t = 0; t < 1.0; t += 1.0 / 60) {
    while (nextFill <= t) {
      Fill(nextFill);
      nextFill += period;
    }
    positions.push_back(Position(t));
  }
  for (size_t i = 5; i < positions.size(); ++i) {  // after the first buffer has started
    int step = static_cast<int>(positions[i]) - static_cast<int>(positions[i - 1]);
    EXPECT_GE(step, 16) << "frame " << i;
    EXPECT_LE(step, 17) << "frame " << i;
  }

  // A callback late by the two buffers the device still had has let it run dry: the clock
  // waits at the end of what was handed out and goes on with the next buffer, never back.
  uint32_t due = Position(nextFill);
  uint32_t held = Position(nextFill + 2 * period);
  EXPECT_NEAR(held, due + 2000 * period, 1.0);
  double late = nextFill + 3 * period;
  EXPECT_EQ(Position(late), held);
  Fill(late);
  EXPECT_EQ(Position(late), held);
  EXPECT_NEAR(Position(late + 0.010), held + 10, 1.0);
}

TEST_F(PlayerTest, ADeviceIsHeardOnceItHoldsWhatItStartsOn) {
  // Like SDL 1.2's pulse driver, it starts on two buffers; so again after running dry.
  player.OutputStarting({kRate, 0.0, 2 * kBuffer, 0});
  Fill(0);
  EXPECT_EQ(Position(0.01), 0u);
  Fill(0.02);
  EXPECT_EQ(Position(0.02), 0u);
  EXPECT_NEAR(Position(0.03), 10, 1.0);
  uint32_t dry = Position(0.2);  // all that was handed out has been played
  EXPECT_NEAR(dry, 2000 * period, 1.0);
  Fill(0.2);
  EXPECT_EQ(Position(0.21), dry);
  Fill(0.22);
  EXPECT_EQ(Position(0.22), dry);
  EXPECT_NEAR(Position(0.23), dry + 10, 1.0);
}

TEST_F(PlayerTest, MusicBeginsOnceTheDeviceHasWarmedUpAndThePositionWaitsForIt) {
  player.OutputStarting({kRate, 0.0, kBuffer, 0, 3 * kBuffer});
  auto silent = [&] {
    return std::all_of(buffer.begin(), buffer.end(), [](int16_t s) { return s == 0; });
  };
  for (int i = 0; i < 3; ++i) {
    Fill(i * period);
    EXPECT_TRUE(silent()) << "buffer " << i;
  }
  EXPECT_EQ(Position(3 * period), 0u);
  // The fourth buffer is the music from its first frame, heard as the device plays it.
  Fill(3 * period);
  std::vector<int16_t> music = buffer;
  EXPECT_FALSE(silent());
  EXPECT_NEAR(Position(3 * period + 0.010), 10, 1.0);
  // The same frames as a device without a warm-up is handed first.
  player.Stop();
  player.OutputStarting({kRate, 0.0, kBuffer, 0});
  ASSERT_EQ(player.Start(stream.get()), Sound::OK);
  Fill(1.0);
  EXPECT_EQ(buffer, music);
}

TEST_F(PlayerTest, WhatTheServerHoldsDelaysThePositionByIt) {
  player.OutputStarting({kRate, 0.0, kBuffer, kBuffer / 2});
  Fill(0);
  Fill(0);
  double latency = 0.5 * period;
  EXPECT_EQ(Position(latency - 0.002), 0u);  // the server still plays what it held before
  EXPECT_NEAR(Position(latency + 0.010), 10, 1.0);
  EXPECT_NEAR(Position(period), 1000 * (period - latency), 1.0);
}

TEST_F(PlayerTest, SilentClockRunsOnWhileItsThreadIsKeptWaiting) {
  player.OutputStarting({kRate, Sound::SoundOutput::kSilentRunAhead, kBuffer, 0});
  int buffers = 0;
  auto fillUntil = [&](double t) {  // buffers at their scheduled times
    for (; buffers * period <= t; ++buffers) Fill(buffers * period);
  };
  fillUntil(0.5);
  uint32_t before = Position(0.5);
  // The thread sleeps from 0.5 to 0.7 s, then catches up with the buffers it owes.
  EXPECT_NEAR(Position(0.6), before + 100, 1.0);
  EXPECT_NEAR(Position(0.7), before + 200, 1.0);
  fillUntil(0.7);
  EXPECT_NEAR(Position(0.71), before + 210, 1.0);
}

TEST_F(PlayerTest, MusicStartsAtItsStartAfterTheSilentClockRanOnPastTheBuffers) {
  player.Stop();
  player.OutputStarting({kRate, Sound::SoundOutput::kSilentRunAhead, kBuffer, 0});
  Fill(0);  // silence; then the thread is kept waiting 200 ms
  ASSERT_EQ(player.Start(stream.get()), Sound::OK);
  Fill(0.2);
  EXPECT_EQ(Position(0.2), 0u);
  EXPECT_NEAR(Position(0.21), 10, 1.0);
}

TEST_F(PlayerTest, SeekMovesTheClockAndTheHistory) {
  for (int i = 0; i < 3; ++i) Fill(0);  // a device with room for three buffers
  Fill(period);
  ASSERT_EQ(player.Seek(1500), Sound::OK);
  EXPECT_EQ(Position(period + 0.001), 1500u);  // straight after the seek, before a buffer
  Fill(2 * period);                            // queued behind the two buffers the device still has
  Fill(3 * period);
  EXPECT_EQ(Position(4 * period), 1500u);  // the first buffer after the seek is about to sound
  EXPECT_NEAR(Position(4 * period + 0.01), 1510, 1.0);
}

// A device with room for three buffers, asked for one each time it has played one; what
// each buffer was, and whether it was silence.
class PausedPlayerTest : public PlayerTest {
 protected:
  // Hands out every buffer due by `seconds`.
  void FillUntil(double seconds) {
    for (; Due(handed.size()) <= seconds; handed.push_back(buffer)) Fill(Due(handed.size()));
  }
  double Due(size_t index) const { return index < 3 ? 0.0 : (index - 2.0) * period; }
  static bool Silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
  }
  std::vector<std::vector<int16_t>> handed;
};

struct PauseCase {
  const char* name;
  double pauseAt, resumeAt;
  int silentBuffers;  // handed out while paused
};

TEST_F(PausedPlayerTest, PauseStopsTheMusicAfterWhatWasHandedOutAndResumesFromThere) {
  const PauseCase cases[] = {
      {"held past what was handed out", 0.01, 0.5, 21},
      {"resumed while that still plays", 0.01, 0.02, 0},
  };
  // What the device is handed without a pause.
  FillUntil(1.0);
  const std::vector<std::vector<int16_t>> unpaused(handed.begin(), handed.begin() + 8);
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    player.Stop();
    player.OutputStarting({kRate, 0.0, kBuffer, 0});
    ASSERT_EQ(player.Start(stream.get()), Sound::OK);
    handed.clear();
    // The listener hears output frame t * rate; the music held at 3072 (three buffers) and
    // going on from there once the first buffer after the silence is heard.
    const int64_t resumedOutput = (3 + c.silentBuffers) * kBuffer;
    auto heard = [&](double t) {
      int64_t output = static_cast<int64_t>(t * kRate);
      if (output < 3 * kBuffer) return output;
      return output < resumedOutput ? 3 * kBuffer : 3 * kBuffer + output - resumedOutput;
    };
    uint32_t previous = 0;
    for (double t = 0; t < 1.0; t += 0.005) {
      ASSERT_EQ(player.SetPaused(t >= c.pauseAt && t < c.resumeAt), Sound::OK);
      FillUntil(t);
      uint32_t position = Position(t);
      EXPECT_NEAR(position, heard(t) * 1000 / kRate, 1.0) << "at " << t;
      EXPECT_GE(position, previous) << "at " << t;
      previous = position;
    }
    // The music goes on where it stopped, frame for frame; in between, silence.
    std::vector<std::vector<int16_t>> music;
    int silent = 0;
    for (const std::vector<int16_t>& samples : handed)
      if (Silent(samples))
        ++silent;
      else
        music.push_back(samples);
    EXPECT_EQ(silent, c.silentBuffers);
    ASSERT_GE(music.size(), unpaused.size());
    for (size_t i = 0; i < unpaused.size(); ++i) EXPECT_EQ(music[i], unpaused[i]) << "buffer " << i;
  }
}

TEST_F(PausedPlayerTest, WhilePausedThePositionAndTheSpectrumAreTheSongsAtTheHeldMoment) {
  FillUntil(0);
  ASSERT_EQ(player.SetPaused(true), Sound::OK);
  // Once the three buffers handed out have been heard, and still later.
  for (double t : {0.1, 0.4}) {
    FillUntil(t);
    ExpectSpectrumOfTheSongAt(t, 3 * kBuffer);
  }
  // Seeks while paused go there at once and hold there, spectrum and all.
  for (uint32_t ms : {1500u, 20u, 900u}) {
    SCOPED_TRACE(ms);
    ASSERT_EQ(player.Seek(ms), Sound::OK);
    const int64_t frame = (static_cast<int64_t>(ms) * kRate + 999) / 1000;
    ExpectSpectrumOfTheSongAt(0.45, frame);
    FillUntil(0.6);
    ExpectSpectrumOfTheSongAt(0.6, frame);
  }
  // Resumed, the music is heard from there as soon as the silence handed out has played:
  // the next buffer, heard when the listener reaches it.
  ASSERT_EQ(player.SetPaused(false), Sound::OK);
  const double resumedHeard = static_cast<double>(handed.size()) * kBuffer / kRate;
  FillUntil(resumedHeard + 0.004);
  ExpectSpectrumOfTheSongAt(resumedHeard + 0.004, 900 * kRate / 1000 + std::llround(0.004 * kRate));
}

TEST_F(PausedPlayerTest, PausedBeyondTheEndTheSpectrumIsSilence) {
  FillUntil(0);
  ASSERT_EQ(player.SetPaused(true), Sound::OK);
  ASSERT_EQ(player.Seek(5000), Sound::OK);  // the song lasts 2 s
  FillUntil(0.3);
  EXPECT_EQ(Position(0.3), 5000u);
  float values[Sound::kSpectrumSize];
  ASSERT_EQ(player.Spectrum(At(0.3), 0, Sound::WINDOW_TRIANGLE, values, Sound::kSpectrumSize),
            Sound::OK);
  EXPECT_EQ(*std::max_element(values, values + Sound::kSpectrumSize), 0.0f);
  // Back into the music and resumed, it plays again.
  ASSERT_EQ(player.Seek(1000), Sound::OK);
  ASSERT_EQ(player.SetPaused(false), Sound::OK);
  FillUntil(0.3 + 4 * period);
  EXPECT_FALSE(Silent(handed.back()));
}

TEST_F(PlayerTest, ClockStopsAtTheTopOfTheCountInsteadOfWrapping) {
  const uint32_t top = 4294967295u;
  ASSERT_EQ(player.Seek(top - 30), Sound::OK);
  for (int i = 0; i < 8; ++i) Fill(i * period);
  EXPECT_EQ(Position(8 * period), top);
  EXPECT_EQ(Position(100.0), top);
}

TEST_F(PlayerTest, SpectrumReaderAgreesWithThePlayedSamples) {
  // From the start, and after a seek (later on the made-up clock).
  for (auto [seekMs, clock] : {std::pair{0u, 0.0}, std::pair{1000u, 5.0}}) {
    SCOPED_TRACE(seekMs);
    ASSERT_EQ(player.Seek(seekMs), Sound::OK);
    for (int i = 0; i < 4; ++i) Fill(clock + i * period);
    // Heard now: the seek's first buffer started when it was asked for (the device had run
    // dry), and the listener went on in real time from there.
    double now = clock + 3 * period + 0.004;
    ExpectSpectrumOfTheSongAt(now,
                              seekMs * kRate / 1000 + 3 * kBuffer + std::llround(0.004 * kRate));
  }
}

TEST_F(PlayerTest, SilentOutputHeldLongerThanItCatchesUpOnGoesOnWhereTheListenerIs) {
  player.OutputStarting({kRate, Sound::SoundOutput::kSilentRunAhead, kBuffer, 0});
  Fill(0);  // one queued ahead of the one playing, as the silent output keeps them
  for (int i = 0; i < 4; ++i) Fill(i * period);
  // Held for half a second, its thread starts again from now (the listener kept the wall
  // clock) and hands out its two buffers at once.
  double resumed = 4 * period + 0.5;
  Fill(resumed);
  Fill(resumed);
  // Once the spectrum's window no longer reaches back past the skip (6 ms); midway
  // through a frame, so that which frame is heard is not a matter of rounding.
  double now = resumed + 441.5 / kRate;
  ExpectSpectrumOfTheSongAt(now, static_cast<int64_t>(now * kRate));
}

TEST(SoundSpectrumReader, SilenceOutsideTheSongAndRefusesBadRequests) {
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("tone.ogg"), 1, kRate, kRate, Sine(BinFrequency(40), 0.5)));
  Sound::SpectrumReader reader;
  float values[Sound::kSpectrumSize];
  EXPECT_EQ(reader.SpectrumAt(0.5, values, Sound::kSpectrumSize), Sound::ERR_NOT_INITIALIZED);
  ASSERT_EQ(reader.Open(dir.File("tone.ogg").c_str()), Sound::OK);

  ASSERT_EQ(reader.SpectrumAt(0.5, values, Sound::kSpectrumSize), Sound::OK);
  EXPECT_EQ(PeakIndex(values, Sound::kSpectrumSize), 40);
  EXPECT_NEAR(values[40], 0.5, 0.03);
  for (double outside : {-1.0, 1.5, 100.0}) {
    ASSERT_EQ(reader.SpectrumAt(outside, values, Sound::kSpectrumSize), Sound::OK);
    EXPECT_EQ(*std::max_element(values, values + Sound::kSpectrumSize), 0.0f) << outside;
  }
  EXPECT_EQ(reader.SpectrumAt(0.5, values, Sound::kSpectrumSize + 1), Sound::ERR_INVALID_PARAM);
  EXPECT_EQ(reader.Open(dir.File("missing.ogg").c_str()), Sound::ERR_FILE_NOT_FOUND);
}

// --- The layer through its public operations, in real time -------------------------------

TEST(SoundChannel, SpectrumOfTheFirstChannelAtThePosition) {
  TempDir dir;
  // Left and right play different tones; the left one changes after one second.
  ASSERT_TRUE(WriteOggVorbis(dir.File("tones.ogg"), 2, kRate, 3 * kRate, [](int64_t frame, int c) {
    int bin = c == 1 ? 70 : frame < kRate ? 24 : 48;
    return Sine(BinFrequency(bin), 0.5)(frame, c);
  }));
  Playing song(dir.File("tones.ogg"));
  float values[Sound::kSpectrumSize];
  for (auto [at, bin] : {std::pair{300u, 24}, std::pair{2000u, 48}}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(song.channel->SetPosition(at, Sound::TIMEUNIT_MS), Sound::OK);
    Wait(150);
    ASSERT_EQ(song.channel->GetSpectrum(values, Sound::kSpectrumSize, 0, Sound::WINDOW_TRIANGLE),
              Sound::OK);
    EXPECT_EQ(PeakIndex(values, Sound::kSpectrumSize), bin);
    EXPECT_NEAR(values[bin], 0.5, 0.05);
    EXPECT_LT(values[70], 0.02);
  }
  ASSERT_EQ(song.channel->GetSpectrum(values, Sound::kSpectrumSize, 1, Sound::WINDOW_TRIANGLE),
            Sound::OK);
  EXPECT_EQ(PeakIndex(values, Sound::kSpectrumSize), 70);
  EXPECT_EQ(song.channel->GetSpectrum(values, Sound::kSpectrumSize, 2, Sound::WINDOW_TRIANGLE),
            Sound::ERR_INVALID_PARAM);
}

TEST(SoundChannel, SetPositionThenGetPosition) {
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), 2, kRate, 3 * kRate, Busy));
  Playing song(dir.File("song.ogg"));
  // Beyond the end (3 s) the channel goes on in silence from there.
  for (uint32_t target : {2500u, 0u, 1234u, 5000u}) {
    ASSERT_EQ(song.channel->SetPosition(target, Sound::TIMEUNIT_MS), Sound::OK);
    uint32_t position = song.Position();
    EXPECT_GE(position, target);
    EXPECT_LT(position, target + 50);
  }
  EXPECT_EQ(song.channel->SetPosition(0, 2), Sound::ERR_INVALID_PARAM);
}

struct ClockCase {
  int rate;
  int channels;
};

TEST(SoundChannel, PositionKeepsRealTimeSmoothlyAt60Hz) {
  for (ClockCase format : {ClockCase{kRate, 2}, ClockCase{22050, 1}}) {
    SCOPED_TRACE(format.rate);
    TempDir dir;
    ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), format.channels, format.rate, 3 * format.rate,
                               Sine(440, 0.3, format.rate)));
    Playing song(dir.File("song.ogg"));
    Wait(100);  // past the first buffers

    std::vector<double> wall;
    std::vector<uint32_t> positions;
    Clock::time_point start = Clock::now();
    for (int frame = 0; frame <= 90; ++frame) {  // 1.5 s at 60 Hz
      std::this_thread::sleep_until(start + frame * std::chrono::microseconds(16667));
      positions.push_back(song.Position());
      wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    int smallest = 1 << 30, largest = 0, offBeat = 0;
    double worst = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
      ASSERT_GE(positions[i], positions[i - 1]) << "went back at sample " << i;
      int step = static_cast<int>(positions[i] - positions[i - 1]);
      smallest = std::min(smallest, step);
      largest = std::max(largest, step);
      double miss = std::fabs(step - (wall[i] - wall[i - 1]));
      worst = std::max(worst, miss);
      if (miss > 3.0) ++offBeat;
    }
    std::printf(
        "rate %d: 60 Hz position steps from %d to %d ms; against the wall clock's steps "
        "at most %.1f ms off, %d of %zu more than 3 ms off\n",
        format.rate, smallest, largest, worst, offBeat, positions.size() - 1);
    // Steps of whole buffers (23 or 46 ms against 16.7 ms of wall time) would all be off.
    EXPECT_LE(offBeat, static_cast<int>(positions.size()) / 10);
    double advance = positions.back() - positions.front();
    double elapsed = wall.back() - wall.front();
    EXPECT_NEAR(advance, elapsed, 0.02 * elapsed + 10);
  }
}

TEST(SoundChannel, AfterTheEndThePositionCountsOnInSilence) {
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("short.ogg"), 2, kRate, kRate, Sine(1000, 0.5)));
  Playing song(dir.File("short.ogg"));
  ASSERT_EQ(song.channel->SetPosition(800, Sound::TIMEUNIT_MS), Sound::OK);
  Wait(500);
  uint32_t afterEnd = song.Position();
  EXPECT_GT(afterEnd, 1200u);
  Wait(300);
  uint32_t later = song.Position();
  EXPECT_NEAR(later - afterEnd, 300.0, 60.0);

  float values[Sound::kSpectrumSize];
  ASSERT_EQ(song.channel->GetSpectrum(values, Sound::kSpectrumSize, 0, Sound::WINDOW_TRIANGLE),
            Sound::OK);
  EXPECT_EQ(*std::max_element(values, values + Sound::kSpectrumSize), 0.0f);

  // Back into the music, it plays again.
  ASSERT_EQ(song.channel->SetPosition(300, Sound::TIMEUNIT_MS), Sound::OK);
  Wait(100);
  ASSERT_EQ(song.channel->GetSpectrum(values, Sound::kSpectrumSize, 0, Sound::WINDOW_TRIANGLE),
            Sound::OK);
  EXPECT_GT(*std::max_element(values, values + Sound::kSpectrumSize), 0.3f);
  EXPECT_LT(song.Position(), 500u);
}

// The position once what was handed out before a pause has played: when two reads 50 ms
// apart agree (within two seconds).
uint32_t HeldPosition(Playing& song) {
  uint32_t before = song.Position();
  for (int tries = 0; tries < 40; ++tries) {
    Wait(50);
    uint32_t now = song.Position();
    if (now == before) return now;
    before = now;
  }
  ADD_FAILURE() << "the position did not hold";
  return before;
}

std::vector<float> SpectrumNow(Sound::Channel* channel) {
  std::vector<float> values(Sound::kSpectrumSize);
  EXPECT_EQ(channel->GetSpectrum(values.data(), Sound::kSpectrumSize, 0, Sound::WINDOW_TRIANGLE),
            Sound::OK);
  return values;
}

TEST(SoundChannel, PausedChannelHoldsItsPositionAndSpectrumAndSeeksWhilePaused) {
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), 2, kRate, 3 * kRate, Busy));
  Playing song(dir.File("song.ogg"));
  Wait(300);
  bool paused = true;
  ASSERT_EQ(song.channel->GetPaused(&paused), Sound::OK);
  EXPECT_FALSE(paused);
  const uint32_t before = song.Position();
  ASSERT_EQ(song.channel->SetPaused(true), Sound::OK);
  ASSERT_EQ(song.channel->GetPaused(&paused), Sound::OK);
  EXPECT_TRUE(paused);
  // It stops after what was handed out: a buffer or two.
  const uint32_t held = HeldPosition(song);
  EXPECT_GE(held, before);
  EXPECT_LT(held, before + 100);
  const std::vector<float> spectrum = SpectrumNow(song.channel);
  EXPECT_GT(*std::max_element(spectrum.begin(), spectrum.end()), 0.05f);
  Wait(300);
  EXPECT_EQ(song.Position(), held);
  EXPECT_EQ(SpectrumNow(song.channel), spectrum);

  // Seeking while paused lands exactly and stays.
  ASSERT_EQ(song.channel->SetPosition(1234, Sound::TIMEUNIT_MS), Sound::OK);
  EXPECT_EQ(song.Position(), 1234u);
  Wait(200);
  EXPECT_EQ(song.Position(), 1234u);

  // Resumed, it goes on from there in real time.
  ASSERT_EQ(song.channel->SetPaused(false), Sound::OK);
  Wait(300);
  EXPECT_GT(song.Position(), 1234u + 150);
  EXPECT_LT(song.Position(), 1234u + 600);
  EXPECT_EQ(song.channel->GetPaused(nullptr), Sound::ERR_INVALID_PARAM);
}

TEST(SoundChannel, StartedPausedItWaitsAtTheStartAndAStoppedChannelCannotPause) {
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), 2, kRate, kRate, Busy));
  Sound::Music* song = nullptr;
  ASSERT_EQ(SharedSystem()->CreateSound(dir.File("song.ogg").c_str(), Sound::MODE_CREATESTREAM,
                                        nullptr, &song),
            Sound::OK);
  Sound::Channel* channel = nullptr;
  ASSERT_EQ(SharedSystem()->PlaySound(Sound::CHANNEL_FREE, song, true, &channel), Sound::OK);
  Wait(200);
  uint32_t position = 1;
  ASSERT_EQ(channel->GetPosition(&position, Sound::TIMEUNIT_MS), Sound::OK);
  EXPECT_EQ(position, 0u);
  ASSERT_EQ(channel->Stop(), Sound::OK);
  bool paused = false;
  EXPECT_EQ(channel->SetPaused(false), Sound::ERR_INVALID_HANDLE);
  EXPECT_EQ(channel->GetPaused(&paused), Sound::ERR_INVALID_HANDLE);
}

TEST(SoundChannel, SpectrumFollowsTheMusicAgainSoonAfterTheProcessWasHeld) {
  // Longer than the silent output's buffers and than what it catches up on.
  constexpr double kPause = 0.5;
  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), 2, kRate, 4 * kRate, Busy));
  Playing song(dir.File("song.ogg"));
  SpectrumAcrossAPause seen = WatchSpectrumAcrossAPause(song.channel, 300, kPause, 5.0);
  std::printf(
      "held %.1f s at %u ms: spectrum sum %.3f before, %.3f just after, %.3f after "
      "%.1f ms; position %u ms after\n",
      kPause, seen.positionBefore, seen.before, seen.justAfter, seen.recovered, 1000 * seen.seconds,
      seen.positionAfter);
  ASSERT_GT(seen.before, 0.5f);
  // Its clock is the wall clock: the held time has gone by in the music too.
  EXPECT_GE(seen.positionAfter - seen.positionBefore, 1000 * kPause);
  EXPECT_GE(seen.seconds, 0.0) << "the spectrum did not come back";
  EXPECT_LE(seen.seconds, 0.1);
}

// --- Start-up and failures ---------------------------------------------------------------

TEST(SoundSystem, OpeningFailsWithTheCodeOfTheProblem) {
  TempDir dir;
  std::ofstream(dir.File("text.ogg")) << "this is no music\n";
  std::ofstream(dir.File("empty.ogg")).flush();
  fs::create_directory(dir.File("folder.ogg"));
  const std::pair<std::string, Sound::Result> cases[] = {
      {dir.File("missing.ogg"), Sound::ERR_FILE_NOT_FOUND},
      {dir.File("text.ogg"), Sound::ERR_FORMAT},
      {dir.File("empty.ogg"), Sound::ERR_FORMAT},
      {dir.File("folder.ogg"), Sound::ERR_FILE_BAD},
  };
  for (const auto& [path, expected] : cases) {
    Sound::Music* song = nullptr;
    EXPECT_EQ(SharedSystem()->CreateSound(path.c_str(), Sound::MODE_CREATESTREAM, nullptr, &song),
              expected)
        << path;
  }
  EXPECT_NE(std::string(Sound::ErrorString(Sound::ERR_FILE_NOT_FOUND)).find("not found"),
            std::string::npos);
  EXPECT_NE(std::string(Sound::ErrorString(Sound::ERR_FORMAT)).find("Ogg Vorbis"),
            std::string::npos);
}

TEST(SoundSystem, OperationsOutOfOrderAreRefused) {
  static Sound::System* fresh = nullptr;  // systems live as long as the process, as in the demo
  ASSERT_EQ(Sound::SystemCreate(&fresh), Sound::OK);
  Sound::Music* song = nullptr;
  EXPECT_EQ(fresh->CreateSound("song.ogg", Sound::MODE_CREATESTREAM, nullptr, &song),
            Sound::ERR_NOT_INITIALIZED);
  EXPECT_EQ(SharedSystem()->Init(1, Sound::INIT_NORMAL, nullptr), Sound::ERR_ALREADY_INITIALIZED);

  TempDir dir;
  ASSERT_TRUE(WriteOggVorbis(dir.File("song.ogg"), 2, kRate, kRate / 2, Busy));
  Sound::Channel* channel = nullptr;
  {
    Playing first(dir.File("song.ogg"));
    ASSERT_EQ(SharedSystem()->CreateSound(dir.File("song.ogg").c_str(), Sound::MODE_CREATESTREAM,
                                          nullptr, &song),
              Sound::OK);
    EXPECT_EQ(SharedSystem()->PlaySound(Sound::CHANNEL_FREE, song, false, &channel),
              Sound::ERR_CHANNEL_BUSY);
  }
  // The channel is free again, and a stopped channel's handle is spent.
  ASSERT_EQ(SharedSystem()->PlaySound(Sound::CHANNEL_FREE, song, false, &channel), Sound::OK);
  ASSERT_EQ(channel->Stop(), Sound::OK);
  uint32_t position = 0;
  EXPECT_EQ(channel->GetPosition(&position, Sound::TIMEUNIT_MS), Sound::ERR_INVALID_HANDLE);
  EXPECT_EQ(channel->Stop(), Sound::ERR_INVALID_HANDLE);
}

TEST(SoundSystem, OpeningALongSongIsQuickAndDecodesNothingAhead) {
  TempDir dir;
  const int64_t frames = 120LL * kRate;  // two minutes
  ASSERT_TRUE(WriteOggVorbis(dir.File("long.ogg"), 1, kRate, frames, Sine(440, 0.5)));

  size_t heapBefore = mallinfo2().uordblks;
  Clock::time_point start = Clock::now();
  Playing song(dir.File("long.ogg"));
  double openMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ASSERT_EQ(song.channel->SetPosition(100000, Sound::TIMEUNIT_MS), Sound::OK);
  Wait(300);
  long heapGrowth = static_cast<long>(mallinfo2().uordblks) - static_cast<long>(heapBefore);
  std::printf("2-minute song: opened and started in %.1f ms; heap grew by %ld KiB while playing\n",
              openMs, heapGrowth / 1024);
  EXPECT_LT(openMs, 100.0);
  // The decoded song would be about 10 MB.
  EXPECT_LT(heapGrowth, 2 * 1024 * 1024);
  EXPECT_GE(song.Position(), 100000u);
}

}  // namespace

// The demo's music, data/song.ogg, read through the project's own sound layer: its
// length, levels, loudness and true peak (libebur128), the balance of its octaves, the
// spectrum bands the scenes read, and onsets at the scene changes.

#include <ebur128.h>
#include <gtest/gtest.h>
#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/CueSheet.h"
#include "sound/Sound.h"
#include "sound/SoundStream.h"

namespace {

using namespace Cue;

constexpr int kRate = 44100;
constexpr double kSongSeconds = 125.5;

struct Song {
  std::vector<float> left, right;
};

// Decodes the whole file once for every test in this file.
const Song& DecodedSong() {
  static const Song song = [] {
    Song s;
    std::unique_ptr<Sound::SoundStream> stream;
    EXPECT_EQ(Sound::SoundStream::Open("song.ogg", &stream), Sound::OK);
    if (!stream) return s;
    EXPECT_EQ(stream->Rate(), kRate);
    EXPECT_EQ(stream->Channels(), 2);
    float** planar = nullptr;
    int channels = 0;
    while (int got = stream->Read(4096, &planar, &channels)) {
      s.left.insert(s.left.end(), planar[0], planar[0] + got);
      s.right.insert(s.right.end(), planar[channels > 1 ? 1 : 0],
                     planar[channels > 1 ? 1 : 0] + got);
    }
    EXPECT_EQ(static_cast<int64_t>(s.left.size()), stream->LengthFrames());
    return s;
  }();
  return song;
}

double Decibels(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

// RMS over both channels in [from, to) seconds.
double Rms(const Song& song, double from, double to) {
  const size_t a = size_t(from * kRate), b = std::min(song.left.size(), size_t(to * kRate));
  double sum = 0.0;
  for (size_t i = a; i < b; ++i)
    sum += double(song.left[i]) * song.left[i] + double(song.right[i]) * song.right[i];
  return b > a ? std::sqrt(sum / (2.0 * double(b - a))) : 0.0;
}

TEST(Music, DecodesToItsLengthAsStereoAt44100) {
  const Song& song = DecodedSong();
  EXPECT_EQ(song.left.size(), size_t(kSongSeconds * kRate));
  // The music runs past the credits and fades out.
  EXPECT_LT(Rms(song, kSongSeconds - 0.5, kSongSeconds), 0.1 * Rms(song, 116.0, kCredits));
}

TEST(Music, PeakStaysBelowFullScaleAndLoudnessIsThatOfMusic) {
  const Song& song = DecodedSong();
  float peak = 0.0f;
  for (size_t i = 0; i < song.left.size(); ++i)
    peak = std::max({peak, std::fabs(song.left[i]), std::fabs(song.right[i])});
  const double rms = Rms(song, 0.0, kSongSeconds);
  std::printf("peak %.2f dBFS, rms %.2f dBFS\n", Decibels(peak), Decibels(rms));
  EXPECT_LT(peak, 0.985f);
  EXPECT_GT(Decibels(rms), -20.0);
  EXPECT_LT(Decibels(rms), -8.0);
}

// Where streaming and video sites want released music (EBU R128 / ITU-R BS.1770), as a
// player decodes the file: -14 LUFS, and a true peak that leaves room for a lossy encoding.
TEST(Music, LoudnessAndTruePeakAreThoseOfReleasedMusic) {
  const Song& song = DecodedSong();
  ebur128_state* meter = ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  ASSERT_NE(meter, nullptr);
  std::vector<float> frames(2 * song.left.size());
  for (size_t i = 0; i < song.left.size(); ++i) {
    frames[2 * i] = song.left[i];
    frames[2 * i + 1] = song.right[i];
  }
  ASSERT_EQ(ebur128_add_frames_float(meter, frames.data(), song.left.size()), EBUR128_SUCCESS);
  double loudness = 0.0, peaks[2] = {0.0, 0.0};
  ASSERT_EQ(ebur128_loudness_global(meter, &loudness), EBUR128_SUCCESS);
  for (unsigned channel = 0; channel < 2; ++channel)
    ASSERT_EQ(ebur128_true_peak(meter, channel, &peaks[channel]), EBUR128_SUCCESS);
  ebur128_destroy(&meter);
  const double truePeak = Decibels(std::max(peaks[0], peaks[1]));
  std::printf("integrated %.2f LUFS, true peak %.2f dBTP\n", loudness, truePeak);
  EXPECT_NEAR(loudness, -14.0, 0.5);
  EXPECT_LE(truePeak, -1.5);
}

// Power in each octave from 640 Hz up, in [from, to) seconds, as a fraction of the power of
// the whole spectrum (Hann windows of 4096 samples, half overlapping, both channels).
std::vector<double> UpperOctaves(const Song& song, double from, double to) {
  constexpr int kWindow = 4096;
  static const double kEdges[] = {640.0, 1250.0, 2500.0, 5000.0, 10000.0, 20000.0};
  kiss_fftr_cfg fft = kiss_fftr_alloc(kWindow, 0, nullptr, nullptr);
  std::vector<double> power(kWindow / 2 + 1, 0.0);
  std::vector<float> windowed(kWindow);
  std::vector<kiss_fft_cpx> bins(kWindow / 2 + 1);
  const size_t end = std::min(song.left.size(), size_t(to * kRate));
  for (size_t at = size_t(from * kRate); at + kWindow <= end; at += kWindow / 2)
    for (const std::vector<float>* channel : {&song.left, &song.right}) {
      for (int i = 0; i < kWindow; ++i)
        windowed[i] = (*channel)[at + i] * float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / kWindow));
      kiss_fftr(fft, windowed.data(), bins.data());
      for (int k = 1; k <= kWindow / 2; ++k)
        power[k] += double(bins[k].r) * bins[k].r + double(bins[k].i) * bins[k].i;
    }
  kiss_fftr_free(fft);
  double total = 0.0;
  for (double p : power) total += p;
  std::vector<double> octaves(std::size(kEdges) - 1, 0.0);
  for (int k = 1; k <= kWindow / 2; ++k) {
    const double hz = double(k) * kRate / kWindow;
    for (size_t o = 0; o < octaves.size(); ++o)
      if (hz >= kEdges[o] && hz < kEdges[o + 1]) octaves[o] += power[k] / total;
  }
  return octaves;
}

// Mixed music falls octave by octave above about 1 kHz: a flat or rising top is a hiss.
TEST(Music, AboveOnePointTwoFiveKilohertzEachOctaveCarriesLessThanTheOneBelow) {
  const Song& song = DecodedSong();
  struct Case {
    const char* stretch;
    double from, to;
  };
  const Case cases[] = {
      {"the whole song", 0.0, kSongSeconds},
      {"the opening, before the drums", 0.5, 6.0},
      {"the disc scene", kDiscFrom, kCityFrom},
      {"the middle of the disc scene, hats and breaths between the flips", 14.0, 20.0},
      {"the points opening", kPointsFrom, 60.0},
      {"the love scene", kLoveFrom, kEndFrom},
  };
  const char* names[] = {"0.64-1.25", "1.25-2.5", "2.5-5", "5-10", "10-20"};
  for (const Case& c : cases) {
    const std::vector<double> octaves = UpperOctaves(song, c.from, c.to);
    std::string line;
    for (size_t o = 0; o < octaves.size(); ++o) {
      char figure[48];
      std::snprintf(figure, sizeof figure, " %s kHz %.1f dB", names[o],
                    10.0 * std::log10(octaves[o]));
      line += figure;
    }
    std::printf("%s:%s\n", c.stretch, line.c_str());
    for (size_t o = 1; o < octaves.size(); ++o)
      EXPECT_LT(octaves[o], octaves[o - 1])
          << c.stretch << ": " << names[o] << " kHz against " << names[o - 1] << " kHz";
  }
}

TEST(Music, SectionsHaveDynamics) {
  const Song& song = DecodedSong();
  struct Case {
    const char* what;
    double quietFrom, quietTo, loudFrom, loudTo, decibels;
  };
  const Case cases[] = {
      {"intro below the creature explosion", 0.5, 6.0, 82.0, 97.0, 6.0},
      {"love scene below the end tunnel", 99.0, 103.5, 105.0, 113.0, 4.0},
      {"points opening below the cube drop", 52.5, 58.0, 76.5, 81.5, 4.0},
  };
  for (const Case& c : cases) {
    const double quiet = Decibels(Rms(song, c.quietFrom, c.quietTo));
    const double loud = Decibels(Rms(song, c.loudFrom, c.loudTo));
    std::printf("%s: %.1f vs %.1f dBFS\n", c.what, quiet, loud);
    EXPECT_GT(loud - quiet, c.decibels) << c.what;
  }
  // The worker scene fades to silence before the points scene begins.
  EXPECT_LT(Decibels(Rms(song, 51.95, 52.08)), -60.0);
}

// Mean over [from, to) of the sum of spectrum values first..last, sampled every 20 ms.
double MeanBandSum(Sound::SpectrumReader& reader, double from, double to, int first, int last) {
  float values[Sound::kSpectrumSize];
  double total = 0.0;
  int count = 0;
  for (double t = from; t < to; t += 0.02, ++count) {
    EXPECT_EQ(reader.SpectrumAt(t, values, Sound::kSpectrumSize), Sound::OK);
    float sum = 0.0f;
    for (int k = first; k <= last; ++k) sum += values[k];
    total += sum;
  }
  return total / count;
}

TEST(Music, ScenesThatReadTheSpectrumGetContentInTheirBands) {
  Sound::SpectrumReader reader;
  ASSERT_EQ(reader.Open("song.ogg"), Sound::OK);
  struct Case {
    const char* scene;
    double from, to;
    int first, last;
    double minimum;
  };
  // The disc scene sums values 80-99 (6.9-8.6 kHz), the end scene values 0-129.
  const Case cases[] = {
      {"disc", kDiscFrom, kCityFrom, 80, 99, 0.1},
      {"end tunnel", kEndFrom, 116.0, 0, 129, 1.0},
  };
  for (const Case& c : cases) {
    const double inside = MeanBandSum(reader, c.from, c.to, c.first, c.last);
    // The opening, before any drums, is the quiet reference.
    const double intro = MeanBandSum(reader, 0.5, 6.0, c.first, c.last);
    std::printf("%s: mean sum of values %d-%d %.3f (intro %.3f)\n", c.scene, c.first, c.last,
                inside, intro);
    EXPECT_GT(inside, c.minimum) << c.scene;
    EXPECT_GT(inside, 3.0 * intro) << c.scene;
  }
}

// Energy jumps: short-term energy after a moment against the energy just before it.
TEST(Music, EnergyRisesAtEverySceneChangeAndCageFlip) {
  const Song& song = DecodedSong();
  constexpr int kHop = 128;
  std::vector<double> energy(song.left.size() / kHop, 0.0);
  for (size_t n = 0; n < energy.size(); ++n) {
    for (size_t i = n * kHop; i < std::min(song.left.size(), n * kHop + 2 * kHop); ++i) {
      const double mono = 0.5 * (double(song.left[i]) + song.right[i]);
      energy[n] += mono * mono;
    }
  }
  const auto mean = [&](long a, long b) {
    double sum = 0.0;
    for (long n = std::max(a, 0L); n < std::min(b, long(energy.size())); ++n) sum += energy[n];
    return sum / double(b - a);
  };
  // The scene changes, the cage flips, the disc scene's last mark and the worker burst.
  std::vector<double> times = {kTitleFrom, kDiscFrom};
  times.insert(times.end(), std::begin(kDiscFlips), std::end(kDiscFlips));
  times.insert(times.end(), {25.48, kCityFrom, kWorkerFrom, kWorkerBurst, kPointsFrom, kCubeFrom,
                             kExplosionFrom, kLoveFrom, kEndFrom});
  for (double t : times) {
    double best = 0.0, bestAt = 0.0;
    for (double at = t - 0.05; at <= t + 0.05; at += double(kHop) / kRate) {
      const long n = long(at * kRate / kHop);
      const double ratio = mean(n, n + 8) / (mean(n - 20, n - 4) + 1e-9);
      if (ratio > best) best = ratio, bestAt = at;
    }
    std::printf("onset near %.3f s: energy x%.1f at %.3f s\n", t, best, bestAt);
    EXPECT_GT(best, 2.0) << "no onset within 50 ms of " << t << " s";
  }
}

}  // namespace

// The demo's music, data/song.ogg, read through the project's own sound layer: its
// length, levels, the spectrum bands the scenes read, and onsets at the scene changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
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

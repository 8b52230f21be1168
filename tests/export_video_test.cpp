// The exported video as players get it: colours and their tags, an index that lets it
// stream, the size asked for, an export on a machine without a display, and an export
// stopped and resumed; the true peak of its sound.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "E2eSupport.h"
#include "common/CueSheet.h"

namespace {

using Rgb = std::vector<unsigned char>;

// Decoded as a video's tags say, the chroma interpolated for every pixel as players do.
const std::string kAsTagged = "scale=flags=accurate_rnd+full_chroma_int";

// How far a decoded frame may be from the frame tool's (PSNR over R, G and B): these
// love-scene frames measured 38.9 to 42.9 dB at the default settings (the browser's
// lowest), and 34 to 35 dB with the BT.601 matrix under BT.709 tags.
constexpr double kMinPsnr = 37.0;

// Picture `index` of a picture or video file as tightly packed RGB rows, through the
// ffmpeg filter `filter`, which must leave it width x height; empty when ffmpeg fails.
Rgb DecodeRgb(const fs::path& file, const std::string& filter, int width, int height,
              int index = 0) {
  const std::string command = "ffmpeg -v error -i " + file.string() + " -vf 'select=eq(n\\," +
                              std::to_string(index) + ")," + filter +
                              "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -";
  FILE* decoder = popen(command.c_str(), "r");
  if (!decoder) return {};
  Rgb rgb(static_cast<size_t>(width) * height * 3);
  const size_t got = std::fread(rgb.data(), 1, rgb.size(), decoder);
  if (pclose(decoder) != 0 || got != rgb.size()) return {};
  return rgb;
}

double Psnr(const Rgb& a, const Rgb& b) {
  if (a.empty() || a.size() != b.size()) return 0.0;
  double squares = 0.0;
  for (size_t i = 0; i < a.size(); ++i) squares += (a[i] - b[i]) * (a[i] - b[i]);
  return 10.0 * std::log10(255.0 * 255.0 * a.size() / std::max(squares, 1e-9));
}

// The mean of each channel of `picture`, in percent, over the pixels that are saturated
// red in `reference` (the love scene's heart).
std::array<double, 3> RedAreaMean(const Rgb& reference, const Rgb& picture) {
  std::array<double, 3> sum{};
  long count = 0;
  for (size_t i = 0; i + 2 < reference.size() && reference.size() == picture.size(); i += 3) {
    if (reference[i] <= 150 || reference[i + 1] >= 100 || reference[i + 2] >= 120) continue;
    ++count;
    for (int c = 0; c < 3; ++c) sum[c] += picture[i + c];
  }
  for (double& s : sum) s = count ? s / count / 2.55 : -1.0;
  return sum;
}

// A picture that shows the frame tool's `reference`: close overall, and the heart's red
// within 1 % (it moves by 5 % when the matrix and the tags disagree).
void ExpectFrameToolsPicture(const Rgb& reference, const Rgb& picture, const std::string& what) {
  EXPECT_GE(Psnr(reference, picture), kMinPsnr) << what;
  const std::array<double, 3> want = RedAreaMean(reference, reference),
                              got = RedAreaMean(reference, picture);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(want[c], got[c], 1.0) << what << ", channel " << c;
}

// The types of an MP4 file's top-level boxes, in order.
std::vector<std::string> TopLevelBoxes(const std::string& bytes) {
  std::vector<std::string> types;
  size_t at = 0;
  while (at + 8 <= bytes.size()) {
    uint64_t size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
    } else if (size == 0) {
      size = bytes.size() - at;
    }
    types.push_back(bytes.substr(at + 4, 4));
    if (size < 8) break;
    at += size;
  }
  return types;
}

std::string VideoStream(const fs::path& video, const std::string& entries) {
  return Capture("ffprobe -v error -select_streams v:0 -show_entries stream=" + entries +
                 " -of csv=p=0 " + video.string())
      .output;
}

std::string Time(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", t);
  return text;
}

// Three frames of the love scene, exported on a display of the tool's own (none is set),
// one of them again at 1920 x 1080, and the frame tool's frames of the same times.
class LoveSceneExport : public ::testing::Test {
 protected:
  static constexpr double kStart = 101.5;
  static constexpr int kFps = 30, kFrames = 3;

  static void SetUpTestSuite() {
    scratch = new TempDir("demo-export");
    const std::string span =
        " --start " + Time(kStart) + " --fps " + std::to_string(kFps) + " --jobs 1 ";
    headless =
        new CommandOutput(Capture(std::string("env -u DISPLAY ") + EXPORT_VIDEO_BINARY + span +
                                  "--end " + Time(kStart + 0.1) + " " + Video().string()));
    headlessEnded = fs::file_time_type::clock::now();
    sized = new CommandOutput(Capture(EXPORT_VIDEO_BINARY + span + "--end " + Time(kStart + 0.02) +
                                      " --size 1920x1080 " + SizedVideo().string()));
    std::string times;
    for (int n = 0; n < kFrames; ++n) times += " " + Time(FrameTime(n));
    frameTool = new CommandOutput(
        Capture(std::string(RENDER_FRAMES_BINARY) + " --out " + scratch->path.string() + times));
  }
  static void TearDownTestSuite() {
    delete frameTool;
    delete sized;
    delete headless;
    delete scratch;
  }

  void SetUp() override {
    ASSERT_EQ(0, headless->status) << headless->output;
    ASSERT_EQ(0, sized->status) << sized->output;
    ASSERT_EQ(0, frameTool->status) << frameTool->output;
  }

  static double FrameTime(int n) { return kStart + static_cast<double>(n) / kFps; }
  static fs::path Video() { return scratch->path / "love.mp4"; }
  static fs::path SizedVideo() { return scratch->path / "love-1080.mp4"; }
  static fs::path FrameToolPicture(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%.3f.png", FrameTime(n));
    return scratch->path / name;
  }

  static TempDir* scratch;
  static CommandOutput *headless, *sized, *frameTool;
  static fs::file_time_type headlessEnded;
};

TempDir* LoveSceneExport::scratch;
CommandOutput *LoveSceneExport::headless, *LoveSceneExport::sized, *LoveSceneExport::frameTool;
fs::file_time_type LoveSceneExport::headlessEnded;

TEST_F(LoveSceneExport, WithoutADisplayTheToolDrawsOnAVirtualOneAndEndsIt) {
  const size_t said = headless->output.find("(Xvfb :");
  ASSERT_NE(std::string::npos, said) << headless->output;
  const fs::path socket =
      "/tmp/.X11-unix/X" + std::to_string(std::atoi(headless->output.c_str() + said + 7));
  // Once the server is gone its number is free, and test programs side by side each start
  // a server of their own: a socket made after the tool ended is another server's.
  EXPECT_TRUE(WaitFor(10, [&] {
    std::error_code missing;
    return !fs::exists(socket) || fs::last_write_time(socket, missing) > headlessEnded;
  })) << socket;
  EXPECT_EQ(std::to_string(kFrames) + "\n", VideoStream(Video(), "nb_frames"));
}

TEST_F(LoveSceneExport, IsTaggedBt709LimitedRange) {
  EXPECT_EQ("tv,bt709,bt709,bt709\n",
            VideoStream(Video(), "color_range,color_space,color_transfer,color_primaries"));
}

// A player streaming the file reads the index first.
TEST_F(LoveSceneExport, HasItsIndexBeforeItsData) {
  const std::vector<std::string> boxes = TopLevelBoxes(FileText(Video()));
  const auto index = std::find(boxes.begin(), boxes.end(), "moov"),
             data = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_NE(boxes.end(), index);
  ASSERT_NE(boxes.end(), data);
  EXPECT_LT(index - boxes.begin(), data - boxes.begin());
}

TEST_F(LoveSceneExport, EveryFrameDecodedAsTaggedShowsTheFrameToolsColours) {
  for (int n = 0; n < kFrames; ++n)
    ExpectFrameToolsPicture(DecodeRgb(FrameToolPicture(n), "null", 1280, 720),
                            DecodeRgb(Video(), kAsTagged, 1280, 720, n),
                            "frame " + std::to_string(n));
}

TEST_F(LoveSceneExport, SizeScalesTheFramesAsLanczosDoes) {
  EXPECT_EQ("1920,1080\n", VideoStream(SizedVideo(), "width,height"));
  ExpectFrameToolsPicture(
      DecodeRgb(FrameToolPicture(0), "scale=1920:1080:flags=lanczos+accurate_rnd", 1920, 1080),
      DecodeRgb(SizedVideo(), kAsTagged, 1920, 1080), "1920 x 1080");
}

// A page that plays `video` in a <video> element, seeks to `seconds`, draws the picture on a
// canvas and logs the duration, size and picture on one console line.
std::string PlayerPage(const std::string& video, double seconds) {
  return "<!doctype html><video muted src='" + video +
         "'></video><script>\n"
         "const v = document.querySelector('video');\n"
         "v.onerror = () => console.log('PLAYED error ' + v.error.code);\n"
         "v.onloadeddata = () => { v.currentTime = " +
         Time(seconds) +
         "; };\n"
         // Right after the seek the decoded picture may not be there yet (a black canvas):
         // draw again until it is, for at most 5 s.
         "function draw(tries) {\n"
         "  const c = document.createElement('canvas');\n"
         "  c.width = v.videoWidth; c.height = v.videoHeight;\n"
         "  const g = c.getContext('2d');\n"
         "  g.drawImage(v, 0, 0);\n"
         "  const d = g.getImageData(0, 0, c.width, c.height).data;\n"
         "  let lit = false;\n"
         "  for (let i = 0; i < d.length && !lit; i += 4004) lit = d[i] + d[i + 1] + d[i + 2] > "
         "0;\n"
         "  if (!lit && tries > 0) { setTimeout(() => draw(tries - 1), 50); return; }\n"
         "  console.log('PLAYED ' + v.duration + ' ' + v.videoWidth + 'x' + v.videoHeight + ' ' + "
         "c.toDataURL());\n"
         "}\n"
         "v.onseeked = () => draw(100);\n"
         "</script>\n";
}

// As a browser shows it: Debian's Chromium, headless, plays the file; its picture of the
// second frame is the frame tool's.
TEST_F(LoveSceneExport, PlaysInABrowserWithTheFrameToolsColours) {
  const fs::path page = scratch->path / "player.html", log = scratch->path / "chromium.txt";
  std::ofstream(page) << PlayerPage(Video().filename().string(), 1.5 / kFps);
  ChildProcess browser(
      {"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
       "--disable-component-update", "--disable-sync", "--no-first-run",
       "--user-data-dir=" + (scratch->path / "profile").string(), "--allow-file-access-from-files",
       "--enable-logging=stderr", "--v=0", "file://" + page.string()},
      scratch->path, log, {}, true);
  ASSERT_TRUE(WaitFor(180, [&] {
    return browser.Output().find("PLAYED ") != std::string::npos || !browser.Running();
  })) << browser.Output();
  browser.Stop();
  const std::string text = browser.Output();
  const size_t said = text.find("PLAYED ");
  ASSERT_NE(std::string::npos, said) << text;
  char size[32] = "";
  double duration = 0.0;
  ASSERT_EQ(2, std::sscanf(text.c_str() + said, "PLAYED %lf %31s", &duration, size))
      << text.substr(said, 80);
  EXPECT_NEAR(static_cast<double>(kFrames) / kFps, duration, 0.01);
  EXPECT_STREQ("1280x720", size);

  const fs::path picture = scratch->path / "canvas.png";
  ASSERT_EQ(0, Capture("grep -o 'data:image/png;base64,[A-Za-z0-9+/=]*' " + log.string() +
                       " | head -n 1 | cut -d, -f2 | base64 -d > " + picture.string())
                   .status);
  ExpectFrameToolsPicture(DecodeRgb(FrameToolPicture(1), "null", 1280, 720),
                          DecodeRgb(picture, "format=rgb24", 1280, 720), "the browser's picture");
}

// The true peak in dBTP that ffmpeg's EBU R128 meter gives for the audio of `file`, or +99
// when it gives none.
double TruePeak(const fs::path& file) {
  const CommandOutput meter =
      Capture("ffmpeg -nostats -i " + file.string() + " -af ebur128=peak=true -f null - 2>&1");
  const size_t summary = meter.output.rfind("True peak:");
  const size_t peak = meter.output.find("Peak:", summary == std::string::npos ? 0 : summary);
  if (meter.status != 0 || summary == std::string::npos || peak == std::string::npos) return 99.0;
  return std::atof(meter.output.c_str() + peak + 5);
}

// The whole song as the video's AAC track carries it: the encoder adds peaks of its own, and
// the song leaves room for them under -1 dBTP, where lossy encodings on players' side clip.
TEST(ExportAudio, TheWholeSongsAacTrackPeaksUnderMinusOneDbtp) {
  TempDir scratch("demo-audio");
  const fs::path video = scratch.path / "song.mp4";
  const CommandOutput exported =
      Capture(std::string(EXPORT_VIDEO_BINARY) + " --start 0 --end " + Time(Cue::kDemoEnd) +
              " --fps 1 --jobs 2 " + video.string());
  ASSERT_EQ(0, exported.status) << exported.output;
  const double peak = TruePeak(video);
  std::printf("AAC track: true peak %.1f dBTP\n", peak);
  EXPECT_LE(peak, -1.0);
}

// Stopped once its first chunk is finished, then resumed: the finished chunks are kept,
// the one cut short is made again, and the file is the one an export that never
// stopped makes.
TEST(ExportResume, StoppedAndResumedExportIsTheSameFileAsOneThatNeverStopped) {
  TempDir scratch("demo-resume");
  const fs::path whole = scratch.path / "whole.mp4", resumed = scratch.path / "resumed.mp4";
  const fs::path parts = resumed.string() + ".parts";
  const std::vector<std::string> command = {
      EXPORT_VIDEO_BINARY, "--start", "20", "--end", "26", "--fps", "10", "--jobs", "2"};
  const auto Run = [&](const std::vector<std::string>& extra) {
    std::string line;
    for (const std::string& word : command) line += word + " ";
    for (const std::string& word : extra) line += word + " ";
    return Capture(line);
  };
  const CommandOutput reference = Run({whole.string()});
  ASSERT_EQ(0, reference.status) << reference.output;

  std::vector<std::string> stoppedCommand = command;
  stoppedCommand.push_back(resumed.string());
  ChildProcess stopped(stoppedCommand, scratch.path, scratch.path / "stopped.txt", {}, true);
  const auto AChunkIsFinished = [&] {
    for (int chunk = 0; chunk < 3; ++chunk)
      if (fs::exists(parts / ("chunk-0000" + std::to_string(chunk) + ".mp4"))) return true;
    return false;
  };
  ASSERT_TRUE(WaitFor(600, [&] { return AChunkIsFinished() || !stopped.Running(); }))
      << stopped.Output();
  stopped.Signal(SIGINT);
  ASSERT_EQ(0, stopped.WaitForExit(120)) << stopped.Output();
  ASSERT_NE(std::string::npos, stopped.Output().find("stopped after")) << stopped.Output();

  const CommandOutput again = Run({"--resume", resumed.string()});
  ASSERT_EQ(0, again.status) << again.output;
  const size_t said = again.output.find("resuming: ");
  ASSERT_NE(std::string::npos, said) << again.output;
  const int kept = std::atoi(again.output.c_str() + said + 10);
  EXPECT_GE(kept, 1) << again.output;
  EXPECT_LT(kept, 3) << again.output;
  // Only the chunks not kept are rendered: 20 frames each.
  EXPECT_NE(std::string::npos, again.output.find("/" + std::to_string((3 - kept) * 20) + " frames"))
      << again.output;
  EXPECT_TRUE(FileText(whole) == FileText(resumed))
      << "the resumed file differs from the whole one";
  EXPECT_FALSE(fs::exists(parts));
}

}  // namespace

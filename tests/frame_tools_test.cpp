// The offline frame tools, run as programs: single frames, the storyboard and the video export.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CommandOutput.h"
#include "E2eSupport.h"

namespace {

// Every test gets a fresh fixture object, so pictures and videos from one test cannot be mistaken
// for output of another.
class FrameTools : public ::testing::Test {
 protected:
  TempDir scratch{"demo-tools"};
  // Members are initialized in declaration order, so scratch has to stay above dir, which takes
  // its path from it.
  const fs::path dir = scratch.path;
};

TEST_F(FrameTools, RenderFramesWritesOnePicturePerTime) {
  CommandOutput run =
      Capture(std::string(RENDER_FRAMES_BINARY) + " --silent --out " + dir.string() + " 7 30.25");
  ASSERT_EQ(0, run.status) << run.output;
  for (const char* name : {"frame-7.000.png", "frame-30.250.png"}) {
    CommandOutput probe = Capture(
        "ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 " +
        (dir / name).string());
    EXPECT_EQ("1280,720\n", probe.output) << name;
  }
}

// The storyboard draws and writes its sheet a band of one row of frames at a time: each of
// the 63 frames must sit in its own cell, labelled, with nothing but the background in the
// gaps between the cells, where one band meets the next.
TEST_F(FrameTools, StoryboardPutsEveryFrameInItsCell) {
  const fs::path sheet = dir / "sheet.png";
  CommandOutput run = Capture(std::string(STORYBOARD_BINARY) + " --silent " + sheet.string());
  ASSERT_EQ(0, run.status) << run.output;
  EXPECT_FALSE(fs::exists(dir / "sheet.png.part"));
  constexpr int kWidth = 2304, kHeight = 1700, kCellWidth = 328, kCellHeight = 188, kGap = 8;
  const std::string rgb =
      Capture("ffmpeg -v error -i " + sheet.string() + " -f rawvideo -pix_fmt rgb24 -").output;
  ASSERT_EQ(static_cast<size_t>(kWidth) * kHeight * 3, rgb.size());
  auto pixel = [&](int x, int y) {
    return rgb.substr((static_cast<size_t>(y) * kWidth + x) * 3, 3);
  };
  const std::string background = pixel(0, 0);

  long strayInGaps = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((y % kCellHeight < kGap || x % kCellWidth < kGap) && pixel(x, y) != background)
        ++strayInGaps;
  EXPECT_EQ(0, strayInGaps);

  for (int cell = 0; cell < 63; ++cell) {
    const int left = kGap + cell % 7 * kCellWidth, top = kGap + cell / 7 * kCellHeight;
    long white = 0, drawn = 0;
    for (int y = top; y < top + kCellHeight - kGap; ++y)
      for (int x = left; x < left + kCellWidth - kGap; ++x) {
        const std::string p = pixel(x, y);
        white += p == "\xff\xff\xff" && y < top + 26;  // the label's letters
        drawn += p != background;
      }
    EXPECT_GT(white, 20) << "cell " << cell;
    EXPECT_GT(drawn, (kCellWidth - kGap) * (kCellHeight - kGap) / 2) << "cell " << cell;
  }
}

TEST_F(FrameTools, ExportedVideoHasExactFramesAndTheSongsAudio) {
  fs::path video = dir / "clip.mp4";
  CommandOutput run = Capture(std::string(EXPORT_VIDEO_BINARY) +
                              " --start 20 --end 20.5 --fps 30 " + video.string());
  ASSERT_EQ(0, run.status) << run.output;
  // The end time is exclusive: (20.5 - 20) * 30 gives 15 frames, not 16.
  EXPECT_NE(std::string::npos, run.output.find("15/15 frames")) << run.output;

  CommandOutput streams = Capture(
      "ffprobe -v error -count_frames -show_entries stream=codec_type,width,height,nb_read_frames "
      "-of csv=p=0 " +
      video.string());
  // -count_frames makes ffprobe decode the stream, so 15 is the number of frames really in the
  // file and not a value from its header.
  EXPECT_NE(std::string::npos, streams.output.find("video,1280,720,15")) << streams.output;
  EXPECT_NE(std::string::npos, streams.output.find("audio")) << streams.output;
}

// Frame-by-frame checksums of a video's picture.
std::string DecodedFrames(const fs::path& video) {
  // framemd5 writes one line per frame after header lines that start with '#'. Dropping the header
  // leaves as many lines as frames.
  return Capture("ffmpeg -v error -i " + video.string() + " -map 0:v -f framemd5 - | grep -v '^#'")
      .output;
}

// With four workers the last one starts in the city, after the opening and the disc
// it did not draw: it must draw exactly what a single worker drew there.
TEST_F(FrameTools, ExportedFramesDoNotDependOnTheNumberOfWorkers) {
  std::string frames[2];
  for (int jobs : {1, 4}) {
    fs::path video = dir / ("jobs-" + std::to_string(jobs) + ".mp4");
    CommandOutput run =
        Capture(std::string(EXPORT_VIDEO_BINARY) + " --start 8 --end 32 --fps 1 --jobs " +
                std::to_string(jobs) + " " + video.string());
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("24/24 frames")) << run.output;
    frames[jobs == 1 ? 0 : 1] = DecodedFrames(video);
  }
  // Two empty listings would compare equal, so the 24 lines (32 - 8 seconds at 1 fps) are checked
  // as well.
  EXPECT_EQ(24, std::count(frames[0].begin(), frames[0].end(), '\n')) << frames[0];
  EXPECT_EQ(frames[0], frames[1]);
}

// Ctrl-C half-way: the chunks finished from the start on (the last one possibly cut
// short) become the file, with the song for exactly that long.
TEST_F(FrameTools, StoppedExportLeavesAPlayableFileOfTheFramesFinishedFromTheStart) {
  fs::path video = dir / "stopped.mp4";
  ChildProcess exporter({EXPORT_VIDEO_BINARY, "--start", "10", "--end", "20", "--fps", "30",
                         "--jobs", "2", video.string()},
                        dir, dir / "output.txt", {}, true);
  // An exporter that exits early also ends the wait, so halfWay alone does not prove that frame
  // 150 was reached; the text is searched again below.
  const bool halfWay = WaitFor(600, [&] {
    return exporter.Output().find(" 150/300 frames") != std::string::npos || !exporter.Running();
  });
  exporter.Signal(SIGINT);
  // An interrupted export still counts as a success and exits with 0.
  ASSERT_EQ(0, exporter.WaitForExit(120)) << exporter.Output();
  const std::string text = exporter.Output();
  ASSERT_TRUE(halfWay && text.find(" 150/300 frames") != std::string::npos) << text;

  long frames = 0;
  const char* said = std::strstr(text.c_str(), "stopped after ");
  ASSERT_NE(nullptr, said) << text;
  // atol stops at the first character that is not a digit, so the rest of the message does no
  // harm.
  frames = std::atol(said + std::strlen("stopped after "));
  EXPECT_GT(frames, 0) << text;
  // The full range would be 10 s * 30 = 300 frames; fewer shows that the signal really cut the
  // export short.
  EXPECT_LT(frames, 300) << text;
  CommandOutput count = Capture(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-of csv=p=0 " +
      video.string());
  EXPECT_EQ(std::to_string(frames) + "\n", count.output);
  CommandOutput audio =
      Capture("ffprobe -v error -select_streams a:0 -show_entries stream=duration -of csv=p=0 " +
              video.string());
  // 165 frames, for example, need 5.5 s of song. The tolerance of 0.05 s is one and a half frames.
  EXPECT_NEAR(frames / 30.0, std::atof(audio.output.c_str()), 0.05) << audio.output;
}

TEST_F(FrameTools, ExportSaysWhatIsWrongInOneLine) {
  // Setting PATH for the one command hides ffmpeg from the exporter without touching the
  // environment of the test itself.
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {std::string(EXPORT_VIDEO_BINARY) + " " + (dir / "missing-folder" / "x.mp4").string(),
       "cannot write"},
      {std::string("PATH=/nonexistent ") + EXPORT_VIDEO_BINARY + " " + (dir / "x.mp4").string(),
       "ffmpeg not found"},
  };
  for (const auto& c : cases) {
    CommandOutput run = Capture(c.command);
    EXPECT_EQ(1, run.status) << c.command;
    EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
    // Exactly one newline means that the message comes without usage text or further errors around
    // it.
    EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
  }
}

}  // namespace

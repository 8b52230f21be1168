// The same looks on Mesa's three drivers, stand-ins for the GPUs viewers have: llvmpipe
// (the test display's default), zink (GL over Vulkan) and softpipe (no multisampling), and
// the demo itself on softpipe. Runs on whichever SDL 1.2 the test run loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "E2eSupport.h"
#include "ReferenceMoments.h"

namespace {

const std::vector<std::string> kZink = {"LIBGL_ALWAYS_SOFTWARE=1",
                                        "MESA_LOADER_DRIVER_OVERRIDE=zink"};
const std::vector<std::string> kSoftpipe = {"GALLIUM_DRIVER=softpipe"};

// Pictures are compared as 32 x 18 block averages (40 x 40 pixels each). Point shapes are
// the driver's to choose (square on one, round on another) and move a block by up to 24
// in a colour (measured: 1 block at 7 s); a see-through shell or scattered debris moves
// 4 to 15 blocks by more.
constexpr int kBlocksAcross = 32;
constexpr int kBlocksDown = 18;
constexpr int kBlockTolerance = 24;
constexpr int kBlocksAllowedOff = 2;

std::vector<unsigned char> Blocks(const fs::path& picture) {
  return GrabRgb("-i " + picture.string(), kBlocksAcross, kBlocksDown);
}

int BlocksOff(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.empty() || a.size() != b.size()) return kBlocksAcross * kBlocksDown;
  int off = 0;
  for (size_t i = 0; i < a.size(); i += 3) {
    bool differs = false;
    for (size_t c = 0; c < 3; ++c)
      differs = differs || std::abs(a[i + c] - b[i + c]) > kBlockTolerance;
    off += differs;
  }
  return off;
}

// `skipped`: moments not compared, each with the reason given.
void ExpectSameLooks(const std::vector<double>& times, const std::vector<std::string>& driver,
                     const char* name,
                     const std::vector<std::pair<double, std::string>>& skipped = {}) {
  TempDir dir;
  const fs::path reference = dir.path / "llvmpipe", other = dir.path / name;
  fs::create_directories(reference);
  fs::create_directories(other);
  RenderFrames(times, reference, {});
  RenderFrames(times, other, driver);
  for (double t : times) {
    const auto skip = std::find_if(skipped.begin(), skipped.end(),
                                   [t](const auto& moment) { return moment.first == t; });
    if (skip != skipped.end()) {
      std::printf("%s at %g s not compared: %s\n", name, t, skip->second.c_str());
      continue;
    }
    const int off =
        BlocksOff(Blocks(reference / FrameToolName(t)), Blocks(other / FrameToolName(t)));
    EXPECT_LE(off, kBlocksAllowedOff)
        << name << " at " << t << " s: " << off << " of " << kBlocksAcross * kBlocksDown
        << " blocks differ from llvmpipe's";
  }
}

// The probe's report when the driver drops (or smears) lines whose ends project far off
// the window, empty when it draws them. The worker scene's streaks at 50 s are such lines:
// they run past the eye, 12 to its side. Mesa 25's zink loses them and fills large black
// triangles instead (378 of the 576 blocks off), which GL's clipping does not allow.
std::string FarLineFault(const std::vector<std::string>& driver) {
  TempDir dir;
  ChildProcess probe({FAR_LINE_PROBE}, dir.path, dir.path / "probe.txt", driver, true);
  const int status = probe.WaitForExit(120);
  EXPECT_TRUE(status == 0 || status == 1)
      << "the far-line probe ended with " << status << ": " << probe.Output();
  return status == 1 ? probe.Output() : "";
}

TEST(Drivers, ZinkDrawsTheReferenceMomentsAsLlvmpipeDoes) {
  // The reference moments, the worker bursting (50 s) and the creature exploding (88 s).
  std::vector<double> times = ReferenceMoments();
  times.insert(times.end(), {50, 88});
  std::sort(times.begin(), times.end());
  std::vector<std::pair<double, std::string>> skipped;
  const std::string fault = FarLineFault(kZink);
  if (!fault.empty())
    skipped.emplace_back(50,
                         "this zink drops lines whose ends project far off the window:\n" + fault);
  ExpectSameLooks(times, kZink, "zink", skipped);
}

// Softpipe is slow and has no multisampling, which makes the dense line fields of the
// worker scene lighter or darker on average: a few moments without them, and the creature
// exploding (88 s), whose faces the mesh numbers (softpipe's own vertex ids start again at
// 0 every 4096 vertices of a draw).
TEST(Drivers, SoftpipeDrawsAsLlvmpipeDoes) {
  ExpectSameLooks({12, 88, 101, 110}, kSoftpipe, "softpipe");
}

// On a driver without multisampled buffers the compatibility library's own GL calls leave
// an error behind; read as a failed texture allocation, it left the worker's sky picture
// null and crashed the scene.
TEST(Drivers, TheDemoOnSoftpipeDrawsTheWorkerScene) {
  TempDir dir;
  LinkData(dir.path);
  const std::vector<double> candidates = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
  RenderFrames(candidates, dir.path, {});

  ChildProcess demo({DEMO_BINARY, "40"}, dir.path, dir.path / "demo.txt", kSoftpipe, true);
  ASSERT_TRUE(DemoWindowShows(demo, 120));
  // The worker's sky covers most of the screen: a missing picture leaves it dark.
  std::vector<std::vector<unsigned char>> frames;
  for (double t : candidates)
    frames.push_back(GrabRgb("-i " + (dir.path / FrameToolName(t)).string(), 16, 9));
  double nearest = std::numeric_limits<double>::infinity();
  const bool shown = WaitFor(120, [&] {
    const std::vector<unsigned char> screen = GrabRgb(ScreenInput(), 16, 9);
    for (const auto& frame : frames) nearest = std::min(nearest, MeanDifference(screen, frame));
    return nearest < 10;
  });
  EXPECT_TRUE(shown) << "the screen never showed the worker scene (nearest mean difference "
                     << nearest << ")";
  ASSERT_EQ(0, PressKey("space"));
  EXPECT_EQ(0, demo.WaitForExit(60)) << demo.Output();
  EXPECT_EQ(std::string::npos, demo.Output().find("FAILED")) << demo.Output();
}

}  // namespace

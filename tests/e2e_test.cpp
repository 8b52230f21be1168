// Runs the real demo binary in a temporary working directory under the test display.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "E2eSupport.h"

namespace {

TEST(EndToEnd, MissingSongIsAFatalSoundError) {
  TempDir dir;
  DemoProcess demo(dir.path);
  EXPECT_EQ(1, demo.WaitForExit(60));
  std::string out = demo.Output();
  EXPECT_EQ(0u, out.find("FMOD error! (")) << out;
  EXPECT_NE(std::string::npos, out.find(") ")) << out;
  EXPECT_EQ('\n', out.back()) << out;
}

TEST(EndToEnd, AKeyPressEndsTheDemo) {
  TempDir dir;
  LinkData(dir.path);
  DemoProcess demo(dir.path);
  ASSERT_NO_FATAL_FAILURE(WaitUntilRunning(demo));
  EXPECT_EQ(-1, demo.WaitForExit(1)) << "the demo ended on its own";
  ASSERT_EQ(0, PressKey("space"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

TEST(EndToEnd, MouseMotionAndClicksDoNotEndTheDemo) {
  TempDir dir;
  LinkData(dir.path);
  DemoProcess demo(dir.path);
  ASSERT_NO_FATAL_FAILURE(WaitUntilRunning(demo));
  ASSERT_EQ(0, Shell("xdotool mousemove 100 100 mousemove 640 360 click 1 click 3"));
  EXPECT_EQ(-1, demo.WaitForExit(2)) << "mouse input ended the demo";
  ASSERT_EQ(0, PressKey("Escape"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

// The credits appear at 118 s and stay: also once the music has ended (about 125 s),
// when the position keeps counting in silence instead of jumping back to the start.
TEST(EndToEnd, CreditsStayOnScreenAfterTheMusicEnds) {
  TempDir dir;
  LinkData(dir.path);
  DemoProcess demo(dir.path, "123");
  ASSERT_NO_FATAL_FAILURE(WaitUntilRunning(demo));
  long during = BrightPixelsOnScreen();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  long after = BrightPixelsOnScreen();
  EXPECT_GT(during, 2000) << "no credits at the end of the music";
  EXPECT_GT(after, 2000) << "the credits did not stay after the music ended";
  EXPECT_EQ(-1, demo.WaitForExit(0.1)) << "the demo ended on its own";
  ASSERT_EQ(0, PressKey("Return"));
  EXPECT_EQ(0, demo.WaitForExit(30));
}

}  // namespace

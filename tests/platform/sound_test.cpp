#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/display.h"
#include "tests/platform/scoped_env.h"

namespace kelvor::platform {
namespace {

// Seconds that a call takes.
template <typename F>
double Timed(F call) {
  double start = MonotonicSeconds();
  call();
  return MonotonicSeconds() - start;
}

TEST(Sound, HeadlessTonesAreCountedAndTakeNoTime) {
  test::ScopedEnv mode("TQDISPLAY", "headless");
  DisplayInit(640, 350);
  SoundInit();
  EXPECT_EQ(ToneCount(), 0);
  double took = Timed([] {
    PlayTone(1024, 500);  // the error beep's two tones
    PlayTone(256, 1000);
    PlayTone(0, 500);     // a rest counts as well
  });
  EXPECT_EQ(ToneCount(), 3);
  EXPECT_LT(took, 0.2);
  SoundInit();
  EXPECT_EQ(ToneCount(), 0);
  DisplayShutdown();
}

TEST(Sound, WithAWindowAToneLastsItsTime) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  DisplayInit(640, 350);
  ASSERT_TRUE(DisplayHasWindow());
  SoundInit();
  // Played through the sound device where there is one; a silent wait of
  // the same length where there is none, about which nothing is said.
  testing::internal::CaptureStderr();
  double took = Timed([] { PlayTone(800, 120); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_GE(took, 0.11);
  EXPECT_LT(took, 1.0);
  EXPECT_EQ(ToneCount(), 1);
  DisplayShutdown();
  // The window gone, the next tone is only counted again.
  took = Timed([] { PlayTone(800, 500); });
  EXPECT_LT(took, 0.2);
  EXPECT_EQ(ToneCount(), 2);
  SoundInit();
}

}  // namespace
}  // namespace kelvor::platform

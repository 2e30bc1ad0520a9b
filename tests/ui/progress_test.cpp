#include "ui/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

// Progress messages in resources/menus.txt: a centred line and a plain one.
constexpr int16_t CentredProgress = 586;
constexpr int16_t PlainProgress = 587;
// The waiting box for a station changing the setup (no buttons, no form).
constexpr int16_t WaitingBox = 237;

std::vector<uint8_t> ScreenCopy() {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  return {page.begin(), page.end()};
}

// The pixels of a window's inside, on the screen (work-area windows).
std::vector<uint8_t> WindowPixels(const TextWindow& w) {
  std::vector<uint8_t> screen = ScreenCopy();
  const int width = platform::GetMaxX() + 1;
  std::vector<uint8_t> inside;
  for (int y = w.Top; y <= w.Bottom; ++y)
    for (int x = w.Left; x <= w.Right; ++x)
      inside.push_back(screen[static_cast<std::size_t>(y + WorkAreaTop) * width + x + WorkAreaLeft]);
  return inside;
}

double Share(const std::vector<uint8_t>& pixels, int colour) {
  if (pixels.empty()) return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), colour)) / pixels.size();
}

int OpenWindows() {
  int n = 0;
  for (int slot = 1; slot <= TextWindowCount; ++slot) n += Windows.Slots[slot].InUse;
  return n;
}

struct ProgressTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    InitDialogUnit();
    DrawScreenFrame("");
    // The program's resource file, compiled from every source.
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, test::AllResourceSourceNames()));
  }
  void TearDown() override {
    if (Env.PlayingBack) EndPlayback();
    Env.PlayingBack = false;
    platform::SetFixedClock("");
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  void PlayBack(const std::vector<RecordedEvent>& events) {
    std::string bytes;
    for (const RecordedEvent& e : events) {
      RecordedEventBytes b = EncodeRecordedEvent(e);
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    test::WriteWholeFile(Dir / "WAIT.RP", bytes);
    ASSERT_EQ(platform::OpenFile(Env.EventFile, Dir / "WAIT.RP", platform::FileMode::ReadOnly), platform::IoOk);
    Env.PlayingBack = true;
    Env.RunStartTime = platform::MonotonicSeconds();
    StartPlayback();
  }
};

// --- the progress window ---

TEST_F(ProgressTest, WindowFitsTheMessageAndRestoresTheScreen) {
  std::vector<uint8_t> before = ScreenCopy();
  ProgressRec p;
  OpenProgress(p, "123456789012", false, CentredProgress);
  ASSERT_NE(p.Line, nullptr);
  // A blank after the centring mark and one at the end; the field where "#" was.
  EXPECT_EQ(p.Line->Text.str(), "\x03 Item 123456789012 of the list ");
  EXPECT_EQ(p.Position, 8);
  EXPECT_EQ(p.Width, 12);
  EXPECT_EQ(p.LastLength, 12);
  // The widest line ("Press nothing: this takes a moment." from column 2)
  // ends in column 36; the lowest is row 5.
  const TextWindow& w = Windows.Slots[p.Window];
  ASSERT_TRUE(w.InUse);
  EXPECT_EQ(w.Columns, 56);
  EXPECT_EQ(w.Rows, 7);
  // Drawn in colour pair 3: its paper fills the window, its ink writes the lines.
  std::vector<uint8_t> inside = WindowPixels(w);
  EXPECT_GT(Share(inside, Screen.Pairs[2].Paper), 0.8);
  EXPECT_GT(Share(inside, Screen.Pairs[2].Ink), 0.01);

  CloseProgress(p);
  EXPECT_EQ(p.Line, nullptr);
  EXPECT_TRUE(p.Lines.Nodes.empty());
  EXPECT_EQ(p.Window, 0);
  EXPECT_EQ(Screen.CurrentPair, 2);
  EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(ProgressTest, ShorterTextIsPaddedToCoverTheOldOne) {
  struct Case {
    int16_t Res;
    const char* Text;
    const char* Want;
  };
  const Case cases[] = {
      // A centred line: one blank on the left, two on the right.
      {CentredProgress, "abcdefghi", "\x03 Item  abcdefghi   of the list "},
      {CentredProgress, "abcdefghijklmno", "\x03 Item abcdefghijklmno of the list "},
      // A plain line: blanks on the right.
      {PlainProgress, "abcdefghi", "Reading record abcdefghi    now "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Want);
    ProgressRec p;
    OpenProgress(p, "123456789012", true, c.Res);
    const TextWindow& w = Windows.Slots[p.Window];
    std::vector<uint8_t> shown = WindowPixels(w);
    UpdateProgress(p, c.Text);
    EXPECT_EQ(p.Line->Text.str(), c.Want);
    EXPECT_FALSE(WindowPixels(w) == shown);  // written again on the screen
    CloseProgress(p);
  }
}

TEST_F(ProgressTest, WithoutForceOneUpdateASecondAcrossMidnight) {
  ASSERT_TRUE(platform::SetFixedClock("01:02:2024 10:00"));
  ProgressRec p;
  OpenProgress(p, "0", false, PlainProgress);
  UpdateProgress(p, "1");  // within the second of the opening
  EXPECT_EQ(p.Line->Text.str(), "Reading record 0 now ");

  ASSERT_TRUE(platform::SetFixedClock("01:02:2024 10:01"));
  const TextWindow& w = Windows.Slots[p.Window];
  UpdateProgress(p, "2");
  std::vector<uint8_t> first = WindowPixels(w);
  for (int i = 3; i <= 11; ++i) UpdateProgress(p, std::to_string(i));
  EXPECT_EQ(p.Line->Text.str(), "Reading record 2 now ");
  EXPECT_TRUE(WindowPixels(w) == first);

  // A minute before midnight to midnight: the clock went back a day's worth.
  ASSERT_TRUE(platform::SetFixedClock("01:02:2024 23:59"));
  UpdateProgress(p, "3");
  ASSERT_TRUE(platform::SetFixedClock("02:02:2024 00:00"));
  UpdateProgress(p, "4");
  EXPECT_EQ(p.Line->Text.str(), "Reading record 4 now ");
  CloseProgress(p);
}

// --- the wait loop ---

struct WaitLog {
  int Tests = 0;
  int Thens = 0;
  double Start = 0;  // on the playback clock
  std::vector<double> TestTimes;
  bool BoxSeen = false;
  int OpenAtThen = -1;
};
WaitLog Log;
bool (*TrueWhen)(double) = nullptr;

bool CountedTest() {
  ++Log.Tests;
  double t = SecondsSinceStart() - Log.Start;
  Log.TestTimes.push_back(t);
  // From the second test on the box stands on the screen: colour pair 1.
  if (Log.Tests > 1) {
    const TextWindow& box = Windows.Slots[Windows.LastOpened];
    Log.BoxSeen = box.InUse && Share(WindowPixels(box), Screen.Pairs[0].Paper) > 0.5;
  }
  return TrueWhen(t);
}
bool CountedThen() {
  ++Log.Thens;
  Log.OpenAtThen = OpenWindows();
  return true;
}
void StartLog(bool (*trueWhen)(double)) {
  Log = WaitLog{};
  Log.Start = SecondsSinceStart();
  TrueWhen = trueWhen;
}

TEST_F(ProgressTest, WaitWithTheConditionTrueShowsNoBox) {
  std::vector<uint8_t> before = ScreenCopy();
  int windows = OpenWindows();
  StartLog([](double) { return true; });
  WaitForCondition(CountedTest, CountedThen, WaitingBox);
  EXPECT_EQ(Log.Tests, 1);
  EXPECT_EQ(Log.Thens, 1);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_EQ(Log.OpenAtThen, windows);
  EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(ProgressTest, WaitEndsWhenTheConditionTurnsTrueInVirtualTime) {
  // The playback clock is the wait's virtual time: the recorded Esc lies
  // ten seconds on, and the condition turns true three seconds in. The
  // wait must test once a second, without sleeping through those seconds.
  RecordedEvent esc;
  esc.Time = 10;
  esc.Code = CmdEscape;
  esc.Ch = 27;
  PlayBack({esc});
  std::vector<uint8_t> before = ScreenCopy();
  int windows = OpenWindows();
  StartLog([](double t) { return t >= 3; });
  double realStart = platform::MonotonicSeconds();
  WaitForCondition(CountedTest, CountedThen, WaitingBox);
  double real = platform::MonotonicSeconds() - realStart;

  EXPECT_LT(real, 1.0);
  ASSERT_EQ(Log.Tests, 4);
  for (std::size_t i = 1; i < Log.TestTimes.size(); ++i) {
    double gap = Log.TestTimes[i] - Log.TestTimes[i - 1];
    EXPECT_GE(gap, 0.99) << i;
    EXPECT_LT(gap, 1.1) << i;
  }
  EXPECT_TRUE(Log.BoxSeen);
  EXPECT_EQ(Log.Thens, 1);
  EXPECT_EQ(Log.OpenAtThen, windows);  // the box closed before Then
  EXPECT_NE(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(ScreenCopy() == before);
  ASSERT_TRUE(Env.PlayingBack);  // the Esc is still to come
  EXPECT_EQ(Keyboard.Playback.Code, CmdEscape);
}

TEST_F(ProgressTest, EscapeKeyEndsTheWaitAtOnce) {
  platform::PushKey(1, 27);
  std::vector<uint8_t> before = ScreenCopy();
  int windows = OpenWindows();
  StartLog([](double) { return false; });
  double realStart = platform::MonotonicSeconds();
  WaitForCondition(CountedTest, CountedThen, WaitingBox);
  EXPECT_LT(platform::MonotonicSeconds() - realStart, 0.5);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Log.Tests, 1);
  EXPECT_EQ(Log.Thens, 1);
  EXPECT_EQ(Log.OpenAtThen, windows);
  EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(ProgressTest, ClickOnTheEscapeZoneEndsTheWait) {
  // A press on the title bar's escape zone 1.5 seconds in: the condition
  // was tested at the start and once a second later.
  RecordedEvent press;
  press.Kind = EventKindMouse;
  press.Time = 1.5;
  press.Left = true;
  press.X = 40;
  press.Y = 5;
  RecordedEvent release = press;
  release.Time = 1.6;
  release.Left = false;
  PlayBack({press, release});
  StartLog([](double) { return false; });
  WaitForCondition(CountedTest, CountedThen, WaitingBox);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Log.Tests, 2);
  EXPECT_TRUE(Log.BoxSeen);
  EXPECT_EQ(Log.Thens, 1);
}

// --- the key bar ---

// The ink inside function button K's frame on the bottom bar.
int ButtonInk(int k) {
  std::vector<uint8_t> screen = ScreenCopy();
  const int width = platform::GetMaxX() + 1;
  const int w = Screen.ButtonWidth;
  const int left = (k - 1) * (w + 15) + 15;
  const int top = platform::GetMaxY() - 23;
  int ink = 0;
  for (int y = top + 2; y <= top + 20; ++y)
    for (int x = left + 1; x < left + w; ++x)
      ink += screen[static_cast<std::size_t>(y) * width + x] == Screen.Pairs[4].Ink;
  return ink;
}

TEST_F(ProgressTest, KeyBarShowsItsLabelsAndOnlyThose) {
  ShowKeyBar(325);  // the record screens: F2 GO TO RECORD, F3 nothing
  EXPECT_GT(ButtonInk(1), 0);
  EXPECT_GT(ButtonInk(2), 0);
  EXPECT_EQ(ButtonInk(3), 0);
  ShowKeyBar(329);  // the single-record screen: F1, F9 and F10 only
  EXPECT_GT(ButtonInk(1), 0);
  EXPECT_EQ(ButtonInk(2), 0);
  EXPECT_GT(ButtonInk(10), 0);
  // A set the file lacks (no resource is numbered 9999) shows bare keys,
  // and the log says so.
  ShowKeyBar(9999);
  for (int k = 1; k <= KeyBarLabelCount; ++k) EXPECT_EQ(ButtonInk(k), 0) << k;
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("resource 9999"), std::string::npos);
}

}  // namespace
}  // namespace kelvor

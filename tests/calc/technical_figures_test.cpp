// The figures of the roof technical check on Shift-F6, Shift-F7 and
// Shift-F8: each display's lines with their figures, a figure of -1 left
// out, and the hot keys on the headless screen, silent before a check.
#include "calc/roof/technical_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/roof/technical_check.h"
#include "tests/shell/shell_display_fixture.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

// Checks the figures at two levels. Some tests call PrepareTechnicalFigures and read the lines it
// leaves in Dialogs.TextLines; others queue keys and watch what GetCommand hands back. The check's
// state and the hot-key table are globals, so TearDown resets both. A test that needs figures
// calls SetFigures itself, because InitTechnicalCheck in SetUp leaves them unavailable.
struct TechnicalFiguresTest : test::ShellDisplayTest {
  void SetUp() override {
    test::ShellDisplayTest::SetUp();
    // A fatal failure here ends SetUp, and the test body is then skipped.
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"shell.txt", "icons.txt", "technical_check.txt"}));
    InitTechnicalCheck();
  }
  void TearDown() override {
    TechnicalCheck = TechnicalCheckState{};
    Keyboard.HotKeys = HotKeyTable{};
    test::ShellDisplayTest::TearDown();
  }
  // The texts are copied out, so an earlier display's result stays usable after the next call.
  // Each call must start from a fresh list: three calls in a row are expected to give 6, 7 and 9
  // lines.
  static std::vector<std::string> Lines(int display) {
    PrepareTechnicalFigures(display);
    std::vector<std::string> texts;
    for (const DisplayLine& line : Dialogs.TextLines.Nodes) texts.push_back(line.Text.str());
    return texts;
  }
  // The figures of the hand-worked roof of the check's tests.
  static void SetFigures() {
    // The loads agree with one another: K1 x A = 0.8 x 0.5 = 0.4 and K2 x A = 3 x 0.5 = 1.5, with
    // each normal load a quarter of its load.
    TechnicalFigures& f = TechnicalCheck.Figures;
    f = TechnicalFigures{};
    f.S1 = 1.0, f.S2 = 0.72, f.V = 20, f.q = 127.11168, f.p = 228.801024;
    f.S = 0.5, f.Z = 80, f.A = 0.5, f.H = 3, f.C = 4;
    f.K1 = 0.8, f.K1Load = 0.4, f.K1NormalLoad = 0.1;
    f.K2 = 3, f.K2Load = 1.5, f.K2NormalLoad = 0.375;
    TechnicalCheck.FiguresAvailable = true;
  }
};

TEST_F(TechnicalFiguresTest, EachDisplayPutsItsFiguresIntoItsLines) {
  SetFigures();
  std::vector<std::string> wind = Lines(1);
  // Fatal, because the indexing below would run past a shorter vector.
  ASSERT_EQ(wind.size(), 6u);
  EXPECT_EQ(wind[1], "Topography factor S1    :    1.00");
  EXPECT_EQ(wind[2], "Roughness factor S2     :    0.72");
  EXPECT_EQ(wind[3], "Basic wind speed V      :   20.00 m/s");
  EXPECT_EQ(wind[4], "Dynamic pressure q      :  127.11 N/m2");
  EXPECT_EQ(wind[5], "Design pressure p       :  228.80 N/m2");

  // Loads in kN/m2 are shown in N/m2.
  std::vector<std::string> first = Lines(2);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[1], "Load coefficient K1     :    0.80");
  // S keeps its kN/m2, while the loads below are multiplied by 1000: A = 0.5 becomes 500.00.
  EXPECT_EQ(first[2], "Basic snow load S       :    0.50 kN/m2");
  EXPECT_EQ(first[3], "Site level Z            :   80.00 m");
  EXPECT_EQ(first[4], "Snow load at the site A :  500.00 N/m2");
  EXPECT_EQ(first[5], "Load K1 x A             :  400.00 N/m2");
  EXPECT_EQ(first[6], "Load normal to the roof :  100.00 N/m2");

  std::vector<std::string> second = Lines(3);
  ASSERT_EQ(second.size(), 9u);
  EXPECT_EQ(second[1], "Height H                :    3.00 m");
  EXPECT_EQ(second[2], "Length C                :    4.00 m");
  EXPECT_EQ(second[3], "Load coefficient K2     :    3.00");
  EXPECT_EQ(second[4], "Basic snow load S       :    0.50 kN/m2");
  EXPECT_EQ(second[5], "Site level Z            :   80.00 m");
  EXPECT_EQ(second[6], "Snow load at the site A :  500.00 N/m2");
  EXPECT_EQ(second[7], "Load K2 x A             : 1500.00 N/m2");
  EXPECT_EQ(second[8], "Load normal to the roof :  375.00 N/m2");
  // The title line has no figure.
  EXPECT_EQ(second[0].find('#'), std::string::npos);
}

TEST_F(TechnicalFiguresTest, AFigureOfMinusOneIsNoValue) {
  SetFigures();
  TechnicalCheck.Figures.Z = -1;
  // The comparison with -1 is made on the scaled value, so this is left out while a stored -1 in
  // K1Load is printed.
  TechnicalCheck.Figures.A = -0.001;  // shown as A x 1000 = -1
  TechnicalCheck.Figures.K1Load = -1;  // shown as -1000
  std::vector<std::string> first = Lines(2);
  EXPECT_EQ(first[3], "Site level Z            : # m");
  EXPECT_EQ(first[4], "Snow load at the site A : # N/m2");
  // Eight characters overflow the seven-wide figure field and push the unit along; nothing is cut
  // off.
  EXPECT_EQ(first[5], "Load K1 x A             : -1000.00 N/m2");
  EXPECT_EQ(first[2], "Basic snow load S       :    0.50 kN/m2");
}

TEST_F(TechnicalFiguresTest, TheHotKeysDoNothingBeforeACheckHasReachedItsMembers) {
  EXPECT_EQ(Keyboard.HotKeys.Procs[HotKeySlot(17)], &ShowTechnicalFigures1);
  EXPECT_EQ(Keyboard.HotKeys.Procs[HotKeySlot(18)], &ShowTechnicalFigures2);
  EXPECT_EQ(Keyboard.HotKeys.Procs[HotKeySlot(19)], &ShowTechnicalFigures3);
  // The start of a run has no figures, whatever was there before.
  SetFigures();
  // Must clear a flag that SetFigures has just raised, not merely leave a default in place.
  InitTechnicalCheck();
  EXPECT_FALSE(TechnicalCheck.FiguresAvailable);
  for (int key : {6, 7, 8}) {
    test::PushShiftF(key);
    // The F1 is a probe: a box opened by the hot key would consume it, and the second GetCommand
    // would not return CmdF1.
    test::PushF1();
    uint8_t ch = 0;
    GetCommand(ch);
    EXPECT_EQ(Keyboard.CommandCode, CmdNone) << key;
    // No box took the F1.
    GetCommand(ch);
    EXPECT_EQ(Keyboard.CommandCode, CmdF1) << key;
    EXPECT_EQ(Dialogs.Current, 0) << key;
  }
}

TEST_F(TechnicalFiguresTest, AHotKeyShowsItsBoxAndGivesTheCallerItsDialogBack) {
  SetFigures();
  // The box uses this same list for its own lines, so the caller's line has to be put aside and
  // restored.
  DisplayLine& own = GetNewLink(Dialogs.TextLines);
  own.Row = 1;
  own.Column = 2;
  own.Text = "the caller's line";
  for (int key : {6, 7, 8}) {
    test::PushShiftF(key);
    test::PushF1();  // closes box 160
    // Reaches the caller only if the box took exactly the F1 and left the rest of the queue alone.
    test::PushText("x");
    uint8_t ch = 0;
    GetCommand(ch);
    EXPECT_EQ(Keyboard.CommandCode, CmdNone) << key;
    GetCommand(ch);
    EXPECT_EQ(Keyboard.CommandCode, CmdChar) << key;
    EXPECT_EQ(ch, 'x') << key;
    // Fatal, since front() on an empty list is undefined; a count above 1 would mean lines of the
    // box were left behind.
    ASSERT_EQ(CountListNodes(Dialogs.TextLines), 1) << key;
    EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.str(), "the caller's line") << key;
  }
}

}  // namespace
}  // namespace kelvor

// The editors' confirmations and the distance measure, run on the headless
// screen with the program's own resource file: dialogs answered by keys,
// picks made by clicks at the screen points of a plan fitted by hand.
#include "editors/design/editor_confirmations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "editors/design/distance_measuring.h"
#include "editors/design/editor_state.h"
#include "editors/views/design_titles.h"
#include "editors/views/plan_views.h"
#include "jobs/job_store.h"
#include "model/design_selection.h"
#include "model/editor_hooks.h"
#include "model/structure_lists.h"
#include "platform/sound.h"
#include "tests/editors/view_test_support.h"
#include "tests/support/scripted_input.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

using test::Click;
using test::Script;

class EditorConfirmationTest : public test::ViewTest {
 public:
  void SetUp() override {
    test::ViewTest::SetUp();
    platform::SoundInit();
    InitInputForms();
    InitPickListDialogs();
    InitDialogUnit();
    InitEditorShared();
    DesignSelectionInit();
    OpenResourceFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CSC");
    BlankSideButtons();
    DrawScreenFrame("");
    SetWorkView();
    test::StartScript();
    StructureTable.DesignMode = 5;
  }
  void TearDown() override {
    platform::InputExhaustedHook = nullptr;
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    test::ViewTest::TearDown();
  }
  static void Keys(const std::string& keys) {
    for (char c : keys) Script.push_back(c == '\n' ? test::Key(test::ScanEnter) : test::Char(c));
  }
  // A click at a point of the work area.
  static void ClickAt(int x, int y) { Click(x + WorkAreaLeft, y + WorkAreaTop); }
  static int BeepTones() {
    const int before = platform::ToneCount();
    ErrorBeep();
    return platform::ToneCount() - before;
  }
};

// Plan sides from corner to corner, running as the plan pass makes them
// (from the first side's direction, turning by each corner's angle less
// 180), with the plan outline through their ends.
void MakePlan(const std::vector<std::pair<double, double>>& corners, double startDirection,
              const std::vector<double>& angles) {
  Structure& st = CurrentStructure();
  StructureTable.PlanStartAngle = startDirection;
  const std::size_t n = corners.size();
  bool failed = false;
  NewShape(st.PlanShape, static_cast<int32_t>(n), failed);
  for (std::size_t i = 0; i < n; ++i) {
    PlanSide& side = NewPlanSide(st.PlanSides);
    const auto& [x1, y1] = corners[i];
    const auto& [x2, y2] = corners[(i + 1) % n];
    side.Start = {x1, y1, 0};
    side.End = {x2, y2, 0};
    side.Angle = angles[i];
    side.Length = std::hypot(x2 - x1, y2 - y1);
    st.PlanShape.Sides[i].EndX = x2;
    st.PlanShape.Sides[i].EndY = y2;
  }
  st.SideCount = static_cast<int16_t>(n);
  LinkPlanSides(st.PlanSides, static_cast<int32_t>(n));
}

// The square of the plan-view tests: on the screen from (20, 20) along side
// 1 to (220, 20), then (220, 220), (20, 220); 10 mm a pixel.
void MakeSquare() {
  MakePlan({{1000, -1000}, {-1000, -1000}, {-1000, 1000}, {1000, 1000}}, 180, {90, 90, 90, 90});
  MapPlanToView(20, 20, 220, 220, 1);
}

TEST_F(EditorConfirmationTest, TwoCornersPickedOnThePlanAreMeasuredAndShown) {
  MakeSquare();
  // Side 1's start corner from inside, then side 3's: the diagonal,
  // 2000 x sqrt 2 = 2828.43.
  ClickAt(23, 23);
  ClickAt(217, 217);
  Keys("\n");
  MeasureDistance(true);
  EXPECT_EQ(DistanceMeasure.First.Side, 1);
  EXPECT_EQ(DistanceMeasure.First.Corner, 1);
  EXPECT_EQ(DistanceMeasure.Second.Side, 3);
  EXPECT_NEAR(PickDistance(), 2000 * std::sqrt(2.0), 1e-6);
  EXPECT_EQ(Dialogs.Current, 165);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_TRUE(Script.empty());
}

TEST_F(EditorConfirmationTest, TheSameCornerTwiceBeepsAndWaitsForAnotherPick) {
  MakeSquare();
  const int beep = BeepTones();
  ClickAt(23, 23);
  ClickAt(217, 23);
  Keys("\n");
  int before = platform::ToneCount();
  MeasureDistance(true);
  const int plain = platform::ToneCount() - before;
  // Side 1's corner twice: no distance, a beep; then side 2's corner,
  // 2000 along side 1.
  ClickAt(23, 23);
  ClickAt(22, 22);
  ClickAt(217, 23);
  Keys("\n");
  before = platform::ToneCount();
  MeasureDistance(true);
  EXPECT_EQ(platform::ToneCount() - before, plain + beep);
  EXPECT_EQ(DistanceMeasure.Second.Side, 2);
  EXPECT_NEAR(PickDistance(), 2000, 1e-6);
  // A click on nothing beeps too, and Escape at the second pick ends
  // without the distance box.
  ClickAt(23, 23);
  ClickAt(120, 120);
  Script.push_back(test::Key(test::ScanEsc));
  before = platform::ToneCount();
  MeasureDistance(true);
  EXPECT_GE(platform::ToneCount() - before, beep);
  EXPECT_EQ(Dialogs.Current, 15);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
}

TEST_F(EditorConfirmationTest, ACornerIsMeasuredToItsFootOnALine) {
  // A line from (0, 0) to (4000, 3000) and a corner at (1000, 2000): the
  // distance |3 x 1000 - 4 x 2000| / 5 = 1000, whichever is picked first.
  MakePlan({{0, 0}, {4000, 3000}, {1000, 2000}}, 36.8698976, {90, 90, 90});
  DistanceMeasure.InPlan = true;
  DistanceMeasure.First = {1, 0};
  DistanceMeasure.Second = {3, 1};
  EXPECT_NEAR(PickDistance(), 1000, 1e-6);
  DistanceMeasure.First = {3, 2};
  DistanceMeasure.Second = {1, 0};
  EXPECT_NEAR(PickDistance(), 1000, 1e-6);
}

TEST_F(EditorConfirmationTest, ALineWithinHalfAMillimetreOfLevelTakesTheShortRule) {
  // Rising 0.4 over 4000: its foot has the corner's x and the line's y, so
  // the corner at (1000, 2000) is 2000 from it (not 1999.9 square to it);
  // a line within 0.5 of upright takes the line's x.
  MakePlan({{0, 0}, {4000, 0.4}, {1000, 2000}}, 0, {90, 90, 90});
  DistanceMeasure.First = {1, 0};
  DistanceMeasure.Second = {3, 1};
  EXPECT_DOUBLE_EQ(PickDistance(), 2000);
  CurrentStructure().PlanSides.Nodes.clear();
  FreeShape(CurrentStructure().PlanShape);
  MakePlan({{0, 0}, {0.3, 4000}, {1000, 2000}}, 90, {90, 90, 90});
  EXPECT_DOUBLE_EQ(PickDistance(), 1000);
}

TEST_F(EditorConfirmationTest, TwoLinesAreMeasuredOnlyWhenParallel) {
  MakeSquare();
  DistanceMeasure.First = {1, 0};
  DistanceMeasure.Second = {3, 0};
  EXPECT_NEAR(PickDistance(), 2000, 1e-6);
  DistanceMeasure.Second = {2, 0};
  EXPECT_EQ(PickDistance(), 0);
}

TEST_F(EditorConfirmationTest, LosingChangesAsksOnlyWhenThereAreChanges) {
  bool left = false, own = false;
  ConfirmLoseChanges(left, own);
  EXPECT_TRUE(left);
  EXPECT_EQ(Keyboard.CommandCode, CmdLeaveUnsaved);
  EXPECT_EQ(Dialogs.Current, 0);  // no dialog

  // Changed: message box 20; no keeps everything.
  EditorShared.Changed = 1;
  Keys("n");
  ConfirmLoseChanges(left, own);
  EXPECT_EQ(Dialogs.Current, 20);
  EXPECT_FALSE(left);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_EQ(EditorShared.Changed, 1);
  // The caller's own changes ask too; yes clears both.
  EditorShared.Changed = 0;
  own = true;
  Keys("y");
  ConfirmLoseChanges(left, own);
  EXPECT_TRUE(left);
  EXPECT_FALSE(own);
  EXPECT_EQ(Keyboard.CommandCode, CmdLeaveUnsaved);
}

TEST_F(EditorConfirmationTest, DeletingTheStructureClearsItsFlagsOnYes) {
  DesignSelection.StructureLoaded = 1;
  EditorShared.Changed = 1;
  Keys("n");
  ConfirmDeleteStructure();
  EXPECT_EQ(Dialogs.Current, 86);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_EQ(DesignSelection.StructureLoaded, 1);
  Keys("y");
  ConfirmDeleteStructure();
  EXPECT_EQ(Keyboard.CommandCode, CmdDeleteStructure);
  EXPECT_EQ(DesignSelection.StructureLoaded, 0);
  EXPECT_EQ(EditorShared.Changed, 0);
  // The design model's changes reach the editors' flag.
  EditorHooks.MarkDesignChanged();
  EXPECT_EQ(EditorShared.Changed, 1);

  bool yes = false;
  Keys("y");
  ConfirmRoofHeightChange(yes);
  EXPECT_EQ(Dialogs.Current, 125);
  EXPECT_TRUE(yes);
  Keys("n");
  ConfirmRoofHeightChange(yes);
  EXPECT_FALSE(yes);
}

TEST_F(EditorConfirmationTest, ModuleHeightsMustLeave500UnderANewHeight) {
  // Modules 700 and 650 high without sills: the tallest 700 fits under
  // 1200 - 500, not under 1199 - 500.
  MakeSquare();
  PlanSide& side = CurrentStructure().PlanSides.Nodes.front();
  side.ModuleCount = 2;
  for (int i = 0; i < 2; ++i) {
    side.Modules[static_cast<std::size_t>(i)] = std::make_unique<Module>();
    side.Modules[static_cast<std::size_t>(i)]->Height = i == 0 ? 650 : 700;
  }
  bool failed = false;
  CheckModuleHeights(1200, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Dialogs.Current, 0);
  Keys("\n");
  CheckModuleHeights(1199, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Dialogs.Current, 42);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
}

TEST_F(EditorConfirmationTest, TheDesignTitleNamesTheDesignItsTypeAndTheJob) {
  AddPickItem("Victorian", SetupTables.Names.ConsSystems, 1, false);
  CurrentStructure().TypeNumber = 1;
  DesignSelection.DesignName = "SUNROOM";
  EXPECT_EQ(DesignTitleText("SUNROOM", 1, true), "SUNROOM      Victorian");
  EXPECT_EQ(DesignTitleText("A NAME LONGER THAN 12", 1, false), "A NAME LONGE Victorian");
  auto texts = [] {
    std::vector<std::pair<std::string, int>> shown;
    for (const platform::DrawingCall& c : Calls("Text")) shown.push_back({c.Text, c.Arguments[0]});
    return shown;
  };
  // A design of the library: centred on line 1.
  platform::StartDrawingRecord();
  WriteDesignTitle();
  std::vector<std::pair<std::string, int>> shown = texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "SUNROOM Victorian");
  const TextWindow& title = Windows.Slots[Screen.TitleWindow];
  const int centred = shown[0].second;
  EXPECT_GT(centred, title.Left + 10 * title.CharWidth);
  // A job's item: the quote's number with the job's prefix at the left,
  // the design at the right.
  StructureTable.DesignMode = 6;
  JobStore.Header.NumberPrefix = "HG";
  JobStore.Order.QuoteMode = 1;
  JobStore.Order.QuoteNo = "000042";
  platform::StartDrawingRecord();
  WriteDesignTitle();
  shown = texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, "SUNROOM Victorian");
  EXPECT_EQ(shown[1].first, "QUOTE NO. : H000042");
  EXPECT_LT(shown[1].second, centred);
  EXPECT_GT(shown[0].second, centred);
  JobStore.Order.QuoteMode = 0;
  JobStore.Order.OrderNo = "000007";
  platform::StartDrawingRecord();
  ShowJobNumberTitle();
  shown = texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "ORDER NO. : H000007");
  JobStore = JobStoreState{};
}

}  // namespace
}  // namespace kelvor

// F6 of the editors on the demo installation: the joining screen of a
// house installation with the demo lean-to stored in the design library and
// joined to the demo house's wall by clicks on its plan, the 3D view's hook
// reading the structure table while the units stand joined; the plain 3D
// view, and the save before it, in the other installations.
#include "editors/roof/job_composition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editors/design/design_saving.h"
#include "editors/views/design_titles.h"
#include "foundation/configuration.h"
#include "jobs/order_files.h"
#include "model/design_library.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

// What the 3D view saw of the structures standing in the table.
struct SeenSide {
  double MidX, MidY, Direction, Length;
};
struct SeenStructures {
  int Calls = 0;
  int16_t Slots = 0;
  uint8_t Mode = 0;
  std::vector<std::vector<SeenSide>> Sides;  // each structure's plan sides
};
SeenStructures Seen;
uint8_t View3DAnswer = 0;

uint8_t RecordingView3D() {
  ++Seen.Calls;
  Seen.Slots = StructureTable.SlotCount;
  Seen.Mode = StructureTable.DesignMode;
  Seen.Sides.clear();
  for (int16_t slot = 1; slot <= StructureTable.SlotCount; ++slot) {
    std::vector<SeenSide> sides;
    for (const PlanSide& s : StructureTable.Slots[static_cast<std::size_t>(slot - 1)].PlanSides.Nodes)
      sides.push_back({(s.Start.X + s.End.X) / 2, (s.Start.Y + s.End.Y) / 2, s.Direction, s.Length});
    Seen.Sides.push_back(sides);
  }
  return View3DAnswer;
}

// Every file of the data directory, by name, with its bytes.
std::map<std::string, std::string> DataFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[e.path().filename().string()] = bytes.str();
  }
  return files;
}

class JobCompositionTest : public test::NewStructureTest {
 public:
  int32_t DesignRef = 0;

  void SetUp() override {
    test::NewStructureTest::SetUp();
    InitElevation();
    InitPlanView();
    InitEditorShared();
    DesignSelectionInit();
    DesignLibraryInit();
    OrderFilesInit();
    AllowFileGrowth();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
    platform::SoundInit();
    InitJobComposition();
    JobComposition.View3D = RecordingView3D;
    Seen = SeenStructures{};
    View3DAnswer = 0;
    BlankSideButtons();
    DrawScreenFrame("");
    SetWorkView();
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  void TearDown() override {
    Env.HouseFeatures = false;
    InitJobComposition();
    DesignLibraryInit();
    OrderFilesInit();
    test::NewStructureTest::TearDown();
  }

  // The demo lean-to stored in the design library as LEANTO; the table
  // empty again.
  void StoreLeanTo() {
    SetUpDemoType(test::DemoTypes[2]);
    ASSERT_EQ(SaveDesign(DesignKind::Conservatory, "LEANTO", true), DesignSaveResult::Saved);
    InitStructureTable();
  }
  // The stored lean-to in the conservatory library editor, under Name,
  // begun as a new design or not, changed or not.
  void EditLeanTo(const std::string& name, bool isNew, bool changed) {
    StoreLeanTo();
    ASSERT_TRUE(LoadConsDesign("LEANTO"));
    StructureTable.DesignMode = 5;
    DesignSelection.DesignName = name;
    DesignSelection.NewStructure = isNew;
    EditorShared.Changed = changed;
    test::Waits.clear();
  }
  // The demo house in slot 1, as the house editor has it.
  void MakeHouse() {
    SetUpDemoType(test::DemoTypes[4]);
    DesignSelection.DesignName = "HOUSE";
    DesignSelection.NewStructure = 1;
  }
  // Where the joining screen draws the house's wall (side 1) before any
  // unit is joined: the pointer positions of its start and middle.
  static ScreenPoint WallPoint(bool middle) {
    FitAllPlans();
    const PlanSide& wall = CurrentStructure().PlanSides.Nodes.front();
    if (!middle) return wall.ScreenStart;
    return {(wall.ScreenStart.X + wall.ScreenEnd.X) / 2, (wall.ScreenStart.Y + wall.ScreenEnd.Y) / 2};
  }
  // F3, the design named and got (the conservatory switch on as at start).
  static void AddByName(const std::string& name) {
    test::Script.push_back(test::Key(test::ScanF3));
    test::Script.push_back(test::Key(test::ScanCtrlY));
    Keys(name);
    test::Script.push_back(test::Key(test::ScanF2));  // Get
  }
  static void ClickAt(ScreenPoint p, bool right = false) { test::PickerTest::ClickAt(p.X, p.Y, right); }
  static void F6ThenF10() {
    test::Script.push_back(test::Key(test::ScanF6));
    test::Script.push_back(test::Key(test::ScanF10));
  }
};

// The lean-to's side that stands against the wall: the one running the
// other way.
const SeenSide* Against(const std::vector<SeenSide>& sides, double direction) {
  for (const SeenSide& s : sides)
    if (std::fabs(std::remainder(s.Direction - direction - 180, 360)) < 0.001) return &s;
  return nullptr;
}

TEST_F(JobCompositionTest, ALeanToJoinedToTheMiddleOfTheWallStandsCentredOnIt2mmOff) {
  StoreLeanTo();
  MakeHouse();
  Env.HouseFeatures = true;
  EditorShared.Changed = 0;
  AddByName("LEANTO");
  ClickAt(WallPoint(true));
  F6ThenF10();
  const uint8_t code = ShowJobOr3D(DesignRef);

  ASSERT_EQ(Seen.Calls, 1);
  ASSERT_EQ(Seen.Slots, 2);
  EXPECT_EQ(Seen.Mode, 2);
  // The house's wall of 8000 and the lean-to's side of 4000 that runs the
  // other way: their midpoints coincide but for 2 mm square to the wall, to
  // the left of the lean-to's side as it runs (its direction plus 90).
  const SeenSide& wall = Seen.Sides[0].front();
  EXPECT_DOUBLE_EQ(wall.Length, 8000);
  const SeenSide* side = Against(Seen.Sides[1], wall.Direction);
  ASSERT_NE(side, nullptr);
  EXPECT_DOUBLE_EQ(side->Length, 4000);
  const double across = (side->Direction + 90) * M_PI / 180;
  EXPECT_NEAR(side->MidX - wall.MidX, 2 * std::cos(across), 1e-6);
  EXPECT_NEAR(side->MidY - wall.MidY, 2 * std::sin(across), 1e-6);
  EXPECT_NEAR(std::hypot(side->MidX - wall.MidX, side->MidY - wall.MidY), 2, 1e-6);

  // F10 left the screen: only the house remains, its wall where it was.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(StructureTable.SlotCount, 1);
  EXPECT_EQ(StructureTable.CurrentSlot, 1);
  EXPECT_EQ(StructureTable.DesignMode, 2);
  const PlanSide& own = CurrentStructure().PlanSides.Nodes.front();
  EXPECT_DOUBLE_EQ((own.Start.X + own.End.X) / 2, wall.MidX);
  EXPECT_EQ(SessionVars.Settings.JoinDesignName.str(), "LEANTO");
  EXPECT_TRUE(test::Script.empty());
}

TEST_F(JobCompositionTest, TheRightButtonOnACornerJoinsToTheSide) {
  StoreLeanTo();
  MakeHouse();
  Env.HouseFeatures = true;
  EditorShared.Changed = 0;
  const ScreenPoint corner = WallPoint(false);
  AddByName("LEANTO");
  ClickAt(corner, true);
  F6ThenF10();
  ShowJobOr3D(DesignRef);
  ASSERT_EQ(Seen.Slots, 2);
  // Joined midpoint to midpoint as on a click on the wall's line.
  const SeenSide& wall = Seen.Sides[0].front();
  const SeenSide* side = Against(Seen.Sides[1], wall.Direction);
  ASSERT_NE(side, nullptr);
  EXPECT_NEAR(std::hypot(side->MidX - wall.MidX, side->MidY - wall.MidY), 2, 1e-6);
}

TEST_F(JobCompositionTest, AClickOnNothingBeepsAndEscapeLeavesTheUnitOut) {
  StoreLeanTo();
  MakeHouse();
  Env.HouseFeatures = true;
  EditorShared.Changed = 0;
  AddByName("LEANTO");
  ClickAt({2, 2});  // far from every side
  test::PickerTest::Pause();
  Keys("\x1b");
  F6ThenF10();
  const int tones = platform::ToneCount();
  ShowJobOr3D(DesignRef);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(Seen.Slots, 1);  // the lean-to was dropped
  EXPECT_EQ(StructureTable.SlotCount, 1);
}

TEST_F(JobCompositionTest, ANameNotStoredIsAskedAgainAndA21stUnitBeeps) {
  MakeHouse();
  Env.HouseFeatures = true;
  EditorShared.Changed = 0;
  AddByName("NOSUCH");
  test::PickerTest::Pause();
  Keys("\n");  // message box 16
  test::PickerTest::Pause();
  Keys("\x1b");  // the dialog again, escaped
  test::Script.push_back(test::Key(test::ScanF10));
  ShowJobOr3D(DesignRef);
  const std::vector<int16_t> seen = test::DialogsSeen();
  EXPECT_NE(std::find(seen.begin(), seen.end(), 16), seen.end());
  EXPECT_EQ(StructureTable.SlotCount, 1);

  // With 20 structures standing, F3 asks nothing and beeps.
  StructureTable.SlotCount = StructureSlots;
  test::Waits.clear();
  const int tones = platform::ToneCount();
  AddJoinedUnit();
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_TRUE(test::Waits.empty());
  EXPECT_EQ(StructureTable.SlotCount, StructureSlots);
  StructureTable.SlotCount = 1;
}

TEST_F(JobCompositionTest, InTheWindowStyleModesF6OpensThe3DViewUnsaved) {
  MakeHouse();
  StructureTable.DesignMode = 0;
  EditorShared.Changed = 1;
  View3DAnswer = 12;
  const auto before = DataFiles(Top.Dir());
  EXPECT_EQ(ShowJobOr3D(DesignRef), 12);
  EXPECT_EQ(Seen.Calls, 1);
  EXPECT_EQ(DataFiles(Top.Dir()), before);
  EXPECT_EQ(EditorShared.Changed, 1);
  EXPECT_EQ(DesignSelection.NewStructure, 1);
  // Codes other than 10 and 12 are not passed back.
  View3DAnswer = 7;
  EXPECT_EQ(ShowJobOr3D(DesignRef), 0);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);

  // Until the 3D view is built its stand-in says so and answers 0.
  InitJobComposition();
  test::Waits.clear();
  Keys("\n");
  EXPECT_EQ(ShowJobOr3D(DesignRef), 0);
  ASSERT_FALSE(test::Waits.empty());
  EXPECT_EQ(test::Waits.front().Lines, (std::vector<std::string>{"3D view: not built yet."}));
}

TEST_F(JobCompositionTest, AnUnchangedDesignIsNotSavedAndAChangedOneIsSavedBeforeThe3DView) {
  EditLeanTo("LEANTO", false, false);
  const auto before = DataFiles(Top.Dir());
  ShowJobOr3D(DesignRef);
  EXPECT_EQ(Seen.Calls, 1);
  EXPECT_EQ(DataFiles(Top.Dir()), before);

  // Changed: saved before the view, a new design's name stored, and the
  // editor's changed flag as it was.
  DesignSelection.DesignName = "LEANTO2";
  DesignSelection.NewStructure = 1;
  EditorShared.Changed = 1;
  ShowJobOr3D(DesignRef);
  EXPECT_EQ(Seen.Calls, 2);
  EXPECT_TRUE(ConsDesignExists("LEANTO2"));
  EXPECT_EQ(DesignSelection.NewStructure, 0);
  EXPECT_EQ(EditorShared.Changed, 1);
  EXPECT_NE(DataFiles(Top.Dir()), before);
}

// A new design whose name another station stored meanwhile: another name is
// asked (one stored already refused with box 63), and the design saved
// under it; escape saves nothing.
TEST_F(JobCompositionTest, ANameTakenMeanwhileIsAskedAgain) {
  EditLeanTo("LEANTO", true, true);
  test::Script.push_back(test::Key(test::ScanCtrlY));
  Keys("LEANTO");
  test::Script.push_back(test::Key(test::ScanF1));  // Save
  test::PickerTest::Pause();
  Keys("\n");  // box 63
  test::PickerTest::Pause();
  test::Script.push_back(test::Key(test::ScanCtrlY));
  Keys("LEANTO3");
  test::Script.push_back(test::Key(test::ScanF1));
  SaveDesignUnderLock(DesignRef);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{65, 63, 65}));
  EXPECT_TRUE(ConsDesignExists("LEANTO3"));
  EXPECT_EQ(DesignSelection.DesignName.str(), "LEANTO3");
  EXPECT_EQ(DesignSelection.NewStructure, 0);
  EXPECT_EQ(EditorShared.Changed, 0);  // a library save clears it

  // Escaped: nothing written, the flags still set.
  DesignSelection.DesignName = "LEANTO";
  DesignSelection.NewStructure = 1;
  EditorShared.Changed = 1;
  const auto saved = DataFiles(Top.Dir());
  test::Waits.clear();
  Keys("\x1b");
  SaveDesignUnderLock(DesignRef);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{65}));
  EXPECT_EQ(DataFiles(Top.Dir()), saved);
  EXPECT_EQ(DesignSelection.NewStructure, 1);
  EXPECT_EQ(EditorShared.Changed, 1);
}

}  // namespace
}  // namespace kelvor

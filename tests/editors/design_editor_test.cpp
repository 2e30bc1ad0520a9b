// The plan editor run on the demo installation as the operator runs it:
// the design named and its type chosen, a dimension typed into the field
// list, prices asked for and the design left; what the design library
// holds afterwards read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/structure/job_recalc.h"
#include "calc/windows/pricing_hooks.h"
#include "editors/design/design_editor.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/design/design_pickers.h"
#include "editors/design/style_pickers.h"
#include "editors/design/editor_state.h"
#include "editors/design/editor_tools.h"
#include "editors/design/plan_editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_drawing.h"
#include <algorithm>
#include <cmath>
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "platform/sound.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"
#include "editors/design/editor_views.h"
#include "editors/roof/job_composition.h"
#include "editors/views/elevation_side.h"
#include "editors/views/view_fitting.h"
#include "model/side_modules.h"
#include "model/structure_setup.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/screen.h"
#include "foundation/multi_user.h"
#include "jobs/order_files.h"
#include "tests/model/design_lock_station.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

using test::Key;
using test::Script;

class DesignEditorTest : public test::NewStructureTest {
 public:
  int32_t Quantity = 7;
  uint8_t PriceFixed = 9;
  double Price = 123;
  int32_t DesignRef = 0;

  void SetUp() override {
    test::NewStructureTest::SetUp();
    InitElevation();
    InitPlanView();
    InitEditorShared();
    DesignSelectionInit();
    DesignLibraryInit();
    AllowFileGrowth();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
    platform::SoundInit();
    InitDesignPickers();
    InitStylePickers();
    InitRecalcReports();
    InitWindowPricing();
    InitJobRecalculation();
    InitDesignEditor();
    DrawScreenFrame("");
    SetWorkView();
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  void TearDown() override {
    DesignLibraryInit();
    test::NewStructureTest::TearDown();
  }

  uint8_t RunEditor(uint8_t mode, const std::string& name, bool keep = false) {
    StructureTable.DesignMode = mode;
    DesignSelection.DesignName = name;
    DesignSelection.StructureLoaded = 0;
    EditorShared.Changed = 0;
    const uint8_t code = DesignEditor(Quantity, PriceFixed, Price, DesignRef);
    if (!keep) FreeStructure();
    // Answers queued for boxes that did not come are not left for the next run.
    platform::FlushKeys();
    Script.clear();
    return code;
  }
  static std::vector<int> Shown() {
    std::vector<int> shown;
    for (const test::SeenWait& w : test::Waits)
      if (shown.empty() || shown.back() != w.Dialog) shown.push_back(w.Dialog);
    return shown;
  }
  static std::vector<double> StoredLengths(const std::string& name) {
    std::vector<double> lengths;
    if (!LoadConsDesign(name)) return lengths;
    for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) lengths.push_back(std::round(side.Length * 1000) / 1000);
    FreeStructure();
    return lengths;
  }
  // Demo type T stored in the design library as Name.
  static void Store(const test::DemoType& t, const std::string& name) {
    SetUpDemoType(t);
    const DesignKind kind = IsBayMode(t.Mode) ? DesignKind::Bay : IsHouseMode(t.Mode) ? DesignKind::House : DesignKind::Conservatory;
    ASSERT_EQ(SaveDesign(kind, name, true), DesignSaveResult::Saved);
    FreeStructure();
  }
  // Where the editor puts the start corner of side N of the stored design:
  // the plan fitted as the editor fits it.
  static ScreenPoint CornerOnScreen(uint8_t mode, const std::string& name, int n) {
    StructureTable.DesignMode = mode;
    DrawDesignEditorFrame();
    EXPECT_TRUE(LoadDesign(KindOfMode(mode), name));
    SetupExistingStructure();
    FitEditorPlanView();
    const ScreenPoint p = ListNodeAt(CurrentStructure().PlanSides, n)->ScreenStart;
    FreeStructure();
    return {p.X + WorkAreLeftTop().X, p.Y + WorkAreLeftTop().Y};
  }
  static ScreenPoint WorkAreLeftTop() { return {WorkAreaLeft, WorkAreaTop}; }
  // A click where the pointer was seen first with its button up.
  static void ClickAt(int x, int y) {
    Script.push_back(test::MouseAt(x, y, false));
    test::Click(x, y);
  }
  // Side button N of the editor's frame in Mode.
  static void ClickButton(uint8_t mode, int n) {
    StructureTable.DesignMode = mode;
    DrawDesignEditorFrame();
    ClickAt(SideButtonX(n) + 10, SideButtonY(n) + 10);
  }
  // The demo house stored as Name, its wall holding Count default windows
  // at Links[i] along it and Height above the ground.
  static void StoreHouse(const std::string& name, const std::vector<int32_t>& links, int32_t height) {
    SetUpDemoType(test::DemoTypes[4]);
    PlanSide& wall = CurrentStructure().PlanSides.Nodes.front();
    BoxList boxes;
    WindowSpec window;
    StyleIndexRecord style;
    MakeDefaultWindow(boxes, window, style);
    ASSERT_TRUE(SetNumModules(wall, static_cast<int32_t>(links.size()), "", boxes, window, style));
    for (std::size_t m = 0; m < links.size(); ++m) {
      SideModule(wall, static_cast<int32_t>(m + 1))->Links[HousePositionLink] = links[m];
      SideModule(wall, static_cast<int32_t>(m + 1))->Links[HouseHeightLink] = height;
    }
    FreeListNodes(boxes);
    ASSERT_EQ(SaveDesign(DesignKind::House, name, true), DesignSaveResult::Saved);
    FreeStructure();
  }
  // Where the editor draws the stored house's wall: the middle of its line
  // on the plan (screen pixels), and its elevation laid out in
  // Elevation.Side as the editor lays it out.
  static ScreenPoint LayOutHouseWall(const std::string& name) {
    StructureTable.DesignMode = 2;
    DrawDesignEditorFrame();
    EXPECT_TRUE(LoadDesign(DesignKind::House, name));
    SetupExistingStructure();
    FitEditorPlanView();
    PlanSide& wall = CurrentStructure().PlanSides.Nodes.front();
    const ScreenPoint middle{(wall.ScreenStart.X + wall.ScreenEnd.X) / 2 + WorkAreaLeft,
                             (wall.ScreenStart.Y + wall.ScreenEnd.Y) / 2 + WorkAreaTop};
    int32_t width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
    GetElevationExtent(width, height);
    ScaleToPixels(0.20, 0.08, 0.95, 0.65, left, top, right, bottom);
    LayoutSideElevation(Elevation.Side, wall, width, height, left, top, right, bottom, Screen.PixelScale);
    FreeStructure();
    return middle;
  }
  // The name, the lean-to picked from the type list.
  static void NewLeanTo(const std::string& name) {
    Script.push_back(Key(test::ScanCtrlY));
    Keys(name + "\n");
    Keys(AnswersFor(test::DemoTypes[2]));
  }
  // The width line (the first) emptied and Width typed.
  static void TypeWidth(const std::string& width) {
    Script.push_back(Key(test::ScanCtrlY));
    Keys(width + "\n");
  }
};

TEST_F(DesignEditorTest, ANewLeanToIsPricedAndSavedWithItsNewWidth) {
  Price = 0;  // as the main menu passes it
  NewLeanTo("GARDENROOM");
  TypeWidth("4600");
  // F1: the price breakdown, then box 32 for the front's single window,
  // now wider than its system makes, both closed; F10: box 32 again,
  // accepted, and the design saved.
  Script.push_back(Key(test::ScanF1));
  Keys("\n\n");
  Script.push_back(Key(test::ScanF10));
  Keys("\n");
  EXPECT_EQ(RunEditor(5, ""), 11);
  EXPECT_EQ(StoredLengths("GARDENROOM"), (std::vector<double>{4600, 2500, 4600, 2500}));
  EXPECT_EQ(DesignSelection.DesignName.str(), "GARDENROOM");
  // A library design's price is the calculated one rounded up.
  EXPECT_EQ(PriceFixed, 0);
  EXPECT_GT(Price, 0);
  EXPECT_DOUBLE_EQ(Price, std::ceil(Price));
}

TEST_F(DesignEditorTest, EscapeAtTheFirstChoiceLeavesWith25AndNothingSaved) {
  Keys("\x1b");
  EXPECT_EQ(RunEditor(5, ""), 25);
  PickList designs;
  ListConsDesigns(designs, false);
  EXPECT_TRUE(designs.Nodes.empty());
  EXPECT_EQ(Quantity, 7);
  EXPECT_EQ(PriceFixed, 9);
  EXPECT_EQ(Price, 123);
}

// A stored design opened by name without a question and left with F10
// unchanged: no recalculation, no save (the library's files as they were),
// the outputs untouched.
TEST_F(DesignEditorTest, F10WithoutChangesLeavesAtOnce) {
  SetUpDemoType(test::DemoTypes[2]);
  ASSERT_EQ(SaveDesign(DesignKind::Conservatory, "GARDENROOM", true), DesignSaveResult::Saved);
  FreeStructure();
  const std::string before = test::ReadWholeFile(Top.Dir() + "/KVR3D.CON");
  Script.push_back(Key(test::ScanF10));
  EXPECT_EQ(RunEditor(5, "GARDENROOM"), 11);
  EXPECT_TRUE(test::Waits.empty() || Shown() == std::vector<int>{0});
  EXPECT_EQ(test::ReadWholeFile(Top.Dir() + "/KVR3D.CON"), before);
  EXPECT_EQ(Quantity, 7);
  EXPECT_EQ(PriceFixed, 9);
  EXPECT_EQ(Price, 123);
}

// A new design whose name another station stores meanwhile asks another
// name (dialog 65); escaping there saves nothing and leaves with 10, the
// outputs untouched.
TEST_F(DesignEditorTest, ANameTakenMeanwhileAndEscapedLeavesUnsaved) {
  NewLeanTo("GARDENROOM");
  Script.push_back(test::MouseAt(0, 0, false));  // a wait in the editor's first cycle
  TypeWidth("4600");
  Script.push_back(Key(test::ScanF10));
  Keys("\n");  // box 32
  // The other station's design of that name, stored while the operator works.
  static bool stored = false;
  stored = false;
  platform::InputExhaustedHook = [] {
    // In the editor's first cycle, before the width is typed.
    if (!stored && DesignSelection.NewStructure && !test::Script.empty() && test::Script.front().IsKey &&
        test::Script.front().Scan == test::ScanCtrlY) {
      stored = true;
      EXPECT_EQ(SaveDesign(DesignKind::Conservatory, "GARDENROOM", true), DesignSaveResult::Saved);
    }
    test::NoteWaitAndStep();
  };
  Script.push_back(test::MouseAt(0, 0, false));  // seen waiting in dialog 65
  Keys("\x1b");  // dialog 65 escaped
  const uint8_t code = RunEditor(5, "");
  ASSERT_TRUE(stored);
  EXPECT_EQ(code, 10);
  const std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 65), shown.end());
  EXPECT_EQ(Quantity, 7);
  EXPECT_EQ(PriceFixed, 9);
  EXPECT_EQ(Price, 123);
}

// Another station, a separate process, stores lean-tos in the same
// installation under the resource lock the editor saves under ("save
// NAME" answers "saved"). It runs on the lean-to this process had set up
// when it started.
std::string SaveLeanToCommand(const std::string& line) {
  DesignLibraryInit();
  WaitLockResource(11);
  const DesignSaveResult result = SaveDesign(DesignKind::Conservatory, line.substr(5), true);
  UnlockResource(11);
  return result == DesignSaveResult::Saved ? "saved" : "not saved";
}

// Two stations: while the operator widens the new GARDENROOM, the other
// station stores GARDENROOM and ROOM2. F10 then asks another name (dialog
// 65); ROOM2, taken too, gets message box 63 and the name is asked again;
// ROOM3 is saved. Each station's designs are read back as it left them.
TEST_F(DesignEditorTest, NamesTheOtherStationSavedMeanwhileAreAskedAgain) {
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  SetUpDemoType(test::DemoTypes[2]);
  test::StationProcess other(Top.Path.string(), SaveLeanToCommand);
  FreeStructure();
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  Price = 0;
  NewLeanTo("GARDENROOM");
  Script.push_back(test::MouseAt(0, 0, false));  // a wait in the editor's first cycle
  TypeWidth("4600");
  Script.push_back(Key(test::ScanF10));
  Keys("\n");  // box 32
  Script.push_back(test::MouseAt(0, 0, false));  // seen waiting in dialog 65
  Script.push_back(Key(test::ScanCtrlY));
  Keys("ROOM2\n");
  Script.push_back(test::MouseAt(0, 0, false));  // seen waiting in box 63
  Keys("\n");
  Script.push_back(test::MouseAt(0, 0, false));  // dialog 65 again
  Script.push_back(Key(test::ScanCtrlY));
  Keys("ROOM3\n");
  static test::StationProcess* station = nullptr;
  static std::vector<std::string> answers;
  station = &other;
  answers.clear();
  platform::InputExhaustedHook = [] {
    if (answers.empty() && DesignSelection.NewStructure && !test::Script.empty() && test::Script.front().IsKey &&
        test::Script.front().Scan == test::ScanCtrlY) {
      answers.push_back(station->Ask("save GARDENROOM"));
      answers.push_back(station->Ask("save ROOM2"));
    }
    test::NoteWaitAndStep();
  };
  const uint8_t code = RunEditor(5, "");
  platform::InputExhaustedHook = test::NoteWaitAndStep;
  EXPECT_EQ(answers, (std::vector<std::string>{"saved", "saved"}));
  EXPECT_EQ(code, 11);
  std::vector<int> asked;
  for (int dialog : Shown())
    if (dialog == 65 || dialog == 63) asked.push_back(dialog);
  EXPECT_EQ(asked, (std::vector<int>{65, 63, 65}));
  EXPECT_EQ(DesignSelection.DesignName.str(), "ROOM3");
  EXPECT_EQ(PriceFixed, 0);
  EXPECT_EQ(StoredLengths("GARDENROOM"), (std::vector<double>{4000, 2500, 4000, 2500}));
  EXPECT_EQ(StoredLengths("ROOM2"), (std::vector<double>{4000, 2500, 4000, 2500}));
  EXPECT_EQ(StoredLengths("ROOM3"), (std::vector<double>{4600, 2500, 4600, 2500}));
  other.End();
  CloseMultiUserFile();
}

// Side buttons pressed on a stored design and the design left with F10:
// a tool pressed again is released, another tool takes the place of the
// first (6 with its bay pole picked), the style display is on only while
// its button is pressed, and button 13 does nothing in a bay and, with no
// fixed dimensions to reset, beeps and is released in a conservatory.
TEST_F(DesignEditorTest, SideButtonsTakeAndReleaseTheirTools) {
  Store(test::DemoTypes[2], "GARDENROOM");
  Store(test::DemoTypes[3], "FRONTBAY");
  struct Case {
    uint8_t Mode;
    std::vector<int> Buttons;
    int32_t Tool;
    bool StyleDisplay;
  };
  const std::vector<Case> cases = {
      {5, {4}, 4, false},   {5, {4, 4}, 0, false}, {5, {4, 6}, 6, false},
      {5, {1}, 1, true},    {5, {1, 1}, 0, false}, {8, {13}, 0, false},
      {8, {4}, 4, false},   {5, {13}, 0, false},
  };
  for (const Case& c : cases) {
    for (int b : c.Buttons) ClickButton(c.Mode, b);
    if (c.Tool == 6) Keys("\n");  // the first bay pole
    Script.push_back(Key(test::ScanF10));
    const std::string name = c.Mode == 8 ? "FRONTBAY" : "GARDENROOM";
    EXPECT_EQ(RunEditor(c.Mode, name), 11);
    EXPECT_EQ(PlanEditor.Tool, c.Tool) << int(c.Mode) << " " << c.Buttons.size();
    EXPECT_EQ(PlanEditor.StyleDisplay, c.StyleDisplay) << int(c.Mode) << " " << c.Buttons.size();
    EXPECT_TRUE(Script.empty());
    Script.clear();
  }
}

// A bay pole chosen with tool 6 (the third of the list, which the demo
// never chooses by itself) and put on a corner of the lean-to, whose corner angle seen from
// outside is 90: a pole whose range reaches 90 to within 0.001 is put on
// both sides of the corner; one that starts 0.002 above it gives box 147
// and changes nothing.
TEST_F(DesignEditorTest, ABayPoleIsPutOnlyOnACornerInItsRange) {
  SetupRecord& pole = *TableRecord(SetupTables.BayPoles, 3);
  int n = 0;
  for (double from : {90.0009, 90.002}) {
    const std::string name = "ROOM" + std::to_string(++n);
    Store(test::DemoTypes[2], name);
    ASSERT_TRUE(LoadConsDesign(name));
    ASSERT_NE(ListNodeAt(CurrentStructure().PlanSides, 3)->StartBayPole, 3);
    FreeStructure();
    const ScreenPoint corner = CornerOnScreen(5, name, 3);
    SetRealField(pole, BayPoleRec::R1, from);
    SetRealField(pole, BayPoleRec::R2, 120);
    ClickButton(5, 6);
    Keys("vv\n");
    ClickAt(corner.X, corner.Y);
    Script.push_back(test::MouseAt(0, 0, false));
    Keys("\n");  // box 147 when it comes
    Script.push_back(Key(test::ScanF10));
    Keys("\n\n\n");
    test::Waits.clear();
    RunEditor(5, name);
    const std::vector<int> shown = Shown();
    const bool refused = std::find(shown.begin(), shown.end(), 147) != shown.end();
    EXPECT_EQ(refused, from > 90.001) << from;
    ASSERT_TRUE(LoadConsDesign(name));
    const PlanSide& side = *ListNodeAt(CurrentStructure().PlanSides, 3);
    const PlanSide& before = *ListNodeAt(CurrentStructure().PlanSides, 2);
    EXPECT_EQ(side.StartBayPole == 3 && before.EndBayPole == 3, !refused) << from;
    FreeStructure();
    Script.clear();
  }
}

constexpr uint8_t ScanF5 = 63, ScanF8 = 66, ScanF9 = 67, ScanF12 = 0x86;

// Keys that hand over or leave: F5 opens the window designer, which F9
// leaves at once when nothing changed; F8 opens the roof editor on the
// roof segment of the current side, which F8 leaves again; F9 after a
// change asks box 20 and leaves unsaved (10); a 12 from the 3D view leaves
// at once without saving.
TEST_F(DesignEditorTest, HandOversAndLeavingKeys) {
  Store(test::DemoTypes[2], "GARDENROOM");
  Script.push_back(Key(ScanF5));
  Script.push_back(test::MouseAt(0, 0, false));
  Script.push_back(Key(ScanF9));
  // F8: the box seen waiting with its text.
  Script.push_back(Key(ScanF8));
  Script.push_back(test::MouseAt(1, 0, false));
  Script.push_back(Key(ScanF8));  // in the roof editor, which leaves unchanged
  Script.push_back(test::MouseAt(0, 0, false));
  Script.push_back(Key(test::ScanF10));
  RoofEdit.CurrentSegment = 0;
  EXPECT_EQ(RunEditor(5, "GARDENROOM"), 11);
  EXPECT_GT(RoofEdit.CurrentSegment, 0);
  std::vector<std::string> notBuilt;
  for (const test::SeenWait& w : test::Waits)
    for (const std::string& line : w.Lines)
      if (line.find("not built yet") != std::string::npos && (notBuilt.empty() || notBuilt.back() != line))
        notBuilt.push_back(line);
  EXPECT_EQ(notBuilt, std::vector<std::string>{});

  const std::string before = test::ReadWholeFile(Top.Dir() + "/KVR3D.CON");
  TypeWidth("4600");
  Script.push_back(Key(ScanF9));
  Script.push_back(test::MouseAt(0, 0, false));  // seen in box 20
  Keys("\n");  // yes
  test::Waits.clear();
  EXPECT_EQ(RunEditor(5, "GARDENROOM"), 10);
  const std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 20), shown.end());
  EXPECT_EQ(test::ReadWholeFile(Top.Dir() + "/KVR3D.CON"), before);
  EXPECT_EQ(StoredLengths("GARDENROOM"), (std::vector<double>{4000, 2500, 4000, 2500}));

  JobComposition.View3D = [] { return uint8_t{12}; };
  Script.push_back(Key(test::ScanF6));
  EXPECT_EQ(RunEditor(5, "GARDENROOM"), 12);
  EXPECT_EQ(Quantity, 7);
  EXPECT_EQ(PriceFixed, 9);
  EXPECT_EQ(Price, 123);
}

// A house wall's modules in its elevation: the wall picked by a click on
// the plan, then a module clicked. With no tool the click opens the style
// choice for it (dialog 10); with tool 13 the last module is deleted and
// the one before it becomes current; a wall of 20 modules takes no more
// with tool 15.
TEST_F(DesignEditorTest, ModulesClickedInTheElevation) {
  StoreHouse("HOUSE", {1000, 5000}, 1000);
  const ScreenPoint wallPoint = LayOutHouseWall("HOUSE");
  const int wallX = wallPoint.X, wallY = wallPoint.Y;
  // Module 2 of the elevation: just above its arrow point, in its window.
  const ScreenPoint arrow = SideModule(Elevation.Side, 2)->ScreenArrow;
  const int moduleX = arrow.X + WorkAreaLeft, moduleY = arrow.Y - 10 + WorkAreaTop;

  ClickAt(wallX, wallY);
  ClickAt(moduleX, moduleY);
  Script.push_back(test::MouseAt(moduleX, moduleY + 1, false));  // seen in dialog 10
  Keys("\x1b");
  Script.push_back(Key(test::ScanF10));
  test::Waits.clear();
  EXPECT_EQ(RunEditor(2, "HOUSE"), 11);
  const std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 10), shown.end());

  ClickAt(wallX, wallY);
  ClickButton(2, 13);
  ClickAt(moduleX, moduleY);
  Script.push_back(Key(test::ScanF10));
  Keys("\n\n\n");
  RunEditor(2, "HOUSE", true);
  const PlanSide& edited = CurrentStructure().PlanSides.Nodes.front();
  EXPECT_EQ(edited.ModuleCount, 1);
  EXPECT_EQ(edited.CurrentModule, 1);
  FreeStructure();
}

// The demo bay has no roof system: F8 and F12 beep and open nothing; F11
// does nothing. Each run's beeps are counted against a run that only
// leaves.
TEST_F(DesignEditorTest, F8AndF12BeepOnTheDemoBay) {
  Store(test::DemoTypes[3], "FRONTBAY");
  auto beepsOf = [&](const std::vector<uint8_t>& scans) {
    // The tones the run sounds.
    for (uint8_t scan : scans) Script.push_back(Key(scan));
    Script.push_back(Key(test::ScanF10));
    const int before = platform::ToneCount();
    EXPECT_EQ(RunEditor(8, "FRONTBAY"), 11);
    return platform::ToneCount() - before;
  };
  const int leaving = beepsOf({});
  const int tones = platform::ToneCount();
  ErrorBeep();
  const int beep = platform::ToneCount() - tones;  // the tones of one error beep
  EXPECT_EQ(beepsOf({ScanF8}), leaving + beep);
  EXPECT_EQ(beepsOf({0x85}), leaving);  // F11
  test::Waits.clear();
  EXPECT_EQ(beepsOf({ScanF12}), leaving + beep);
  const std::vector<int> shown = Shown();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 223), shown.end());
}

// The library design a job item is started from (mode 6) is locked while
// the editor has it open, as a library design is (mode 5), and released
// when the editor is left.
TEST_F(DesignEditorTest, TheDesignsLockIsReleasedOnLeavingInModes5And6) {
  Store(test::DemoTypes[2], "GARDENROOM");
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), test::RunConsDesignLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  OpenMultiUserFile();
  for (uint8_t mode : {5, 6}) {
    static test::StationProcess* station = nullptr;
    static std::string whileOpen;
    station = &other;
    whileOpen.clear();
    platform::InputExhaustedHook = [] {
      if (whileOpen.empty()) {
        whileOpen = station->Ask("lock GARDENROOM");
        if (whileOpen == "got") station->Ask("unlock GARDENROOM");
      }
      test::NoteWaitAndStep();
    };
    Script.push_back(Key(ScanF9));
    EXPECT_EQ(RunEditor(mode, "GARDENROOM"), 10) << int(mode);
    EXPECT_EQ(whileOpen, "held elsewhere") << int(mode);
    EXPECT_EQ(other.Ask("lock GARDENROOM"), "got") << int(mode);
    EXPECT_EQ(other.Ask("unlock GARDENROOM"), "ok");
  }
  CloseMultiUserFile();
}

// Tool 15 on a house wall: a click low on the wall, clear of its windows,
// adds a window there, up to 20; a wall of 20 takes no more.
TEST_F(DesignEditorTest, AHouseWallTakesWindowsUpToTwenty) {
  for (int count : {19, 20}) {
    std::vector<int32_t> links;
    for (int m = 1; m <= count; ++m) links.push_back(100 + 390 * (m - 1));
    const std::string name = "HOUSE" + std::to_string(count);
    StoreHouse(name, links, 3500);
    const ScreenPoint wallPoint = LayOutHouseWall(name);
    const int wallX = wallPoint.X, wallY = wallPoint.Y;
    const PlanSide& e = Elevation.Side;
    // A tenth of the way along, just above the ground.
    const int x = e.HouseLeftX + (e.HouseRightX - e.HouseLeftX) / 10 + WorkAreaLeft;
    const int y = e.HouseBottomY - 3 + WorkAreaTop;

    ClickAt(wallX, wallY);
    ClickButton(2, 15);
    ClickAt(x, y);
    Script.push_back(Key(test::ScanF10));
    Keys("\n\n\n\n");
    RunEditor(2, name, true);
    EXPECT_EQ(CurrentStructure().PlanSides.Nodes.front().ModuleCount, 20) << count;
    FreeStructure();
    Script.clear();
  }
}

// A price given to the editor is the one it returns, fixed, when the
// changed design is saved.
TEST_F(DesignEditorTest, AGivenPriceIsReturnedFixed) {
  Store(test::DemoTypes[2], "GARDENROOM");
  TypeWidth("4200");
  Script.push_back(Key(test::ScanF10));
  Keys("\n\n\n");
  EXPECT_EQ(RunEditor(5, "GARDENROOM"), 11);
  EXPECT_EQ(PriceFixed, 1);
  EXPECT_EQ(Price, 123);
  EXPECT_EQ(Quantity, 7);
  EXPECT_EQ(StoredLengths("GARDENROOM"), (std::vector<double>{4200, 2500, 4200, 2500}));
}

// F12 on a lean-to with the start of side 2 fixed: box 223, then the
// technical setup. A negative end allowance is not stored (the screen
// keeps its line); 30 is, and side 2 grows by the change once for its
// fixed end: 2500 + 30 = 2530. The further length is kept too.
TEST_F(DesignEditorTest, TheTechnicalSetupStoresItsValuesAndMovesTheFixedEnds) {
  SetUpDemoType(test::DemoTypes[2]);
  ListNodeAt(CurrentStructure().PlanSides, 2)->StartFixed = 1;
  ASSERT_EQ(SaveDesign(DesignKind::Conservatory, "GARDENROOM", true), DesignSaveResult::Saved);
  FreeStructure();
  Script.push_back(Key(ScanF12));
  Keys("\n");  // box 223: yes
  Script.push_back(Key(test::ScanCtrlY));
  Keys("1500vvv");
  Script.push_back(Key(test::ScanCtrlY));
  Keys("-5");
  Script.push_back(Key(test::ScanF10));
  Script.push_back(Key(test::ScanCtrlY));
  Keys("30");
  Script.push_back(Key(test::ScanF10));
  Script.push_back(Key(test::ScanF10));  // the editor left
  Keys("\n\n\n");
  EXPECT_EQ(RunEditor(5, "GARDENROOM", true), 11);
  const Structure& st = CurrentStructure();
  EXPECT_EQ(st.EndAllowances[0], 30);
  EXPECT_EQ(st.CheckLength, 1500);
  EXPECT_NEAR(ListNodeAt(CurrentStructure().PlanSides, 2)->Length, 2530, 0.001);
  FreeStructure();
}

// Job items. A job item made from the stored lean-to (mode 6), widened
// and saved into the job store with no price given, returns the
// calculated total rounded up and PriceFixed 0. Read back (mode 7) with a
// stored price the calculation no longer gives, its list is shown for
// reading and box 107 asks: Cancel leaves unsaved (10); Yes marks it
// changed, and F10 saves it with the new price.
TEST_F(DesignEditorTest, AJobItemsStoredPriceThatDiffersIsAskedAbout) {
  OrderFilesInit();
  ASSERT_EQ(CreateJobStore(Top.Dir()), 0);
  Store(test::DemoTypes[2], "GARDENROOM");
  Price = 0;
  PriceFixed = 0;
  TypeWidth("4200");
  Script.push_back(Key(test::ScanF10));
  Keys("\n\n\n");
  EXPECT_EQ(RunEditor(6, "GARDENROOM"), 11);
  ASSERT_GT(DesignRef, 0);
  EXPECT_EQ(PriceFixed, 0);
  const double calculated = Price;
  EXPECT_GT(calculated, 0);
  EXPECT_DOUBLE_EQ(calculated, std::ceil(calculated));

  Price = calculated + 10;  // a price stored before the setup changed
  Script.push_back(test::MouseAt(0, 0, false));  // seen in box 107
  Keys("\x1b");
  test::Waits.clear();
  EXPECT_EQ(RunEditor(7, ""), 10);
  const std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 107), shown.end());
  EXPECT_EQ(Price, calculated + 10);

  Keys("\n");  // box 107: yes
  Script.push_back(Key(test::ScanF10));
  Keys("\n\n\n");
  EXPECT_EQ(RunEditor(7, ""), 11);
  EXPECT_EQ(PriceFixed, 0);
  EXPECT_EQ(Price, calculated);
  OrderFilesInit();
}

// Job items made from the stored lean-to (mode 6) with the quantity and
// the price typed in the field list's first two lines. The price is for
// one item: a quantity typed alone leaves it the calculated total rounded
// up, C, not fixed. A price typed is returned as typed and fixed, a price
// below C after box 89 too; the quantity returned is the one typed, or
// the one given when none is typed.
TEST_F(DesignEditorTest, AJobItemsTypedQuantityAndPriceAreHandedBack) {
  OrderFilesInit();
  ASSERT_EQ(CreateJobStore(Top.Dir()), 0);
  Store(test::DemoTypes[2], "GARDENROOM");
  auto typeLine = [](const std::string& text) {
    Script.push_back(Key(test::ScanCtrlY));
    Keys(text + "\n");
  };
  auto runJobItem = [&](int32_t quantity) {
    Quantity = quantity;
    Price = 0;
    PriceFixed = 0;
    DesignRef = 0;
    test::Waits.clear();
    Script.push_back(Key(test::ScanF10));
    Keys("\n\n\n");
    return RunEditor(6, "GARDENROOM");
  };

  typeLine("3");
  ASSERT_EQ(runJobItem(1), 11);
  EXPECT_EQ(Quantity, 3);
  EXPECT_EQ(PriceFixed, 0);
  const double calculated = Price;
  EXPECT_GT(calculated, 0);
  EXPECT_DOUBLE_EQ(calculated, std::ceil(calculated));

  struct Case {
    std::string quantity;  // typed in line 1, or nothing
    double price;          // typed in line 2
    int32_t expectedQuantity;
    bool belowTotal;  // box 89 shown
  };
  const std::vector<Case> cases = {
      {"2", calculated - 0.5, 2, true},
      {"", calculated + 100.25, 7, false},
  };
  for (const Case& c : cases) {
    if (c.quantity.empty())
      Keys("v");
    else
      typeLine(c.quantity);
    char price[32];
    std::snprintf(price, sizeof price, "%.2f", c.price);
    typeLine(price);
    Script.push_back(test::MouseAt(0, 0, false));  // seen waiting in box 89, or in the list
    if (c.belowTotal) Keys("\n");  // box 89: the price kept
    Dialogs.Current = 0;
    ASSERT_EQ(runJobItem(7), 11) << c.price;
    EXPECT_EQ(Quantity, c.expectedQuantity) << c.price;
    EXPECT_EQ(PriceFixed, 1) << c.price;
    EXPECT_DOUBLE_EQ(Price, c.price);
    const std::vector<int> shown = Shown();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 89) != shown.end(), c.belowTotal) << c.price;
  }
  OrderFilesInit();
}

}  // namespace
}  // namespace kelvor

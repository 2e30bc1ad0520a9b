// The choice, load and save of the current structure by design mode, on the
// demo installation: a design named in its dialog and set up from a type,
// saved in the design library and brought back whole; a design another
// station holds; the job store's designs; the window systems of a type; a
// style chosen for a module; the price breakdown.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/pricing_hooks.h"
#include "editors/design/design_pickers.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/file_groups.h"
#include "model/design_selection.h"
#include "model/roof_questions.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_scripts.h"
#include "shell/session_vars.h"
#include "tests/model/design_fixtures.h"
#include "tests/model/new_structure_fixtures.h"
#include "tests/model/design_lock_station.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF2 = 60;  // the name dialogs' Get button

// The stored reals are six-byte reals, held to about twelve figures: what
// the passes work out from them again agrees to well within a micrometre.
void ExpectSameOutline(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-6 * (1 + std::abs(b[i]))) << i;
}

class DesignSelectionTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    test::NewStructureTest::SetUp();
    AllowFileGrowth();
    DesignLibraryInit();
    OrderFilesInit();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
    // An empty job store beside it: records 1 and 2 of each file.
    for (const auto& [name, size] : std::vector<std::pair<const char*, int>>{
             {"KVROP.NDX", 27}, {"KVROP.DAT", 800}, {"KVROP.LNK", 266}, {"KVROP.BOX", 145},
             {"KVROP.HSE", 150}, {"KVROP.CON", 150}, {"KVROP.BAY", 150}})
      test::WriteWholeFile(Top / name, std::string(static_cast<std::size_t>(2 * size), '\0'));
    DesignSelectionInit();
    InitWindowPricing();
    InitDesignPickers();
  }
  void TearDown() override {
    DesignLibraryInit();
    OrderFilesInit();
    DesignSelectionInit();
    test::NewStructureTest::TearDown();
  }

  // The keys that type Name into the name dialog over the name it shows,
  // and take it.
  static void NameKeys(const std::string& name) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    Keys(name);
    test::Script.push_back(test::Key(ScanF2));
  }
  // A new structure of demo type T stored in the library under Name.
  static void StoreNewDesign(const test::DemoType& t, const std::string& name) {
    SetUpDemoType(t);
    DesignSelection.DesignName = name;
    DesignSelection.NewStructure = 1;
    int32_t first = 0;
    ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved);
  }
  // What a load must bring back of the current structure: its geometry and
  // each module's style, size and window system.
  static std::vector<double> Outline() {
    std::vector<double> v = test::DerivedGeometry();
    for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount; ++i) {
        const Module& m = *SideModule(side, i);
        v.insert(v.end(), {double(m.Window.Width), double(m.Window.Height), double(m.Window.WindowSystem),
                           double(m.Boxes.Nodes.size()), double(m.Blank)});
      }
    return v;
  }
};

TEST_F(DesignSelectionTest, ANewDesignOfEachKindIsSavedAndComesBackWhole) {
  int n = 0;
  for (const test::DemoType& t : test::DemoTypes) {
    SCOPED_TRACE(t.Name);
    StructureTable.DesignMode = static_cast<uint8_t>(t.Mode - (t.Mode - 2) % 3);  // the library mode of its kind
    const std::string name = "DEMO " + std::to_string(++n);
    NameKeys(name);
    Keys(AnswersFor(t));
    bool isNew = false;
    DesignSelection.DesignName = "";
    SelectDesign([] {}, isNew);
    ASSERT_TRUE(test::Script.empty());
    ASSERT_TRUE(isNew);
    EXPECT_EQ(DesignSelection.DesignName.str(), name);
    EXPECT_EQ(DesignSelection.NewStructure, 1);
    EXPECT_EQ(DesignSelection.StructureLoaded, 1);
    const std::vector<double> before = Outline();
    int32_t first = 0;
    ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved) << DesignLibrary.Fault;
    EXPECT_EQ(DesignSelection.NewStructure, 0);
    FreeStructure();
    DesignSelection.StructureLoaded = 0;
    ASSERT_TRUE(LoadStructure(0));
    EXPECT_EQ(DesignSelection.StructureLoaded, 1);
    ExpectSameOutline(Outline(), before);
    UnlockDesign(KindOfMode(StructureTable.DesignMode), name);
  }
  test::ExpectSoundLibrary();
  // Named again in its dialog, a stored design is loaded, not set up anew.
  StructureTable.DesignMode = 5;
  NameKeys("DEMO 1");
  bool isNew = true;
  SelectDesign([] {}, isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(CurrentStructure().TypeNumber, 1);
  EXPECT_TRUE(test::Script.empty());
}

// A conservatory whose roof questions were answered takes its roof system
// as the answers made it again when it is loaded, and the setup's own
// record back when it is freed.
TEST_F(DesignSelectionTest, ALoadedDesignReplaysItsRoofAnswers) {
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/ROOFQUES.DFT",
                             Env.SetupDirectory + "ROOFQUES.DFT");
  LoadQuestions(1);
  SetUpDemoType(test::DemoTypes[0]);
  Structure& s = CurrentStructure();
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, s.RoofSystemNumber);
  const std::vector<uint8_t> own = roof.Image;
  // Solid panels, rosewood, the roof vent, a height of 1950.
  s.Selections['G' - 'A'] = 3;
  s.Selections['C' - 'A'] = 2;
  s.Selections['V' - 'A'] = 2;
  s.Numbers['H' - 'A'] = 1950;
  s.Answered = 1;
  PickList report;
  bool answered = false, hasScript = false;
  AskRoofQuestions(ReplayAnswers, 0, report, answered, hasScript);
  ASSERT_TRUE(hasScript);
  const std::vector<uint8_t> replayed = roof.Image;
  ASSERT_NE(replayed, own);
  StructureTable.DesignMode = 5;
  DesignSelection.DesignName = "ANSWERED";
  DesignSelection.NewStructure = 1;
  int32_t first = 0;
  ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved) << DesignLibrary.Fault;
  FreeStructure();
  EXPECT_EQ(roof.Image, own);
  ASSERT_TRUE(LoadStructure(0));
  EXPECT_EQ(roof.Image, replayed);
  EXPECT_EQ(CurrentStructure().Selections['G' - 'A'], 3);
  FreeStructure();
  EXPECT_EQ(roof.Image, own);
  UnlockDesign(KindOfMode(5), "ANSWERED");
}

TEST_F(DesignSelectionTest, ADesignHeldAtAnotherStationIsRefusedUnlessItIsTheOneBeingEdited) {
  StoreNewDesign(test::DemoTypes[2], "LEANTO");
  test::WriteWholeFile(Top / "KELVOR.MU", "");
  test::StationProcess other(Top.Path.string(), test::RunConsDesignLockCommand);
  ASSERT_EQ(other.Ready(), "ready multi");
  ASSERT_EQ(other.Ask("lock LEANTO"), "got");
  OpenMultiUserFile();
  // Named while another design is being edited: message box 239, then the
  // name dialog again, where escape gives up.
  DesignSelection.DesignName = "OTHER";
  NameKeys("LEANTO");
  test::Script.push_back(test::Key(test::ScanF1));  // message box 239
  Keys("\x1b");
  bool isNew = false;
  SelectDesign([] { ADD_FAILURE() << "the load began"; }, isNew);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(DesignSelection.DesignName.str(), "OTHER");
  EXPECT_TRUE(test::Script.empty());
  // The design being edited is opened again without its lock tested.
  DesignSelection.DesignName = "LEANTO";
  NameKeys("LEANTO");
  SelectDesign([] {}, isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(CurrentStructure().TypeNumber, 3);
  // A job item started from it (mode 6) names it already: it is opened,
  // whoever edits it in the library.
  StructureTable.DesignMode = 6;
  FreeStructure();
  SelectDesign([] {}, isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(CurrentStructure().TypeNumber, 3);
  // LoadStructure loads no design another station holds.
  StructureTable.DesignMode = 5;
  DesignSelection.DesignName = "LEANTO";
  DesignSelection.StructureLoaded = 0;
  FreeStructure();
  other.Ask("unlock LEANTO");
  ASSERT_EQ(other.Ask("lock LEANTO"), "got");
  DesignLibraryInit();  // this station no longer holds it either
  EXPECT_FALSE(LoadStructure(0));
  EXPECT_EQ(DesignSelection.StructureLoaded, 0);
  other.End();
  CloseMultiUserFile();
}

TEST_F(DesignSelectionTest, AJobItemNotStoredIsSetUpWithoutItsNameBeingAsked) {
  StructureTable.DesignMode = 6;
  DesignSelection.DesignName = "NEWJOB";
  Keys(AnswersFor(test::DemoTypes[1]));
  bool isNew = false;
  SelectDesign([] {}, isNew);
  EXPECT_TRUE(isNew);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(CurrentStructure().TypeNumber, 2);
  // Saved in the job store and loaded back as a stored job item (mode 7).
  int32_t first = 0;
  const std::vector<double> before = Outline();
  ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved);
  ASSERT_GT(first, 0);
  StructureTable.DesignMode = 7;
  FreeStructure();
  DesignSelection.StructureLoaded = 0;
  // Without a design record nothing is loaded and nothing counts as loaded.
  EXPECT_FALSE(LoadStructure(0));
  EXPECT_EQ(DesignSelection.StructureLoaded, 0);
  ASSERT_TRUE(LoadStructure(first));
  ExpectSameOutline(Outline(), before);
  // Saved again, it takes a new chain and gives the old one back.
  const int32_t old = first;
  ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved);
  EXPECT_NE(first, old);
  EXPECT_FALSE(DesignExists(DesignKind::Conservatory, "NEWJOB"));  // nothing went to the library
}

TEST_F(DesignSelectionTest, AJobItemWhoseLibraryDesignCannotBeReadIsGivenUp) {
  StoreNewDesign(test::DemoTypes[2], "LEANTO");
  // The design's first record links to itself: its chain loops.
  std::string bytes = test::ReadWholeFile(Top / ConsDesignFileName);
  bytes[2 * DesignRecordSize] = 3;
  test::WriteWholeFile(Top / ConsDesignFileName, bytes);
  FreeStructure();
  // A job item started from it names it already: the fault is shown and
  // the choice ends as if escaped, without the name being asked.
  StructureTable.DesignMode = 6;
  DesignSelection.DesignName = "LEANTO";
  DesignSelection.StructureLoaded = 0;
  test::Script.push_back(test::Key(test::ScanF1));  // the fault's message box
  bool isNew = true;
  SelectDesign([] {}, isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(DesignSelection.StructureLoaded, 0);
  EXPECT_TRUE(test::Script.empty());
}

TEST_F(DesignSelectionTest, ANewDesignIsNotSavedOverOneStoredMeanwhile) {
  StoreNewDesign(test::DemoTypes[3], "BAY");
  int32_t first = 0;
  // Another new bay of the same name.
  DesignSelection.NewStructure = 1;
  EXPECT_EQ(SaveStructure(first), DesignSaveResult::NameTaken);
  EXPECT_EQ(DesignSelection.NewStructure, 1);
  // The operator agrees to replace it.
  DesignSelection.NewStructure = 0;
  EXPECT_EQ(SaveStructure(first), DesignSaveResult::Saved);
  test::ExpectSoundLibrary();
}

TEST_F(DesignSelectionTest, TheTypesSystemsAreListedOnceEachInTheirOrder) {
  // Type 1's preference rows by hand: choices 1 and 2 are system 1, 4 and 3
  // system 2, 7 system 4; 0 is none.
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, 1);
  for (int slot = 0; slot < ConsSystemRec::GroupRows * ConsSystemRec::GroupSlots; ++slot)
    SetInt16Field(type, ConsSystemRec::Groups + slot * 2, 0);
  const std::pair<int, int16_t> choices[] = {{0, 1}, {1, 2}, {5, 4}, {12, 0}, {13, 3}, {95, 7}};
  for (auto [slot, choice] : choices) SetInt16Field(type, ConsSystemRec::Groups + slot * 2, choice);
  CurrentStructure().TypeNumber = 1;
  PickList list;
  TypeSystemList(list);
  std::vector<int32_t> ids;
  for (const PickListNode& n : list.Nodes) {
    ids.push_back(n.Id);
    EXPECT_EQ(n.Name.str(), "");
    EXPECT_FALSE(n.Text.has_value());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4}));
}

// What the style dialog was offered, and what the operator does.
struct StyleAsked {
  int Dialog = 0;
  bool LockCheck = true;
  bool MustExist = false;
  std::string Name;
  std::string Title;
  int Category = 0;
  std::string Answer;  // empty: escape
};
StyleAsked Asked;
void AnswerStyle(int dialog, std::string& name, const WindowSpec&, const PickList&, const std::string& title,
                 int category, bool lockCheck, bool mustExist) {
  Asked.Dialog = dialog;
  Asked.LockCheck = lockCheck;
  Asked.MustExist = mustExist;
  Asked.Name = name;
  Asked.Title = title;
  Asked.Category = category;
  Keyboard.CommandCode = Asked.Answer.empty() ? CmdEscape : CmdAccept;
  if (!Asked.Answer.empty()) name = Asked.Answer;
}

TEST_F(DesignSelectionTest, AStyleIsOfferedByTheModulesHeadAndPutIntoIt) {
  StructureTable.DesignMode = 5;
  SetUpDemoType(test::DemoTypes[1]);
  EditorHooks.EnterStyleName = AnswerStyle;
  DesignSelection.CurrentSide = 2;
  PlanSide& side = *std::next(CurrentStructure().PlanSides.Nodes.begin());
  side.CurrentModule = 1;
  Module& m = *SideModule(side, 1);
  SessionVars.Settings.ModuleStyleName = "FIXED";
  bool poles = false, a = false, b = false, failed = false;
  struct Head {
    uint8_t Raked, FlatLeft, FlatRight;
    int Category;
  };
  for (const Head& h : {Head{0, 0, 0, 512}, Head{1, 0, 0, 1024}, Head{1, 1, 0, 2048}, Head{1, 0, 1, 2048}}) {
    m.Window.Raked = h.Raked;
    m.Window.FlatLeft = h.FlatLeft;
    m.Window.FlatRight = h.FlatRight;
    Asked = StyleAsked{};
    SelectModuleStyle(nullptr, nullptr, poles, a, b, failed);
    // A stored style is asked for, without its edit lock.
    EXPECT_EQ(std::make_tuple(Asked.Dialog, Asked.Title, Asked.Category, Asked.LockCheck, Asked.MustExist),
              std::make_tuple(10, std::string("SELECT STYLE FOR MODULE"), h.Category, false, true));
  }
  // A module without a style is offered the style last chosen.
  EXPECT_EQ(Asked.Name, "FIXED");
  m.Window.Raked = m.Window.FlatRight = 0;
  Asked = StyleAsked{};
  Asked.Answer = "CASEMENT";
  SelectModuleStyle(nullptr, nullptr, poles, a, b, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(m.StyleName.str(), "CASEMENT");
  EXPECT_EQ(SessionVars.Settings.ModuleStyleName.str(), "CASEMENT");
  Asked = StyleAsked{};
  SelectModuleStyle(nullptr, nullptr, poles, a, b, failed);
  EXPECT_EQ(Asked.Name, "CASEMENT");  // now its own
  // Stored and loaded, the module's style index record comes from the style
  // library again.
  StyleIndexRecord limits;
  limits.MaxWidth = 2400;
  limits.MaxHeight = 2100;
  WriteStyleIndexRec("CASEMENT", m.Window, limits);
  StyleIndexRecord expected;
  ReadStyleIndexRec("CASEMENT", m.Window, expected);
  ASSERT_EQ(expected.Present, 1);
  ASSERT_EQ(expected.MaxWidth, 2400);
  m.StyleIndex = StyleIndexRecord{};
  DesignSelection.DesignName = "STYLED";
  int32_t first = 0;
  ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved);
  ASSERT_TRUE(LoadStructure(0));
  const Module& loaded = *SideModule(*std::next(CurrentStructure().PlanSides.Nodes.begin()), 1);
  EXPECT_EQ(loaded.StyleIndex.Present, 1);
  EXPECT_EQ(loaded.StyleIndex.MaxWidth, expected.MaxWidth);
}

TEST_F(DesignSelectionTest, ThePriceBreakdownShowsTheCalculationsTotalsByUserLevel) {
  // The order-item totals (set 3) by hand; the window and roof tables hold
  // the sell in their fifth value and the cost in the sixth, the others
  // the other way round. Job total: cost 340, sell 500.
  ResetAllTotals();
  ResetTotals();
  auto set = [](int32_t type, double fifth, double sixth) {
    ItemTypeTotals(type, 3)[4] = fifth;
    ItemTypeTotals(type, 3)[5] = sixth;
  };
  set(ItemTypeWindow, 150, 100);
  set(ItemTypeRoof, 200, 120);
  set(ItemTypeSideJunctions, 30, 45);
  set(ItemTypeCommonItems, 40, 55);
  set(ItemTypeBase, 50, 100);
  // The job total keeps the cost in its fifth value and the sell in its
  // sixth.
  Totals.ItemRows[0][0][4] = 340;
  Totals.ItemRows[0][0][5] = 500;
  auto lines = [](int16_t level) {
    std::vector<std::string> texts;
    for (const PickListNode& n : PriceBreakdownLines(level).Nodes) texts.push_back(n.Text.value_or(""));
    return texts;
  };
  StructureTable.DesignMode = 5;
  // Below level 30 the costs, the margin 500 x 100 / 340 - 100 = 47.06 (47
  // %) and 500 - 340 = 160, and the price.
  EXPECT_EQ(lines(0), (std::vector<std::string>{
                          "\x03PRICE BREAKDOWN", "WINDOWS (COST)", "   100.00", "ROOF (COST)", "   120.00",
                          "SIDE JUNCTIONS (COST)", "    30.00", "COMMON ITEMS (COST)", "    40.00", "BASE (COST)",
                          "    50.00", "MARGIN  47%", "   160.00", "TOTAL PRICE", "\x15   500.00"}));
  // Level 30 and above the selling prices; a bay has no side-junction or
  // base lines.
  StructureTable.DesignMode = 8;
  EXPECT_EQ(lines(30), (std::vector<std::string>{"\x03PRICE BREAKDOWN", "WINDOWS", "   150.00", "ROOF",
                                                 "   200.00", "COMMON ITEMS", "\x15    55.00", "TOTAL PRICE",
                                                 "\x15   500.00", "", ""}));
  // A calculation that failed shows nothing.
  CurrentStructure().CalculationFlags[41] = 1;
  EXPECT_TRUE(PriceBreakdownLines(0).Nodes.empty());
  CurrentStructure().CalculationFlags[41] = 0;
  // Shown as message box 259 for the user logged in.
  test::Script.push_back(test::Key(test::ScanF1));
  ShowPriceBreakdown(false);
  EXPECT_TRUE(test::Script.empty());
}

}  // namespace
}  // namespace kelvor

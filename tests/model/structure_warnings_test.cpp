// The warnings on the demo Edwardian's windows shown to the operator: the
// modules that carry a warning marked and pointed at on the plan, the
// warning's dialog, the structure's own errors and the roof technical
// check; and the count field of the module tools.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "model/editor_hooks.h"
#include "model/module_systems.h"
#include "model/setup_lookups.h"
#include "model/structure_warnings.h"
#include "platform/input.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::DemoTypes;

std::vector<std::tuple<int32_t, int32_t, bool>> Arrows;
std::vector<int16_t> Shown;

// The operator answers every dialog with Enter, and the dialogs shown are
// noted in order.
void AnswerWithEnter() {
  Shown.push_back(Dialogs.Current);
  platform::PushKey(test::ScanEnter, 13);
}

class StructureWarningsTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    SetUpDemoType(DemoTypes[1]);
    Arrows.clear();
    Shown.clear();
    EditorHooks.DrawSideArrow = [](int32_t side, int32_t module, bool highlight) {
      Arrows.push_back({side, module, highlight});
    };
    platform::InputExhaustedHook = AnswerWithEnter;
  }
  static Module& ModuleOf(int32_t side) { return *SideModule(*GetListNode(CurrentStructure().PlanSides, side), 1); }
  // The windows of sides 2 to 4 (3410, 3910 and 3410 wide) made in the
  // casement system, which lets a fixed pane be at most 2400 wide (the
  // fixed-light system the type prefers takes them).
  static void MakeInTheCasementSystem() {
    for (int32_t side : {2, 3, 4}) {
      ModuleOf(side).Window.SystemChoice = 1;
      DecodeSystemChoice(ModuleOf(side).Window);
    }
  }
  static std::vector<int32_t> MarkedSides() {
    std::vector<int32_t> marked;
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
      if (SideModule(side, 1)->Mark) marked.push_back(side.OwnNumber);
    return marked;
  }
};

TEST_F(StructureWarningsTest, AFlaggedModuleIsMarkedPointedAtAndItsDialogShown) {
  ModuleOf(3).Window.HingeNotFound = 1;
  ModuleOf(1).Window.HingeNotFound = 1;  // the blank house wall: no window to flag
  bool ok = true;
  MarkFlaggedModules(WarnHinge, ok);
  EXPECT_EQ(MarkedSides(), (std::vector<int32_t>{3}));
  EXPECT_EQ(Shown, (std::vector<int16_t>{35}));
  EXPECT_EQ(Arrows, (std::vector<std::tuple<int32_t, int32_t, bool>>{{3, 1, false}, {3, 1, true}}));
  EXPECT_TRUE(ok);
  // Nothing flagged of another kind: the marks cleared, nothing shown.
  Shown.clear();
  MarkFlaggedModules(WarnFurniture, ok);
  EXPECT_TRUE(MarkedSides().empty());
  EXPECT_TRUE(Shown.empty());
}

TEST_F(StructureWarningsTest, EachWarningByteHasItsKindAndDialog) {
  struct Case {
    uint8_t WindowSpec::*Byte;
    bool Glazing;
    int32_t Kind;
    int16_t Dialog;
  };
  const Case cases[] = {
      {&WindowSpec::FurtherWarning, false, WarnFurther, 33},
      {&WindowSpec::GlassNotFound, true, WarnGlazedGlass, 103},
      {&WindowSpec::GlassNotFound, false, WarnGlass, 101},
      {&WindowSpec::SetupWarning, false, WarnSetup, 123},
      {&WindowSpec::Error, false, WarnCalcError, 124},
      {&WindowSpec::NoGridPrice, false, WarnNoGridPrice, 140},
      {&WindowSpec::FurnitureNotFound, false, WarnFurniture, 36},
      {&WindowSpec::GlassSizeOutOfRange, false, WarnGlassSize, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    WindowSpec& w = ModuleOf(2).Window;
    w.*c.Byte = 1;
    w.Glazing = c.Glazing;
    Shown.clear();
    bool ok = true;
    MarkFlaggedModules(c.Kind, ok);
    EXPECT_EQ(MarkedSides(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Shown, (std::vector<int16_t>{c.Dialog}));
    // Glass not found is one kind in a glazed window and another in an
    // unglazed one.
    if (c.Kind == WarnGlass || c.Kind == WarnGlazedGlass) {
      MarkFlaggedModules(c.Kind == WarnGlass ? WarnGlazedGlass : WarnGlass, ok);
      EXPECT_TRUE(MarkedSides().empty());
    }
    w.*c.Byte = 0;
  }
}

TEST_F(StructureWarningsTest, AWindowOutsideItsLimitsClearsOkUnlessItsStyleOverrides) {
  // The fresh design's windows are within their system's limits.
  bool ok = true;
  MarkFlaggedModules(WarnSizeLimits, ok);
  EXPECT_TRUE(MarkedSides().empty());
  // Made in the casement system, each side's one window is wider than it
  // lets a fixed pane be: all three are flagged, but their style index
  // records (cleared: the override set) keep ok.
  MakeInTheCasementSystem();
  MarkFlaggedModules(WarnSizeLimits, ok);
  EXPECT_EQ(MarkedSides(), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_TRUE(ok);
  // Without the override a flagged window clears ok.
  ModuleOf(4).StyleIndex.YesNo = 0;
  MarkFlaggedModules(WarnSizeLimits, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Shown, (std::vector<int16_t>{32, 32}));
  // A window within every limit is not flagged: the front's, narrowed to
  // two panes of 1000 x 1000 within its style's limits.
  for (int32_t side : {2, 3, 4}) {
    Module& m = ModuleOf(side);
    test::MakeGrid(m.Boxes, {0, 1000, 2000}, {0, 1000});
    SetWindowSizeFromBoxes(m.Boxes, m.Window);
  }
  StyleIndexRecord& limits = ModuleOf(3).StyleIndex;
  limits.Present = 1;
  limits.MaxWidth = 2500;
  MarkFlaggedModules(WarnSizeLimits, ok);
  EXPECT_TRUE(MarkedSides().empty());
  limits.MaxWidth = 1500;
  MarkFlaggedModules(WarnSizeLimits, ok);
  EXPECT_EQ(MarkedSides(), (std::vector<int32_t>{3}));
}

TEST_F(StructureWarningsTest, TheStructureWarningsComeInTheirOrderAndKeepTheCommandCode) {
  Structure& s = CurrentStructure();
  MakeInTheCasementSystem();
  ModuleOf(3).Window.Error = 1;
  s.CalculationFlags[1] = 1;  // the first error byte, and the third
  s.CalculationFlags[3] = 1;
  s.TechnicalCheckBits = 64 | 1 | 8;
  s.CalculationFlags[41] = 1;  // the roof failed
  Keyboard.CommandCode = 7;
  bool ok = false;
  CheckStructureWarnings(ok);
  EXPECT_TRUE(ok);
  // The kinds in their order (the calculation error, then the panes wider
  // than the system allows), the third error byte before the first, the
  // technical check's bits 1, 64 and 8 in that order, the failed roof.
  EXPECT_EQ(Shown, (std::vector<int16_t>{124, 32, 206, 204, 227, 230, 232, 185}));
  EXPECT_EQ(Keyboard.CommandCode, 7);
}

TEST_F(StructureWarningsTest, TheCountFieldTakesOneToTwenty) {
  // Dialog 215's one-line form serves as the field.
  platform::InputExhaustedHook = test::TakeScriptStep;
  DialogCall call;
  call.Init = ShowCountField;
  call.Check = CheckCountField;
  call.Number = SideCountDialog;
  ModuleSystems.Count = 3;
  for (const char* typed : {"21\n\x1b", "0\n\x1b"}) {
    Keys(typed);
    RunDialog(call);
    EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
    EXPECT_EQ(ModuleSystems.Count, 3);
    EXPECT_TRUE(test::Script.empty());
  }
  Keys("20\n");
  RunDialog(call);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(ModuleSystems.Count, 20);
}

}  // namespace
}  // namespace kelvor

// The plan editor run on the demo installation as the operator runs it:
// the design named and its type chosen, a dimension typed into the field
// list, prices asked for and the design left; what the design library
// holds afterwards read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/structure/job_recalc.h"
#include "calc/windows/pricing_hooks.h"
#include "editors/design/design_editor.h"
#include "editors/design/design_pickers.h"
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
#include "ui/screen.h"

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

  uint8_t RunEditor(uint8_t mode, const std::string& name) {
    StructureTable.DesignMode = mode;
    DesignSelection.DesignName = name;
    DesignSelection.StructureLoaded = 0;
    EditorShared.Changed = 0;
    const uint8_t code = DesignEditor(Quantity, PriceFixed, Price, DesignRef);
    FreeStructure();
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

}  // namespace
}  // namespace kelvor

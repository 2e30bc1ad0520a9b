// The road through the roof editors as an operator takes it, on the demo
// lean-to stored as LEANTO2: the plan editor's F8, the roof system's
// questions asked at once and answered, pitch 20 keeping the eaves, F5 and
// gap 1 typed 0, back with F8 twice and saved with F10. The design read
// back from the design library has the facet at 20 degrees, the height
// raised by hand's figure and its rafters evenly spaced.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/structure/job_recalc.h"
#include "calc/windows/pricing_hooks.h"
#include "editors/design/design_editor.h"
#include "editors/design/design_pickers.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_pickers.h"
#include "editors/roof/rafter_editor.h"
#include "editors/roof/roof_editor.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "foundation/configuration.h"
#include "foundation/record_file.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "model/structure_walks.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "setupdata/roof_scripts.h"
#include "tests/editors/picker_support.h"
#include "tests/editors/roof_test_support.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint8_t ScanF5 = 63, ScanF8 = 66;

class RoofRoadTest : public test::NewStructureTest {
 public:
  int32_t Quantity = 1;
  uint8_t PriceFixed = 0;
  double Price = 0;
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
    InitRoofEditorState();
    InitRoofEditor();
    InitRafterEditor();
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/ROOFQUES.DFT", Env.SetupDirectory + "ROOFQUES.DFT");
    LoadQuestions(1);
    DrawScreenFrame("");
    SetWorkView();
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  void TearDown() override {
    DesignLibraryInit();
    test::NewStructureTest::TearDown();
  }
  static RoofSegment& Facet() {
    double direction = 0;
    return *GetRoofThetap_p(3, direction);
  }
  static void Press(uint8_t scan) { test::Script.push_back(test::Key(scan)); }
  static void Pause() { test::PickerTest::Pause(); }
  // Enter for each box that may come up at this point.
  static void Boxes(int n) {
    for (int i = 0; i < n; ++i) {
      Pause();
      Keys("\n");
    }
  }
};

TEST_F(RoofRoadTest, APitchAndAGapTypedReachTheSavedDesign) {
  SetUpDemoType(test::DemoTypes[2]);
  // Its first rafter placed 150 mm on by hand, so that only the respacing
  // evens the gaps again.
  Facet().AutoRafters = 0;
  Facet().Rafters.Nodes.front().Position += 150;
  ASSERT_EQ(SaveDesign(DesignKind::Conservatory, "LEANTO2", true), DesignSaveResult::Saved);
  // The stored facet, and the height it needs at 20 degrees by hand:
  // rise = height - mean eave height, d = tan 20 x run - rise.
  const double height = CurrentStructure().Height;
  const double run = Facet().Run;
  const double rise = height - (Facet().EaveStart.Z + Facet().EaveEnd.Z) / 2;
  const double expected = height + std::tan(20 * Pi / 180) * run - rise;
  FreeStructure();

  Press(ScanF8);
  Pause();
  Keys("\n");  // the roof's glazing, as offered
  Pause();
  Keys("\n");  // its colour
  Pause();
  Keys("\n");  // no roof vent
  Pause();
  Press(test::ScanCtrlY);
  Keys("2000");  // the door opening
  Press(test::ScanF1);
  Pause();
  Press(test::ScanCtrlY);  // the pitch, line 3 of the single-facet form
  Keys("20\n");
  Pause();
  Press(test::ScanF1);  // dialog 24: keep the eaves, the choice it offers
  Pause();
  Press(ScanF5);
  Pause();
  Press(test::ScanCtrlY);  // gap line 1
  Keys("0\n");
  Pause();
  Press(ScanF8);
  Pause();
  Press(ScanF8);
  Boxes(6);
  Press(test::ScanF10);
  Boxes(6);

  StructureTable.DesignMode = 5;
  DesignSelection.DesignName = "LEANTO2";
  DesignSelection.StructureLoaded = 0;
  EditorShared.Changed = 0;
  DesignEditor(Quantity, PriceFixed, Price, DesignRef);
  FreeStructure();
  platform::FlushKeys();
  test::Script.clear();

  // Read back as the plan editor opens a stored design: the model's passes
  // work the pitch out from the stored heights.
  ASSERT_TRUE(LoadConsDesign("LEANTO2"));
  SetupExistingStructure();
  EXPECT_EQ(CurrentStructure().Answered, 1);
  EXPECT_NEAR(CurrentStructure().Height, expected, 0.01);
  EXPECT_NEAR(Facet().Pitch, 20, 0.01);
  const std::vector<double> gaps = test::RafterGaps(Facet());
  ASSERT_GE(gaps.size(), 2u);
  for (double g : gaps) EXPECT_NEAR(g, gaps.front(), 1);
  FreeStructure();
}

}  // namespace
}  // namespace kelvor

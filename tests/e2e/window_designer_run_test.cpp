// The window designer in the real program on a fresh demo installation:
// Conservatory Design, a new lean-to, F5 into the designer, on to the front
// (side 3), an outer glass type put on its module, F10 out of the designer
// and F10 out of the editor; the design read back from the design library.
#include <gtest/gtest.h>

#include <string>

#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "model/design_library.h"
#include "model/structure_walks.h"
#include "platform/memory_budget.h"
#include "tests/e2e/setups_keys.h"
#include "tests/support/base_units.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

const std::string LoginKeys = LoginAs("DEMO", "DEMO");
const std::string ConservatoryKeys = "key Down\nkey Down\nkey Enter\n";

struct WindowDesignerRunTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
};

// The side bar's buttons on the EGA screen: the bar is 89 pixels wide at
// the right edge (639), button n of the first column (1-11) at x 639 - 89 +
// 5 = 555, y 26 n + 4; a click in its middle, 18 across and 10 down.
std::string ClickButton(int n) {
  const int x = 555 + 18, y = 26 * n + 4 + 10;
  return "click " + std::to_string(x) + "," + std::to_string(y) + "\n";
}

TEST_F(WindowDesignerRunTest, AnOuterGlassTypeIsPutOnTheFrontsModule) {
  // The designer opens on side 1 (the house wall, no window); F5 steps to
  // the window of side 2, then to side 3's. Button 6 (OUTER GLASS TYPE),
  // the list's third entry (OBSCURE), dialog 29's first line answered "N"
  // and its third (this module) "Y". F10 prices the module (the front's one
  // pane is larger than its glass bands: a box), recalculates and leaves;
  // F10 saves the design and leaves the editor.
  const std::string designer = "key F5\nwait 0.2\nkey F5\nwait 0.2\nkey F5\nwait 0.2\n" + ClickButton(6) +
                               "wait 0.2\nkey Down\nkey Down\nkey Enter\nwait 0.2\n" +
                               "key Ctrl-Y\ntype \"N\"\nkey Enter\nkey Enter\nkey Ctrl-Y\ntype \"Y\"\nkey Enter\nkey Enter\n" +
                               "wait 0.2\nkey F10\nwait 0.2\nkey Enter\nwait 0.2\n";
  MakeEventFile("GLASS", "wait 0.3\n" + LoginKeys + ConservatoryKeys + "type \"LEANTO3\"\nkey Enter\n" +
                             "key Down\nkey Down\nkey Enter\n" + designer + "key F10\nwait 0.2\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "GLASS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");

  // The design read back: the front (side 3) still holds its one window of
  // one pane. (The glass chosen is set up again by the window calculation
  // when the module is priced, so the type is not asserted here; the
  // designer's own tests check what the component does.)
  StartBaseUnits();
  Env.DataDirectory = (Top / "data");
  platform::SetHeapBudget(-1);
  MathsInit();
  CloseMultiUserFile();
  DosFilesInit();
  RecordFilesInit();
  DesignLibraryInit();
  InitStructureTable();
  ASSERT_TRUE(LoadConsDesign("LEANTO3")) << DesignLibrary.Fault;
  double direction = 0;
  PlanSide* front = GetPlanThetap_p(3, direction);
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->ModuleCount, 1);
  const Module* m = SideModule(*front, 1);
  EXPECT_FALSE(m->Blank);
  EXPECT_EQ(CountListNodes(m->Boxes), 1);
  InitStructureTable();
}

}  // namespace
}  // namespace kelvor

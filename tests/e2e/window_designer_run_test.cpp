// The window designer in the real program on a fresh demo installation:
// Conservatory Design, a new lean-to, F5 into the designer, on to the front
// (side 3), its window divided by a mullion drawn with the mouse, its left
// pane made an opener and an outer glass type put on the module, F10 out of
// the designer and F10 out of the editor; the design read back from the
// design library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The EGA screen: the side bar is 89 pixels wide at the right edge (639);
// button n of the first column (1-11) lies at x 639 - 89 + 5 = 555, y 26 n
// + 4, of the second (12-22) at x 597, y 26 n - 282; a click in its middle,
// 18 across and 10 down. The strip above the side bar (x beyond 550, y 16
// to 24) switches the edit mode.
std::string ClickButton(int n) {
  const int x = (n < 12 ? 555 : 597) + 18, y = (n < 12 ? 26 * n + 4 : 26 * n - 282) + 10;
  return "click " + std::to_string(x) + "," + std::to_string(y) + "\n";
}
const std::string ModeSwitch = "click 600,20\nwait 0.2\n";
// The boxes the style checks show for the front's two sashes of 1955 mm:
// no hinge (35) and no furniture (36) suit them, and the window is outside
// its style's size limits (32).
const std::string Boxes3 = "key Enter\nwait 0.2\nkey Enter\nwait 0.2\nkey Enter\nwait 0.2\n";

TEST_F(WindowDesignerRunTest, TheFrontsWindowIsDividedGivenAnOpenerAndGlass) {
  // The designer opens on side 1 (the house wall, no window); F5 steps to
  // the window of side 2, then to side 3's. The work area is 639 - 89 - 20
  // = 530 by 349 - 26 - 32 = 291 pixels from (11, 25); the elevation's
  // rectangle 0.2 to 0.95 across and 0.08 to 0.5 down is 106..503 by
  // 23..145, its middle (304, 84), on the screen (315, 109): the one
  // window of the side is centred there. Edit mode 1, button 15 (a
  // mullion) drawn down through the middle; edit mode 2, button 15 (opener
  // 7) clicked into the left half, 54 pixels left of the middle; edit mode
  // 0, button 6 (OUTER GLASS TYPE), the list's third entry (OBSCURE),
  // dialog 29's first line answered "N" and its third (this module) "Y".
  // F10 prices the module (three boxes), recalculates and leaves; F10
  // checks again (the same boxes), saves the design and leaves.
  const std::string designer =
      "key F5\nwait 0.2\nkey F5\nwait 0.2\nkey F5\nwait 0.2\n" + ModeSwitch + ClickButton(15) +
      "wait 0.2\npress 315,109\nmove 315,112\nrelease 315,114\nwait 0.2\n" + ModeSwitch + ClickButton(15) +
      "wait 0.2\nclick 261,109\nwait 0.2\n" + ModeSwitch + ClickButton(6) +
      "wait 0.2\nkey Down\nkey Down\nkey Enter\nwait 0.2\n" +
      "key Ctrl-Y\ntype \"N\"\nkey Enter\nkey Enter\nkey Ctrl-Y\ntype \"Y\"\nkey Enter\nkey Enter\n" +
      "wait 0.2\nkey F10\nwait 0.2\n" + Boxes3;
  MakeEventFile("GLASS", "wait 0.3\n" + LoginKeys + ConservatoryKeys + "type \"LEANTO3\"\nkey Enter\n" +
                             "key Down\nkey Down\nkey Enter\n" + designer + "key F10\nwait 0.2\n" + Boxes3 + LeaveKeys);
  ProgramRun run = Run({"/P", "GLASS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");

  // The design read back: the front (side 3) holds one window of two
  // panes, the left one opener 7, both with the glass type chosen: OBSCURE
  // is the third glass type of the demo setup file, so record 3, and it
  // survives the pricing that sets the window up again.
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
  std::vector<const WindowBox*> panes;
  for (const WindowBox& b : m->Boxes.Nodes)
    if (!b.Internal) panes.push_back(&b);
  ASSERT_EQ(panes.size(), 2u);
  const WindowBox* left = panes[0]->LeftX < panes[1]->LeftX ? panes[0] : panes[1];
  const WindowBox* right = left == panes[0] ? panes[1] : panes[0];
  EXPECT_EQ(left->OpenerCode, 7);
  EXPECT_EQ(right->OpenerCode, 0);
  EXPECT_EQ(left->RightX, right->LeftX);
  constexpr int16_t Obscure = 3;
  EXPECT_EQ(left->GlassUnitDetails[1], Obscure);
  EXPECT_EQ(right->GlassUnitDetails[1], Obscure);
  InitStructureTable();
}

}  // namespace
}  // namespace kelvor

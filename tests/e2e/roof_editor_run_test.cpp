// The roof editors in the real program on a fresh demo installation: a new
// lean-to, its roof's questions answered as the roof editor opens, pitch 20
// keeping the eaves, gap 1 respaced in SEGMENT DETAIL, back to the plan and
// saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

struct RoofEditorRunTest : InstalledProgramTest {
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
};

// LEANTO2, the lean-to (third of the type list); F8 with the three choices
// and the door height of the demo roof's questions; pitch 20 and dialog
// 24's Continue (keep the eaves); F5, gap 1 typed 0; F8 back to the roof
// plan, F8 back to the plan with the roof calculated (three Enters for the
// boxes its warnings may show, otherwise moves down the plan's field list);
// F10 saves.
TEST_F(RoofEditorRunTest, ARoofEditedThroughBothEditorsIsSaved) {
  MakeEventFile("ROOF", "wait 0.3\n" + LoginAs("DEMO", "DEMO") + "key Down\nkey Down\nkey Enter\n" +
                            "type \"LEANTO2\"\nkey Enter\n" + "key Down\nkey Down\nkey Enter\n" + "key F8\n" +
                            "key Enter\nkey Enter\nkey Enter\nkey Ctrl-Y\ntype \"2000\"\nkey F1\n" +
                            "key Ctrl-Y\ntype \"20\"\nkey Enter\nkey F1\n" + "key F5\nkey Ctrl-Y\ntype \"0\"\nkey Enter\n" +
                            "key F8\nkey F8\nkey Enter\nkey Enter\nkey Enter\nkey F10\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "ROOF"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_NE(ReadWholeFile(Top / "data/KVR3D.CON").find("LEANTO2"), std::string::npos);
}

}  // namespace
}  // namespace kelvor

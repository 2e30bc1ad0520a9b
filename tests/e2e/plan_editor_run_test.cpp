// The plan editor in the real program on a fresh demo installation:
// Conservatory Design, a new lean-to named and widened, priced and saved;
// the next run opens it at once and leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
// Main menu entry 3.
const std::string ConservatoryKeys = "key Down\nkey Down\nkey Enter\n";

struct PlanEditorRunTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  std::string SettingsLine(int n) { return SplitLines(ReadWholeFile(Top / "pers/KVRVARS.DFT")).at(n - 1); }
  std::vector<std::string> LibraryFiles() {
    std::vector<std::string> files;
    for (const char* ext : {"NDX", "BOX", "HSE", "CON", "BAY"})
      files.push_back(ReadWholeFile(Top / (std::string("data/KVR3D.") + ext)));
    return files;
  }
};

// GARDENROOM: the name in dialog 12, the lean-to (third of the type list),
// its width line emptied and 4600 typed, F1 with its breakdown and the box
// for the front's window now wider than its system makes, F10 with that
// box again; the design is saved and becomes the conservatory design last
// used (working-settings line 40). The second run opens it without asking:
// F10 leaves it unchanged, the design library byte for byte as it was.
TEST_F(PlanEditorRunTest, ANewLeanToIsSavedAndOpenedAgain) {
  MakeEventFile("GARDEN", "wait 0.3\n" + LoginKeys + ConservatoryKeys + "type \"GARDENROOM\"\nkey Enter\n" +
                              "key Down\nkey Down\nkey Enter\n" + "key Ctrl-Y\ntype \"4600\"\nkey Enter\n" +
                              "key F1\nkey Enter\nkey Enter\nkey F10\nkey Enter\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "GARDEN"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SettingsLine(40), "GARDENROOM");
  const std::vector<std::string> stored = LibraryFiles();
  EXPECT_NE(stored[3].find("GARDENROOM"), std::string::npos);

  MakeEventFile("AGAIN", "wait 0.3\n" + LoginKeys + ConservatoryKeys + "key F10\n" + LeaveKeys);
  run = Run({"/P", "AGAIN"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(LibraryFiles(), stored);

  // A run that ends in the editor leaves its screen: the design's name with
  // its type over the plan, and the field list with the width saved.
  MakeEventFile("STAY", "wait 0.3\n" + LoginKeys + ConservatoryKeys);
  EXPECT_EQ(Run({"/P", "STAY"}).Status, 3);
  const PngPicture shot = ReadPng(Top / "shot.png");
  EXPECT_TRUE(ImageShowsText(shot, "GARDENROOM LEAN-TO CONSERVATORY", Black));
  EXPECT_TRUE(ImageShowsText(shot, "OVERALL WIDTH", Black));
  // The plan where its fitting puts it, by hand: on the EGA screen with 15
  // side buttons the drawing area is 639 - 89 - 20 = 530 by 349 - 26 - 32 =
  // 291 pixels, the plan's part of it 5 % to 45 % across and 10 % to 50 %
  // down: 26..238 by 29..145. The 4600 x 2500 plan at the aspect a =
  // (639 / 349) / (4 / 3) = 1.373209: 4600 / 212 = 21.698 mm a pixel beats
  // 2500 / 116 / a = 15.69; it is 2500 / a / 21.698 = 83.9 pixels high,
  // trunc((116 - 83.9) / 2) = 16 below the part's top: corners at x 26 and
  // 26 + 212 = 238, y 45 and 45 + 83 = 128, in the work area that starts at
  // (11, 25) on the screen.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{37, 70}, {249, 70}, {249, 153}, {37, 153}})
    EXPECT_EQ(shot.At(x, y), Black) << x << "," << y;
  EXPECT_NE(shot.At(143, 111), Black);  // inside the plan
  EXPECT_EQ(DataLog(), "");
}

// House Design (entry 4) and Bay Design (entry 2) each save a new design
// with its first text line typed: the house's 18 lines end with the three
// text lines (two dimensions, the height, four sides, eight corners), the
// bay's 28 (two sizes, the height, six sides, four projections, twelve
// corners); each becomes its kind's last design (lines 69 and 70).
TEST_F(PlanEditorRunTest, HouseAndBayDesignsAreSavedWithATextLine) {
  MakeEventFile("HOUSE", "wait 0.3\n" + LoginKeys + Downs(3) + "key Enter\n" + "type \"MYHOUSE\"\nkey Enter\nkey Enter\n" +
                             Downs(15) + "type \"FRONT ELEVATION\"\nkey Enter\nkey F10\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "HOUSE"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SettingsLine(69), "MYHOUSE");
  EXPECT_NE(ReadWholeFile(Top / "data/KVR3D.HSE").find("FRONT ELEVATION"), std::string::npos);

  MakeEventFile("BAY", "wait 0.3\n" + LoginKeys + "key Down\nkey Enter\n" + "type \"MYBAY\"\nkey Enter\nkey Enter\nkey Enter\n" +
                           Downs(25) + "type \"GARDEN SIDE\"\nkey Enter\nkey F10\n" + LeaveKeys);
  run = Run({"/P", "BAY"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SettingsLine(70), "MYBAY");
  EXPECT_NE(ReadWholeFile(Top / "data/KVR3D.BAY").find("GARDEN SIDE"), std::string::npos);
}

}  // namespace
}  // namespace kelvor

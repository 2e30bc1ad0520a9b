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
  EXPECT_EQ(DataLog(), "");
}

}  // namespace
}  // namespace kelvor

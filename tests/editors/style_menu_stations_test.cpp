// The window-styles screens beside another station of the same
// installation: a real second process on the data directory with the lock
// file, this one running the screens on the headless screen with scripted
// keys.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/window_styles_menu.h"
#include "foundation/record_file.h"
#include "tests/editors/style_screens_support.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

using test::Script;

// The other station's commands: "open" readies the library, "claim" takes
// a station slot, "enter N" and "leave N" an activity, "count N" the
// stations in activity N, "lock NAME", "save NAME LIGHTS", "boxes NAME".
std::string RunStationCommand(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name;
  in >> verb >> name;
  if (verb == "open") {
    RecordFilesInit();
    AllowFileGrowth();
    StyleLibraryInit();
    return "ok";
  }
  if (verb == "claim") ClaimStation();
  if (verb == "enter") EnterActivity(std::stoi(name));
  if (verb == "leave") LeaveActivity(std::stoi(name));
  if (verb == "count") return std::to_string(CountActivity(std::stoi(name)));
  if (verb == "lock") return LockStyle(name) ? "held elsewhere" : "got";
  if (verb == "save") {
    int lights = 0;
    in >> lights;
    BoxList design;
    test::LightsDesign(design, lights);
    return WriteStyle(name, design) ? "saved" : "refused";
  }
  if (verb == "boxes") {
    BoxList design;
    ReadStyleDesign(name, design);
    return std::to_string(design.Nodes.size());
  }
  return "ok";
}

class StyleMenuStationsTest : public test::StyleScreensTest {
 public:
  void SetUp() override {
    test::StyleScreensTest::SetUp();
    test::WriteWholeFile(Dir / "KELVOR.MU", "");
    OpenMultiUserFile();
    ClaimStation();
  }
  // The other station, ready with its slot and the library.
  std::unique_ptr<test::StationProcess> Other() {
    auto other = std::make_unique<test::StationProcess>(Dir.Path.string(), RunStationCommand);
    EXPECT_EQ(other->Ready(), "ready multi");
    EXPECT_EQ(other->Ask("open"), "ok");
    EXPECT_EQ(other->Ask("claim"), "ok");
    return other;
  }
  static bool Saw(int16_t n) {
    const std::vector<int16_t> seen = test::DialogsSeen();
    return std::find(seen.begin(), seen.end(), n) != seen.end();
  }
};

// While the other station prints the catalogue, style design waits behind
// box 241; Esc there returns without asking for a style, touching the
// library or holding activity 2.
TEST_F(StyleMenuStationsTest, TheDesignGuardWaitsWhileTheOtherPrintsTheCatalogue) {
  auto other = Other();
  ASSERT_EQ(other->Ask("enter 3"), "ok");
  const std::string library = test::LibraryBytes(Dir);
  SessionVars.Settings.WorkStyleName = "CASEMENT";
  PressKey(test::ScanEsc);
  StyleDesign();
  EXPECT_TRUE(Script.empty());
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{241}));
  EXPECT_EQ(other->Ask("count 2"), "0");
  EXPECT_EQ(test::LibraryBytes(Dir), library);
  EXPECT_EQ(other->Ask("lock CASEMENT"), "got");  // this station took no edit lock
}

// A new style whose name the other station stores meanwhile is asked
// another name (dialog 65); the other's style stays as it stored it.
TEST_F(StyleMenuStationsTest, ANameStoredMeanwhileIsAskedAgain) {
  auto other = Other();
  test::LightsDesign(StyleWork.Boxes, 2);
  ASSERT_EQ(other->Ask("save TWOLIGHT 3"), "saved");
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("TWOLIGHT2\n");
  std::string name = "TWOLIGHT";
  bool isNew = true, changed = true;
  EXPECT_TRUE(SaveStyleAs(name, isNew, changed));
  EXPECT_TRUE(Saw(65));
  EXPECT_EQ(name, "TWOLIGHT2");
  EXPECT_FALSE(isNew);
  EXPECT_FALSE(changed);
  EXPECT_EQ(other->Ask("boxes TWOLIGHT"), "3");
  EXPECT_EQ(other->Ask("boxes TWOLIGHT2"), "2");
  EXPECT_EQ(other->Ask("lock TWOLIGHT2"), "held elsewhere");  // this station edits it now
  EXPECT_EQ(CheckStyleLibrary(), "");
}

// The style the other station edits is not opened here: asked for by name
// it is refused with box 239 and the name asked again.
TEST_F(StyleMenuStationsTest, TheEditLockRefusesTheOthersStyle) {
  auto other = Other();
  ASSERT_EQ(other->Ask("lock CASEMENT"), "got");
  SessionVars.Settings.WorkStyleName = "CASEMENT";
  Keys("CASEMENT\n");
  Pause();
  PressKey(test::ScanEnter);  // box 239
  Pause();
  PressKey(test::ScanEsc);
  StyleDesign();
  EXPECT_TRUE(Script.empty());
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{55, 239, 55}));
  EXPECT_EQ(other->Ask("count 2"), "0");
}

}  // namespace
}  // namespace kelvor

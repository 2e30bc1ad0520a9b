// Two stations of one installation share the style library: real processes
// on one data directory with the lock file. The edit lock that the first
// takes keeps the second from saving or deleting the style, and follows the
// style through the first station's own saves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "foundation/configuration.h"
#include "foundation/record_file.h"
#include "tests/editors/style_library_support.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

// A station's commands: "open" readies the record files and the library;
// "lock NAME", "unlock NAME", "save NAME LIGHTS", "delete NAME", "exists
// NAME", "boxes NAME" (the box count of its design) and "check" call the
// library.
std::string RunStyleCommand(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name;
  int lights = 0;
  in >> verb >> name >> lights;
  if (verb == "open") {
    RecordFilesInit();
    AllowFileGrowth();
    StyleLibraryInit();
    return "ok";
  }
  auto yesNo = [](bool b) { return std::string(b ? "yes" : "no"); };
  if (verb == "lock") return LockStyle(name) ? "held elsewhere" : "got";
  if (verb == "unlock") UnlockStyle(name);
  if (verb == "save") {
    BoxList design;
    test::LightsDesign(design, lights);
    return WriteStyle(name, design) ? "saved" : "refused";
  }
  if (verb == "delete") return DeleteStyle(name) ? "deleted" : "refused";
  if (verb == "exists") return yesNo(StyleExists(name));
  if (verb == "boxes") {
    BoxList design;
    ReadStyleDesign(name, design);
    return std::to_string(design.Nodes.size());
  }
  if (verb == "check") {
    std::string fault = CheckStyleLibrary();
    return fault.empty() ? "sound" : fault;
  }
  return "ok";
}

class StyleStationsTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    test::StartStyleLibrary(Dir);
    test::WriteWholeFile(Dir / "KELVOR.MU", "");
  }
};

TEST_F(StyleStationsTest, TheEditLockKeepsTheSecondStationFromSavingTheStyle) {
  test::StationProcess a(Dir.Path.string(), RunStyleCommand);
  test::StationProcess b(Dir.Path.string(), RunStyleCommand);
  ASSERT_EQ(a.Ready(), "ready multi");
  ASSERT_EQ(b.Ready(), "ready multi");
  const std::vector<std::pair<test::StationProcess*, std::pair<std::string, std::string>>> script = {
      {&a, {"open", "ok"}},
      {&b, {"open", "ok"}},
      {&a, {"save SASH1 2", "saved"}},
      {&b, {"save OTHER 1", "saved"}},
      // The first station edits SASH1: the second cannot take the lock,
      // save the style or delete it, and the style stays as it was.
      {&a, {"lock SASH1", "got"}},
      {&b, {"lock SASH1", "held elsewhere"}},
      {&b, {"save SASH1 4", "refused"}},
      {&b, {"delete SASH1", "refused"}},
      {&b, {"boxes SASH1", "2"}},
      // Other styles are free.
      {&b, {"lock OTHER", "got"}},
      {&b, {"save OTHER 3", "saved"}},
      // The first station saves its style: a new chain, and the lock with it.
      {&a, {"save SASH1 3", "saved"}},
      {&b, {"boxes SASH1", "3"}},
      {&b, {"lock SASH1", "held elsewhere"}},
      {&b, {"save SASH1 5", "refused"}},
      {&a, {"save OTHER 1", "refused"}},
      // Released, the style is the second station's to edit.
      {&a, {"unlock SASH1", "ok"}},
      {&b, {"lock SASH1", "got"}},
      {&b, {"save SASH1 5", "saved"}},
      {&a, {"lock SASH1", "held elsewhere"}},
      {&b, {"delete SASH1", "deleted"}},
      {&a, {"exists SASH1", "no"}},
      {&a, {"lock SASH1", "got"}},  // not stored: nothing to lock, nothing held
      {&b, {"check", "sound"}},
  };
  for (const auto& [station, step] : script)
    EXPECT_EQ(station->Ask(step.first), step.second) << (station == &a ? "first: " : "second: ") << step.first;
}

// A station that ends, however it ends, gives back its edit locks.
TEST_F(StyleStationsTest, AStationThatEndsGivesBackItsEditLocks) {
  test::StationProcess b(Dir.Path.string(), RunStyleCommand);
  ASSERT_EQ(b.Ask("open"), "ok");
  ASSERT_EQ(b.Ask("save SASH1 2"), "saved");
  {
    test::StationProcess a(Dir.Path.string(), RunStyleCommand);
    ASSERT_EQ(a.Ask("open"), "ok");
    ASSERT_EQ(a.Ask("lock SASH1"), "got");
    EXPECT_EQ(b.Ask("save SASH1 3"), "refused");
  }
  EXPECT_EQ(b.Ask("save SASH1 3"), "saved");
  EXPECT_EQ(b.Ask("check"), "sound");
}

}  // namespace
}  // namespace kelvor

// Two stations of one installation share the design library: real
// processes on one data directory with the lock file KELVOR.MU. A design
// that one station edits cannot be deleted or saved over by the other, its
// lock follows it through the first station's saves, and the second of two
// stations that create a design of the same name is asked before it
// replaces the first one's. A station killed in the middle of a save leaves
// its journal to the station that waits for the library, which rolls it
// back and goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/model/design_fixtures.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

// The write of a save at which a "stall" stops: past the journal's two, in
// the middle of the records.
constexpr int64_t StallAtWrite = 5;
int64_t StallWrites = 0;
// Stops the station for good before the write StallAtWrite, with the file
// STALLED made to say so.
void StallBeforeWrite() {
  if (++StallWrites < StallAtWrite) return;
  test::WriteWholeFile("STALLED", "");
  for (;;) pause();
}

// A station's commands, on conservatory designs: "open" readies the record
// files and the library; "new NAME SIDES" and "save NAME SIDES" save a
// design of that many sides as a new design or over a stored one; "stall
// NAME SIDES" is a save that stops for good in the middle of its commit;
// "lock NAME", "unlock NAME", "delete NAME", "sides NAME" (the side count of
// the stored design) and "check" call the library.
std::string RunDesignCommand(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name;
  int sides = 0;
  in >> verb >> name >> sides;
  if (verb == "stall") {
    RecordFiles.BeforeWrite = StallBeforeWrite;
    verb = "save";
  }
  if (verb == "open") {
    RecordFilesInit();
    AllowFileGrowth();
    DesignLibraryInit();
    StyleLibraryInit();
    InitStructureTable();
    return "ok";
  }
  if (verb == "new" || verb == "save") {
    test::BuildDesign({.Sides = sides, .Segments = sides}, sides);
    switch (SaveConsDesign(name, verb == "new")) {
      case DesignSaveResult::Saved: return "saved";
      case DesignSaveResult::NameTaken: return "asked";
      case DesignSaveResult::Locked: return "locked";
      default: return "refused";
    }
  }
  if (verb == "lock") return LockConsDesign(name) ? "held elsewhere" : "got";
  if (verb == "unlock") UnlockConsDesign(name);
  if (verb == "delete") return DeleteConsDesign(name) ? "deleted" : "refused";
  if (verb == "sides") return LoadConsDesign(name) ? std::to_string(CurrentStructure().SideCount) : "none";
  if (verb == "check") {
    DesignLibraryCheck check = CheckDesignLibrary();
    return check.Fault.empty() && check.Lost == 0 ? "sound" : check.Fault;
  }
  return "ok";
}

// Two stations of the installation in Dir, each with its library open.
class DesignStationsTest : public test::DesignLibraryFixture {
 protected:
  std::unique_ptr<test::StationProcess> A, B;
  void SetUp() override {
    test::DesignLibraryFixture::SetUp();
    test::WriteWholeFile(Dir / "KELVOR.MU", "");
    A = std::make_unique<test::StationProcess>(Dir.Path.string(), RunDesignCommand);
    B = std::make_unique<test::StationProcess>(Dir.Path.string(), RunDesignCommand);
    ASSERT_EQ(A->Ready(), "ready multi");
    ASSERT_EQ(B->Ready(), "ready multi");
    ASSERT_EQ(A->Ask("open"), "ok");
    ASSERT_EQ(B->Ask("open"), "ok");
  }
  // Each command to its station and the answer it must give.
  void RunSteps(const std::vector<std::pair<char, std::pair<std::string, std::string>>>& steps) {
    for (const auto& [station, exchange] : steps) {
      SCOPED_TRACE(exchange.first);
      EXPECT_EQ((station == 'a' ? A : B)->Ask(exchange.first), exchange.second);
    }
  }
};

TEST_F(DesignStationsTest, ADesignHeldByOneStationIsNeitherDeletedNorSavedOverByTheOther) {
  RunSteps({
      {'a', {"new SUNROOM 4", "saved"}},
      // The first station opens the design to edit it.
      {'a', {"lock SUNROOM", "got"}},
      {'b', {"lock SUNROOM", "held elsewhere"}},
      {'b', {"delete SUNROOM", "refused"}},
      {'b', {"save SUNROOM 6", "locked"}},
      {'b', {"sides SUNROOM", "4"}},
      // Its own saves move its lock to the new chain.
      {'a', {"save SUNROOM 5", "saved"}},
      {'b', {"lock SUNROOM", "held elsewhere"}},
      {'b', {"delete SUNROOM", "refused"}},
      {'a', {"lock SUNROOM", "got"}},
      // Once it leaves the design, the other station may take it.
      {'a', {"unlock SUNROOM", "ok"}},
      {'b', {"lock SUNROOM", "got"}},
      {'a', {"delete SUNROOM", "refused"}},
      {'b', {"delete SUNROOM", "deleted"}},
      {'a', {"sides SUNROOM", "none"}},
      {'a', {"check", "sound"}},
  });
}

TEST_F(DesignStationsTest, TheSecondStationToCreateANameIsAskedBeforeItReplacesTheFirst) {
  RunSteps({
      // Both began a new design called PORCH; the first stores it.
      {'a', {"new PORCH 3", "saved"}},
      {'b', {"new PORCH 7", "asked"}},
      {'a', {"sides PORCH", "3"}},
      // Told so, the operator agrees to replace it.
      {'b', {"save PORCH 7", "saved"}},
      {'a', {"sides PORCH", "7"}},
      {'b', {"check", "sound"}},
  });
}

TEST_F(DesignStationsTest, AStationKilledInTheMiddleOfASaveIsRolledBackByTheOneWaitingForTheLibrary) {
  RunSteps({
      {'a', {"new SUNROOM 4", "saved"}},
      {'a', {"new PORCH 3", "saved"}},
  });
  // The first station stops in the middle of writing a re-save; the second
  // asks for the library and waits.
  A->Send("stall SUNROOM 6");
  for (int i = 0; i < 500 && !std::filesystem::exists(Dir / "STALLED"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(Dir / "STALLED"));
  B->Send("save PORCH 5");
  EXPECT_EQ(B->Reply(500), "no answer");
  // Killed, the first lets go of the lock; the second rolls the save back
  // and goes on with its own.
  A->Kill();
  EXPECT_EQ(B->Reply(5000), "saved");
  RunSteps({
      {'b', {"sides SUNROOM", "4"}},
      {'b', {"sides PORCH", "5"}},
      {'b', {"check", "sound"}},
  });
  const std::string log = test::ReadWholeFile(Dir / "ERROR.LOG");
  EXPECT_NE(log.find("KVR3D.JNL: an interrupted change was rolled back"), std::string::npos);
}

}  // namespace
}  // namespace kelvor

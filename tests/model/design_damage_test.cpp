// Damaged design chains: a loop, a link out of the file, serials out of
// order, counts the chain does not hold, modules and rafters of sides and
// segments that are not there, a window's box chain that loops. Each is
// refused with a message, without a crash or a hang, with the structure and
// the files as they were; the integrity walk names it, a delete takes the
// key away and leaves the records, and a save over it stores the new design.
#include <gtest/gtest.h>

#include <string>

#include "foundation/byte_order.h"
#include "model/design_records.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

// Two sides and segments with a module each (side 1's with a window of two
// lights, side 2's blank), a ridge, a rafter a segment and the answers: in a
// fresh library records 3-6 the headers, 7-12 the sides, 13-18 the modules,
// 19 the ridge, 20 and 21 the rafters, 22 the answers; box records 3 and 4.
const test::DesignSize Small{.Sides = 2, .Segments = 2, .ModulesPerSide = 1, .Ridges = 1, .RaftersPerSegment = 1};

struct Damage {
  const char* Name;
  const char* File;
  int32_t Record;
  int At;
  int32_t Value;  // written as 16 bits at a serial or count, else as 32 bits
  bool Word;
  const char* Fault;
};

const Damage Damages[] = {
    {"a loop", HouseDesignFileName, 10, 0, 8, false, "its records loop or leave the file at record 8"},
    {"a link beyond the file", HouseDesignFileName, 22, 0, 99, false,
     "its records loop or leave the file at record 99"},
    {"a serial out of order", HouseDesignFileName, 8, 17, 1003, true,
     "record 8 (serial 1003) where serial 1001 belongs"},
    {"sixty thousand sides", HouseDesignFileName, 3, 25, 60000, true, "its side count -5536 is not one of 0 to 333"},
    {"more sides than the chain holds", HouseDesignFileName, 3, 25, 3, true,
     "record 13 (serial 2000) where serial 1006 belongs"},
    {"more segments than sides", HouseDesignFileName, 5, 148, 3, true, "its roof segment count 3 is not one of 0 to its 2 sides"},
    {"a module of a side that is not there", HouseDesignFileName, 13, ModuleSideAt, 3, true,
     "record 13 (serial 2000): a module of side 3 after side 1"},
    {"a rafter of segment 0", HouseDesignFileName, 20, RafterSegmentAt, 0, true,
     "record 20 (serial 6000): a rafter of segment 0 after segment 1"},
    {"a record after the answers", HouseDesignFileName, 22, 17, 5001, true, "record 22 (serial 5001) is out of order"},
    {"a window's box chain that loops", DesignBoxFileName, 4, 0, 3, false,
     "the box chain at 3 loops or leaves its file"},
};

class DesignDamageTest : public test::DesignLibraryFixture {
 protected:
  void SetUp() override {
    test::DesignLibraryFixture::SetUp();
    test::BuildDesign(Small, 0);
    ASSERT_EQ(SaveHouseDesign("D", true), DesignSaveResult::Saved);
  }
  void Apply(const Damage& d) {
    std::string bytes = test::ReadWholeFile(Dir / d.File);
    const int size = std::string(d.File) == DesignBoxFileName ? BoxRecordSize : DesignRecordSize;
    auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + (d.Record - 1) * size + d.At;
    if (d.Word)
      PutI16(at, static_cast<int16_t>(d.Value));
    else
      PutI32(at, d.Value);
    test::WriteWholeFile(Dir / d.File, bytes);
  }
  std::string Files() const {
    return test::ReadWholeFile(Dir / HouseDesignFileName) + test::ReadWholeFile(Dir / DesignBoxFileName) +
           test::ReadWholeFile(Dir / DesignIndexFileName);
  }
};

TEST_F(DesignDamageTest, ADamagedChainIsRefusedWithTheStructureAndFilesUnchanged) {
  for (const Damage& d : Damages) {
    SCOPED_TRACE(d.Name);
    SetUp();
    Apply(d);
    const std::string before = Files();
    test::BuildDesign({.Sides = 3, .Segments = 1}, 7);
    EXPECT_FALSE(LoadHouseDesign("D"));
    EXPECT_EQ(DesignLibrary.Fault, std::string("The stored design is damaged: ") + d.Fault);
    test::BuildDesign(Expected(), {.Sides = 3, .Segments = 1}, 7);
    test::ExpectSameStoredDesign(CurrentStructure(), Expected());
    EXPECT_EQ(Files(), before);
    // The walk names the same fault.
    EXPECT_EQ(CheckDesignLibrary().Fault, std::string(HouseDesignFileName) + " design \"D\": " + d.Fault);
  }
}

TEST_F(DesignDamageTest, ASideOfTwentyOneModulesIsRefusedWithTheStructureUnchanged) {
  // Two sides of 20 modules each: records 3-6 the headers, 7-12 the sides,
  // then three records a module from 13, so side 2's first module begins
  // at 13 + 20 x 3 = 73 in a fresh library. Given to side 1, it is that
  // side's 21st.
  test::DesignLibraryFixture::SetUp();
  test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 20, .Ridges = 1, .RaftersPerSegment = 1}, 0);
  ASSERT_EQ(SaveHouseDesign("D", true), DesignSaveResult::Saved);
  Apply({"a 21st module on side 1", HouseDesignFileName, 73, ModuleSideAt, 1, true, ""});
  test::BuildDesign({.Sides = 3, .Segments = 1}, 7);
  EXPECT_FALSE(LoadHouseDesign("D"));
  EXPECT_EQ(DesignLibrary.Fault, "The stored design is damaged: side 1 holds more than 20 modules");
  test::BuildDesign(Expected(), {.Sides = 3, .Segments = 1}, 7);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
}

TEST_F(DesignDamageTest, DeletingADamagedDesignTakesItsKeyAndLeavesItsRecords) {
  Apply(Damages[0]);
  EXPECT_TRUE(DeleteHouseDesign("D"));
  EXPECT_FALSE(HouseDesignExists("D"));
  DesignLibraryCheck check = CheckDesignLibrary();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 20 + 2);  // the 20 design records and the window's 2 box records
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("The chain of the deleted design D was left in place"),
            std::string::npos);
}

TEST_F(DesignDamageTest, ASaveOverADamagedDesignStoresTheNewOne) {
  Apply(Damages[2]);
  test::BuildDesign(Small, 1);
  ASSERT_EQ(SaveHouseDesign("D", false), DesignSaveResult::Saved);
  ASSERT_TRUE(LoadHouseDesign("D"));
  test::BuildDesign(Expected(), Small, 1);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  DesignLibraryCheck check = CheckDesignLibrary();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 20 + 2);
}

TEST_F(DesignDamageTest, AZeroedIndexIsReportedAsDesignsLostByName) {
  test::BuildDesign(Small, 1);
  ASSERT_EQ(SaveConsDesign("PORCH 2", true), DesignSaveResult::Saved);
  test::ExpectSoundLibrary();
  const std::size_t length = test::ReadWholeFile(Dir / DesignIndexFileName).size();
  test::WriteWholeFile(Dir / DesignIndexFileName, std::string(length, '\0'));
  // The conservatories' file is walked first; each design is named as it
  // is listed.
  EXPECT_EQ(CheckDesignLibrary().Fault, std::string(ConsDesignFileName) + ": the design \"PORCH2\" at record 3 is in no index");
  test::WriteWholeFile(Dir / ConsDesignFileName, std::string(2 * DesignRecordSize, '\0'));
  EXPECT_EQ(CheckDesignLibrary().Fault, std::string(HouseDesignFileName) + ": the design \"D\" at record 3 is in no index");
}

TEST_F(DesignDamageTest, AFreeListHoldingARecordInUseIsRefusedBeforeASaveWritesOverIt) {
  // The houses' space record points at record 5, a header of D.
  std::string houses = test::ReadWholeFile(Dir / HouseDesignFileName);
  houses[DesignRecordSize] = 5;
  test::WriteWholeFile(Dir / HouseDesignFileName, houses);
  const std::string before = Files();
  test::BuildDesign(Small, 1);
  EXPECT_EQ(SaveHouseDesign("E", true), DesignSaveResult::Refused);
  EXPECT_EQ(DesignLibrary.Fault, std::string("The design library is damaged (") + HouseDesignFileName +
                                     ": free record 5 reached twice): the design E was not saved");
  EXPECT_EQ(Files(), before);
  ASSERT_TRUE(LoadHouseDesign("D"));
  test::BuildDesign(Expected(), Small, 0);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  EXPECT_EQ(CheckDesignLibrary().Fault, std::string(HouseDesignFileName) + ": free record 5 reached twice");
}

TEST_F(DesignDamageTest, AnIndexCutShortIsAFatalErrorNamingTheFile) {
  // Records 1 to 4: the houses' root holder, record 5, is gone.
  const std::string index = test::ReadWholeFile(Dir / DesignIndexFileName);
  test::WriteWholeFile(Dir / DesignIndexFileName, index.substr(0, 4 * IndexNodeSize));
  const std::string before = Files();
  auto [first, code] = test::FatalOf([] { HouseDesignExists("D"); });
  DesignLibraryInit();
  EXPECT_EQ(first, "Error in ReadRecord");
  EXPECT_EQ(code, "100");
  EXPECT_EQ(GetListNode(ErrorLog.LastErrorList, 2)->Text.value_or(""),
            "5 of " + platform::ResolvePath(Dir.Dir(), DesignIndexFileName));
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace kelvor

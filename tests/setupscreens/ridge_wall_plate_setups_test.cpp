// RIDGE & WALL-PLATE SETUPS on the demo setup: the angle range and its
// checks, a family of two records of one name, the finial design, and the
// pages of menu 245 with their lines written to the fields of the record.
// The offsets are worked out by hand from the record: a 4-byte link, the
// 16-bit same-name link at 4, the angles at 6 and 12, the lengths at 18 and
// 22, the bell ends at 26 and 28, the end cuts at 30 and 32, pivots A from
// 34, pivots B from 46, the end pivots from 58, cuts A from 66, cuts B from
// 78, the bead at 90, the gaskets at 92 and 94, the flag at 96 and the
// design at 97.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/ridge_wall_plate_setups.h"
#include "shell/startup_data.h"
#include "ui/resource_file.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int RwpSlot = 62, PagesSlot = 78;
constexpr int GroupLinkAt = 4, AngleLowAt = 6, AngleHighAt = 12, LengthFromAt = 18, LengthToAt = 22;
constexpr int BellEndAt(int k) { return 26 + 2 * (k - 1); }
constexpr int EndCutAt(int k) { return 30 + 2 * (k - 1); }
constexpr int PivotAAt(int k) { return 34 + 2 * (k - 1); }
constexpr int PivotBAt(int k) { return 46 + 2 * (k - 1); }
constexpr int EndPivotAt(int k) { return 58 + 2 * (k - 1); }
constexpr int CutAAt(int k) { return 66 + 2 * (k - 1); }
constexpr int CutBAt(int k) { return 78 + 2 * (k - 1); }
constexpr int BeadAt = 90, DesignAt = 97;
constexpr int GasketAt(int k) { return 92 + 2 * (k - 1); }

SetupRecord& Rwp(int n) { return *TableRecord(SetupTables.RidgeWallPlates, n); }


// The demo installation's finial and cresting designs read as at start-up.
struct RidgeWallPlateSetupsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/KELVOR.FIN", "KELVOR.FIN");
    ReadFinialDesigns();
    Slot(RwpSlot) = 1;
  }
  void TearDown() override {
    FreeFinialDesigns();
    SetupsFixture::TearDown();
  }
  static std::string Name(const PickList& list, int n) { return PickItemName(list, n, ""); }
  std::string Noted(std::size_t k) { return Joined(Setups.Notes.at(k).Over); }
};

TEST_F(RidgeWallPlateSetupsTest, AnAngleToBelowTheAngleFromIsRefusedAtLine3) {
  struct Case {
    const char* Low;
    const char* High;
    bool Stored;
  };
  const Case cases[] = {{"50", "40", false}, {"40", "40", true}, {"", "89", true}, {"10", "9.9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Low) + " to " + c.High);
    SetRealField(Rwp(1), AngleLowAt, 5);
    SetRealField(Rwp(1), AngleHighAt, 45);
    int beeps = Beeps();
    PushDown();
    TypeLine(c.Low);
    TypeLine(c.High);
    PushF(10);
    if (!c.Stored) PushAbandon();
    RunSetupComponent(RidgeWallPlateComponent());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(GetRealField(Rwp(1), AngleHighAt), c.Stored ? TextToReal(c.High) : 45);
    EXPECT_EQ(GetRealField(Rwp(1), AngleLowAt), c.Stored ? TextToReal(c.Low) : 5);
  }
}

// A new record shows the range 0 (empty) to 89. Given the first record's
// name and the range from 30, the two records of that name point at each
// other after the screen, and the GOTO lists the name twice.
TEST_F(RidgeWallPlateSetupsTest, TwoRecordsOfOneNameFormARingAndTheGotoListsBoth) {
  ASSERT_EQ(CountTableRecords(SetupTables.RidgeWallPlates), 2);
  const std::string family = Name(SetupTables.Names.RidgeWallPlates, 1);
  PushDown();
  TypeLine("0");
  TypeLine("30");
  PushF(8);
  PushNote();  // the new record
  TypeLine(family);
  TypeLine("30");
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());

  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::vector<std::string> rows = Setups.Notes[0].Over;
  ASSERT_GE(rows.size(), 3u);
  EXPECT_NE(rows[2].find("89.0"), std::string::npos) << Noted(0);
  EXPECT_EQ(rows[1].find("0.0"), std::string::npos) << Noted(0);
  ASSERT_EQ(CountTableRecords(SetupTables.RidgeWallPlates), 3);
  EXPECT_EQ(GetRealField(Rwp(3), AngleLowAt), 30);
  EXPECT_EQ(GetRealField(Rwp(3), AngleHighAt), 89);
  EXPECT_EQ(GetRealField(Rwp(1), AngleHighAt), 30);
  EXPECT_EQ(GetInt16Field(Rwp(1), GroupLinkAt), 3);
  EXPECT_EQ(GetInt16Field(Rwp(3), GroupLinkAt), 1);
  EXPECT_EQ(GetInt16Field(Rwp(2), GroupLinkAt), 0);

  Setups.Notes.clear();
  PushF(2);
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  std::string list = Noted(0);
  std::size_t first = list.find(family);
  ASSERT_NE(first, std::string::npos) << list;
  EXPECT_NE(list.find(family, first + 1), std::string::npos) << list;
}

// The demo's GLAZED_RIDGE has design 3 of KELVOR.FIN: it shows by its name,
// and the picker stores the design's number.
TEST_F(RidgeWallPlateSetupsTest, TheFinialDesignShowsByNameAndIsStoredByNumber) {
  ASSERT_EQ(Name(SetupTables.Names.RidgeWallPlates, 1), "GLAZED RIDGE");
  ASSERT_EQ(GetInt16Field(Rwp(1), DesignAt), 3);
  PushNote();
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Noted(0).find("FLEUR CRESTING"), std::string::npos) << Noted(0);
  EXPECT_EQ(GetInt16Field(Rwp(1), DesignAt), 3);

  SetInt16Field(Rwp(1), DesignAt, 0);
  PushDown(8);
  PushEnter();  // "FINIAL/CRESTING DESIGN", on its blank line
  PushDown(3);
  PushEnter();
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  EXPECT_EQ(GetInt16Field(Rwp(1), DesignAt), 3);
}

// Bell ends and cuts are stored by the text shown: a text in no list
// stores 0, and a first allowed bell end of 0 lets the record fit any.
TEST_F(RidgeWallPlateSetupsTest, BellEndsAndCutsAreStoredByTheirTextsAndAnUnknownOneStoresNone) {
  ASSERT_GE(CountListNodes(SetupTables.Names.BellEnds), 1);
  const std::string bellEnd = PickItemText(SetupTables.Names.BellEnds, 1, "");
  struct Case {
    int Line;
    std::string Shown;
    int Offset;
    int Expected;
  };
  // Text list 243 is SQUARE, PLUMB, SPLAYED.
  const Case cases[] = {{4, bellEnd, BellEndAt(1), 1}, {5, "NO SUCH END", BellEndAt(2), 0},
                        {6, "SPLAYED", EndCutAt(2), 3}, {7, "PLUMB", EndCutAt(1), 2},
                        {7, "BIRDSMOUTH", EndCutAt(1), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    SetInt16Field(Rwp(1), c.Offset, 7);
    SetupScreenRec rec;
    rec.FormLines = std::move(LoadResource(545).FormLines);
    LoadScreenLines(rec, RidgeWallPlateComponent().Lines, SetupList::RidgeWallPlates, 1);
    GetListNode(rec.FormLines, c.Line)->Text = c.Shown;
    EXPECT_EQ(StoreScreenLines(rec, RidgeWallPlateComponent().Lines, SetupList::RidgeWallPlates, 1), 0);
    for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
    EXPECT_EQ(GetInt16Field(Rwp(1), c.Offset), c.Expected);
  }
}

// Each page of menu 245 writes its lines to their own fields: the pivot and
// cut pages 2 and 4 to 7 their member's pivots and cuts, page 1 the bead,
// gaskets and end pivots 3, 4, 1, 2.
TEST_F(RidgeWallPlateSetupsTest, EachPageLineWritesItsOwnField) {
  struct Case {
    int Item;
    std::vector<int> Offsets;
  };
  auto member = [](int k) { return std::vector<int>{PivotAAt(k), CutAAt(k), PivotBAt(k), CutBAt(k)}; };
  const Case cases[] = {
      {2, member(5)}, {4, member(4)}, {5, member(2)}, {6, member(3)}, {7, member(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    for (int offset : c.Offsets) SetInt16Field(Rwp(2), offset, 0);
    SetupRecord before = ImageOf(Rwp(2));
    Slot(RwpSlot) = 2;
    Slot(PagesSlot) = static_cast<int16_t>(c.Item);
    PushF(3);
    PushEnter();
    for (int k = 0; k < 4; ++k) PickFirst();
    PushF(10);
    PushEsc();
    PushF(10);
    RunSetupComponent(RidgeWallPlateComponent());
    EXPECT_TRUE(OnlyPicked(Rwp(2), before, c.Offsets));
  }

  SetupRecord before = ImageOf(Rwp(2));
  const std::array<int, 7> offsets = {BeadAt,        GasketAt(1),   GasketAt(2),  EndPivotAt(3),
                                      EndPivotAt(4), EndPivotAt(1), EndPivotAt(2)};
  for (int offset : offsets) SetInt16Field(Rwp(2), offset, 0);
  before = ImageOf(Rwp(2));
  Slot(PagesSlot) = 1;
  PushF(3);
  PushEnter();
  for (std::size_t k = 0; k < offsets.size(); ++k) PickFirst();
  PushF(10);
  PushEsc();
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  EXPECT_TRUE(OnlyPicked(Rwp(2), before, {offsets.begin(), offsets.end()}));
}

// Page 3 holds the length range: an end below the start is refused at the
// start's line (1200 to 0 too), equal ends are taken, and a length beyond
// 32 bits is refused at its line, never wrapped.
TEST_F(RidgeWallPlateSetupsTest, TheLengthRangeOfPage3IsCheckedAtItsLine) {
  struct Case {
    const char* From;
    const char* To;
    bool Stored;
  };
  const Case cases[] = {{"1200", "0", false},        {"1200", "1000", false}, {"1200", "1200", true},
                        {"0", "4000", true},         {"3000000000", "3000000000", false},
                        {"2147483647", "2147483647", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " to " + c.To);
    SetInt32Field(Rwp(2), LengthFromAt, 5);
    SetInt32Field(Rwp(2), LengthToAt, 6);
    int beeps = Beeps();
    Slot(RwpSlot) = 2;
    Slot(PagesSlot) = 3;
    PushF(3);
    PushEnter();
    PushDown(2);
    TypeLine(c.From);
    TypeLine(c.To);
    PushF(10);
    if (!c.Stored) PushAbandon();
    PushEsc();
    PushF(10);
    RunSetupComponent(RidgeWallPlateComponent());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(GetInt32Field(Rwp(2), LengthFromAt), c.Stored ? TextToLong(c.From) : 5);
    EXPECT_EQ(GetInt32Field(Rwp(2), LengthToAt), c.Stored ? TextToLong(c.To) : 6);
  }
}

// A record that a roof system names cannot be deleted; a new one can.
TEST_F(RidgeWallPlateSetupsTest, ARecordARoofSystemNamesIsNotDeleted) {
  Env.InstallerMode = true;
  const std::string shown = ShownAfterDelete(RidgeWallPlateComponent());
  EXPECT_NE(shown.find("is used by the roof system"), std::string::npos) << shown;
  EXPECT_EQ(CountTableRecords(SetupTables.RidgeWallPlates), 2);

  Slot(RwpSlot) = 2;
  PushF(8);
  TypeLine("SPARE_RIDGE");
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.RidgeWallPlates), 3);
  PushF(11);
  PushText("y");
  PushF(10);
  RunSetupComponent(RidgeWallPlateComponent());
  EXPECT_EQ(CountTableRecords(SetupTables.RidgeWallPlates), 2);
  EXPECT_EQ(CountListNodes(SetupTables.Names.RidgeWallPlates), 2);
}

}  // namespace
}  // namespace kelvor

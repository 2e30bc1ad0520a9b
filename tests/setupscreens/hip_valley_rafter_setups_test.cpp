// HIP SETUPS, VALLEY SETUPS and RAFTER on the demo setup: two HIP_BAR hips
// (0 to 100 and 100 to 180), one valley, two rafters. The offsets are worked
// out by hand from the records, after the 4-byte link:
// a hip: same-name link 4, range 6 and 12, pivot 3 at 18, pivot 4 at 20,
//   top cut 22, pivot 2 at 24, pivot 1 at 26, bottom cut 28, beads 30 and
//   32, gasket 2 at 34, gasket 1 at 36;
// a valley: pivot 3 at 4, pivot 4 at 6, top cut 8, pivot 2 at 10, pivot 1
//   at 12, bottom cut 14;
// a rafter: bottom cuts 4 and 6, beads 8 and 10, gasket 2 at 12, gasket 1
//   at 14, loadings 16, 22, 28, deductions 8 and 9 at 34 and 40, 1 to 4 at
//   46, 52, 58, 64, deduction 6 at 70, 5 at 76, 7 at 82.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/hip_valley_rafter_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int HipLinkAt = 4, HipFromAt = 6, HipToAt = 12;

SetupRecord& Hip(int n) { return *TableRecord(SetupTables.Hips, n); }
SetupRecord& Valley(int n) { return *TableRecord(SetupTables.Valleys, n); }
SetupRecord& Rafter(int n) { return *TableRecord(SetupTables.Rafters, n); }

std::string Name(const PickList& list, int n) { return TrimTrailing(PickItemName(list, n, "")); }

// The numbers of the first Count records of List whose names no earlier
// record has (records of one name are found by the first of them).
std::vector<int> DistinctlyNamed(const PickList& list, int count) {
  std::vector<int> found;
  std::vector<std::string> names;
  for (int n = 1; n <= CountListNodes(list) && static_cast<int>(found.size()) < count; ++n) {
    if (std::find(names.begin(), names.end(), Name(list, n)) != names.end()) continue;
    names.push_back(Name(list, n));
    found.push_back(n);
  }
  return found;
}

struct HipValleyRafterTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(HipSlot) = Slot(RafterSlot) = Slot(RafterPagesSlot) = 1;
    // The demo has beads of one name; the screens tell two apart by name.
    PickList& beads = SetupTables.Names.Beads;
    AddPickItem("SPARE_BEAD", beads, CountListNodes(beads) + 1, true);
  }
  std::string Noted(std::size_t k) { return Joined(Setups.Notes.at(k).Over); }
  // Whether row Row of note K shows Text.
  ::testing::AssertionResult RowShows(std::size_t k, int row, const std::string& text) {
    const std::vector<std::string>& rows = Setups.Notes.at(k).Over;
    if (row < 1 || row > static_cast<int>(rows.size())) return ::testing::AssertionFailure() << "no row " << row;
    if (rows[static_cast<std::size_t>(row - 1)].find(text) == std::string::npos)
      return ::testing::AssertionFailure() << "row " << row << " is \"" << rows[static_cast<std::size_t>(row - 1)]
                                           << "\", not with " << text;
    return ::testing::AssertionSuccess();
  }
};

// A field per line: with distinct pivots, cuts, beads and gaskets in the
// record, each line of the form shows the one at its offset (text list
// 243: SQUARE, PLUMB, SPLAYED; 244: SQUARE, PLUMB, BIRDSMOUTH).
TEST_F(HipValleyRafterTest, EachHipAndValleyLineShowsItsField) {
  const PickList& pivots = SetupTables.Names.Pivots;
  const PickList& beads = SetupTables.Names.Beads;
  const PickList& gaskets = SetupTables.Names.Gaskets;
  const std::vector<int> p = DistinctlyNamed(pivots, 4), b = DistinctlyNamed(beads, 2), g = DistinctlyNamed(gaskets, 2);
  ASSERT_EQ(p.size(), 4u);
  ASSERT_EQ(b.size(), 2u);
  ASSERT_EQ(g.size(), 2u);
  struct Field {
    int Line, Offset, Value;
    std::string Shown;
  };
  const std::vector<Field> hip = {
      {4, 26, p[0], Name(pivots, p[0])},  {5, 24, p[1], Name(pivots, p[1])},  {6, 18, p[2], Name(pivots, p[2])},
      {7, 28, 3, "BIRDSMOUTH"},           {8, 20, p[3], Name(pivots, p[3])},  {9, 22, 2, "PLUMB"},
      {10, 30, b[0], Name(beads, b[0])},  {11, 32, b[1], Name(beads, b[1])},  {12, 36, g[0], Name(gaskets, g[0])},
      {13, 34, g[1], Name(gaskets, g[1])},
  };
  const std::vector<Field> valley = {
      {2, 12, p[0], Name(pivots, p[0])}, {3, 10, p[1], Name(pivots, p[1])}, {4, 4, p[2], Name(pivots, p[2])},
      {5, 14, 3, "BIRDSMOUTH"},          {6, 6, p[3], Name(pivots, p[3])},  {7, 8, 2, "PLUMB"},
  };
  for (const Field& f : hip) SetInt16Field(Hip(1), f.Offset, f.Value);
  for (const Field& f : valley) SetInt16Field(Valley(1), f.Offset, f.Value);
  const SetupRecord hipBefore = ImageOf(Hip(1)), valleyBefore = ImageOf(Valley(1));
  for (const SetupComponent* screen : {&HipComponent(), &ValleyComponent()}) {
    PushNote();
    PushF(10);
    RunSetupComponent(*screen);
  }
  ASSERT_EQ(Setups.Notes.size(), 2u);
  for (const Field& f : hip) EXPECT_TRUE(RowShows(0, f.Line, f.Shown)) << "hip line " << f.Line;
  for (const Field& f : valley) EXPECT_TRUE(RowShows(1, f.Line, f.Shown)) << "valley line " << f.Line;
  // Stored back unchanged; the valley's pivot 3, where a hip keeps its
  // same-name link, stays as it was after the screen.
  for (std::size_t k = 0; k < Hip(1).Image.size(); ++k) EXPECT_EQ(Hip(1).Image[k], hipBefore.Image[k]) << "hip byte " << k;
  for (std::size_t k = 0; k < Valley(1).Image.size(); ++k)
    EXPECT_EQ(Valley(1).Image[k], valleyBefore.Image[k]) << "valley byte " << k;
}

TEST_F(HipValleyRafterTest, AHipRangeEndingBelowItsStartIsRefusedAtLine3) {
  struct Case {
    const char* From;
    const char* To;
    bool Stored;
  };
  const Case cases[] = {{"45", "40", false}, {"45", "45", true}, {"0", "0", true}, {"30", "60", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " to " + c.To);
    SetRealField(Hip(1), HipFromAt, 10);
    SetRealField(Hip(1), HipToAt, 20);
    int beeps = Beeps();
    PushDown();
    TypeLine(c.From);
    PushCtrlY();
    PushText(c.To);
    PushF(10);
    if (!c.Stored) {
      // The cursor is on line 3: the mended end is taken there.
      PushCtrlY();
      PushText("50");
      PushF(10);
    }
    RunSetupComponent(HipComponent());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(GetRealField(Hip(1), HipFromAt), TextToReal(c.From));
    EXPECT_EQ(GetRealField(Hip(1), HipToAt), c.Stored ? TextToReal(c.To) : 50);
  }
}

// The demo's two HIP_BAR hips stay linked; the GOTO lists each with its
// range (the setup file gives the name's "_" back as a blank). Renamed apart, each is linked to none.
TEST_F(HipValleyRafterTest, HipsOfOneNameAreLinkedAndARenamedOneGets0) {
  PushF(2);
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(HipComponent());
  EXPECT_EQ(GetInt16Field(Hip(1), HipLinkAt), 2);
  EXPECT_EQ(GetInt16Field(Hip(2), HipLinkAt), 1);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  for (const char* row : {"HIP BAR            0.0 to      100.0", "HIP BAR          100.0 to      180.0"})
    EXPECT_NE(Noted(0).find(row), std::string::npos) << row << " in " << Noted(0);

  Slot(HipSlot) = 2;
  TypeLine("HIP_SOLO");
  PushF(10);
  RunSetupComponent(HipComponent());
  EXPECT_EQ(GetInt16Field(Hip(1), HipLinkAt), 0);
  EXPECT_EQ(GetInt16Field(Hip(2), HipLinkAt), 0);
}

// The hips and valleys keep one remembered record: the valley screen,
// over its one valley, brings hip record 2 down to 1.
TEST_F(HipValleyRafterTest, HipsAndValleysShareTheirRememberedRecord) {
  Slot(HipSlot) = 2;
  PushF(10);
  RunSetupComponent(HipComponent());
  EXPECT_EQ(Slot(HipSlot), 2);
  ASSERT_EQ(CountTableRecords(SetupTables.Valleys), 1);
  PushF(10);
  RunSetupComponent(ValleyComponent());
  EXPECT_EQ(Slot(ValleySlot), 1);
  EXPECT_EQ(Slot(HipSlot), 1);
}

// The deductions page: lines 1 to 9 typed 1 to 9 land at their offsets.
// The wind and snow page: its three values.
TEST_F(HipValleyRafterTest, TheRafterPagesWriteTheirFields) {
  const int deductionAt[] = {46, 52, 58, 64, 76, 70, 82, 34, 40};  // lines 1 to 9
  PushF(3);
  PushEnter();
  for (int k = 1; k <= 9; ++k) TypeLine(std::to_string(k));
  PushF(10);
  PushDown(2);
  PushEnter();
  for (const char* typed : {"0.5", "1.5", "2.5"}) TypeLine(typed);
  PushF(10);
  PushEsc();
  PushF(10);
  RunSetupComponent(RafterComponent());
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(GetRealField(Rafter(1), deductionAt[k - 1]), k) << "line " << k;
  EXPECT_EQ(GetRealField(Rafter(1), 16), 0.5);
  EXPECT_EQ(GetRealField(Rafter(1), 22), 1.5);
  EXPECT_EQ(GetRealField(Rafter(1), 28), 2.5);
}

// The bead and gasket page shows bead 1, bead 2, gasket 1 (at 14) and
// gasket 2 (at 12) in that order.
TEST_F(HipValleyRafterTest, TheBeadAndGasketPageShowsItsFieldsInOrder) {
  const std::vector<int> b = DistinctlyNamed(SetupTables.Names.Beads, 2);
  const std::vector<int> g = DistinctlyNamed(SetupTables.Names.Gaskets, 2);
  ASSERT_EQ(b.size() + g.size(), 4u);
  SetInt16Field(Rafter(1), 8, b[0]);
  SetInt16Field(Rafter(1), 10, b[1]);
  SetInt16Field(Rafter(1), 14, g[0]);
  SetInt16Field(Rafter(1), 12, g[1]);
  Slot(RafterPagesSlot) = 2;
  PushF(3);
  PushEnter();
  PushNote();
  PushF(10);
  PushEsc();
  PushF(10);
  RunSetupComponent(RafterComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_TRUE(RowShows(0, 1, Name(SetupTables.Names.Beads, b[0])));
  EXPECT_TRUE(RowShows(0, 2, Name(SetupTables.Names.Beads, b[1])));
  EXPECT_TRUE(RowShows(0, 3, Name(SetupTables.Names.Gaskets, g[0])));
  EXPECT_TRUE(RowShows(0, 4, Name(SetupTables.Names.Gaskets, g[1])));
}

// A new rafter: every bead, gasket, loading and deduction 0.
TEST_F(HipValleyRafterTest, ANewRafterHasEveryValue0) {
  ASSERT_EQ(CountTableRecords(SetupTables.Rafters), 2);
  Slot(RafterSlot) = 2;
  PushF(8);
  TypeLine("NEW_RAFTER");
  PushF(10);
  RunSetupComponent(RafterComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.Rafters), 3);
  EXPECT_EQ(Name(SetupTables.Names.Rafters, 3), "NEW_RAFTER");
  for (int at = 8; at < 88; ++at) EXPECT_EQ(Rafter(3).Image[static_cast<std::size_t>(at)], 0) << at;
}

// The hips and rafters named by the demo's roof systems and bell-ends are
// not deleted; a spare hip is.
TEST_F(HipValleyRafterTest, AHipOrRafterTheSetupNamesIsNotDeleted) {
  Env.InstallerMode = true;
  for (const SetupComponent* screen : {&HipComponent(), &RafterComponent()}) {
    SCOPED_TRACE(screen->Title);
    const std::string shown = ShownAfterDelete(*screen);
    EXPECT_NE(shown.find("is used by"), std::string::npos) << shown;
  }
  EXPECT_EQ(CountTableRecords(SetupTables.Hips), 2);
  EXPECT_EQ(CountTableRecords(SetupTables.Rafters), 2);
}

// Items 3, 4 and 5 of the roof components open the three screens.
TEST_F(HipValleyRafterTest, TheRoofComponentsMenuOpensTheScreens) {
  struct Case {
    int Item;
    const char* Prompt;
  };
  for (const Case& c : {Case{3, "BEAD 1"}, Case{4, "ITEMS AT THE ENDS"}, Case{5, "BOTTOM CUT 2"}}) {
    SCOPED_TRACE(c.Prompt);
    const std::string shown = RoofComponentScreen(c.Item);
    EXPECT_NE(shown.find(c.Prompt), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace kelvor

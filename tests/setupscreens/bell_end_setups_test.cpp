// BELL-END SETUPS on the demo setup, whose three VICTORIAN bell-ends form
// one family. The offsets are worked out by hand from the record: a 4-byte
// link, the 16-bit same-name link at 4; bytes: the fewest and most facets
// at 6 and 7, the most fixed rafters at 8, the switches at 9 to 13 (rafter
// at ridge end 1 and 2, has rafters, options A and B); six-byte reals: the
// range at 14 and 20, the general value at 26, values A and B at 32 and
// 38; then eleven rows of 120 bytes from 44, and the top cut at
// 44 + 11 x 120 = 1364.
//
// In a row: dimensions 1 to 10 at 0, 6, ... 54; limits 1 to 4 at 60, 66,
// 72, 78; eight pairs of bytes (side 1, side 2) at 84: the hip, then
// rafters 1 to 7; pivots A and B at 100 and 101; then pivot 1, pivot 2,
// cut 1, pivot 3, cut 2, pivots 4 and 5, cuts 3 and 4, pivot 6, cut 5,
// pivot 7, cut 6, pivots 8 and 9, cuts 7 and 8, pivot 10 at 102 to 119.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/bell_end_setups.h"
#include "tests/setupscreens/setups_fixture.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int GroupLinkAt = 4, CountFromAt = 6, CountToAt = 7, FixedRaftersAt = 8;
constexpr int OptionAAt = 12, OptionBAt = 13;
constexpr int RangeFromAt = 14, RangeToAt = 20, GeneralValueAt = 26, ValueAAt = 32, ValueBAt = 38;
constexpr int TopCutAt = 1364;
constexpr int RowAt(int r) { return 44 + 120 * r; }
constexpr int DimAt(int k) { return 6 * (k - 1); }
constexpr int LimitAt(int k) { return 60 + 6 * (k - 1); }
constexpr int HipAt(int side) { return 84 + side - 1; }
constexpr int RafterAt(int k, int side) { return 86 + 2 * (k - 1) + side - 1; }
constexpr int PivotAAt = 100, PivotBAt = 101;
constexpr int PivotAt[] = {0, 102, 103, 105, 107, 108, 111, 113, 115, 116, 119};  // pivots 1 to 10
constexpr int CutAt[] = {0, 104, 106, 109, 110, 112, 114, 117, 118};              // cuts 1 to 8

constexpr int PagesMenuSlot = 78, LimitsSlot = 51, DimsSlot = 61, PivotsSlot = 53, CutsSlot = 55, RaftersSlot = 81,
              Row10RaftersSlot = 83;

SetupRecord& BellEnd(int n) { return *TableRecord(SetupTables.BellEnds, n); }

// Whether Rec differs from Was only in the bytes at Offsets, each of which
// now names something.
::testing::AssertionResult OnlyBytesPicked(const SetupRecord& rec, const SetupRecord& was,
                                           const std::vector<int>& offsets) {
  SetupRecord expected = ImageOf(was);
  for (int offset : offsets) {
    if (GetByteField(rec, offset) == 0) return ::testing::AssertionFailure() << "nothing picked at " << offset;
    SetByteField(expected, offset, GetByteField(rec, offset));
  }
  for (std::size_t k = 0; k < rec.Image.size(); ++k)
    if (rec.Image[k] != expected.Image[k]) return ::testing::AssertionFailure() << "byte " << k << " changed";
  return ::testing::AssertionSuccess();
}

struct BellEndSetupsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    for (int slot : {BellEndSlot, PagesMenuSlot, LimitsSlot, DimsSlot, PivotsSlot, CutsSlot, RaftersSlot,
                     Row10RaftersSlot})
      Slot(slot) = 1;
  }
  std::string Noted(std::size_t k) { return Joined(Setups.Notes.at(k).Over); }

  // Queues F3, item Item of menu 650 and item Row of its submenu (after
  // setting their slots), so that the page opens on record 1's main screen.
  static void OpenPage(int item, int submenuSlot, int subItem) {
    Slot(PagesMenuSlot) = static_cast<int16_t>(item);
    PushF(3);
    PushEnter();
    if (submenuSlot > 0) {
      Slot(submenuSlot) = static_cast<int16_t>(subItem);
      PushEnter();
    }
  }
  // After a page's F10: out of the menus and off the main screen.
  static void LeavePage(int menus) {
    for (int i = 0; i < menus; ++i) PushEsc();
    PushF(10);
  }
};

// Every line of the main form writes its own field.
// The three switches are check boxes, turned over by a space.
TEST_F(BellEndSetupsTest, TheMainLinesWriteTheirFields) {
  for (int at : {9, 10, 11}) SetByteField(BellEnd(1), at, 0);
  for (const char* typed : {"FAN END", "FANEND", "10", "20", "3", "7", "2"}) TypeLine(typed);
  for (bool on : {true, false, true}) {
    if (on) PushChar(' ');
    PushDown();
  }
  for (const char* typed : {"30", "40"}) TypeLine(typed);
  PushF(10);
  RunSetupComponent(BellEndComponent());
  SetupRecord& rec = BellEnd(1);
  EXPECT_EQ(PickItemText(SetupTables.Names.BellEnds, 1, ""), "FAN END");
  EXPECT_EQ(TrimTrailing(PickItemName(SetupTables.Names.BellEnds, 1, "")), "FANEND");
  EXPECT_EQ(GetRealField(rec, RangeFromAt), 10);
  EXPECT_EQ(GetRealField(rec, RangeToAt), 20);
  EXPECT_EQ(GetByteField(rec, CountFromAt), 3);
  EXPECT_EQ(GetByteField(rec, CountToAt), 7);
  EXPECT_EQ(GetByteField(rec, FixedRaftersAt), 2);
  EXPECT_EQ(GetByteField(rec, 9), 1);
  EXPECT_EQ(GetByteField(rec, 10), 0);
  EXPECT_EQ(GetByteField(rec, 11), 1);
  EXPECT_EQ(GetRealField(rec, ValueAAt), 30);
  EXPECT_EQ(GetRealField(rec, ValueBAt), 40);
}

// The store refuses a range or a count that ends below its start, and any
// count that no byte holds, at its line; a refused form and a check-only
// store write nothing. An upper count of 0 is stored as 99 at once.
TEST_F(BellEndSetupsTest, TheMainChecksRefuseAtTheirLines) {
  struct Case {
    const char* RangeFrom;
    const char* RangeTo;
    const char* CountFrom;
    const char* CountTo;
    const char* FixedRafters;
    int Bad;
    int StoredCountTo;
  };
  const Case cases[] = {
      {"20", "10", "", "", "", 4, 0},     {"20", "20", "3", "3", "", 0, 3},  {"", "", "5", "4", "", 6, 0},
      {"", "", "0", "0", "", 0, 99},      {"", "", "40", "0", "", 0, 99},    {"", "", "100", "0", "", 6, 0},
      {"", "", "300", "400", "", 5, 0},   {"", "", "3", "256", "", 6, 0},    {"", "", "", "", "300", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.RangeFrom) + "-" + c.RangeTo + " " + c.CountFrom + "-" + c.CountTo);
    for (bool checkOnly : {true, false}) {
      SetByteField(BellEnd(1), CountToAt, 50);
      const SetupRecord before = ImageOf(BellEnd(1));
      const std::vector<std::string> lines = {"VICTORIAN BELL", "VICTORIAN", c.RangeFrom, c.RangeTo, c.CountFrom,
                                              c.CountTo,        c.FixedRafters};
      EXPECT_EQ(StoreFilledForm(BellEndComponent().Store, 607, lines, 3, 1, checkOnly, &BellEndComponent()), c.Bad);
      if (checkOnly || c.Bad != 0) {
        EXPECT_EQ(BellEnd(1).Image, before.Image);
      } else {
        EXPECT_EQ(GetByteField(BellEnd(1), CountToAt), c.StoredCountTo);
      }
    }
  }
}

// Typed as 0 (or left empty), the upper count shows as 99 when the record
// is shown again, and the setup file writes 99.
TEST_F(BellEndSetupsTest, AnUpperCountOf0IsReadBackAs99) {
  PushDown(4);
  TypeLine("0");
  TypeLine("0");
  PushF(10);
  RunSetupComponent(BellEndComponent());
  EXPECT_EQ(GetByteField(BellEnd(1), CountToAt), 99);

  PushNote();
  PushF(10);
  RunSetupComponent(BellEndComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Noted(0).find("99"), std::string::npos) << Noted(0);
}

// A new bell-end has eleven equal rows, cuts 1 to 4 at the first top cut
// and the rest 0; with a name of its own it is linked to none. Record 2
// renamed apart from the VICTORIAN family gets 0, and records 1 and 3 point
// at each other.
TEST_F(BellEndSetupsTest, ANewOrRenamedBellEndApartFromItsFamilyGets0) {
  ASSERT_EQ(CountTableRecords(SetupTables.BellEnds), 3);
  Slot(BellEndSlot) = 2;
  PushDown();
  TypeLine("APART");
  PushF(8);
  TypeLine("NEW FAN END");
  TypeLine("NEWFAN");
  PushF(10);
  RunSetupComponent(BellEndComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.BellEnds), 4);
  EXPECT_EQ(GetInt16Field(BellEnd(2), GroupLinkAt), 0);
  EXPECT_EQ(GetInt16Field(BellEnd(1), GroupLinkAt), 3);
  EXPECT_EQ(GetInt16Field(BellEnd(3), GroupLinkAt), 1);
  const SetupRecord& added = BellEnd(4);
  EXPECT_EQ(GetInt16Field(added, GroupLinkAt), 0);
  for (int at : {OptionAAt, OptionBAt, TopCutAt}) EXPECT_EQ(GetByteField(added, at), 0) << at;
  EXPECT_EQ(GetRealField(added, GeneralValueAt), 0);
  for (int r = 0; r <= 10; ++r) {
    SCOPED_TRACE(r);
    for (int k = 0; k < 120; ++k) {
      int expected = 0;
      for (int cut = 1; cut <= 4; ++cut) expected |= k == CutAt[cut];
      ASSERT_EQ(added.Image[static_cast<std::size_t>(RowAt(r) + k)], expected) << "row byte " << k;
    }
  }
}

// The demo's bell-ends are named by its roof systems and ridges: the
// delete is refused, naming the user.
TEST_F(BellEndSetupsTest, ABellEndTheSetupNamesIsNotDeleted) {
  Env.InstallerMode = true;
  const std::string shown = ShownAfterDelete(BellEndComponent());
  EXPECT_NE(shown.find("is used by"), std::string::npos) << shown;
  EXPECT_EQ(CountTableRecords(SetupTables.BellEnds), 3);
}

// The general page: the two switches, the value and the top cut (text list
// 243: SQUARE, PLUMB, SPLAYED).
TEST_F(BellEndSetupsTest, TheGeneralPageWritesItsFields) {
  SetByteField(BellEnd(1), OptionAAt, 0);
  SetByteField(BellEnd(1), OptionBAt, 1);
  OpenPage(1, 0, 0);
  PushChar(' ');
  PushDown();
  PushDown();
  TypeLine("12.5");
  PushPicked(2);
  PushF(10);
  LeavePage(1);
  RunSetupComponent(BellEndComponent());
  EXPECT_EQ(GetByteField(BellEnd(1), OptionAAt), 1);
  EXPECT_EQ(GetByteField(BellEnd(1), OptionBAt), 1);

  EXPECT_EQ(GetRealField(BellEnd(1), GeneralValueAt), 12.5);
  EXPECT_EQ(GetByteField(BellEnd(1), TopCutAt), 3);
}

// The limits pages refuse a to-value below its from-value at the to-value's
// line, where the value typed next goes: on row 1's page (limits 3 and 4
// alone) at line 2, on the others at lines 2 and 4.
TEST_F(BellEndSetupsTest, TheLimitsPagesRefuseAToBelowItsFrom) {
  struct Case {
    int Row;
    std::vector<std::string> Typed;
    std::vector<int> Limits;          // the limits the page shows, in order
    std::vector<double> Stored;       // after the mended value is typed at the bad line
  };
  const Case cases[] = {
      {1, {"5", "4"}, {3, 4}, {5, 6}},
      {2, {"5", "4", "1", "2"}, {1, 2, 3, 4}, {5, 6, 1, 2}},
      {9, {"1", "2", "5", "4"}, {1, 2, 3, 4}, {1, 2, 5, 6}},
      {10, {"5", "5", "3", "2"}, {1, 2, 3, 4}, {5, 5, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    for (int k = 1; k <= 4; ++k) SetRealField(BellEnd(1), RowAt(c.Row) + LimitAt(k), 0);
    int beeps = Beeps();
    OpenPage(2, LimitsSlot, c.Row);
    for (const std::string& typed : c.Typed) {
      PushCtrlY();
      PushText(typed);
      if (&typed != &c.Typed.back()) PushDown();
    }
    PushF(10);
    PushCtrlY();
    PushText("6");
    PushF(10);
    LeavePage(2);
    RunSetupComponent(BellEndComponent());
    EXPECT_EQ(Beeps() - beeps, 1);
    for (std::size_t i = 0; i < c.Limits.size(); ++i)
      EXPECT_EQ(GetRealField(BellEnd(1), RowAt(c.Row) + LimitAt(c.Limits[i])), c.Stored[i]) << "limit " << c.Limits[i];
  }
}

// The pivots page of each row picks its own pivots: row 0 pivots 1 and 2,
// rows 1 to 9 pivots 3 to 10 then 1 and 2, row 10 the same without pivots
// 4 and 8, which it never touches.
TEST_F(BellEndSetupsTest, ThePivotsPagesPickTheirRowsPivots) {
  struct Case {
    int Row;
    std::vector<int> Pivots;
  };
  const Case cases[] = {{0, {1, 2}}, {4, {3, 4, 5, 6, 7, 8, 9, 10, 1, 2}}, {10, {3, 5, 6, 7, 9, 10, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    for (int k = 1; k <= 10; ++k) SetByteField(BellEnd(1), RowAt(c.Row) + PivotAt[k], 0);
    const SetupRecord before = ImageOf(BellEnd(1));
    OpenPage(4, PivotsSlot, c.Row + 1);
    for (std::size_t k = 0; k < c.Pivots.size(); ++k) PickFirst();
    PushF(10);
    LeavePage(2);
    RunSetupComponent(BellEndComponent());
    std::vector<int> offsets;
    for (int k : c.Pivots) offsets.push_back(RowAt(c.Row) + PivotAt[k]);
    EXPECT_TRUE(OnlyBytesPicked(BellEnd(1), before, offsets));
  }
}

// The dimensions page of row 5: dimensions 1 and 2, pivot B, dimensions 3
// to 6, pivot A, dimensions 7 to 10; row 10's: pivot B and dimensions 3 to
// 6. The cutting page of row 10 has no cuts 2 and 6.
TEST_F(BellEndSetupsTest, TheDimensionsAndCuttingPagesWriteTheirFields) {
  OpenPage(3, DimsSlot, 5);
  for (int k : {1, 2}) TypeLine(std::to_string(10 * k));
  PickFirst();
  for (int k : {3, 4, 5, 6}) TypeLine(std::to_string(10 * k));
  PickFirst();
  for (int k : {7, 8, 9, 10}) TypeLine(std::to_string(10 * k));
  PushF(10);
  LeavePage(2);
  RunSetupComponent(BellEndComponent());
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(GetRealField(BellEnd(1), RowAt(5) + DimAt(k)), 10 * k) << "dim " << k;
  EXPECT_NE(GetByteField(BellEnd(1), RowAt(5) + PivotAAt), 0);
  EXPECT_NE(GetByteField(BellEnd(1), RowAt(5) + PivotBAt), 0);

  SetByteField(BellEnd(1), RowAt(10) + PivotBAt, 0);
  SetupRecord before = ImageOf(BellEnd(1));
  OpenPage(3, DimsSlot, 10);
  PickFirst();
  for (int k : {3, 4, 5, 6}) TypeLine(std::to_string(k));
  PushF(10);
  LeavePage(2);
  RunSetupComponent(BellEndComponent());
  for (int k : {3, 4, 5, 6}) SetRealField(before, RowAt(10) + DimAt(k), k);
  EXPECT_TRUE(OnlyBytesPicked(BellEnd(1), before, {RowAt(10) + PivotBAt}));

  for (int k = 1; k <= 8; ++k) SetByteField(BellEnd(1), RowAt(10) + CutAt[k], 0);
  before = ImageOf(BellEnd(1));
  OpenPage(5, CutsSlot, 10);
  for (int k = 0; k < 6; ++k) PushPicked(2);
  PushF(10);
  LeavePage(2);
  RunSetupComponent(BellEndComponent());
  std::vector<int> cuts;
  for (int k : {1, 3, 4, 5, 7, 8}) cuts.push_back(RowAt(10) + CutAt[k]);
  EXPECT_TRUE(OnlyBytesPicked(BellEnd(1), before, cuts));
  for (int at : cuts) EXPECT_EQ(GetByteField(BellEnd(1), at), 3) << at;
}

// The rafters pages edit the side chosen in menu 650 (row 3) or, for row
// 10, in the row's own menu; row 10 has rafters 4 to 7 alone.
TEST_F(BellEndSetupsTest, TheRaftersPagesEditTheirSide) {
  struct Case {
    int Row;
    int Side;
    std::vector<int> Rafters;
  };
  const Case cases[] = {{3, 1, {1, 2, 3, 4, 5, 6, 7}}, {3, 2, {1, 2, 3, 4, 5, 6, 7}}, {10, 2, {4, 5, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Row) + " side " + std::to_string(c.Side));
    for (int k = 84; k < 100; ++k) SetByteField(BellEnd(1), RowAt(c.Row) + k, 0);
    const SetupRecord before = ImageOf(BellEnd(1));
    if (c.Row == 10) {
      OpenPage(6, RaftersSlot, 10);
      Slot(Row10RaftersSlot) = static_cast<int16_t>(c.Side);
      PushEnter();
    } else {
      OpenPage(5 + c.Side, RaftersSlot, c.Row);
    }
    for (std::size_t k = 0; k <= c.Rafters.size(); ++k) PickFirst();
    PushF(10);
    LeavePage(c.Row == 10 ? 3 : 2);
    RunSetupComponent(BellEndComponent());
    std::vector<int> offsets = {RowAt(c.Row) + HipAt(c.Side)};
    for (int k : c.Rafters) offsets.push_back(RowAt(c.Row) + RafterAt(k, c.Side));
    EXPECT_TRUE(OnlyBytesPicked(BellEnd(1), before, offsets));
  }
}

// A pivot beyond record 255 does not fit its byte and is refused at its
// line; pivot 255 is taken. The spare pivots sort after the demo's, so that
// the last of the picker's list is the last pivot.
TEST_F(BellEndSetupsTest, APivotBeyond255IsRefusedAtItsLine) {
  PickList& pivots = SetupTables.Names.Pivots;
  auto addUpTo = [&pivots](int32_t count) {
    while (CountListNodes(pivots) < count) {
      int32_t n = CountListNodes(pivots) + 1;
      std::string name = std::to_string(n);
      AddPickItem("ZZ" + std::string(3 - name.size(), '0') + name, pivots, n, true);
    }
  };
  struct Case {
    int32_t Pivots;
    int Beeps;
    int Stored;
  };
  for (const Case& c : {Case{255, 0, 255}, Case{256, 1, 0}}) {
    SCOPED_TRACE(c.Pivots);
    addUpTo(c.Pivots);
    SetByteField(BellEnd(1), RowAt(0) + PivotAt[1], 0);
    int beeps = Beeps();
    OpenPage(4, PivotsSlot, 1);
    PushEnter();
    PushEnd();
    PushEnter();
    PushF(10);
    if (c.Beeps) PushAbandon();
    LeavePage(2);
    RunSetupComponent(BellEndComponent());
    EXPECT_EQ(Beeps() - beeps, c.Beeps);
    EXPECT_EQ(GetByteField(BellEnd(1), RowAt(0) + PivotAt[1]), c.Stored);
  }
}

// F1 on a page with the copy key, box 236 accepted, copies the page's
// fields of its row (as stored) into rows 0 to 10 and nothing else; any
// other answer changes nothing.
TEST_F(BellEndSetupsTest, F1CopiesThePageOfItsRowIntoEveryRow) {
  const int pivots = CountListNodes(SetupTables.Names.Pivots);
  ASSERT_GE(pivots, 3);
  struct Case {
    int Item, Slot, Row;
    std::vector<std::pair<int, int>> Fields;  // offset in the row, bytes
  };
  std::vector<std::pair<int, int>> pivotFields, cutFields;
  for (int k = 1; k <= 10; ++k) pivotFields.push_back({PivotAt[k], 1});
  for (int k = 1; k <= 8; ++k) cutFields.push_back({CutAt[k], 1});
  const Case cases[] = {
      {4, PivotsSlot, 0, pivotFields},
      {3, DimsSlot, 3, {{DimAt(1), 60}, {PivotAAt, 2}}},
      {5, CutsSlot, 2, cutFields},
  };
  for (const Case& c : cases) {
    for (bool accept : {false, true}) {
      SCOPED_TRACE(std::to_string(c.Row) + (accept ? " accepted" : " refused"));
      // Row r: dimensions and limits 100 r + 1 to 100 r + 14, each byte of
      // 84 to 119 (r + k) mod 3 + 1, a pivot and a cut the lists hold.
      for (int r = 0; r <= 10; ++r) {
        for (int k = 1; k <= 14; ++k) SetRealField(BellEnd(1), RowAt(r) + DimAt(k), 100 * r + k);
        for (int k = 84; k < 120; ++k) SetByteField(BellEnd(1), RowAt(r) + k, (r + k) % 3 + 1);
      }
      const SetupRecord before = ImageOf(BellEnd(1));
      SetupRecord expected = ImageOf(BellEnd(1));
      if (accept)
        for (int r = 0; r <= 10; ++r)
          for (auto [at, bytes] : c.Fields)
            std::copy_n(before.Image.begin() + RowAt(c.Row) + at, bytes, expected.Image.begin() + RowAt(r) + at);
      OpenPage(c.Item, c.Slot, c.Item == 4 ? c.Row + 1 : c.Row);
      PushF(1);
      PushText(accept ? "y" : "n");
      PushF(10);
      LeavePage(2);
      RunSetupComponent(BellEndComponent());
      EXPECT_EQ(BellEnd(1).Image, expected.Image);
    }
  }
}

// Item 1 of the roof components opens the screen on its form.
TEST_F(BellEndSetupsTest, TheRoofComponentsMenuOpensTheScreen) {
  const std::string shown = RoofComponentScreen(1);
  EXPECT_NE(shown.find("MOST FIXED RAFTERS"), std::string::npos) << shown;
}

}  // namespace
}  // namespace kelvor

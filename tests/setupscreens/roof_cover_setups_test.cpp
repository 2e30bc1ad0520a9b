// EAVES BEAM & BOX-GUTTER, DENTIL RAIL, ROOF-LIGHT and FLAT ROOFING SETUPS
// on the demo setup. The offsets are worked out by hand from the records,
// after the 4-byte link:
// an eaves beam: six-byte values 2, 3, 1, 6, 5, 4 at 4, 10, 16, 22, 28, 34,
//   the pivot at 40;
// a dentil rail: value 2 at 4, value 1 at 10;
// a roof light: values 1, 4, 3, 2, 5, 8, 7, 6, 9, 10, 11 at 4, 10, ... 64,
//   then six glazing sets of a bead, gasket B and gasket A (6 bytes each)
//   from 70, in the order of sets 1, 6, 2, 3, 4, 5;
// flat roofing: same-name link 4, then six-byte values: count 6, size 3 at
//   12, size 2 at 18, size 1 at 24, range 1 from 30, range 2 from 36,
//   range 2 to 42, range 1 to 48.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/eaves_dentil_setups.h"
#include "setupscreens/flat_roofing_setups.h"
#include "setupscreens/roof_light_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int FlatLinkAt = 4;
constexpr int FlatLineAt[] = {0, 0, 24, 18, 12, 6, 30, 48, 36, 42};  // lines 2 to 9

SetupRecord& EavesBeam(int n) { return *TableRecord(SetupTables.EavesBeams, n); }
SetupRecord& DentilRail(int n) { return *TableRecord(SetupTables.DentilRails, n); }
SetupRecord& RoofLight(int n) { return *TableRecord(SetupTables.RoofLights, n); }
SetupRecord& FlatRoof(int n) { return *TableRecord(SetupTables.FlatRoofs, n); }

// "RLB07": a name that no other of its list begins with.
std::string Numbered(const char* stem, int k) { return stem + std::string(k < 10 ? "0" : "") + std::to_string(k); }

struct RoofCoverSetupsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(EavesBeamSlot) = Slot(RoofLightSlot) = Slot(RoofLightPagesSlot) = Slot(FlatRoofSlot) = 1;
  }
  std::string Noted(std::size_t k) { return Joined(Setups.Notes.at(k).Over); }
  // Types Values on the lines from the current one on and stores with F10.
  static void TypeAndStore(const std::vector<std::string>& values) {
    for (const std::string& v : values) TypeLine(v);
    PushF(10);
  }
  // A flat-roofing record typed whole on its screen: the name, then lines 2
  // to 9.
  static void TypeFlatRoof(const std::string& name, const std::vector<std::string>& values) {
    TypeLine(name);
    for (const std::string& v : values) TypeLine(v);
  }
};

// Eaves beam lines 3 to 8 hold values 1 to 6, dentil rail lines 2 and 3
// values 1 and 2.
TEST_F(RoofCoverSetupsTest, TheEavesBeamAndDentilRailLinesWriteTheirValues) {
  PushDown(2);
  TypeAndStore({"1", "2", "3", "4", "5", "6"});
  RunSetupComponent(EavesBeamComponent());
  const int valueAt[] = {16, 4, 10, 34, 28, 22};  // values 1 to 6
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(GetRealField(EavesBeam(1), valueAt[v - 1]), v) << "value " << v;

  PushDown();
  TypeAndStore({"1", "2"});
  RunSetupComponent(DentilRailComponent());
  EXPECT_EQ(GetRealField(DentilRail(1), 10), 1);
  EXPECT_EQ(GetRealField(DentilRail(1), 4), 2);
}

// The eaves beams and the dentil rails keep one remembered record: over
// the demo's one dentil rail, eaves beam 2 comes down to 1.
TEST_F(RoofCoverSetupsTest, EavesBeamsAndDentilRailsShareTheirRememberedRecord) {
  ASSERT_EQ(CountTableRecords(SetupTables.EavesBeams), 2);
  ASSERT_EQ(CountTableRecords(SetupTables.DentilRails), 1);
  Slot(EavesBeamSlot) = 2;
  PushF(10);
  RunSetupComponent(EavesBeamComponent());
  EXPECT_EQ(Slot(DentilRailSlot), 2);
  PushF(10);
  RunSetupComponent(DentilRailComponent());
  EXPECT_EQ(Slot(EavesBeamSlot), 1);
}

// The dimensions page: lines 1 to 11 typed 1 to 11 land at their values'
// offsets.
TEST_F(RoofCoverSetupsTest, TheRoofLightDimensionsWriteTheirValues) {
  const int valueAt[] = {4, 22, 16, 10, 28, 46, 40, 34, 52, 58, 64};  // lines 1 to 11
  PushF(3);
  PushEnter();
  TypeAndStore({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  PushEsc();
  PushF(10);
  RunSetupComponent(RoofLightComponent());
  for (int line = 1; line <= 11; ++line)
    EXPECT_EQ(GetRealField(RoofLight(1), valueAt[line - 1]), line) << "line " << line;
}

// Beads page line n shows the bead of set n; gaskets page line 2n - 1
// gasket A and line 2n gasket B of set n. Each set's bead, gasket B and
// gasket A are given numbers of their own, so that each line shows the
// name of the one field it edits.
TEST_F(RoofCoverSetupsTest, TheRoofLightBeadAndGasketLinesShowTheirSets) {
  PickList& beads = SetupTables.Names.Beads;
  PickList& gaskets = SetupTables.Names.Gaskets;
  for (int k = 1; k <= 18; ++k) {
    AddPickItem(Numbered("RLB", k), beads, CountListNodes(beads) + 1, true);
    AddPickItem(Numbered("RLG", k), gaskets, CountListNodes(gaskets) + 1, true);
  }
  const int firstBead = CountListNodes(beads) - 17, firstGasket = CountListNodes(gaskets) - 17;
  // Set n at place 0, 2, 3, 4, 5, 1 of the six.
  const int place[] = {0, 0, 2, 3, 4, 5, 1};
  for (int set = 1; set <= 6; ++set) {
    const int at = 70 + 6 * place[set];
    SetInt16Field(RoofLight(1), at, firstBead + set - 1);            // bead
    SetInt16Field(RoofLight(1), at + 2, firstGasket + 2 * set - 1);  // gasket B
    SetInt16Field(RoofLight(1), at + 4, firstGasket + 2 * set - 2);  // gasket A
  }
  const SetupRecord before = ImageOf(RoofLight(1));
  for (int item : {2, 3}) {
    Slot(RoofLightPagesSlot) = static_cast<int16_t>(item);
    PushF(3);
    PushEnter();
    PushNote();
    PushF(10);
    PushEsc();
    PushF(10);
    RunSetupComponent(RoofLightComponent());
  }
  ASSERT_EQ(Setups.Notes.size(), 2u);
  const std::vector<std::string>& beadRows = Setups.Notes[0].Over;
  const std::vector<std::string>& gasketRows = Setups.Notes[1].Over;
  ASSERT_GE(beadRows.size(), 6u);
  ASSERT_GE(gasketRows.size(), 12u);
  for (int set = 1; set <= 6; ++set) {
    EXPECT_NE(beadRows[static_cast<std::size_t>(set - 1)].find(Numbered("RLB", set)), std::string::npos)
        << beadRows[static_cast<std::size_t>(set - 1)];
    for (int k : {2 * set - 1, 2 * set}) {
      EXPECT_NE(gasketRows[static_cast<std::size_t>(k - 1)].find(Numbered("RLG", k)), std::string::npos)
          << gasketRows[static_cast<std::size_t>(k - 1)];
    }
  }
  // Line 11, gasket A of set 6, is the field at 70 + 6 + 4.
  EXPECT_EQ(GetInt16Field(RoofLight(1), 80), firstGasket + 10);
  EXPECT_EQ(RoofLight(1).Image, before.Image);
}

// Lines 2 to 9 in the order size 1, size 2, size 3, count, range 1 from and
// to, range 2 from and to; a count of 2.7 is stored as 2.
TEST_F(RoofCoverSetupsTest, TheFlatRoofingLinesWriteTheirFields) {
  ASSERT_GE(CountTableRecords(SetupTables.FlatRoofs), 1);
  PushDown();
  TypeAndStore({"12", "13", "14", "2.7", "16", "17", "18", "19"});
  RunSetupComponent(FlatRoofComponent());
  const double stored[] = {0, 0, 12, 13, 14, 2, 16, 17, 18, 19};
  for (int line = 2; line <= 9; ++line)
    EXPECT_EQ(GetRealField(FlatRoof(1), FlatLineAt[line]), stored[line]) << "line " << line;
}

// Size 2 of 0 is refused at line 3 even with size 3 also 0; size 3 of 0 at
// line 4; a range ending below its start at its end's line, 7 or 9.
TEST_F(RoofCoverSetupsTest, TheFlatRoofingChecksRefuseAtTheirLines) {
  struct Case {
    std::vector<std::string> Lines;  // lines 2 to 9
    int Bad;
  };
  const Case cases[] = {
      {{"1000", "0", "0", "1", "0", "3000", "0", "1200"}, 3},
      {{"1000", "0.5", "0", "1", "0", "3000", "0", "1200"}, 4},
      {{"1000", "3000", "100", "1", "3000", "2999", "0", "1200"}, 7},
      {{"1000", "3000", "100", "1", "0", "3000", "1200", "1199"}, 9},
      {{"1000", "3000", "100", "1", "3000", "3000", "1200", "1200"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bad);
    std::vector<std::string> lines = {"FLATTEST"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    const SetupRecord before = ImageOf(FlatRoof(1));
    EXPECT_EQ(StoreFilledForm(FlatRoofComponent().Store, 629, lines, 2, 1, false, &FlatRoofComponent()), c.Bad);
    if (c.Bad != 0) {
      EXPECT_EQ(FlatRoof(1).Image, before.Image);
    }
  }
}

// Two records of one name, 1000 to 2000 and 500 to 1500: linked to each
// other after the screen, and the GOTO shows each as its name padded to 20
// characters and the four numbers, 7 characters each, joined by "mm to"
// and "mm".
TEST_F(RoofCoverSetupsTest, FlatRoofingOfOneNameIsLinkedAndTheGotoShowsItsRanges) {
  const int32_t count = CountTableRecords(SetupTables.FlatRoofs);
  Slot(FlatRoofSlot) = static_cast<int16_t>(count);
  PushF(8);
  TypeFlatRoof("PAIR", {"1", "2", "3", "1", "1000", "2000", "500", "1500"});
  PushF(8);
  TypeFlatRoof("PAIR", {"1", "2", "3", "1", "2000", "3000", "1500", "2500"});
  PushF(2);
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(FlatRoofComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.FlatRoofs), count + 2);
  EXPECT_EQ(GetInt16Field(FlatRoof(count + 1), FlatLinkAt), count + 2);
  EXPECT_EQ(GetInt16Field(FlatRoof(count + 2), FlatLinkAt), count + 1);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Noted(0).find("PAIR                   1000mm to   2000mm    500mm to   1500mm"), std::string::npos)
      << Noted(0);
}

// Items 6, 7, 8 and 10 of the roof components open the four screens.
TEST_F(RoofCoverSetupsTest, TheRoofComponentsMenuOpensTheScreens) {
  struct Case {
    int Item;
    const char* Prompt;
  };
  for (const Case& c : {Case{6, "ITEMS AT A CORNER"}, Case{7, "END ALLOWANCE"}, Case{8, "FURTHER ITEMS"},
                        Case{10, "RANGE 2 TO MM"}}) {
    SCOPED_TRACE(c.Prompt);
    const std::string shown = RoofComponentScreen(c.Item);
    EXPECT_NE(shown.find(c.Prompt), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace kelvor

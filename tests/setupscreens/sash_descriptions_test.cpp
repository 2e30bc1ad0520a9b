// SASH DESCRIPTION SETUPS on the demo setup (TOP HUNG, SIDE HUNG, DUMMY
// SASH): a new one's defaults on its range and cut page, the ranges'
// checks, and the fields the lines of the screen and its pages land on,
// written out as the offsets of the sash-description record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/sash_descriptions.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int MainSlot = 38, PagesSlot = 11;

void PushTyped(const std::string& text) {
  PushCtrlY();
  PushText(text);
}

SetupRecord& Sash(int n) { return *TableRecord(SetupTables.Openers, n); }

// A field of the page a look saw: form row Row from column Col on.
std::string FieldAt(const ScreenLook& look, int row, int col) {
  std::string text = look.Over.at(static_cast<std::size_t>(row - 1)).substr(static_cast<std::size_t>(col - 1));
  while (!text.empty() && (text.back() == '?' || text.back() == ' ')) text.pop_back();
  return TrimBoth(text);
}

struct SashDescriptionsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(PagesSlot) = 1;
  }
};

// A new sash description stored from its main form shows, on its second
// page, the ranges 0 to 99999 and the second cut of the cut list (M) for
// its five cuts.
TEST_F(SashDescriptionsTest, ANewOneHasTheWholeRangesAndTheSecondCut) {
  Slot(MainSlot) = 3;
  PushF(8);
  PushTyped("TILTTURN");
  PushF(10);  // stored as the fourth, the screen left
  SashDescriptionSetups();
  ASSERT_EQ(CountTableRecords(SetupTables.Openers), 4);
  EXPECT_EQ(PickItemName(SetupTables.Names.Openers, 4, ""), "TILTTURN");
  EXPECT_EQ(PickItemId(SetupTables.Names.Openers, 4), 4);
  EXPECT_FALSE(GetListNode(SetupTables.Names.Openers, 4)->Text.has_value());
  const SetupRecord& added = Sash(4);
  EXPECT_TRUE(GetFlagField(added, 66));   // the first hinge is always needed
  EXPECT_FALSE(GetFlagField(added, 11));  // the sash flag
  for (int offset = 24; offset <= 46; offset += 2) EXPECT_EQ(GetInt16Field(added, offset), 0) << offset;

  PushF(3);
  PushDown();
  PushEnter();  // B. Ranges and Cuts
  PushLook();
  PushF(10);
  PushEsc();
  PushF(10);
  SashDescriptionSetups();
  ASSERT_EQ(Shared.Looks.size(), 1u);
  std::vector<std::string> shown;
  for (int row : {1, 2, 3, 4, 6, 7, 8, 9, 10}) shown.push_back(FieldAt(Look(0), row, 30));
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "99999", "0", "99999", "M MITRE", "M MITRE", "M MITRE", "M MITRE",
                                             "M MITRE"}));
  for (int offset = 6; offset <= 10; ++offset) EXPECT_EQ(GetByteField(added, offset), 2) << offset;
}

// A range whose end is below its start is refused at the end's line (2 or
// 4); nothing is stored until the end typed next puts it right.
int32_t NotedFrom = 0;
int NotedOffset = 0;
TEST_F(SashDescriptionsTest, ARangeEndingBelowItsStartIsRefusedAtItsEnd) {
  struct Case {
    int FromLine;
    int FromOffset, ToOffset;
  };
  Setups.OnNote = [] {
    NotedFrom = GetInt32Field(Sash(1), NotedOffset);
    return true;
  };
  for (Case c : {Case{1, 72, 76}, Case{3, 80, 84}}) {
    SCOPED_TRACE(c.FromLine);
    SetInt32Field(Sash(1), c.FromOffset, 250);
    SetInt32Field(Sash(1), c.ToOffset, 1500);
    NotedOffset = c.FromOffset;
    Slot(MainSlot) = 1;
    Slot(PagesSlot) = 1;
    int beeps = Beeps();
    PushF(3);
    PushDown();
    PushEnter();
    PushDown(c.FromLine - 1);
    PushTyped("100");
    PushDown();
    PushTyped("50");
    PushF(10);  // refused
    PushNote();
    PushTyped("150");
    PushF(10);
    PushEsc();
    PushF(10);
    SashDescriptionSetups();
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(NotedFrom, 250);  // the start not stored either
    EXPECT_EQ(GetInt32Field(Sash(1), c.FromOffset), 100);
    EXPECT_EQ(GetInt32Field(Sash(1), c.ToOffset), 150);
  }
}

// The main form of DUMMY SASH, after an empty name was refused at line 1:
// the sash profile (every extrusion: the last, 14, at offset 48), the two
// allowances (12, 18), the furniture type (a lock type, after the empty
// item: MULTIPOINT DOOR LOCK, 3, at 50), the furniture (its names once each:
// SH ESPAG, first furniture 6, at 52), hinges 1 and 2 (SH STAYS 5 at 54, TH
// STAYS 1 at 56) and hinge 2 needed (67). Then the bead and gasket page: the
// first gasket override (24) EF70SEAL (3), the fourth gasket (46)
// ROOFGASKET (4), the first raked-head bead (36) none.
TEST_F(SashDescriptionsTest, TheLinesOfTheScreenAndItsBeadPageLandOnTheirFields) {
  Slot(MainSlot) = 3;
  PushTyped("");
  PushF(10);  // refused at line 1: the name typed next goes there
  PushTyped("DUMMY2");
  PushDown();
  PushEnter();
  PushEnd();
  PushEnter();
  PushTyped("12.5");
  PushDown();
  PushTyped("7.5");
  PushDown();
  PushPicked(3);
  PushPicked(1);
  PushPicked(1);
  PushPicked(2);
  PushChar(' ');
  PushF(3);
  PushEnter();  // A. Beads and Gaskets
  PushDown(4);
  PushPicked(0);  // line 5; a choice moves to the next line
  PushDown(3);
  PushPicked(1);  // line 9
  PushDown(2);
  PushPicked(3);  // line 12
  PushF(10);
  PushEsc();
  PushF(10);
  bool needed = GetFlagField(Sash(3), 67);
  SashDescriptionSetups();

  EXPECT_EQ(PickItemName(SetupTables.Names.Openers, 3, ""), "DUMMY2");
  const SetupRecord& sash = Sash(3);
  EXPECT_EQ(GetInt16Field(sash, 48), 14);
  EXPECT_EQ(GetRealField(sash, 12), 12.5);
  EXPECT_EQ(GetRealField(sash, 18), 7.5);
  EXPECT_EQ(GetInt16Field(sash, 50), 3);
  EXPECT_EQ(GetInt16Field(sash, 52), 6);
  EXPECT_EQ(GetInt16Field(sash, 54), 5);
  EXPECT_EQ(GetInt16Field(sash, 56), 1);
  EXPECT_EQ(GetFlagField(sash, 67), !needed);
  EXPECT_EQ(GetInt16Field(sash, 24), 3);
  EXPECT_EQ(GetInt16Field(sash, 46), 4);
  EXPECT_EQ(GetInt16Field(sash, 36), 0);
  EXPECT_EQ(GetInt16Field(sash, 28), 1);  // the level-head beads as they were
}

}  // namespace
}  // namespace kelvor

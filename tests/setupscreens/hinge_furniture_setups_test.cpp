// HINGE, FURNITURE, BAYPOLE and REINFORCING SETUPS on the demo setup: the
// either-or pairs shown and stored, a pair answered N, N and the ranges
// refused in their order, the GOTO lines with their ranges or angles, the
// bay pole's angle check and required names, and a new reinforcing record
// with its hidden settings and the reinforcing count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/hinge_furniture_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

SetupRecord& Hinge(int32_t n) { return *TableRecord(SetupTables.Hinges, n); }
SetupRecord& Furniture(int32_t n) { return *TableRecord(SetupTables.Furniture, n); }
SetupRecord& Pole(int32_t n) { return *TableRecord(SetupTables.BayPoles, n); }

struct HingeFurnitureSetupsTest : SetupsFixture {
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
  void Run(bool (*screen)(), int slot, int16_t n) {
    Slot(slot) = n;
    screen();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
};

// Pair 1 of hinge 1 (lines 10 and 11), both Y in the demo, toggled each
// way: both Y is the all flag, the first only code 1, the second only code
// 0; shown again as stored, so that storing it again changes nothing.
TEST_F(HingeFurnitureSetupsTest, EachEitherOrPairIsShownAndStored) {
  struct Case {
    bool ToggleFirst;
    bool ToggleSecond;
    int32_t All;
    int32_t Code;
  };
  const Case cases[] = {{false, false, 1, 0}, {false, true, 0, 1}, {true, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ToggleFirst ? "the first toggled" : c.ToggleSecond ? "the second toggled" : "both kept");
    SetupRecord& hinge = Hinge(1);
    SetByteField(hinge, HingeRec::G1, 1);
    SetByteField(hinge, HingeRec::G2, 0);
    PushDown(9);
    if (c.ToggleFirst) PushChar(' ');
    PushDown();
    if (c.ToggleSecond) PushChar(' ');
    PushF(6);
    PushF(4);
    PushF(10);  // the record as shown again, stored back
    Run(HingeSetups, HingeSlot, 1);
    EXPECT_EQ(GetByteField(Hinge(1), HingeRec::G1), c.All);
    EXPECT_EQ(GetByteField(Hinge(1), HingeRec::G2), c.Code);
    EXPECT_EQ(MatchOrAll(Hinge(1), HingeRec::G1, 1), !c.ToggleFirst);
    EXPECT_EQ(MatchOrAll(Hinge(1), HingeRec::G1, 2), !c.ToggleSecond);
  }
}

// A pair answered N, N is refused at its first line, pair 2's winning over
// pair 1's; the limit changed with it is written. Each refusal is mended
// by Y on the line refused (space toggles), which leaves that pair
// first-only.
TEST_F(HingeFurnitureSetupsTest, APairAnsweredNoTwiceIsRefusedAtItsFirstLine) {
  struct Case {
    const char* What;
    bool Pair1;
    bool Pair2;
    std::vector<int> Refused;  // the lines refused, in turn
  };
  const Case cases[] = {{"pair 1", true, false, {10}}, {"pair 2", false, true, {12}}, {"both", true, true, {12, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Furniture 1: both pairs both (the all flags set).
    SetupRecord& furniture = Furniture(1);
    for (int offset : {FurnitureRec::G2, FurnitureRec::G4}) {
      SetByteField(furniture, offset, 1);
      SetByteField(furniture, offset + 1, 0);
    }
    SetInt32Field(furniture, FurnitureRec::N2, 250);
    int beeps = Beeps();
    PushDown();
    PushCtrlY();
    PushText("300");  // line 2
    PushDown(8);
    for (bool no : {c.Pair1, c.Pair1, c.Pair2, c.Pair2}) {
      if (no) PushChar(' ');
      PushDown();
    }
    for (std::size_t i = 0; i < c.Refused.size(); ++i) {
      PushF(10);
      PushChar(' ');
    }
    PushF(10);
    Run(FurnitureSetups, FurnitureSlot, 1);
    EXPECT_EQ(Beeps() - beeps, static_cast<int>(c.Refused.size()));
    for (int line : c.Refused) {
      int offset = line == 10 ? FurnitureRec::G2 : FurnitureRec::G4;
      EXPECT_EQ(GetByteField(Furniture(1), offset), 0) << line;
      EXPECT_EQ(GetByteField(Furniture(1), offset + 1), 1) << line;
    }
    EXPECT_EQ(GetInt32Field(Furniture(1), FurnitureRec::N2), 300);
  }

  // F9 after the refusal: the record as it was, though the store wrote it.
  PushDown();
  PushCtrlY();
  PushText("600");
  PushDown(8);
  PushChar(' ');
  PushDown();
  PushChar(' ');
  PushF(10);
  PushF(9);
  PushText("y");
  Run(FurnitureSetups, FurnitureSlot, 2);
  EXPECT_EQ(GetInt32Field(Furniture(2), FurnitureRec::N2), 550);
  EXPECT_TRUE(MatchOrAll(Furniture(2), FurnitureRec::G2, 1));
  EXPECT_TRUE(MatchOrAll(Furniture(2), FurnitureRec::G2, 2));
}

// Every range inverted: refused at each range's low line in turn (hinges 2,
// 4, 6; furniture 2, 4); mending the line refused moves to the next.
TEST_F(HingeFurnitureSetupsTest, TheRangesAreCheckedInTheirOrder) {
  using namespace HingeRec;
  SetInt32Field(Hinge(2), N4, 600);  // line 2, to 300 on line 3
  SetInt32Field(Hinge(2), N5, 300);
  SetInt32Field(Hinge(2), N6, 900);  // line 4
  SetInt32Field(Hinge(2), N7, 100);
  SetInt32Field(Hinge(2), N2, 50);  // line 6
  SetInt32Field(Hinge(2), N3, 10);
  int beeps = Beeps();
  for (const char* low : {"100", "50", "5"}) {
    PushF(10);
    PushCtrlY();
    PushText(low);
  }
  PushF(10);
  Run(HingeSetups, HingeSlot, 2);
  EXPECT_EQ(Beeps() - beeps, 3);
  EXPECT_EQ(GetInt32Field(Hinge(2), N4), 100);
  EXPECT_EQ(GetInt32Field(Hinge(2), N6), 50);
  EXPECT_EQ(GetInt32Field(Hinge(2), N2), 5);

  SetInt32Field(Furniture(3), FurnitureRec::N2, 900);  // line 2, to 1149
  SetInt32Field(Furniture(3), FurnitureRec::N3, 800);
  SetInt32Field(Furniture(3), FurnitureRec::N4, 1600);  // line 4, to 1500
  beeps = Beeps();
  for (const char* low : {"700", "1400"}) {
    PushF(10);
    PushCtrlY();
    PushText(low);
  }
  PushF(10);
  Run(FurnitureSetups, FurnitureSlot, 3);
  EXPECT_EQ(Beeps() - beeps, 2);
  EXPECT_EQ(GetInt32Field(Furniture(3), FurnitureRec::N2), 700);
  EXPECT_EQ(GetInt32Field(Furniture(3), FurnitureRec::N4), 1400);
}

// The GOTO lines: the key padded to 15, then the ranges the screens name
// (hinges: width, then height; furniture: its first two) or the bay pole's
// angles, every number 7 wide.
TEST_F(HingeFurnitureSetupsTest, TheGotoLinesShowTheRangesBesideTheName) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    std::string Line;
  };
  const Case cases[] = {
      {"hinge 1", HingeSetups, HingeSlot, "TH STAYS           250mm to   1600mm    200mm to    449mm"},
      {"furniture 5", FurnitureSetups, FurnitureSlot, "TH ESPAG           250mm to    900mm    200mm to   1200mm"},
      {"bay pole 2", BayPoleSetups, BayPoleSlot, "BAYPOLE             85 to     95 Degrees"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Setups.Notes.clear();
    PushF(2);
    PushNote();
    PushDown();
    PushEnter();
    PushF(10);
    Run(c.Screen, c.Slot, 1);
    EXPECT_EQ(Slot(c.Slot), 2);
    EXPECT_NE(Shown(0).find(c.Line), std::string::npos) << Shown(0);
  }
}

// Two hinges named alike with 300 to 600 and 601 to 900: two GOTO lines of
// one name, and one ring after the screen.
TEST_F(HingeFurnitureSetupsTest, HingesOfOneNameListApartAndRingAfterTheScreen) {
  Slot(HingeSlot) = 8;
  for (auto [low, high] : {std::pair{"300", "600"}, std::pair{"601", "900"}}) {
    PushF(8);
    PushCtrlY();
    PushText("SPARE STAYS");
    PushDown();
    PushCtrlY();
    PushText(low);
    PushDown();
    PushCtrlY();
    PushText(high);
  }
  PushF(2);
  PushNote();
  PushEsc();
  PushF(10);
  HingeSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(CountTableRecords(SetupTables.Hinges), 10);
  EXPECT_NE(Shown(0).find("SPARE STAYS        300mm to    600mm"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("SPARE STAYS        601mm to    900mm"), std::string::npos) << Shown(0);
  EXPECT_EQ(GetInt16Field(Hinge(9), HingeRec::GroupLink), 10);
  EXPECT_EQ(GetInt16Field(Hinge(10), HingeRec::GroupLink), 9);
}

// The bay pole's angles: 30 to 20 refused at line 4, 20 to 20 taken; an
// empty name or key refused at its line.
TEST_F(HingeFurnitureSetupsTest, ABayPolesChecksRefuseAtTheirLines) {
  struct Case {
    const char* What;
    int Line;  // the line typed
    const char* Typed;
    const char* From;
    const char* To;
    int Refused;  // 0: stored
  };
  const Case cases[] = {
      {"30 to 20", 3, "", "30", "20", 4},
      {"20 to 20", 3, "", "20", "20", 0},
      {"no name", 1, "", "85", "95", 1},
      {"no key", 2, "", "85", "95", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetRealField(Pole(2), BayPoleRec::R1, 85);
    SetRealField(Pole(2), BayPoleRec::R2, 95);
    int beeps = Beeps();
    if (c.Line < 3) {
      PushDown(c.Line - 1);
      PushCtrlY();
    } else {
      PushDown(2);
      PushCtrlY();
      PushText(c.From);
      PushDown();
      PushCtrlY();
      PushText(c.To);
    }
    PushF(10);
    if (c.Refused) {
      PushF(9);
      PushText("y");
    }
    Run(BayPoleSetups, BayPoleSlot, 2);
    EXPECT_EQ(Beeps() - beeps, c.Refused ? 1 : 0);
    EXPECT_DOUBLE_EQ(GetRealField(Pole(2), BayPoleRec::R1), c.Refused ? 85 : 20);
    EXPECT_EQ(PickItemText(SetupTables.Names.BayPoles, 2, ""), "90 DEG CORNER POST");
    EXPECT_EQ(PickItemName(SetupTables.Names.BayPoles, 2, ""), "BAYPOLE");
  }
}

// The reinforcing and the pivots are shown by their keys, and each picker
// opens at the record's own item: Enter at once keeps it, in the sorted
// GROUP list.
TEST_F(HingeFurnitureSetupsTest, ABayPolesReinforcingAndPivotsAreShownByKeyAndPickedFromThere) {
  // Pole 2: reinforcing 4 (POLESTEEL), pivots 2 (CORNERPOST) and 2.
  SetInt16Field(Pole(2), BayPoleRec::Pivot2, 13);  // WALLSTARTER
  PushNote();
  PushDown(9);
  for (int i = 0; i < 3; ++i) {
    PushEnter();  // the picker
    PushEnter();  // its list, at once
  }
  PushF(10);
  Run(BayPoleSetups, BayPoleSlot, 2);
  for (const char* key : {"POLESTEEL", "CORNERPOST", "WALLSTARTER"})
    EXPECT_NE(Shown(0).find(key), std::string::npos) << key << "\n" << Shown(0);
  EXPECT_EQ(GetInt16Field(Pole(2), BayPoleRec::PoleReinforcing), 4);
  EXPECT_EQ(GetInt16Field(Pole(2), BayPoleRec::Pivot1), 2);
  EXPECT_EQ(GetInt16Field(Pole(2), BayPoleRec::Pivot2), 13);
}

// A reinforcing record needs a name; a new one has the hidden settings 1,
// 0, 1, 0 and raises the reinforcing count, and its delete (install mode)
// lowers it again.
TEST_F(HingeFurnitureSetupsTest, ANewReinforcingGetsItsHiddenSettingsAndTheCountFollows) {
  ASSERT_EQ(SetupTables.ReinforcingCount, 4);
  int beeps = Beeps();
  PushF(8);
  PushCtrlY();
  PushF(10);  // no name: refused
  PushText("BAYSTEEL");
  PushF(10);
  Run(ReinforcingSetups, ReinforcingSlot, 1);
  EXPECT_EQ(Beeps() - beeps, 1);
  ASSERT_EQ(CountTableRecords(SetupTables.Reinforcing), 5);
  EXPECT_EQ(SetupTables.ReinforcingCount, 5);
  EXPECT_EQ(PickItemName(SetupTables.Names.Reinforcing, 5, ""), "BAYSTEEL");
  using namespace ReinforcingRec;
  const SetupRecord& added = *TableRecord(SetupTables.Reinforcing, 5);
  EXPECT_EQ(GetByteField(added, G1), 1);
  EXPECT_EQ(GetByteField(added, G2), 0);
  EXPECT_EQ(GetByteField(added, G3), 1);
  EXPECT_EQ(GetByteField(added, G4), 0);
  EXPECT_EQ(GetInt16Field(added, GroupLink), 0);

  Env.InstallerMode = true;
  PushF(11);
  PushText("y");
  PushF(10);
  Run(ReinforcingSetups, ReinforcingSlot, 5);
  EXPECT_EQ(CountTableRecords(SetupTables.Reinforcing), 4);
  EXPECT_EQ(SetupTables.ReinforcingCount, 4);
}

// A hinge that a sash description names is not deleted: the message names
// the user, and the hinges stay.
TEST_F(HingeFurnitureSetupsTest, AHingeInUseIsNotDeleted) {
  ASSERT_FALSE(FindSetupUsers(SetupList::Hinges, 1).empty());
  Setups.Notes.clear();
  PushF(11);
  PushText("y");
  PushNote();
  PushEnter();
  PushF(10);
  Run(HingeSetups, HingeSlot, 1);
  EXPECT_EQ(CountTableRecords(SetupTables.Hinges), 8);
  EXPECT_NE(Shown(0).find("NOT DELETED"), std::string::npos) << Shown(0);
}

}  // namespace
}  // namespace kelvor

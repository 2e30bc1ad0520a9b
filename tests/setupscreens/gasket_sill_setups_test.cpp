// GASKET, BEAD, SILL and PACKER SETUPS on the demo setup: the sized GOTO
// lists, beads of one name ringed when the screen is left, a sill's finish
// and reinforcing by their keys, the packer's name line that the setup does
// not keep, and the delete key, which only install mode has.
#include <gtest/gtest.h>

#include <string>

#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/gasket_sill_setups.h"
#include "setupscreens/hinge_furniture_setups.h"
#include "setupscreens/pivot_setups.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

struct GasketSillSetupsTest : SetupsFixture {
  std::string Shown(std::size_t note) const { return Joined(Setups.Notes.at(note).Over); }
};

// The demo's gaskets: EF70WEDGE 24 and 28, EF70SEAL and ROOFGASKET of size
// 0; its beads: EF70BEAD 24 four times, then 28 four times.
TEST_F(GasketSillSetupsTest, TheGasketAndBeadGotoListsShowEachSizeBesideItsName) {
  struct Case {
    bool (*Screen)();
    int Slot;
    int Downs;
    int16_t Chosen;
    std::vector<std::string> Lines;  // the name padded to 20, the size 3 wide, " mm"
  };
  const Case cases[] = {
      {GasketSetups, GasketSlot, 2, 3,
       {"EF70WEDGE            24 mm", "EF70WEDGE            28 mm", "EF70SEAL             mm",
        "ROOFGASKET           mm"}},
      {BeadSetups, BeadSlot, 5, 6, {"EF70BEAD             24 mm", "EF70BEAD             28 mm"}},
  };
  for (const Case& c : cases) {
    Setups.Notes.clear();
    Slot(c.Slot) = 1;
    PushF(2);
    PushNote();
    PushDown(c.Downs);
    PushEnter();
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    EXPECT_EQ(Slot(c.Slot), c.Chosen);
    for (const std::string& line : c.Lines) EXPECT_NE(Shown(0).find(line), std::string::npos) << line << "\n" << Shown(0);
  }
  EXPECT_EQ(SizedGotoLine("G", 4), "G                     4 mm");
  EXPECT_EQ(SizedGotoLine("G", 0), "G                    mm");
}

// Two new beads named SLIMBEAD, of sizes 4 and 6, link each other once the
// screen is left; the EF70BEAD ring of eight is as it was.
TEST_F(GasketSillSetupsTest, TwoBeadsOfOneNameRingEachOtherOnLeaving) {
  Slot(BeadSlot) = 8;
  for (const char* size : {"4", "6"}) {
    PushF(8);
    PushCtrlY();
    PushText("SLIMBEAD");
    PushDown();
    PushCtrlY();
    PushText(size);
  }
  PushF(10);
  BeadSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(CountTableRecords(SetupTables.Beads), 10);
  auto link = [](int32_t n) { return GetInt16Field(*TableRecord(SetupTables.Beads, n), BeadRec::GroupLink); };
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.Beads, 9), BeadRec::SizeMm), 4);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.Beads, 10), BeadRec::SizeMm), 6);
  EXPECT_EQ(link(9), 10);
  EXPECT_EQ(link(10), 9);
  EXPECT_EQ(link(8), 1);
  EXPECT_EQ(link(1), 2);
}

// The sill's finish picked from the finish sub-list and its reinforcing
// from the reinforcing names are stored by their keys; the horn is a whole
// number.
TEST_F(GasketSillSetupsTest, ASillStoresItsFinishAndReinforcingByTheirKeys) {
  Slot(SillSlot) = 2;  // CILL150, finish 1, no reinforcing
  PushNote();
  PushDown(2);
  PushEnter();  // EXTRUSION FINISH, the empty item first, at WHITE
  PushDown();
  PushEnter();  // ROSEWOOD
  PushEnter();  // GROUP: the reinforcing names, sorted, an empty item first
  PushDown(2);
  PushEnter();  // MULLSTEEL
  PushDown(3);
  PushCtrlY();
  PushText("45");  // the horn
  PushF(10);
  SillSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  const SetupRecord& sill = *TableRecord(SetupTables.Sills, 2);
  EXPECT_EQ(GetInt16Field(sill, SillRec::Finish), 2);
  EXPECT_EQ(GetInt16Field(sill, SillRec::Reinforcing), 3);
  EXPECT_EQ(GetInt32Field(sill, SillRec::N2), 45);
  EXPECT_NE(Shown(0).find("150MM STUB CILL"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("CILL150"), std::string::npos) << Shown(0);
}

// The packer's name line takes a name but the setup has nowhere to keep
// it: shown again, the line is empty, and the description and size stay.
// Packers have no same-name links to rebuild.
TEST_F(GasketSillSetupsTest, APackersNameLineIsNotKept) {
  Slot(PackerSlot) = 2;
  PushDown();
  PushText("HP20");
  PushDown();
  PushCtrlY();
  PushText("22.5");
  PushF(6);
  PushF(4);
  PushNote();
  PushF(10);
  PackerSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(Shown(0).find("HP20"), std::string::npos) << Shown(0);
  EXPECT_NE(Shown(0).find("20MM HEAD PACKER"), std::string::npos) << Shown(0);
  EXPECT_DOUBLE_EQ(GetRealField(*TableRecord(SetupTables.Packers, 2), PackerRec::R1), 22.5);
  EXPECT_EQ(PickItemText(SetupTables.Names.Packers, 2, ""), "20MM HEAD PACKER");
}

// Without install mode F11 beeps on ten of the twelve window component
// screens; on HINGE and FURNITURE SETUPS it asks (box 86) and deletes.
TEST_F(GasketSillSetupsTest, WithoutInstallModeOnlyHingesAndFurnitureDelete) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
  };
  const Case cases[] = {
      {"reinforcing", ReinforcingSetups, ReinforcingSlot, SetupList::Reinforcing},
      {"packers", PackerSetups, PackerSlot, SetupList::Packers},
      {"connecting pieces", ConnectingPieceSetups, ConnectingPieceSlot, SetupList::ConnectingPieces},
      {"pivots", PivotSetups, PivotSlot, SetupList::Pivots},
      {"bay poles", BayPoleSetups, BayPoleSlot, SetupList::BayPoles},
      {"sills", SillSetups, SillSlot, SetupList::Sills},
      {"gaskets", GasketSetups, GasketSlot, SetupList::Gaskets},
      {"beads", BeadSetups, BeadSlot, SetupList::Beads},
      {"lock types", LockTypeSetups, LockTypeSlot, SetupList::LockTypes},
      {"lock and furniture titles", FurnitureTitleSetups, FurnitureTitleSlot, SetupList::FurnTypes},
      {"furniture", FurnitureSetups, FurnitureSlot, SetupList::Furniture},
      {"hinges", HingeSetups, HingeSlot, SetupList::Hinges},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    bool deletes = c.Screen == FurnitureSetups || c.Screen == HingeSetups;
    int32_t count = CountSetupRecords(c.List);
    // The last record: a new one of the hinges and furniture, which no
    // sash description names yet.
    Slot(c.Slot) = static_cast<int16_t>(count);
    if (deletes) {
      PushF(8);
      PushCtrlY();
      PushText("SPARE");
      PushF(4);  // stored
      PushF(6);
    }
    int beeps = Beeps();
    PushF(11);
    if (deletes) PushText("y");
    PushF(10);
    c.Screen();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    EXPECT_EQ(Beeps() - beeps, deletes ? 0 : 1);
    EXPECT_EQ(CountSetupRecords(c.List), count);
  }
}

}  // namespace
}  // namespace kelvor

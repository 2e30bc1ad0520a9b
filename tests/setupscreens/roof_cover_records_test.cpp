// The records of EAVES BEAM & BOX-GUTTER, DENTIL RAIL, ROOF-LIGHT and FLAT
// ROOFING SETUPS on the demo setup: new records, names, deletes while the
// roof system names a record, and the flat-roofing families. Offsets worked
// out by hand from the records, after the 4-byte link: an eaves beam's pivot
// at 40; a roof light's eleven values and eighteen picks from 4 to 106;
// flat roofing's same-name link at 4, count at 6, size 2 at 18, range 1 from
// at 30.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/eaves_dentil_setups.h"
#include "setupscreens/flat_roofing_setups.h"
#include "setupscreens/roof_light_setups.h"
#include "tests/setupscreens/setups_fixture.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int EavesPivotAt = 40;
constexpr int FlatLinkAt = 4, FlatCountAt = 6, FlatSize2At = 18, FlatRange1FromAt = 30;
constexpr int RoofLightFieldsFrom = 4, RoofLightFieldsTo = 106;  // values and picks, before the lists

SetupRecord& FlatRoof(int n) { return *TableRecord(SetupTables.FlatRoofs, n); }
SetupRecord& RoofLight(int n) { return *TableRecord(SetupTables.RoofLights, n); }
SetupRecord& RoofSystem() { return *TableRecord(SetupTables.RoofSystems, 1); }

struct RoofCoverRecordsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(EavesBeamSlot) = Slot(RoofLightSlot) = Slot(FlatRoofSlot) = 1;
  }
};

// An empty name is refused at line 1 on each of the four screens and
// changes nothing.
TEST_F(RoofCoverRecordsTest, AnEmptyNameIsRefusedOnEachScreen) {
  ExpectEmptyNameRefused(EavesBeamComponent(), SetupTables.Names.EavesBeams);
  ExpectEmptyNameRefused(DentilRailComponent(), SetupTables.Names.DentilRails);
  ExpectEmptyNameRefused(RoofLightComponent(), SetupTables.Names.RoofLights);
  ExpectEmptyNameRefused(FlatRoofComponent(), SetupTables.Names.FlatRoofs);
}

// The demo's roof system names its eaves beam, its dentil rail and its
// roof light: in install mode none of them is deleted, and the message
// names the roof system.
TEST_F(RoofCoverRecordsTest, ARecordTheRoofSystemNamesIsNotDeleted) {
  Env.InstallerMode = true;
  struct Case {
    const SetupComponent* Screen;
    SetupTable<SetupRecord>* Table;
    int32_t Count;
  };
  const Case cases[] = {{&EavesBeamComponent(), &SetupTables.EavesBeams, 2},
                        {&DentilRailComponent(), &SetupTables.DentilRails, 1},
                        {&RoofLightComponent(), &SetupTables.RoofLights, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Screen->Title);
    ASSERT_EQ(CountTableRecords(*c.Table), c.Count);
    const std::string shown = ShownAfterDelete(*c.Screen);
    EXPECT_NE(shown.find("is used by the roof system"), std::string::npos) << shown;
    EXPECT_EQ(CountTableRecords(*c.Table), c.Count);
  }
}

// The demo's flat-roofing family SOLID_ROOF: record 1 for ranges from 0 to
// 3000, record 2 from 3000, linked to each other as installed. With the
// roof system naming record 2, record 2 is not deleted; record 1 is, the
// roof system then names the one left as record 1, and that record, alone
// of its name, is linked to none.
TEST_F(RoofCoverRecordsTest, AFlatRoofingDeleteFollowsTheRoofSystemAndLeavesTheFamilyOfOne) {
  ASSERT_EQ(CountTableRecords(SetupTables.FlatRoofs), 2);
  EXPECT_EQ(GetInt16Field(FlatRoof(1), FlatLinkAt), 2);
  EXPECT_EQ(GetInt16Field(FlatRoof(2), FlatLinkAt), 1);
  SetInt16Field(RoofSystem(), RoofSystemRec::FlatRoof, 2);
  Env.InstallerMode = true;

  Slot(FlatRoofSlot) = 2;
  const std::string shown = ShownAfterDelete(FlatRoofComponent());
  EXPECT_NE(shown.find("is used by the roof system"), std::string::npos) << shown;
  ASSERT_EQ(CountTableRecords(SetupTables.FlatRoofs), 2);

  Slot(FlatRoofSlot) = 1;
  PushF(11);
  PushText("y");
  PushF(10);
  RunSetupComponent(FlatRoofComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.FlatRoofs), 1);
  EXPECT_EQ(CountListNodes(SetupTables.Names.FlatRoofs), 1);
  EXPECT_EQ(GetRealField(FlatRoof(1), FlatRange1FromAt), 3000);
  EXPECT_EQ(GetInt16Field(RoofSystem(), RoofSystemRec::FlatRoof), 1);
  EXPECT_EQ(GetInt16Field(FlatRoof(1), FlatLinkAt), 0);
}

// Record 2 of SOLID_ROOF renamed: neither record has another of its name,
// and both links are 0 after the screen.
TEST_F(RoofCoverRecordsTest, AFlatRoofingRenamedApartFromItsFamilyIsLinkedToNone) {
  Slot(FlatRoofSlot) = 2;
  TypeLine("SOLID_ROOF_2");
  PushF(10);
  RunSetupComponent(FlatRoofComponent());
  EXPECT_EQ(PickItemName(SetupTables.Names.FlatRoofs, 2, ""), "SOLID_ROOF_2");
  EXPECT_EQ(GetInt16Field(FlatRoof(1), FlatLinkAt), 0);
  EXPECT_EQ(GetInt16Field(FlatRoof(2), FlatLinkAt), 0);
}

// A new flat roofing whose size 2 is 0 is refused before it is added: no
// record, no name. Typed again with size 2 of 1000 it is added, its count
// of 3.9 stored as 3, its lists empty and, alone of its name, linked to
// none.
TEST_F(RoofCoverRecordsTest, ANewFlatRoofingIsCheckedBeforeItIsAdded) {
  const std::vector<std::string> refused = {"FLAT_DECK", "20", "0", "120", "3.9", "0", "4000", "0", "8000"};
  int beeps = Beeps();
  PushF(8);
  for (const std::string& text : refused) TypeLine(text);
  PushF(10);
  PushAbandon();
  RunSetupComponent(FlatRoofComponent());
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(CountTableRecords(SetupTables.FlatRoofs), 2);
  EXPECT_EQ(CountListNodes(SetupTables.Names.FlatRoofs), 2);

  std::vector<std::string> accepted = refused;
  accepted[2] = "1000";
  PushF(8);
  for (const std::string& text : accepted) TypeLine(text);
  PushF(10);
  RunSetupComponent(FlatRoofComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.FlatRoofs), 3);
  EXPECT_EQ(PickItemName(SetupTables.Names.FlatRoofs, 3, ""), "FLAT_DECK");
  EXPECT_EQ(GetRealField(FlatRoof(3), FlatSize2At), 1000);
  EXPECT_EQ(GetRealField(FlatRoof(3), FlatCountAt), 3);
  EXPECT_EQ(GetInt16Field(FlatRoof(3), FlatLinkAt), 0);
  for (const ItemLinkList& list : FlatRoof(3).Lists) EXPECT_TRUE(list.Links.empty());
  EXPECT_EQ(GetInt16Field(FlatRoof(1), FlatLinkAt), 2);
}

// A new roof light holds nothing but its name: every value and every bead
// and gasket 0, its two lists empty.
TEST_F(RoofCoverRecordsTest, ANewRoofLightStartsEmpty) {
  PushF(8);
  TypeLine("SKYLIGHT");
  PushF(10);
  RunSetupComponent(RoofLightComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.RoofLights), 2);
  EXPECT_EQ(PickItemName(SetupTables.Names.RoofLights, 2, ""), "SKYLIGHT");
  for (int at = RoofLightFieldsFrom; at < RoofLightFieldsTo; ++at)
    EXPECT_EQ(RoofLight(2).Image.at(static_cast<std::size_t>(at)), 0) << "byte " << at;
  for (const ItemLinkList& list : RoofLight(2).Lists) EXPECT_TRUE(list.Links.empty());
}

// The eaves beam's pivot shows by name and is stored by the name typed; a
// name that is no pivot stores none.
TEST_F(RoofCoverRecordsTest, TheEavesBeamPivotIsStoredByName) {
  const std::string pivot3 = PickItemName(SetupTables.Names.Pivots, 3, "");
  ASSERT_FALSE(pivot3.empty());
  SetupRecord& beam = *TableRecord(SetupTables.EavesBeams, 1);
  const std::string cases[] = {pivot3, "NO SUCH PIVOT"};
  const int16_t stored[] = {3, 0};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(cases[k]);
    SetupScreenRec rec;
    rec.FormLines = std::move(LoadResource(548).FormLines);
    LoadScreenLines(rec, EavesBeamComponent().Lines, SetupList::EavesBeams, 1);
    GetListNode(rec.FormLines, 2)->Text = cases[k];
    EXPECT_EQ(StoreScreenLines(rec, EavesBeamComponent().Lines, SetupList::EavesBeams, 1), 0);
    for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
    FreeFormLines(rec.FormLines);
    EXPECT_EQ(GetInt16Field(beam, EavesPivotAt), stored[k]);
  }
}

}  // namespace
}  // namespace kelvor

// GUTTER, GUTTER CORNER and DOWNPIPE SETUPS on the demo setup, reached from
// the gutters menu. The offsets are worked out by hand from the records: a
// 4-byte link first; a gutter's five six-byte values at 4, 10, 16, 22 and
// 28; a gutter corner's 16-bit same-name link at 4, its pivots at 6 and 8,
// its angle range at 10 and 16.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/gutter_setups.h"
#include "ui/resource_file.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int GutterValueAt[] = {4, 10, 16, 22, 28};  // values 1 to 5
constexpr int CornerLinkAt = 4, CornerPivotAt = 6, AngleFromAt = 10, AngleToAt = 16;

SetupRecord& Gutter(int n) { return *TableRecord(SetupTables.Gutters, n); }
SetupRecord& Corner(int n) { return *TableRecord(SetupTables.GutterCorners, n); }

struct GutterSetupsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(GutterSlot) = Slot(GutterCornerSlot) = Slot(DownpipeSlot) = 1;
  }
  std::string Noted(std::size_t k) { return Joined(Setups.Notes.at(k).Over); }
};

// Values 1 to 5 of 10, 20, 30, 40 and 50 show in the order 2, 3, 1, 4, 5,
// and each line typed goes back into the value it showed.
TEST_F(GutterSetupsTest, TheGutterLinesShowAndStoreTheValuesInTheOrder23145) {
  for (int v = 1; v <= 5; ++v) SetRealField(Gutter(1), GutterValueAt[v - 1], 10 * v);
  PushNote();
  PushDown();
  for (const char* typed : {"2", "3", "1", "4", "5"}) TypeLine(typed);
  PushF(10);
  RunSetupComponent(GutterComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  const std::string shown = Noted(0);
  std::size_t at = 0;
  for (const char* value : {"20.0", "30.0", "10.0", "40.0", "50.0"}) {
    at = shown.find(value, at);
    ASSERT_NE(at, std::string::npos) << value << " in " << shown;
  }
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(GetRealField(Gutter(1), GutterValueAt[v - 1]), v) << "value " << v;
}

TEST_F(GutterSetupsTest, AnAngleToBelowTheAngleFromIsRefusedAtLine3) {
  struct Case {
    const char* From;
    const char* To;
    bool Stored;
  };
  const Case cases[] = {{"90", "90", true}, {"90", "89.9", false}, {"0", "0", true}, {"120", "60", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " to " + c.To);
    SetRealField(Corner(1), AngleFromAt, 85);
    SetRealField(Corner(1), AngleToAt, 95);
    int beeps = Beeps();
    PushDown();
    TypeLine(c.From);
    TypeLine(c.To);
    PushF(10);
    if (!c.Stored) PushAbandon();
    RunSetupComponent(GutterCornerComponent());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_EQ(GetRealField(Corner(1), AngleFromAt), c.Stored ? TextToReal(c.From) : 85);
    EXPECT_EQ(GetRealField(Corner(1), AngleToAt), c.Stored ? TextToReal(c.To) : 95);
  }
}

// Record 1 renamed PAIR for 0 to 90 and a new PAIR for 90 to 180: the two
// point at each other after the screen, and the other two GUTTERANGLE
// records at each other. The GOTO then lists every corner with its range.
TEST_F(GutterSetupsTest, TwoCornersOfOneNameAreLinkedAndTheGotoShowsTheirRanges) {
  ASSERT_EQ(CountTableRecords(SetupTables.GutterCorners), 3);
  TypeLine("PAIR");
  TypeLine("0");
  TypeLine("90");
  PushF(8);
  TypeLine("PAIR");
  TypeLine("90");
  TypeLine("180");
  PushF(10);
  RunSetupComponent(GutterCornerComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.GutterCorners), 4);
  EXPECT_EQ(GetRealField(Corner(4), AngleFromAt), 90);
  EXPECT_EQ(GetRealField(Corner(4), AngleToAt), 180);
  EXPECT_EQ(GetInt16Field(Corner(1), CornerLinkAt), 4);
  EXPECT_EQ(GetInt16Field(Corner(4), CornerLinkAt), 1);
  EXPECT_EQ(GetInt16Field(Corner(2), CornerLinkAt), 3);
  EXPECT_EQ(GetInt16Field(Corner(3), CornerLinkAt), 2);

  PushF(2);
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(GutterCornerComponent());
  ASSERT_EQ(Setups.Notes.size(), 1u);
  const std::string list = Noted(0);
  for (const char* row : {"PAIR               0.0 to       90.0", "GUTTERANGLE      125.0 to      145.0",
                          "PAIR              90.0 to      180.0"}) {
    EXPECT_NE(list.find(row), std::string::npos) << row << " in " << list;
  }
}

// The pivots show by name and are stored by the name typed; a name that is
// no pivot stores none.
TEST_F(GutterSetupsTest, TheCornerPivotsAreStoredByName) {
  const std::string pivot2 = PickItemName(SetupTables.Names.Pivots, 2, "");
  ASSERT_FALSE(pivot2.empty());
  SetupScreenRec rec;
  rec.FormLines = std::move(LoadResource(603).FormLines);
  LoadScreenLines(rec, GutterCornerComponent().Lines, SetupList::GutterCorners, 1);
  GetListNode(rec.FormLines, 4)->Text = pivot2;
  GetListNode(rec.FormLines, 5)->Text = "NO SUCH PIVOT";
  EXPECT_EQ(StoreScreenLines(rec, GutterCornerComponent().Lines, SetupList::GutterCorners, 1), 0);
  for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
  EXPECT_EQ(GetInt16Field(Corner(1), CornerPivotAt), 2);
  EXPECT_EQ(GetInt16Field(Corner(1), CornerPivotAt + 2), 0);
}

// An empty name is refused at line 1 on each screen and changes nothing.
TEST_F(GutterSetupsTest, AnEmptyNameIsRefused) {
  ExpectEmptyNameRefused(GutterComponent(), SetupTables.Names.Gutters);
  ExpectEmptyNameRefused(GutterCornerComponent(), SetupTables.Names.GutterCorners);
  ExpectEmptyNameRefused(DownpipeComponent(), SetupTables.Names.DownPipes);
}

// The roof system names the demo's gutter and downpipe: neither is deleted.
// A spare downpipe that nothing names is.
TEST_F(GutterSetupsTest, ADownpipeARoofSystemNamesIsNotDeleted) {
  Env.InstallerMode = true;
  for (const SetupComponent* screen : {&GutterComponent(), &DownpipeComponent()}) {
    SCOPED_TRACE(screen->Title);
    const std::string shown = ShownAfterDelete(*screen);
    EXPECT_NE(shown.find("is used by the roof system"), std::string::npos) << shown;
  }
  EXPECT_EQ(CountTableRecords(SetupTables.Gutters), 1);
  EXPECT_EQ(CountTableRecords(SetupTables.DownPipes), 1);

  PushF(8);
  TypeLine("SPARE_PIPE");
  PushF(10);
  RunSetupComponent(DownpipeComponent());
  ASSERT_EQ(CountTableRecords(SetupTables.DownPipes), 2);
  Slot(DownpipeSlot) = 2;
  PushF(11);
  PushText("y");
  PushF(10);
  RunSetupComponent(DownpipeComponent());
  EXPECT_EQ(CountTableRecords(SetupTables.DownPipes), 1);
  EXPECT_EQ(CountListNodes(SetupTables.Names.DownPipes), 1);
}

// Item 9 of the roof components opens the gutters menu; its items open the
// three screens, each on its form, and the menu keeps its choice.
TEST_F(GutterSetupsTest, TheGuttersMenuOpensTheThreeScreens) {
  struct Case {
    int Item;
    const char* Prompt;  // a prompt of the screen's form alone
  };
  const Case cases[] = {{1, "END DEDUCTION"}, {2, "PIVOT 1"}, {3, "DOWNPIPE ITEMS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Prompt);
    Setups.Notes.clear();
    Slot(SetupsMenuSlot) = Slot(SystemSetupsSlot) = Slot(RoofComponentsSlot) = Slot(GuttersMenuSlot) = 1;
    for (int item : {6, 3, 9, c.Item}) {
      PushDown(item - 1);
      PushEnter();
    }
    PushNote();
    PushF(10);
    for (int i = 0; i < 4; ++i) PushEsc();
    EnterSetups();
    ASSERT_EQ(Setups.Notes.size(), 1u);
    EXPECT_NE(Noted(0).find(c.Prompt), std::string::npos) << Noted(0);
    EXPECT_EQ(Slot(GuttersMenuSlot), c.Item);
  }
}

}  // namespace
}  // namespace kelvor

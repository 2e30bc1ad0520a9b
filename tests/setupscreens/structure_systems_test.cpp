// HOUSE, CONSERVATORY and BAY SYSTEM SETUPS on the demo setup (three
// conservatory systems, a bay and a house, in that table order), driven on
// the headless screen: each screen counts, finds, adds and deletes within its
// kind; the short name asks for the setup to be read again; each detail page
// writes its lines into the fields of the record's layout. The offsets are
// worked out by hand from the record: a 4-byte link, the 12-character short
// name at 4 (13 bytes), the shape number at 17, the three preparation-times
// picks at 19, 21, 23, the roof choice at 25, dimensions B, A, C at 27, 33,
// 39, the side labour, rate and markup at 45, 51, 57, the common markup and
// labour at 63, 69, the base markup and labour at 75, 81, eight groups of
// twelve 16-bit words from 87, fifteen packers from 279, the extra number at
// 309, the sill, connecting piece and two bay poles at 311 to 317, and the
// twenty flags from 319.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/structure_system_pages.h"
#include "setupscreens/structure_systems.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int ShortNameAt = 4, ShapeAt = 17, RoofChoiceAt = 25, ExtraNumberAt = 309, SillAt = 311;
constexpr int FlagAt(int n) { return 318 + n; }
constexpr int PackerAt(int k) { return 279 + 2 * (k - 1); }
constexpr int GroupWordAt(int g, int w) { return 87 + 24 * (g - 1) + 2 * (w - 1); }

SetupRecord& System(int n) { return *TableRecord(SetupTables.ConsSystems, n); }
std::string Description(int n) { return PickItemText(SetupTables.Names.ConsSystems, n, ""); }

// The rows of a window that hold text.
int TextRows(const std::vector<std::string>& rows) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return !TrimBoth(r).empty(); }));
}
bool Shows(const std::vector<std::string>& rows, const std::string& text) {
  return Joined(rows).find(text) != std::string::npos;
}

// The screen looked at, its GOTO list opened and looked at, left with
// Escape, and the screen left with F10.
void PushLookAndGoto() {
  PushLook();
  PushF(2);
  PushLook();
  PushEsc();
  PushF(10);
}

struct StructureSystemsTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Slot(ConservatorySystemSlot) = Slot(BaySystemSlot) = Slot(HouseSystemSlot) = 1;
    Slot(ConsBayPagesSlot) = Slot(HousePagesSlot) = 1;
  }
  // The demo table made conservatory, bay, conservatory, house: the demo
  // bay removed and the Edwardian made a bay.
  static void MixTheTable() {
    RemoveSetupRecord(SetupList::ConsSystems, 4);
    SetInt16Field(System(2), ShapeAt, 0);
  }
};

TEST_F(StructureSystemsTest, EachScreenCountsFindsAndGoesToTheRecordsOfItsKindOnly) {
  MixTheTable();
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Conservatory), 2);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Bay), 1);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::House), 1);
  // Past the kind's count there is no record, and the pages' record stays.
  SetupPages.SetupPageRecord = 4;
  EXPECT_EQ(FindSystemOfKind(SystemKind::Conservatory, 3), 0);
  EXPECT_EQ(SetupPages.SetupPageRecord, 4);
  EXPECT_EQ(FindSystemOfKind(SystemKind::Conservatory, 2), 3);
  EXPECT_EQ(SetupPages.SetupPageRecord, 3);

  PushLook();
  PushF(6);
  PushLookAndGoto();
  ConservatorySystemSetups();
  ASSERT_EQ(Shared.Looks.size(), 3u);
  EXPECT_EQ(TrimBoth(Shared.Looks[0].RecordPos), "1 OF 2");
  EXPECT_TRUE(Shows(Shared.Looks[0].Over, "VICTORIAN 3 FACET CONSERVATORY")) << Joined(Shared.Looks[0].Over);
  EXPECT_EQ(TrimBoth(Shared.Looks[1].RecordPos), "2 OF 2");
  EXPECT_TRUE(Shows(Shared.Looks[1].Over, "LEAN-TO CONSERVATORY")) << Joined(Shared.Looks[1].Over);
  const std::vector<std::string>& gotoList = Shared.Looks[2].Over;
  EXPECT_EQ(TextRows(gotoList), 2) << Joined(gotoList);
  EXPECT_TRUE(Shows(gotoList, "VICTORIAN 3 FACET CONSERVATORY")) << Joined(gotoList);
  EXPECT_TRUE(Shows(gotoList, "LEAN-TO CONSERVATORY")) << Joined(gotoList);
  EXPECT_FALSE(SetupScreens.SetupsChanged);

  // Install mode: the bay between the two conservatories deleted. The later
  // records move up and the names are numbered again.
  Env.InstallerMode = true;
  PushF(11);
  PushText("y");
  BaySystemSetups();
  ASSERT_EQ(CountTableRecords(SetupTables.ConsSystems), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(PickItemId(SetupTables.Names.ConsSystems, n), n);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Bay), 0);
  EXPECT_EQ(FindSystemOfKind(SystemKind::Conservatory, 2), 2);
  EXPECT_EQ(FindSystemOfKind(SystemKind::House, 1), 3);

  Shared.Looks.clear();
  Slot(ConservatorySystemSlot) = 2;
  PushLookAndGoto();
  ConservatorySystemSetups();
  PushLookAndGoto();
  HouseSystemSetups();
  ASSERT_EQ(Shared.Looks.size(), 4u);
  EXPECT_EQ(TrimBoth(Shared.Looks[0].RecordPos), "2 OF 2");
  EXPECT_TRUE(Shows(Shared.Looks[0].Over, "LEAN-TO CONSERVATORY")) << Joined(Shared.Looks[0].Over);
  EXPECT_EQ(TextRows(Shared.Looks[1].Over), 2) << Joined(Shared.Looks[1].Over);
  EXPECT_EQ(TrimBoth(Shared.Looks[2].RecordPos), "1 OF 1");
  EXPECT_TRUE(Shows(Shared.Looks[2].Over, "HOUSE ELEVATION")) << Joined(Shared.Looks[2].Over);
  EXPECT_EQ(TextRows(Shared.Looks[3].Over), 1) << Joined(Shared.Looks[3].Over);
  EXPECT_TRUE(Shows(Shared.Looks[3].Over, "HOUSE ELEVATION")) << Joined(Shared.Looks[3].Over);
}

// A new bay system keeps shape number 0, with flags 5, 9 and 12 set and the
// others (flag 4 among them) clear; it is counted on the bay screen only.
TEST_F(StructureSystemsTest, ANewBaySystemKeepsShapeZeroAndTheNewRecordFlags) {
  PushF(8);
  TypeLine("SPLAYED BAY");
  PushDown(4);
  TypeLine("SPLAYBAY");
  PushF(10);
  BaySystemSetups();
  ASSERT_EQ(CountTableRecords(SetupTables.ConsSystems), 6);
  const SetupRecord& added = System(6);
  EXPECT_EQ(Description(6), "SPLAYED BAY");
  EXPECT_EQ(GetTextField(added, ShortNameAt), "SPLAYBAY");
  EXPECT_EQ(GetInt16Field(added, ShapeAt), 0);
  for (int flag = 1; flag <= 20; ++flag)
    EXPECT_EQ(GetFlagField(added, FlagAt(flag)), flag == 5 || flag == 9 || flag == 12) << "flag " << flag;
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Bay), 2);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Conservatory), 3);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::House), 1);
  EXPECT_EQ(Slot(BaySystemSlot), 2);
}

// A new conservatory system without a type is refused at line 2 and the
// screen stays on the new record: nothing is added, and the check that
// comes before the record exists leaves the pages' record (the Edwardian,
// loaded first) and the reload flag alone.
TEST_F(StructureSystemsTest, ANewConservatoryWithoutATypeIsRefusedAtItsTypeLine) {
  Slot(ConservatorySystemSlot) = 2;
  PushF(8);
  TypeLine("GEORGIAN CONSERVATORY");
  PushDown(6);
  TypeLine("GEORGIAN");
  PushF(10);
  PushLook();
  PushAbandon();
  ConservatorySystemSetups();
  ASSERT_EQ(Shared.Looks.size(), 1u);
  EXPECT_EQ(TrimBoth(Shared.Looks[0].RecordPos), "NEW OF 3");
  EXPECT_EQ(CountTableRecords(SetupTables.ConsSystems), 5);
  EXPECT_EQ(CountListNodes(SetupTables.Names.ConsSystems), 5);
  EXPECT_EQ(SetupPages.SetupPageRecord, 2);
  EXPECT_FALSE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(SetupInMemory(), Original);
}

// The conservatory form's store on the Edwardian (record 2 of its kind),
// line by line: the type must be a line of list 231; a roof system, sill,
// connecting piece or bay pole that is not found names none; the short name
// is a plain file name the setup file gives back as typed.
TEST_F(StructureSystemsTest, TheConservatoryFormChecksItsTypeAndShortName) {
  struct Case {
    int Line;
    const char* Text;
    int BadLine;  // 0: stored
  };
  const Case cases[] = {
      {2, "", 2},           {2, "GEORGIAN", 2},  {2, "LEAN-TO WITH SPLAYED CORNERS", 0},
      {3, "NO SUCH ROOF", 0}, {4, "NO SUCH SILL", 0}, {5, "NO SUCH", 0},
      {1, "", 1},           {8, "EDW_TYPE", 8},  {8, "../EDW", 8},
      {8, "EDWARD.TXT", 0},
  };
  const SetupComponent& screen = SystemComponent(SystemKind::Conservatory);
  const auto demo = System(2).Image;
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.Line) + " = '" + c.Text + "'");
    System(2).Image = demo;
    std::vector<std::string> lines = {"EDWARDIAN CONSERVATORY", "EDWARDIAN", "", "", "", "", "", ""};
    lines[static_cast<std::size_t>(c.Line - 1)] = c.Text;
    EXPECT_EQ(StoreFilledForm(screen.Store, 524, lines, 3, 2, false, &screen), c.BadLine);
    if (c.BadLine != 0) {
      EXPECT_EQ(System(2).Image, demo);
      continue;
    }
    const int shape = c.Line == 2 ? 4 : 3;
    EXPECT_EQ(GetInt16Field(System(2), ShapeAt), shape);
    EXPECT_EQ(GetInt16Field(System(2), RoofChoiceAt), 0);
    EXPECT_EQ(GetInt16Field(System(2), SillAt), 0);
  }
}

// A house system stored with line 3 of a list of three house types gets
// shape number -3 and is shown on the house screen only.
TEST_F(StructureSystemsTest, ANewHouseSystemStoresMinusItsTypeLine) {
  // The house types given three lines: the resource file compiled again
  // with the setups' source changed in list 687 only.
  std::string source = ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/resources/setups.txt");
  const std::string list = "@list 687\nHOUSE ELEVATION\n";
  std::size_t at = source.find(list);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, list.size(), "@list 687\nHOUSE ELEVATION\nSEMI-DETACHED\nTERRACE\n");
  CloseResourceFile();
  std::vector<std::string> sources;
  for (const std::string& name : AllResourceSourceNames())
    if (name != "setups.txt") sources.push_back(ResourceSourcePath(name));
  sources.push_back(Dir.Dir() + "/setups.txt");
  sources.push_back(std::string(KELVOR_SOURCE_DIR) + "/tests/ui/fixtures/setup_screen_checks.txt");
  sources.push_back(std::string(KELVOR_SOURCE_DIR) + "/tests/setupscreens/fixtures/setups_checks.txt");
  std::ofstream(Dir.Dir() + "/setups.txt") << source;
  std::string csc = Dir.Dir() + "/HOUSES.CSC";
  ASSERT_EQ(std::system(ResourceCompilerCommand(csc, sources).c_str()), 0);
  OpenResourceFile(csc);

  PushF(8);
  TypeLine("TERRACE ROW");
  PushPicked(2);  // the type: TERRACE, line 3
  PushDown(2);
  TypeLine("TERRACE");
  PushF(10);
  HouseSystemSetups();
  ASSERT_EQ(CountTableRecords(SetupTables.ConsSystems), 6);
  EXPECT_EQ(Description(6), "TERRACE ROW");
  EXPECT_EQ(GetInt16Field(System(6), ShapeAt), -3);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::House), 2);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Conservatory), 3);
  EXPECT_EQ(CountSystemsOfKind(SystemKind::Bay), 1);
  EXPECT_EQ(FindSystemOfKind(SystemKind::House, 2), 6);

  // Shown again, the house screen's record 2 names its type by its text.
  Shared.Looks.clear();
  Slot(HouseSystemSlot) = 2;
  PushLook();
  PushF(10);
  HouseSystemSetups();
  ASSERT_EQ(Shared.Looks.size(), 1u);
  EXPECT_TRUE(Shows(Shared.Looks[0].Over, "TERRACE ROW")) << Joined(Shared.Looks[0].Over);
  EXPECT_TRUE(Shows(Shared.Looks[0].Over, "TERRACE ")) << Joined(Shared.Looks[0].Over);
}

// The Edwardian on its screen: its type by the text of list 231, its roof
// system glazed (choice 1), its wall starter by the pole's name. A base
// markup stored on its labour page stays when the main screen is then left
// without storing: the pages write straight into the table.
TEST_F(StructureSystemsTest, TheEdwardianShowsItsChoicesAndItsPagesOutliveF9) {
  Slot(ConservatorySystemSlot) = 2;
  PushLook();
  PushF(3);
  PushEnter();  // LABOUR COSTS
  PushDown(8);
  TypeLine("40");
  PushF(10);
  PushEsc();
  PushF(9);  // nothing typed on the main screen: no box to answer
  ConservatorySystemSetups();
  ASSERT_EQ(Shared.Looks.size(), 1u);
  const std::vector<std::string>& rows = Shared.Looks[0].Over;
  ASSERT_GE(rows.size(), 8u);
  EXPECT_NE(rows[1].find("EDWARDIAN"), std::string::npos) << Joined(rows);
  EXPECT_NE(rows[2].find("GLAZED CONSERVATORY ROOF 24MM GLAZED"), std::string::npos) << Joined(rows);
  EXPECT_NE(rows[6].find("WALL STARTER"), std::string::npos) << Joined(rows);
  EXPECT_EQ(GetRealField(System(2), 75), 40);
  EXPECT_EQ(Slot(ConsBayPagesSlot), 1);
}

// Only a changed short name asks for the setup to be read again after the
// save (it names the comments file the load reads); a changed description
// does not.
TEST_F(StructureSystemsTest, OnlyAChangedShortNameAsksForTheSetupToBeReadAgain) {
  Slot(ConservatorySystemSlot) = 2;
  PushCtrlY();
  PushText("EDWARDIAN CONSERVATORY 2");
  PushF(10);
  ConservatorySystemSetups();
  EXPECT_EQ(Description(2), "EDWARDIAN CONSERVATORY 2");
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  EXPECT_FALSE(SetupFile.SetupReloadNeeded);

  PushDown(7);
  TypeLine("EDWARD2");
  PushF(10);
  ConservatorySystemSetups();
  EXPECT_EQ(GetTextField(System(2), ShortNameAt), "EDWARD2");
  EXPECT_TRUE(SetupFile.SetupReloadNeeded);
}

// Every demo system shown on its screen, with every page of its menu
// opened, and left with F10: nothing is marked changed and the setup in
// memory is as loaded, so leaving SETUPS asks nothing and saves nothing.
TEST_F(StructureSystemsTest, EveryDemoSystemAndPageLeftUnchangedChangesNothing) {
  // Each menu's pages in its order, by a label of the page's form.
  const std::vector<std::string> groups(8, "FIXED AND OTHER OPENERS");
  std::vector<std::string> conservatoryPages = {"MINUTES PER CUT", "EXTRA NUMBER", "DIMENSION A", "PACKER 1",
                                                "SIDES RUN RIGHT TO LEFT"};
  conservatoryPages.insert(conservatoryPages.end(), groups.begin(), groups.end());
  std::vector<std::string> bayPages = {"MINUTES PER CUT", "DIMENSION A", "PACKER 1", "SIDES RUN RIGHT TO LEFT"};
  bayPages.insert(bayPages.end(), groups.begin(), groups.end());
  struct Screen {
    bool (*Run)();
    int Slot;
    int Records;
    std::vector<std::string> Pages;
  };
  const Screen screens[] = {{ConservatorySystemSetups, ConservatorySystemSlot, 3, conservatoryPages},
                            {BaySystemSetups, BaySystemSlot, 1, bayPages},
                            {HouseSystemSetups, HouseSystemSlot, 1, groups}};
  for (const Screen& s : screens) {
    for (int r = 1; r <= s.Records; ++r) {
      SCOPED_TRACE(std::to_string(r) + " of " + s.Pages.front());
      Slot(s.Slot) = static_cast<int16_t>(r);
      for (std::size_t page = 1; page <= s.Pages.size(); ++page) {
        PushF(3);
        PushHome();
        PushDown(static_cast<int>(page) - 1);
        PushEnter();
        PushLook();
        PushF(10);
        PushEsc();
      }
      PushF(10);
      Shared.Looks.clear();
      s.Run();
      ASSERT_EQ(Shared.Looks.size(), s.Pages.size());
      for (std::size_t page = 0; page < s.Pages.size(); ++page)
        EXPECT_TRUE(Shows(Shared.Looks[page].Over, s.Pages[page])) << Joined(Shared.Looks[page].Over);
    }
  }
  EXPECT_FALSE(SetupScreens.SetupsChanged);
  EXPECT_FALSE(SetupFile.SetupReloadNeeded);
  EXPECT_EQ(SetupInMemory(), Original);
}

// The pages: a run of one page of the Edwardian (table record 2) with Keys
// queued and F10.
struct StructurePagesTest : StructureSystemsTest {
  void SetUp() override {
    StructureSystemsTest::SetUp();
    SetupPages.SetupPageRecord = 2;
  }
  static void RunPage(bool (*page)()) {
    PushF(10);
    page();
  }
};

// A yes/no line turned on sets one flag: toggles lines 1 to 14 flags 2, 3,
// 1, 9, 10, 11, 12, 20, 4, 15, 17, 16, 18, 19; dimensions lines 2 to 5
// flags 5, 6, 8, 7. The others stay clear.
TEST_F(StructurePagesTest, EachYesNoLineSetsItsFlag) {
  struct Page {
    bool (*Run)();
    int FirstLine;
    std::vector<int> Flags;  // of the lines from FirstLine on
  };
  const Page pages[] = {{StructureTogglesPage, 1, {2, 3, 1, 9, 10, 11, 12, 20, 4, 15, 17, 16, 18, 19}},
                        {StructureDimensionsPage, 2, {5, 6, 8, 7}}};
  for (const Page& page : pages) {
    for (std::size_t i = 0; i < page.Flags.size(); ++i) {
      const int line = page.FirstLine + static_cast<int>(i);
      SCOPED_TRACE("line " + std::to_string(line) + " of form " + (page.FirstLine == 1 ? "530" : "527"));
      for (int flag = 1; flag <= 20; ++flag) SetFlagField(System(2), FlagAt(flag), false);
      PushDown(line - 1);
      PushChar(' ');
      RunPage(page.Run);
      for (int flag = 1; flag <= 20; ++flag)
        EXPECT_EQ(GetFlagField(System(2), FlagAt(flag)), flag == page.Flags[i]) << "flag " << flag;
    }
  }
}

// A zero dimension shows as a number; a dimension typed is stored.
TEST_F(StructurePagesTest, AZeroDimensionShowsAsANumber) {
  // Dimension A (33) 0, B (27) 12.5, C (39) typed 7 on line 7.
  SetRealField(System(2), 33, 0);
  SetRealField(System(2), 27, 12.5);
  Shared.Looks.clear();
  PushLook();
  PushDown(6);
  TypeLine("7");
  RunPage(StructureDimensionsPage);
  ASSERT_EQ(Shared.Looks.size(), 1u);
  const std::vector<std::string>& rows = Shared.Looks[0].Over;
  ASSERT_GE(rows.size(), 7u);
  EXPECT_NE(rows[0].find("0.0"), std::string::npos) << Joined(rows);
  EXPECT_NE(rows[5].find("12.5"), std::string::npos) << Joined(rows);
  EXPECT_EQ(GetRealField(System(2), 33), 0);
  EXPECT_EQ(GetRealField(System(2), 27), 12.5);
  EXPECT_EQ(GetRealField(System(2), 39), 7);
}

// Labour lines 1 to 10 are the fields at 45, 57, 51, 19, 69, 63, 21, 81, 75,
// 23: each number line typed 10 + k, each preparation-times line picked as
// list 2; a zero value shows as an empty field.
TEST_F(StructurePagesTest, TheLabourLinesStoreTheirFieldsAndShowZeroEmpty) {
  const int fieldOfLine[] = {45, 57, 51, 19, 69, 63, 21, 81, 75, 23};
  const bool prepLine[] = {false, false, false, true, false, false, true, false, false, true};
  SetRealField(System(2), 45, 0);
  Shared.Looks.clear();
  PushLook();
  for (int line = 1; line <= 10; ++line) {
    if (prepLine[line - 1]) {
      PushPicked(2);  // the empty item, then list 1, list 2
    } else {
      TypeLine(std::to_string(10 + line));
    }
  }
  RunPage(StructureLabourPage);
  ASSERT_EQ(Shared.Looks.size(), 1u);
  ASSERT_GE(Shared.Looks[0].Over.size(), 2u);
  const std::string& first = Shared.Looks[0].Over[0];
  EXPECT_EQ(first.find_first_of("0123456789", first.find("CUT") + 3), std::string::npos) << first;
  EXPECT_NE(Shared.Looks[0].Over[1].find("30.00"), std::string::npos) << Joined(Shared.Looks[0].Over);
  for (int line = 1; line <= 10; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    if (prepLine[line - 1]) {
      EXPECT_EQ(GetInt16Field(System(2), fieldOfLine[line - 1]), 2);
    } else {
      EXPECT_EQ(GetRealField(System(2), fieldOfLine[line - 1]), 10 + line);
    }
  }
}

// Packers lines 1 to 13 are words 1-6, 8-13 and 15; words 7 and 14 follow
// 6 and 13 when the page is stored.
TEST_F(StructurePagesTest, ThePackerLinesStoreTheirWordsAndSevenAndFourteenFollow) {
  const int wordOfLine[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15};
  for (int line = 1; line <= 13; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    for (int k = 1; k <= 15; ++k) SetInt16Field(System(2), PackerAt(k), 0);
    PushDown(line - 1);
    PushPicked(2);  // 20MM_HEAD_PACKER
    RunPage(StructurePackersPage);
    const int word = wordOfLine[line - 1];
    for (int k = 1; k <= 15; ++k) {
      const bool picked = k == word || (k == 7 && word == 6) || (k == 14 && word == 13);
      EXPECT_EQ(GetInt16Field(System(2), PackerAt(k)), picked ? 2 : 0) << "word " << k;
    }
  }
}

// The additional page: lines 2 to 4 are one of flag 13, neither, or flag 14
// alone; the extra number is refused when 16 bits cannot hold it.
TEST_F(StructurePagesTest, TheAdditionalPageChoosesAmongItsTwoFlagsAndChecksItsNumber) {
  SetFlagField(System(2), FlagAt(13), true);
  SetFlagField(System(2), FlagAt(14), false);
  // Y, N, N shown: line 2 turned off, line 3 on.
  PushDown();
  PushChar(' ');
  PushDown();
  PushChar(' ');
  RunPage(StructureAdditionalPage);
  EXPECT_FALSE(GetFlagField(System(2), FlagAt(13)));
  EXPECT_FALSE(GetFlagField(System(2), FlagAt(14)));
  // N, Y, N shown: lines 2 and 4 turned on; both flags set, shown Y, N, N.
  PushDown();
  PushChar(' ');
  PushDown(2);
  PushChar(' ');
  RunPage(StructureAdditionalPage);
  EXPECT_TRUE(GetFlagField(System(2), FlagAt(13)));
  EXPECT_TRUE(GetFlagField(System(2), FlagAt(14)));
  Shared.Looks.clear();
  PushLook();
  RunPage(StructureAdditionalPage);
  ASSERT_EQ(Shared.Looks.size(), 1u);
  const std::vector<std::string>& rows = Shared.Looks[0].Over;
  ASSERT_GE(rows.size(), 4u);
  EXPECT_NE(rows[1].find('Y'), std::string::npos) << Joined(rows);
  EXPECT_EQ(rows[2].find_first_of("Y", rows[2].find("OPTION") + 6), std::string::npos) << Joined(rows);
  EXPECT_EQ(rows[3].find_first_of("Y", rows[3].find("OPTION") + 6), std::string::npos) << Joined(rows);

  struct Case {
    const char* Text;
    bool Refused;
    int Stored;
  };
  const Case cases[] = {
      {"32767", false, 32767}, {"-32768", false, -32768}, {"32768", true, 5}, {"70000", true, 5}, {"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    SetInt16Field(System(2), ExtraNumberAt, 5);
    int beeps = Beeps();
    TypeLine(c.Text);
    PushF(10);
    if (c.Refused) PushAbandon();
    StructureAdditionalPage();
    EXPECT_EQ(Beeps() - beeps, c.Refused ? 1 : 0);
    EXPECT_EQ(GetInt16Field(System(2), ExtraNumberAt), c.Stored);
  }
}

// Group page 3: lines 1 to 9 on words 1 to 9, line 10 on word 11, line 11
// on word 12, line 12 on word 10. The picker offers the empty item, then
// each window system glazed and un-glazed: the third choice is the second
// system glazed.
TEST_F(StructurePagesTest, TheGroupLinesStoreTheirWordsAndAnUnknownChoiceAsNone) {
  const int wordOfLine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 10};
  for (int line = 1; line <= 12; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    for (int w = 1; w <= 12; ++w) SetInt16Field(System(2), GroupWordAt(3, w), 0);
    PushDown(line - 1);
    PushPicked(3);
    RunPage(StructureGroup3);
    for (int w = 1; w <= 12; ++w)
      EXPECT_EQ(GetInt16Field(System(2), GroupWordAt(3, w)), w == wordOfLine[line - 1] ? 3 : 0) << "word " << w;
  }
}

}  // namespace
}  // namespace kelvor

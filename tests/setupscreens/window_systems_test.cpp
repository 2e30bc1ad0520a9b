// WINDOW SYSTEM SETUPS on the demo setup, driven by keys on the headless
// screen: a new system's defaults as the setup file then holds them, the
// checks of the main form and of EXTRUSION DETAILS, the sash sets, and the
// fields each page line lands on. Offsets are those of the window-system
// record's table in the setup file's description, written out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/extrusion_setups.h"
#include "setupscreens/sash_descriptions.h"
#include "setupscreens/window_systems.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int MainSlot = 41, PagesSlot = 46;

// The page menu's items.
enum Page { Labour = 1, Standards, Extrusions, Sash1, Sash2, Sash3, Sash4, Hinge, GasketBead, Glass, Cut, Misc, Other };

SetupRecord& System(int n) { return *TableRecord(SetupTables.PLSystems, n); }

// The text of the field at form row Row and column Col (Width wide) in the
// screen window a look saw, without the cursor.
std::string FieldText(const ScreenLook& look, int row, int col, int width) {
  if (row < 1 || static_cast<std::size_t>(row) > look.Over.size()) return "(no row)";
  std::string text = look.Over[static_cast<std::size_t>(row - 1)];
  text = col <= static_cast<int>(text.size()) ? text.substr(static_cast<std::size_t>(col - 1), width) : "";
  while (!text.empty() && (text.back() == '?' || text.back() == ' ')) text.pop_back();
  return TrimBoth(text);
}


// What is done on one line of a page: nothing, a text typed over it, its
// check box turned over, or the item Downs below the first of its list.
struct LineInput {
  enum { Skip, Type, Toggle, Pick } What = Skip;
  std::string Text;
  int Downs = 0;
};
LineInput Type(const std::string& text) { return {LineInput::Type, text, 0}; }
LineInput Toggle() { return {LineInput::Toggle, "", 0}; }
LineInput Pick(int downs) { return {LineInput::Pick, "", downs}; }

// The inputs on the page's lines from line 1 on; a choice moves to the next
// line by itself.
void PushInputs(const std::vector<LineInput>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const LineInput& in = inputs[i];
    if (in.What == LineInput::Type) {
      PushCtrlY();
      PushText(in.Text);
    } else if (in.What == LineInput::Toggle) {
      PushChar(' ');
    } else if (in.What == LineInput::Pick) {
      PushPicked(in.Downs);
    }
    if (in.What != LineInput::Pick && i + 1 < inputs.size()) PushDown();
  }
}

struct WindowSystemsTest : SetupsFixture {
  // Window system N's page P opened from the main screen; the keys pushed
  // after this run on the page.
  static void PushPage(int p) {
    PushF(3);
    PushDown(p - 1);
    PushEnter();
  }
  // Leaves a page (storing it), its menu and the main screen.
  static void PushLeavePage() {
    PushF(10);
    PushEsc();
    PushF(10);
  }
  // Line N (from the top of the form) given Text.
  static void PushLine(int downs, const std::string& text) {
    PushDown(downs);
    PushCtrlY();
    PushText(text);
  }
  void RunSystem(int n) {
    Slot(MainSlot) = static_cast<int16_t>(n);
    Slot(PagesSlot) = 1;
    WindowSystemSetups();
  }
};

// The lines of the system whose first line (its description) is First, in
// the setup file as the save writes it.
std::vector<std::string> SystemLines(const std::string& text, const std::string& first) {
  std::vector<std::string> lines = SplitLines(text);
  auto at = std::find(lines.begin(), lines.end(), first);
  if (lines.end() - at < 31) return {};
  return {at, at + 31};
}

// F8 on the main screen, a description and a name: the new system carries
// the defaults of every page. The file's lines 11 to 17 of the new system,
// written by hand from the record's file form: 246 (21.2) and 188 (w5);
// the pane limits 172 (w21), 176, 180, 184 (w5); 214 (right-aligned in 21)
// then 213, 208, 207, 215, 216, 217; the crossings 318, 319 as letters; 128
// (w21), 142 (w3), 212, 144 (w3); the cut codes 192-194 and 195-199 with 205.
TEST_F(WindowSystemsTest, ANewSystemCarriesTheDefaultsOfEveryPage) {
  Slot(MainSlot) = 2;
  PushF(8);
  PushCtrlY();
  PushText("EUROFRAME 70MM TILT TURN");
  PushDown();
  PushCtrlY();
  PushText("EF70TT");
  PushF(10);
  SetupFile.SetupReloadNeeded = false;
  WindowSystemSetups();

  ASSERT_EQ(CountTableRecords(SetupTables.PLSystems), 3);
  EXPECT_EQ(PickItemText(SetupTables.Names.PLSystems, 3, ""), "EUROFRAME 70MM TILT TURN");
  EXPECT_EQ(PickItemName(SetupTables.Names.PLSystems, 3, ""), "EF70TT");
  EXPECT_EQ(SetupTables.PLSystemCount, 3);
  EXPECT_TRUE(SetupFile.SetupReloadNeeded);  // a new system: its comment texts are read again
  const SetupRecord& added = System(3);
  for (int offset = 48; offset < 128; offset += 2) EXPECT_EQ(GetInt16Field(added, offset), 0) << offset;
  for (int offset : {17, 19, 21, 23, 25, 27, 29, 31, 33, 130, 132, 134, 136, 140, 146, 148, 150, 152, 170})
    EXPECT_EQ(GetInt16Field(added, offset), 0) << offset;
  for (int offset = 154; offset <= 168; offset += 2) EXPECT_EQ(GetInt16Field(added, offset), 0) << offset;
  for (int offset = 222; offset <= 312; offset += 6)
    EXPECT_EQ(GetRealField(added, offset), offset == 246 ? 99999.0 : 0.0) << offset;

  std::vector<std::string> lines = SystemLines(SetupInMemory(), "EUROFRAME_70MM_TILT_TURN");
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[1], "EF70TT");
  EXPECT_EQ(lines[10], "             99999.00 99999");
  EXPECT_EQ(lines[11], "                    0 99999     0 99999 ");
  EXPECT_EQ(lines[12], "                    Y N Y N N N N");
  EXPECT_EQ(lines[13], "                    M T ");
  EXPECT_EQ(lines[14], "                    1   1 N   1");
  EXPECT_EQ(lines[15], "                    S S S");
  EXPECT_EQ(lines[16], "                    M M M M M N");
  // The other-details line 24: 228, then 210, 211 (the wedges: neither),
  // 204 (both sides), 218, 209.
  EXPECT_EQ(lines[23], "                 0.00 N N Y N N");

  // The pages show them: the cut kinds as items 3 and 2 of the cut list,
  // the wedge set-up as its second choice, the ranges.
  PushPage(Cut);
  PushLook();
  PushF(10);
  PushDown(Other - Cut);
  PushEnter();
  PushLook();
  PushF(10);
  PushUp(Other - Standards);
  PushEnter();
  PushLook();
  PushLeavePage();
  RunSystem(3);
  ASSERT_EQ(Shared.Looks.size(), 3u);
  std::vector<std::string> cuts;
  for (int row = 1; row <= 8; ++row) cuts.push_back(FieldText(Look(0), row, 40, 12));
  EXPECT_EQ(cuts, (std::vector<std::string>{"S SPLAY", "S SPLAY", "S SPLAY", "M MITRE", "M MITRE", "M MITRE",
                                             "M MITRE", "M MITRE"}));
  EXPECT_EQ(FieldText(Look(1), 4, 36, 20), "NO WEDGE SET-UP");
  std::vector<std::string> limits;
  for (int row = 1; row <= 4; ++row) limits.push_back(FieldText(Look(2), row, 36, 6));
  EXPECT_EQ(limits, (std::vector<std::string>{"0", "99999", "0", "99999"}));
}

// Lines 1 and 2 are required and line 3 must be a plain file name: a store
// refused at that line keeps the cursor there, so that what is typed next
// mends it; nothing else is touched.
TEST_F(WindowSystemsTest, TheMainFormRefusesAnEmptyNameAtItsLineAndAPathAsCommentFile) {
  struct Case {
    int Line;
    const char* Bad;
    const char* Mended;
  };
  const Case cases[] = {{1, "", "EF70 CASEMENT"}, {2, "", "EF70CAS"}, {3, "..\\SYSTEM", "SYSTEM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    int beeps = Beeps();
    PushLine(c.Line - 1, c.Bad);
    PushF(10);  // refused: the cursor stays on the line
    PushCtrlY();
    PushText(c.Mended);
    PushF(10);
    RunSystem(1);
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(PickItemText(SetupTables.Names.PLSystems, 1, ""), c.Line == 1 ? c.Mended : "EUROFRAME 70MM CHAMFERED CASEMENT");
    EXPECT_EQ(PickItemName(SetupTables.Names.PLSystems, 1, ""), c.Line == 2 ? c.Mended : "EF70");
    // The demo casement system's comment text is EF70CASE.
    EXPECT_EQ(GetTextField(System(1), 4), c.Line == 3 ? c.Mended : "EF70CASE");
    SetPickItemText(SetupTables.Names.PLSystems, 1, "EUROFRAME 70MM CHAMFERED CASEMENT");
    SetPickItemName(SetupTables.Names.PLSystems, 1, "EF70");
    SetTextField(System(1), 4, 12, "EF70CASE");
  }
}

// The comment file names a file whose texts the setup holds: a changed
// name kept makes SETUPS read the setup again after saving it; the same
// name typed again does not (the place in the choice list changes too, so
// that there is a change to keep). A value only the memory holds tells a
// reread from a rebuild: stock item 1's run-time total.
TEST_F(WindowSystemsTest, AChangedCommentFileMakesSetupsReadTheSetupAgain) {
  struct Case {
    const char* Typed;
    bool Reread;
  };
  for (Case c : {Case{"EF70NOTES", false}, Case{"EF70TEXTS", true}}) {
    SCOPED_TRACE(c.Typed);
    SetTextField(System(1), 4, 12, "EF70NOTES");
    const int marker = StockItemRec::Total(1, 1, 0);
    SetRealField(*TableRecord(SetupTables.StockItems, 1), marker, 77.5);
    Setups.Screen = [] {
      Slot(MainSlot) = 1;
      WindowSystemSetups();
    };
    PushRunScreen();
    PushLine(2, c.Typed);
    PushLine(5, "7");
    PushF(10);
    PushEsc();      // menu 209
    PushText("y");  // box 131: keep
    EnterSetups();
    EXPECT_EQ(GetRealField(*TableRecord(SetupTables.StockItems, 1), marker) != 77.5, c.Reread);
    std::vector<std::string> lines = SystemLines(ReadWholeFile(SetupPath()), "EUROFRAME_70MM_CHAMFERED_CASEMENT");
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[2], "N          7 ");
    EXPECT_EQ(lines[22], "                  100 25.00 " + std::string(c.Typed));
    EXPECT_EQ(GetTextField(System(1), 4), c.Typed);
  }
}
// EXTRUSION DETAILS of the demo's first system: frames 1 and 1, side
// profiles 9 and 9, default sill 2 (a field zeroed first, as a new system's
// frames are, or emptied through its picker's empty item). Line 2 is given
// profile 14 first, then the store is refused at the line the rules name,
// and the record keeps every field as it was, line 2's too, while the form
// keeps what was picked; a choice on the line named mends it, and the whole
// form is stored.
int16_t NotedSecondFrame = 0;
int NotedBeeps = 0;
TEST_F(WindowSystemsTest, ExtrusionDetailsRefusesAMissingFrameSillOrHalfAPairOfSideProfilesAtItsLine) {
  struct Case {
    const char* What;
    int Zeroed;       // a field 0 before the page opens
    int PickedBlank;  // a line emptied through its picker
    int Bad;
    int MendDowns;  // the mend: the item this far below the first of the line's list
    int Offset;     // the field the mended line names
    int16_t Stored;
  };
  const Case cases[] = {
      {"no first frame profile", 17, 0, 1, 4, 17, 5},    // every extrusion, no empty item
      {"side profile 1 without 2", 0, 4, 4, 13, 23, 13},  // the empty item, then the singles
      {"side profile 2 without 1", 0, 3, 3, 14, 21, 14},
      {"no default sill", 142, 0, 10, 0, 142, 1},  // the sills: NO SILL first
  };
  Setups.OnNote = [] {
    NotedSecondFrame = static_cast<int16_t>(GetInt16Field(System(1), 19));
    NotedBeeps = Beeps();
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetInt16Field(System(1), 17, 1);
    SetInt16Field(System(1), 19, 1);
    for (int offset : {21, 23}) SetInt16Field(System(1), offset, 9);
    SetInt16Field(System(1), 142, 2);
    if (c.Zeroed) SetInt16Field(System(1), c.Zeroed, 0);
    int beeps = Beeps();
    PushPage(Extrusions);
    PushDown();
    PushEnter();  // line 2's picker: the last extrusion
    PushEnd();
    PushEnter();
    if (c.PickedBlank) {
      PushDown(c.PickedBlank - 3);
      PushEnter();
      PushHome();
      PushEnter();
    }
    PushF(10);  // refused
    PushNote();
    PushEnter();
    PushHome();
    PushDown(c.MendDowns);
    PushEnter();
    PushLeavePage();
    RunSystem(1);
    EXPECT_EQ(NotedBeeps - beeps, 1);  // the refusal's
    EXPECT_EQ(NotedSecondFrame, 1);    // nothing stored by the refused form
    EXPECT_EQ(GetInt16Field(System(1), 19), 14);
    EXPECT_EQ(GetInt16Field(System(1), c.Offset), c.Stored);
  }
}

// SASH DESCRIPTIONS #s edits set s of each group: the page of set 3 changes
// only entry 3 of the columns; set 1's line 7 is the column of opener code
// 20 (offset 112), which the window set-up reads for such a box, not the
// seventh column in memory (offset 96, codes 14 and 15).
TEST_F(WindowSystemsTest, EachSashPageEditsItsOwnSetOfTheOpenerCodeGroups) {
  std::vector<int32_t> before;
  for (int offset = 48; offset < 128; offset += 2) before.push_back(GetInt16Field(System(1), offset));
  ASSERT_EQ(PLOpenerDetails(1, 20, 1), 0);
  ASSERT_EQ(PickItemName(SetupTables.Names.Openers, 2, ""), "SIDE HUNG");
  // Set 3, line 1 (opener code 1, column 48), from the list: the empty
  // item, then the names in order: DUMMY SASH, SIDE HUNG.
  PushPage(Sash3);
  PushEnter();
  PushHome();
  PushDown(2);
  PushEnter();
  PushF(10);
  // Set 1, line 7.
  PushUp(Sash3 - Sash1);
  PushEnter();
  PushDown(6);
  PushEnter();
  PushHome();
  PushDown(2);
  PushEnter();
  PushF(10);
  PushEsc();
  PushF(10);
  RunSystem(1);

  std::vector<int32_t> expected = before;
  expected[(48 + 4 - 48) / 2] = 2;   // column 48, entry 3
  expected[(112 - 48) / 2] = 2;      // column 112, entry 1
  std::vector<int32_t> after;
  for (int offset = 48; offset < 128; offset += 2) after.push_back(GetInt16Field(System(1), offset));
  EXPECT_EQ(after, expected);
  EXPECT_EQ(PLOpenerDetails(1, 20, 1), 2);
  EXPECT_EQ(PLOpenerDetails(1, 14, 1), 0);
}
// LABOUR DETAILS: each line's value lands on the field of the record that
// the page's table names (lines 1-12: 240, 252, 312, 258, 264, 270, 276,
// 294, 300, 306, 282, 288); line 13 the preparation-times list (offset 31)
// from the list of their names, after its empty item.
TEST_F(WindowSystemsTest, LabourDetailsLinesLandOnTheirFields) {
  const std::array<int, 12> offsets = {240, 252, 312, 258, 264, 270, 276, 294, 300, 306, 282, 288};
  std::vector<LineInput> inputs;
  for (int k = 1; k <= 12; ++k) inputs.push_back(Type(std::to_string(k) + ".25"));
  inputs.push_back(Pick(2));
  PushPage(Labour);
  PushInputs(inputs);
  PushLeavePage();
  RunSystem(2);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(GetRealField(System(2), offsets[k - 1]), k + 0.25) << "line " << k;
  EXPECT_EQ(GetInt16Field(System(2), 31), 2);
  EXPECT_EQ(GetRealField(System(1), 240), 45.0);  // the other system untouched
}

// GLASS DETAILS: the unit types (the list leaves out the first and the
// last, and gives the unit type's own number) and glass types (after an
// empty item) by name; the limits typed; the both-sides flag turned over.
// Offsets: 132 and 136 the plain pair, 188 the size, 204 the flag, 246 the
// area, 130 and 134 the large pair.
TEST_F(WindowSystemsTest, GlassDetailsLinesLandOnTheirFields) {
  PushPage(Glass);
  PushInputs({Pick(2), Pick(1), Type("1234"), Toggle(), Type("2.75"), Pick(0), Pick(3)});
  PushLeavePage();
  RunSystem(1);
  const SetupRecord& system = System(1);
  EXPECT_EQ(GetInt16Field(system, 132), 4);
  EXPECT_EQ(GetInt16Field(system, 136), 1);
  EXPECT_EQ(GetInt32Field(system, 188), 1234);
  EXPECT_TRUE(GetFlagField(system, 204));
  EXPECT_EQ(GetRealField(system, 246), 2.75);
  EXPECT_EQ(GetInt16Field(system, 130), 2);
  EXPECT_EQ(GetInt16Field(system, 134), 3);
}

// OTHER DETAILS: the wedge set-up is stored from the choice in its list, its
// first choice setting the first flag (offset 210), its third the second
// (211), its second neither; the other lines land on 218, 140, 234, 228,
// 212 and 213. Both wedge flags set show the first choice.
TEST_F(WindowSystemsTest, OtherDetailsStoresTheWedgeSetUpFromItsChoice) {
  struct Case {
    int Choice;
    bool First, Second;
  };
  for (Case c : {Case{1, true, false}, Case{2, false, false}, Case{3, false, true}}) {
    SCOPED_TRACE(c.Choice);
    SetupRecord& system = System(1);
    for (int offset : {210, 211, 212}) SetFlagField(system, offset, true);
    for (int offset : {213, 218}) SetFlagField(system, offset, false);
    Shared.Looks.clear();
    PushPage(Other);
    PushLook();
    PushInputs({Toggle(), Type("150"), Type("30"), Pick(c.Choice - 1), Type("2.5"), Toggle(), Toggle()});
    PushLeavePage();
    RunSystem(1);
    EXPECT_EQ(GetFlagField(system, 210), c.First);
    EXPECT_EQ(GetFlagField(system, 211), c.Second);
    EXPECT_TRUE(GetFlagField(system, 218));
    EXPECT_EQ(GetInt16Field(system, 140), 150);
    EXPECT_EQ(GetRealField(system, 234), 30.0);
    EXPECT_EQ(GetRealField(system, 228), 2.5);
    EXPECT_FALSE(GetFlagField(system, 212));
    EXPECT_TRUE(GetFlagField(system, 213));
    ASSERT_EQ(Shared.Looks.size(), 1u);
    EXPECT_EQ(FieldText(Look(0), 4, 36, 20), "FIRST WEDGE SET-UP");
  }
}

// MISCELLANEOUS CONSTRUCTION: the crossing choices are kept from 0 (the
// list's item 1, M, is 0), the equal division from 1; a value the list has
// no item for (left by a hand-edited setup file) is shown as its number and
// kept, never turned into another choice or none. CUT DETAILS likewise for
// a cut code beyond the cut list.
TEST_F(WindowSystemsTest, ChoicesAreStoredByTheirPlaceInTheListAndUnknownValuesKept) {
  SetupRecord& system = System(1);
  SetByteField(system, 319, 7);
  SetByteField(system, 193, 9);
  Shared.Looks.clear();
  PushPage(Misc);
  PushInputs({Pick(2), Pick(1)});
  PushLook();
  PushF(10);
  PushUp(Misc - Cut);  // the page menu: from Misc back to Cut
  PushEnter();
  PushLook();
  PushLeavePage();
  RunSystem(1);
  EXPECT_EQ(GetInt16Field(system, 128), 3);  // EQUAL GLASS WIDTHS
  EXPECT_EQ(GetByteField(system, 318), 1);   // T: the horizontal member runs through
  EXPECT_EQ(GetByteField(system, 319), 7);
  EXPECT_EQ(GetByteField(system, 193), 9);
  ASSERT_EQ(Shared.Looks.size(), 2u);
  EXPECT_EQ(FieldText(Look(0), 3, 40, 36), "8");  // item 7 + 1
  EXPECT_EQ(FieldText(Look(1), 2, 40, 12), "9");
  EXPECT_EQ(FieldText(Look(1), 1, 40, 12), "V VEE");  // the demo's bar ends: V
}
// The three screens with pages: outside install mode their key bar has F3
// and no F11 (bar 337), and F11 only beeps; in install mode the bar has F11
// (bar 336) and the key asks box 86 (left here with Escape: nothing goes).
TEST_F(WindowSystemsTest, TheDeleteKeyOfThePagedScreensComesWithInstallMode) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Slot;
    SetupList List;
  };
  const Case cases[] = {{"window systems", WindowSystemSetups, MainSlot, SetupList::PLSystems},
                        {"single extrusions", SingleExtrusionSetups, 30, SetupList::Extrusions},
                        {"sash descriptions", SashDescriptionSetups, 38, SetupList::Openers}};
  Setups.OnNote = CountKeyBarInk;
  for (const Case& c : cases) {
    for (bool install : {false, true}) {
      SCOPED_TRACE(std::string(c.What) + (install ? ", install mode" : ""));
      Env.InstallerMode = install;
      Slot(c.Slot) = 1;
      int count = CountSetupRecords(c.List);
      int beeps = Beeps();
      PushNote();
      PushF(11);
      if (install) PushEsc();
      PushF(10);
      c.Screen();
      EXPECT_GT(KeyBarInk[2], 0);  // F3 MORE INFO
      EXPECT_EQ(KeyBarInk[10] > 0, install);
      EXPECT_EQ(Beeps() - beeps, install ? 0 : 1);
      EXPECT_EQ(CountSetupRecords(c.List), count);
    }
  }
}
}  // namespace
}  // namespace kelvor

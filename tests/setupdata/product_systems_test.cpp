/*
 * Reads the conservatory and window-system sections of a setup file into SetupTables, checks the
 * fields by byte offset and writes both sections back, expecting the same bytes. ReadBoth and
 * WriteBoth take the sections in file order, conservatory first, and most checks start from one
 * fixture text. The tables, debug bits, heap budget and error log are global, so SetUp and
 * TearDown bring them back to a known state around each test. A separate test adds up the field
 * sizes to prove that both record layouts have no gaps.
 */
#include "setupdata/product_systems.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "setupdata/setup_tables.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::JoinLines;
using test::SplitLines;

// Sections 49 and 50 with two records each: a conservatory and a house wall,
// a casement system with data in every field (a list long enough to be
// continued) and a tilt-and-turn system with no style mask.
std::string Fixture() {
  // The path is built from the source directory given at build time, so the working directory of
  // the test run does not matter. The text is kept whole because the round trips compare it byte
  // for byte.
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/product_systems.txt");
}

// The first line of the window-system section.
constexpr std::size_t PLHeaderLine = 49;

class ProductSystemsTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Dir.Dir();
    // -1 lifts the heap limit, so that reading fails for lack of memory only where a test sets a
    // budget itself.
    platform::SetHeapBudget(-1);
    SetupFileInit();
    SetupTablesInit();
    // The fixture's item links refer to stock elements up to 45 and to negative ones such as -3,
    // which these counts cover. Tests that call SetupTablesInit again before reading set both
    // counts anew.
    SetupTables.StockItemCount = 100;
    SetupTables.StockGroupCount = 10;
  }
  // Undoes the globals a test may have left changed, such as the debug bits, which SetUp does not
  // reset.
  void TearDown() override {
    platform::SetHeapBudget(-1);
    Env.DebugBits = 0;
    SetupTablesInit();
    ErrorUnitInit();
  }
  // Reads both sections from Text; the line after them must be left unread.
  static void ReadBoth(const std::string& text) {
    SetupReader in;
    in.Lines = SplitLines(text);
    // A reader that takes one line too many swallows this marker, and one that stops early leaves
    // record lines before it. Either way the checks at the end fail.
    in.Lines.push_back("NEXT SECTION");
    ReadConsSystemDetails(in);
    ReadPLSystemDetails(in);
    EXPECT_EQ(ReadSetupLine(in), "NEXT SECTION");
    EXPECT_EQ(SetupLinesLeft(in), 0);
  }
  static std::string WriteBoth() {
    SetupWriter out;
    WriteConsSystemDetails(out);
    WritePLSystemDetails(out);
    return out.Text;
  }
  // Record numbers start at 1. The result of TableRecord is dereferenced at once, so the record
  // must exist, and the reference must not be used after the tables are read again or reset.
  static const SetupRecord& Cons(int n) { return *TableRecord(SetupTables.ConsSystems, n); }
  static const SetupRecord& PL(int n) { return *TableRecord(SetupTables.PLSystems, n); }
  // The offset is that of a list field in the window-system record: 320 to 340 in steps of 4, one
  // for each of the six lists.
  static std::vector<int16_t> Elements(const SetupRecord& rec, int offset) {
    std::vector<int16_t> elements;
    for (const ItemLink& link : ListAt(rec, PLSystemLayout, offset).Links) elements.push_back(link.Element);
    return elements;
  }
};

TEST_F(ProductSystemsTest, StructureTypesReadIntoTheirFieldsAndWriteBackByteIdentical) {
  const std::string fixture = Fixture();
  // Stops here if the fixture gave no text, since the checks below need its records.
  ASSERT_FALSE(fixture.empty());
  ReadBoth(fixture);
  EXPECT_EQ(WriteBoth(), fixture);

  ASSERT_EQ(CountTableRecords(SetupTables.ConsSystems), 2);
  const PickList& names = SetupTables.Names.ConsSystems;
  EXPECT_EQ(PickItemText(names, 1, ""), "Victorian 3 Facet");
  // Structure types have only a text in the pick list, so the name is empty; window systems carry
  // both.
  EXPECT_EQ(PickItemName(names, 1, ""), "");
  EXPECT_EQ(PickItemId(names, 2), 2);
  EXPECT_EQ(PickItemText(names, 2, ""), "House Wall");

  const SetupRecord& v = Cons(1);
  EXPECT_EQ(GetTextField(v, ConsSystemRec::CommentName), "VICTORIAN");
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::ShapeNumber), 3);
  EXPECT_EQ(GetInt16Field(Cons(2), ConsSystemRec::ShapeNumber), -1);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::RoofChoice), 1);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::PrepTimes1), 7);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::PrepTimes2), 8);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::PrepTimes3), 9);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Sizes), 99.75);
  // Reals take 6 bytes in the record, so + 6 is the second value of a pair.
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Sizes + 6), 45.5);
  // 1234.56 has no exact binary form and a six-byte real keeps fewer digits than a double, hence
  // the tolerance. The other reals here, such as 99.75, are held exactly.
  EXPECT_NEAR(GetRealField(v, ConsSystemRec::SizeValue), 1234.56, 1e-6);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour1), 1.25);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour1 + 6), 3.5);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour1 + 12), 12.5);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour2), 2.5);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour2 + 6), 1.75);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour3), 3.25);
  EXPECT_DOUBLE_EQ(GetRealField(v, ConsSystemRec::Labour3 + 6), 0.5);
  // Every slot of every preference row holds 13 x row + slot in the fixture,
  // whose lines give the slots in the order 1-6, 10, 7, 11, 12, 8, 9.
  for (int row = 1; row <= 8; ++row)
    for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(ConsGroupChoice(1, row, slot), 13 * row + slot) << row << "/" << slot;
  // Slots 10 and 7 stand next to each other on the line, so their different values, 1 and 5, would
  // reveal a swap.
  EXPECT_EQ(ConsGroupChoice(2, 1, 7), 5);
  EXPECT_EQ(ConsGroupChoice(2, 1, 8), 0);
  EXPECT_EQ(ConsGroupChoice(2, 1, 10), 1);
  // The packers hold 4 to 16 in order, but not in one run of bytes: a copy field follows the first
  // six and another follows the eleventh to the fifteenth value's run, so each group is read from
  // its own offset.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(GetInt16Field(v, ConsSystemRec::Packers1 + 2 * k), 4 + k);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::Packer7), 10);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(GetInt16Field(v, ConsSystemRec::Packers2 + 2 * k), 11 + k);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::Packer13), 16);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::IntegerSize), 150);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::Sill), 3);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::ConnectingPiece), 2);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::MixedCornerPole), 5);
  EXPECT_EQ(GetInt16Field(v, ConsSystemRec::WindowCornerPole), 4);
  // The twenty toggles, 319 to 338, as the fixture sets them.
  const std::string toggles = "YYNYNYYNNYNYYYNYYNNY";
  // The string follows record order: k = 0 is offset 319 and k = 19 is 338, the last byte of the
  // 339-byte record. A failure prints the offset, since + binds tighter than <<.
  for (int k = 0; k < ConsSystemRec::ToggleCount; ++k)
    EXPECT_EQ(GetFlagField(v, ConsSystemRec::Toggles + k), toggles[static_cast<std::size_t>(k)] == 'Y') << 319 + k;
}

TEST_F(ProductSystemsTest, WindowSystemsReadIntoTheirFieldsAndWriteBackByteIdentical) {
  const std::string fixture = Fixture();
  ReadBoth(fixture);
  EXPECT_EQ(WriteBoth(), fixture);

  ASSERT_EQ(CountTableRecords(SetupTables.PLSystems), 2);
  // The number of systems is also kept apart from the table and has to agree with its record
  // count.
  EXPECT_EQ(SetupTables.PLSystemCount, 2);
  const PickList& names = SetupTables.Names.PLSystems;
  EXPECT_EQ(PickItemText(names, 1, ""), "Casement 70mm");
  EXPECT_EQ(PickItemName(names, 1, ""), "CASE70");
  EXPECT_EQ(PickItemName(names, 2, ""), "TILTTURN");
  EXPECT_EQ(PickItemId(names, 2), 2);

  const SetupRecord& c = PL(1);
  EXPECT_EQ(GetTextField(c, PLSystemRec::CommentName), "CASEMENT");
  EXPECT_EQ(GetTextField(c, PLSystemRec::StyleMask), "C*");
  // The second system has no style mask, which changes how PLOpenerDetails picks its entry.
  EXPECT_EQ(GetTextField(PL(2), PLSystemRec::StyleMask), "");
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(PLSystemProfile(1, slot), 100 + slot);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::PrepTimes), 6);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::HingeKit), 3);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::DivisionMode), 2);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::UnitTypes), 4);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::UnitTypes + 2), 2);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::GlassTypes), 5);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::GlassTypes + 2), 3);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::MainValue), 3);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::StandardRakeWidth), 150);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::Sills), 1);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::Sills + 2), 2);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::Profiles2), 108);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::Profiles2 + 2), 109);
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::Gaskets + 2), 2);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(GetInt16Field(c, PLSystemRec::Beads + 2 * k), 11 + k);
    EXPECT_EQ(GetInt16Field(c, PLSystemRec::Beads2 + 2 * k), 21 + k);
  }
  EXPECT_EQ(GetInt16Field(c, PLSystemRec::FirstProfile), 110);
  const int32_t panes[] = {300, 2400, 300, 2100};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(GetInt32Field(c, PLSystemRec::PaneLimits + 4 * k), panes[k]);
  EXPECT_EQ(GetInt32Field(c, PLSystemRec::LargePaneSize), 1500);
  // End cuts N 0 V / M S 0 7 0: a code 0 keeps its place on the line.
  const int cuts[] = {1, 0, 4, 2, 3, 0, 7, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(GetByteField(c, PLSystemRec::CutCodes + k), cuts[k]) << 192 + k;
  EXPECT_EQ(GetByteField(c, PLSystemRec::JointKinds), 1);
  EXPECT_EQ(GetByteField(c, PLSystemRec::JointKinds + 1), 2);
  // Flags 200 to 219; the head slopes 200 to 202 are held inverted in the file.
  const std::string flags = "NYNNYNYNYYNYYNYYNYNY";
  // One loop covers two fields, the 3 head slopes at 200 to 202 and the 17 options at 203 to 219,
  // which works because they adjoin. The slopes N Y N in memory stand as Y N Y in the file.
  for (int k = 0; k < 20; ++k)
    EXPECT_EQ(GetFlagField(c, PLSystemRec::HeadSlopes + k), flags[static_cast<std::size_t>(k)] == 'Y') << 200 + k;
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::MiscMeasure), 12.5);
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::OtherMeasures), 3.5);
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::OtherMeasures + 6), 15);
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::LabourValues), 1.5);
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::LargePaneArea), 2.5);
  // LabourValues is split: its first value is at 240, LargePaneArea lies at 246, and + 12 steps
  // over it to 252.
  EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::LabourValues + 12), 2.25);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(GetRealField(c, PLSystemRec::LabourRates + 6 * k), k + 1) << k;
  // Working marks are not in the file.
  EXPECT_EQ(GetByteField(c, PLSystemRec::Marks), 0);

  // The item-link lines come in the order 336, 340, 320, 324, 328, 332; the
  // first is continued on a second line.
  std::vector<int16_t> first = Elements(c, 336);
  // All 45 links arrive only if the reader follows the continuation. Stopping at the end of the
  // first line would leave the list short and put the later lists out of step.
  ASSERT_EQ(first.size(), 45u);
  EXPECT_EQ(first[3], 12);
  // Written as 2*12 in the file: the multiplier is kept apart and the element stays 12.
  EXPECT_EQ(ListAt(c, PLSystemLayout, 336).Links[3].Multiplier, 2);
  EXPECT_EQ(first[11], -3);
  EXPECT_EQ(first[44], 45);
  EXPECT_EQ(Elements(c, 340), (std::vector<int16_t>{12, 7, -3}));
  // An empty list still has a line of its own, so the lists after it keep their places.
  EXPECT_TRUE(Elements(c, 320).empty());
  EXPECT_EQ(Elements(c, 324), (std::vector<int16_t>{12}));
  EXPECT_TRUE(Elements(c, 328).empty());
  EXPECT_EQ(Elements(c, 332), (std::vector<int16_t>{7, 8}));
  EXPECT_EQ(Elements(PL(2), 320), (std::vector<int16_t>{-2}));
}

TEST_F(ProductSystemsTest, OpenerDetailsComeFromTheColumnOfTheOpenerCode) {
  ReadBoth(Fixture());
  // The casement system's column c (0 to 9 in record order) holds 4c + kind.
  struct Case {
    std::vector<int32_t> Codes;
    int Column;
  };
  // Several opener codes can share a column. Codes 9 and 17 both use column 1, so kinds 1 to 4
  // give 5 to 8; code 20 with kind 3 gives 4 * 8 + 3 = 35.
  const std::vector<Case> cases = {{{1}, 0},      {{9, 17}, 1},  {{7, 8}, 2}, {{10, 11}, 3}, {{12, 13}, 4},
                                   {{18, 19}, 5}, {{14, 15}, 6}, {{16}, 7},   {{20}, 8},     {{21}, 9}};
  for (const Case& c : cases)
    for (int32_t code : c.Codes)
      for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(PLOpenerDetails(1, code, kind), 4 * c.Column + kind) << code;
  // These codes belong to no column, so the answer is 0 and not an entry of a neighbouring column.
  for (int32_t code : {0, 2, 3, 4, 5, 6, 22, 255}) EXPECT_EQ(PLOpenerDetails(1, code, 1), 0) << code;
  EXPECT_EQ(PLOpenerDetails(1, 1, 0), 0);
  EXPECT_EQ(PLOpenerDetails(1, 1, 5), 0);
  // Without a style mask every kind takes entry 1.
  EXPECT_EQ(PLOpenerDetails(2, 1, 1), 31);
  // Kind 2 gives the same 31 as kind 1, because the kind is ignored when the style mask is empty.
  // The opener code still chooses the column, as the 33 for code 17 shows.
  EXPECT_EQ(PLOpenerDetails(2, 1, 2), 31);
  EXPECT_EQ(PLOpenerDetails(2, 17, 4), 33);
  // Numbers outside the tables give none.
  EXPECT_EQ(PLOpenerDetails(3, 1, 1), 0);
  EXPECT_EQ(PLOpenerDetails(0, 1, 1), 0);
  // Numbers count from 1: slots run to 7 for profiles, rows to 8 and slots to 12 for group
  // choices, and both tables hold two systems. One step outside gives 0 and no error.
  EXPECT_EQ(PLSystemProfile(1, 0), 0);
  EXPECT_EQ(PLSystemProfile(1, 8), 0);
  EXPECT_EQ(PLSystemProfile(3, 1), 0);
  EXPECT_EQ(ConsGroupChoice(1, 0, 1), 0);
  EXPECT_EQ(ConsGroupChoice(1, 9, 1), 0);
  EXPECT_EQ(ConsGroupChoice(1, 1, 13), 0);
  EXPECT_EQ(ConsGroupChoice(3, 1, 1), 0);
}

TEST_F(ProductSystemsTest, OldValuesOnTheSecondLineOfAStructureTypeAreIgnored) {
  std::vector<std::string> lines = SplitLines(Fixture());
  // Index 0 is the section header and index 1 the first line of record 1, so index 2 is the second
  // line, which the writer leaves empty.
  ASSERT_EQ(lines[2], "");
  ReadBoth(Fixture());
  std::vector<uint8_t> before = Cons(1).Image;
  lines[2] = "  12  7 Y  3.50 1 2 3 4";
  ReadBoth(JoinLines(lines));
  // Comparing the whole record image shows that no byte took a value from the old line, including
  // bytes without a check of their own.
  EXPECT_EQ(Cons(1).Image, before);
  EXPECT_EQ(WriteBoth(), Fixture());
}

TEST_F(ProductSystemsTest, PackerCopiesAreSetOnReadingAndNeverWritten) {
  ReadBoth(Fixture());
  // The copies repeat the last value of their group: 9 is the sixth of Packers1 (4 to 9) and 15
  // the fifth of Packers2 (11 to 15).
  EXPECT_EQ(GetInt16Field(Cons(1), ConsSystemRec::Packers1Copy), 9);
  EXPECT_EQ(GetInt16Field(Cons(1), ConsSystemRec::Packers2Copy), 15);
  EXPECT_EQ(GetInt16Field(Cons(2), ConsSystemRec::Packers1Copy), 3);
  EXPECT_EQ(GetInt16Field(Cons(2), ConsSystemRec::Packers2Copy), 4);
  // A copy changed in memory leaves the file as it was.
  SetInt16Field(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemRec::Packers1Copy, 77);
  SetInt16Field(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemRec::Packers2Copy, 78);
  EXPECT_EQ(WriteBoth(), Fixture());
}

TEST_F(ProductSystemsTest, HeadSlopesAreWrittenInverted) {
  ReadBoth(Fixture());
  struct Case {
    bool Slopes[3];
    const char* Words;
  };
  const Case cases[] = {{{false, false, false}, "Y Y Y"}, {{false, true, false}, "Y N Y"}, {{true, true, true}, "N N N"}};
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) SetFlagField(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::HeadSlopes + k, c.Slopes[k]);
    std::vector<std::string> lines = SplitLines(WriteBoth());
    const std::string& line25 = lines[PLHeaderLine + 25];
    // The size is unsigned, so taking 5 from a shorter line would wrap round and make substr
    // throw.
    ASSERT_GE(line25.size(), 5u);
    EXPECT_EQ(line25.substr(line25.size() - 5), c.Words);
    // Reading the line back must invert it again, so false, true, false goes out as Y N Y and
    // comes back unchanged.
    ReadBoth(JoinLines(lines));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(GetFlagField(PL(1), PLSystemRec::HeadSlopes + k), c.Slopes[k]) << c.Words;
  }
}

TEST_F(ProductSystemsTest, DebugTracesLeaveTheDataAsRead) {
  ReadBoth(Fixture());
  // Copies are taken because the reset below discards the records these images belong to.
  std::vector<uint8_t> casement = PL(1).Image, tiltTurn = PL(2).Image;
  SetupTablesInit();
  SetupTables.StockItemCount = 100;
  SetupTables.StockGroupCount = 10;
  Env.DebugBits = DebugSetupSections | DebugSystemDetails;
  testing::internal::CaptureStdout();
  ReadBoth(Fixture());
  const std::string shown = testing::internal::GetCapturedStdout();
  // The raked-head beads stay as the file gives them, and so does the save.
  EXPECT_EQ(PL(1).Image, casement);
  EXPECT_EQ(PL(2).Image, tiltTurn);
  EXPECT_EQ(WriteBoth(), Fixture());
  // With both debug bits on, other trace text may surround these lines, so they are searched for.
  // The bare name line comes from DebugSetupSections and the PLSYSTEM line from
  // DebugSystemDetails.
  EXPECT_NE(shown.find("\nCasement 70mm\nPLSYSTEM 1 Casement 70mm: beads 11 12 13 14, raked-head beads 21 22 23 24\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\nTilt and Turn\nPLSYSTEM 2 Tilt and Turn: beads 5 6 7 8, raked-head beads 0 0 0 0\n"),
            std::string::npos)
      << shown;

  // Each trace has its own switch.
  SetupTablesInit();
  SetupTables.StockItemCount = 100;
  SetupTables.StockGroupCount = 10;
  Env.DebugBits = DebugSystemDetails;
  testing::internal::CaptureStdout();
  ReadBoth(Fixture());
  // With a single bit set the output must match exactly, which also shows that the structure types
  // print nothing under this switch.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PLSYSTEM 1 Casement 70mm: beads 11 12 13 14, raked-head beads 21 22 23 24\n"
            "PLSYSTEM 2 Tilt and Turn: beads 5 6 7 8, raked-head beads 0 0 0 0\n");
}

TEST_F(ProductSystemsTest, EmptyTablesWriteTheHeaderAndOneEmptyLine) {
  // The count comes first in each header, and lines end in CR LF.
  const std::string empty = "0 Conservatory Systems2.\r\n\r\n0  PLSystems.\r\n\r\n";
  EXPECT_EQ(WriteBoth(), empty);
  // Reading them replaces tables read before and leaves the next section alone.
  ReadBoth(Fixture());
  ReadBoth(empty);
  EXPECT_EQ(CountTableRecords(SetupTables.ConsSystems), 0);
  EXPECT_EQ(CountTableRecords(SetupTables.PLSystems), 0);
  // The name lists must be emptied along with the records, or names would remain for systems that
  // are gone.
  EXPECT_EQ(CountListNodes(SetupTables.Names.ConsSystems), 0);
  EXPECT_EQ(CountListNodes(SetupTables.Names.PLSystems), 0);
  EXPECT_EQ(SetupTables.PLSystemCount, 0);
  EXPECT_EQ(WriteBoth(), empty);
}

TEST_F(ProductSystemsTest, TablesInListFormWriteTheSameFile) {
  ReadBoth(Fixture());
  // Moves each table from its block form into a linked list. The writer has to reach the records
  // in either form and give the same bytes.
  CopyBlock2LL(SetupTables.ConsSystems);
  CopyBlock2LL(SetupTables.PLSystems);
  EXPECT_EQ(WriteBoth(), Fixture());
}

TEST_F(ProductSystemsTest, NoMemoryForTheRecordBlockIsFatal) {
  const std::vector<std::string> lines = SplitLines(Fixture());
  struct Case {
    void (*Read)(SetupReader&);
    // Index of the section's header line in the fixture, since each reader must start at its own
    // header.
    std::size_t From;
    const char* Message;
  };
  const Case cases[] = {{ReadConsSystemDetails, 0, "Out of Memory in ReadConsSystemDetails"},
                        {ReadPLSystemDetails, PLHeaderLine, "Out of Memory in ReadPLSystemDetails"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    // Clears the messages of the previous case, so that the first node belongs to this one.
    ErrorUnitInit();
    SetupReader in;
    in.Lines.assign(lines.begin() + static_cast<long>(c.From), lines.end());
    // Room for the error's own entries, not for two records above the reserve.
    platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 300);
    EXPECT_THROW(c.Read(in), FatalExit);
    // Lifted before the message list is copied, so that the strings built here do not run into the
    // limit.
    platform::SetHeapBudget(-1);
    std::vector<std::string> shown;
    for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) shown.push_back(n.Text.value_or(""));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], c.Message);
    EXPECT_EQ(shown[1], "");
    // The third entry matches the number of records in the section, two in both cases.
    EXPECT_EQ(shown[2], "2");
  }
}

// Every field follows the one before it without a gap, and the last ends the
// record; the item-link lists are the last fields.
TEST(ProductSystemLayoutTest, FieldsFillTheRecordsWithoutGaps) {
  using Field = std::pair<int, int>;  // offset, bytes
  namespace C = ConsSystemRec;
  // Listed in record order, with the packer copies in their places between the packer groups,
  // because the loop below compares each offset with the end of the field before it.
  const std::vector<Field> cons = {
      {0, PointerBytes},           {C::CommentName, Text12Bytes},     {C::ShapeNumber, 2},    {C::PrepTimes1, 2},
      {C::PrepTimes2, 2},          {C::PrepTimes3, 2},                {C::RoofChoice, 2},     {C::Sizes, 2 * RealBytes},
      {C::SizeValue, RealBytes},   {C::Labour1, 3 * RealBytes},       {C::Labour2, 2 * RealBytes},
      {C::Labour3, 2 * RealBytes}, {C::Groups, C::GroupRows * C::GroupRowBytes}, {C::Packers1, 6 * 2},
      {C::Packers1Copy, 2},        {C::Packer7, 2},                   {C::Packers2, 5 * 2},   {C::Packers2Copy, 2},
      {C::Packer13, 2},            {C::IntegerSize, 2},               {C::Sill, 2},           {C::ConnectingPiece, 2},
      {C::MixedCornerPole, 2},     {C::WindowCornerPole, 2},          {C::Toggles, C::ToggleCount}};
  namespace P = PLSystemRec;
  // The bare offsets 234 and 252 are the second value of OtherMeasures and the labour value that
  // follows LargePaneArea.
  const std::vector<Field> pl = {
      {0, PointerBytes},       {P::CommentName, Text12Bytes}, {P::Profiles, P::ProfileCount * 2}, {P::PrepTimes, 2},
      {P::HingeKit, 2},        {P::StyleMask, Text12Bytes},   {P::OpenerDetails, 10 * P::OpenerKinds * 2},
      {P::DivisionMode, 2},    {P::UnitTypes, 4},             {P::GlassTypes, 4},   {P::MainValue, 2},
      {P::StandardRakeWidth, 2}, {P::Sills, 4},               {P::Profiles2, 4},    {P::Gaskets, 4},
      {P::Beads, P::BeadCount * 2}, {P::Beads2, P::BeadCount * 2}, {P::FirstProfile, 2},
      {P::PaneLimits, 4 * Int32Bytes}, {P::LargePaneSize, Int32Bytes}, {P::CutCodes, 8}, {P::HeadSlopes, 3},
      {P::Options, 17},        {P::Marks, 2},                 {P::MiscMeasure, RealBytes},
      {P::OtherMeasures, RealBytes}, {234, RealBytes},        {P::LabourValues, RealBytes},
      {P::LargePaneArea, RealBytes}, {252, RealBytes},        {P::LabourRates, 10 * RealBytes},
      {P::JointKinds, 2},      {P::Lists, 6 * PointerBytes}};
  struct Case {
    const RecordLayout& Layout;
    const std::vector<Field>& Fields;
    int ListStart;
    int ListCount;
  };
  // Structure types have no item-link lists, so their list start equals the record size, 339. For
  // window systems 320 + 6 * 4 = 344.
  const Case cases[] = {{ConsSystemLayout, cons, 339, 0}, {PLSystemLayout, pl, 320, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout.Name);
    int end = 0;
    for (const Field& f : c.Fields) {
      EXPECT_EQ(f.first, end);
      // The end is taken from the listed offset and not from the running sum, so one gap or
      // overlap is reported once and does not make every later field fail.
      end = f.first + f.second;
    }
    EXPECT_EQ(end, c.Layout.Size);
    EXPECT_EQ(c.Layout.ListStart, c.ListStart);
    EXPECT_EQ(c.Layout.ListCount, c.ListCount);
    EXPECT_EQ(c.Layout.ListStart + PointerBytes * c.Layout.ListCount, c.Layout.Size);
  }
  EXPECT_EQ(ConsSystemLayout.Size, 339);
  EXPECT_EQ(PLSystemLayout.Size, 344);
  // These separate constants must agree with the layouts: the comment name follows the 4-byte
  // pointer at the start of both records.
  EXPECT_EQ(ConsCommentName, 4);
  EXPECT_EQ(PLCommentName, 4);
}

}  // namespace
}  // namespace kelvor

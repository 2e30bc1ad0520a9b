/*
 * Tests the six stock sections of the setup file: suppliers, stock items, stock groups, discount
 * codes, analysis codes and setup-by names. Text goes through the section readers into the global
 * tables and name lists, is checked field by field through record offsets, and comes out again
 * through the writers for comparison with the input. The readers share one position in the text,
 * so they have to run in file order. Further tests cover short lines, cut texts, link ranges,
 * refused memory, record layouts, saved prices and the search by item code.
 */
#include "setupdata/stock_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::ReaderOf;

// The last line gets its CR LF too, so the empty string that ends a section becomes a bare line
// end.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Two records in each of the six sections, in file order; the first stock
// group's links run over a continuation line and name the second group.
std::string Fixture() {
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/stock_sections.txt");
}

// Each reader starts at the line where the one before it stopped; nothing here searches for a
// header. The order must therefore match the order of the sections in the text, which is also the
// order used in WriteStockSections.
void ReadStockSections(SetupReader& in) {
  ReadSupplierDetails(in);
  ReadStockListDetails(in);
  ReadStockGroupDetails(in);
  DiscountCodeDetails(in);
  AnalysisCodeDetails(in);
  ReadSetupBy(in);
}

std::string WriteStockSections() {
  SetupWriter out;
  WriteSupplierDetails(out);
  WriteStockListDetails(out);
  WriteStockGroupDetails(out);
  WriteDiscountCodeDetails(out);
  WriteAnalysisCodeDetails(out);
  WriteSetupBy(out);
  return out.Text;
}

// Records count from one. The pointer is dereferenced without a test, so n has to name a record
// that has already been read. The reference points into the table itself, not to a copy.
const SetupRecord& Item(int32_t n) { return *TableRecord(SetupTables.StockItems, n); }
const SetupRecord& Group(int32_t n) { return *TableRecord(SetupTables.StockGroups, n); }
const SetupRecord& Supplier(int32_t n) { return *TableRecord(SetupTables.Suppliers, n); }

class StockSectionsTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  void SetUp() override {
    test::StartSetupUnits();
    Env.DataDirectory = Data.Dir();
  }
  void TearDown() override {
    platform::SetHeapBudget(-1);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
    ErrorUnitInit();
  }
  // A failed ASSERT returns from this helper but not from the calling test, which then goes on
  // with whatever was read. No lines left means that none of the six readers stopped short and
  // left the rest of its section behind.
  void ReadFixture() {
    SetupReader in = ReaderOf(Fixture());
    ReadStockSections(in);
    ASSERT_EQ(SetupLinesLeft(in), 0);
  }
  static std::string FatalMessage() {
    const auto& nodes = ErrorLog.LastErrorList.Nodes;
    return nodes.empty() ? std::string() : nodes.front().Text.value_or("");
  }
};

TEST_F(StockSectionsTest, FixtureReadsIntoTheTablesAndWritesBackByteForByte) {
  const std::string fixture = Fixture();
  ASSERT_FALSE(fixture.empty());
  ReadFixture();

  // Suppliers: the full name is the node's text, the texts their fields.
  const PickList& suppliers = SetupTables.Names.Suppliers;
  ASSERT_EQ(CountListNodes(suppliers), 2);
  EXPECT_EQ(PickItemText(suppliers, 1, ""), "Northern Glass Supplies Ltd");
  EXPECT_EQ(PickItemText(suppliers, 2, ""), "Albion Hardware");
  // The node's Value is the number of the supplier's record, which ties the name list to the
  // table.
  EXPECT_EQ(suppliers.Nodes.back().Value, 2);
  EXPECT_EQ(GetTextField(Supplier(1), SupplierRec::T1), "12 Mill Lane");
  EXPECT_EQ(GetTextField(Supplier(1), SupplierRec::T7), "J. Patel");
  EXPECT_EQ(GetTextField(Supplier(1), SupplierRec::T8), "Account NGS/001");
  EXPECT_EQ(GetTextField(Supplier(2), SupplierRec::T6), "");
  EXPECT_TRUE(GetFlagField(Supplier(1), SupplierRec::G1));
  EXPECT_FALSE(GetFlagField(Supplier(2), SupplierRec::G1));
  // The answer agrees with the G1 flag in the supplier's record: set for the first supplier and
  // clear for the second.
  EXPECT_TRUE(IsGlassSupplier(suppliers.Nodes.front()));
  EXPECT_FALSE(IsGlassSupplier(suppliers.Nodes.back()));

  // Stock items: every word of the line in its field.
  using namespace StockItemRec;
  ASSERT_EQ(SetupTables.StockItemCount, 2);
  const SetupRecord& frame = Item(1);
  EXPECT_EQ(GetTextField(frame, C2), "FR70-WH");
  EXPECT_EQ(GetTextField(frame, C1), "W-1001");
  EXPECT_EQ(GetTextField(frame, D), "Outer frame 70mm white");
  EXPECT_EQ(GetInt16Field(frame, I12), 1);
  EXPECT_EQ(GetInt16Field(frame, I13), 2);
  // A decimal such as 12.3456 has no exact binary form, and the record keeps its reals in six
  // bytes, so the comparison allows a small difference.
  EXPECT_NEAR(GetRealField(frame, P4), 12.3456, 1e-9);
  EXPECT_NEAR(GetRealField(frame, P5), 15.5, 1e-9);
  EXPECT_EQ(GetInt32Field(frame, I14), 6500);
  EXPECT_NEAR(GetRealField(frame, P2), 0.05, 1e-9);
  EXPECT_NEAR(GetRealField(frame, P1), 0.175, 1e-9);  // written 17.5
  EXPECT_NEAR(GetRealField(frame, P3), 2.25, 1e-9);
  // The offsets are listed apart from the numbering of the names, and the -8 shows that a 16-bit
  // field gives its sign back.
  const std::vector<std::pair<int, int32_t>> integers = {{I1, 3},  {I10, 1}, {I11, 2}, {I4, 10}, {I5, 20},
                                                         {I6, 30}, {I7, 40}, {I8, 50}, {I9, 1},  {I3, 7},
                                                         {I2, -8}};
  for (auto [offset, value] : integers) EXPECT_EQ(GetInt16Field(frame, offset), value) << "offset " << offset;
  const std::vector<std::pair<int, bool>> flags = {{F1, true},  {F2, false}, {F3, true},  {F4, false},
                                                   {F5, true},  {F6, true},  {F7, false}, {F8, false}};
  for (auto [offset, value] : flags) EXPECT_EQ(GetFlagField(frame, offset), value) << "offset " << offset;
  EXPECT_EQ(GetTextField(Item(2), C2), "GASKET BLACK");
  EXPECT_EQ(GetTextField(Item(2), C1), "");
  EXPECT_TRUE(GetFlagField(Item(2), F8));
  EXPECT_EQ(GetRealField(frame, P6), 0);  // the saved prices come later
  // The image ends in a run of WBytes bytes, and reading an item leaves all of them zero.
  for (int i = 0; i < WBytes; ++i) EXPECT_EQ(frame.Image[static_cast<std::size_t>(W + i)], 0);

  // Stock groups: the type is the word plus one; the links, continued over
  // two lines, name the section's own second group.
  using namespace StockGroupRec;
  ASSERT_EQ(SetupTables.StockGroupCount, 2);
  EXPECT_EQ(GetTextField(Group(1), GroupName), "Frame profiles");
  EXPECT_EQ(GetInt16Field(Group(1), GroupType), 1);
  EXPECT_EQ(GetInt16Field(Group(2), GroupType), 18);
  // GroupValues is the offset of three 32-bit numbers standing side by side, so the second is at
  // +4 and the third at +8.
  EXPECT_EQ(GetInt32Field(Group(1), GroupValues), 6500);
  EXPECT_EQ(GetInt32Field(Group(1), GroupValues + 8), 12);
  EXPECT_EQ(GetInt32Field(Group(2), GroupValues + 4), -3);
  EXPECT_TRUE(GetFlagField(Group(1), GroupFlag));
  const ItemLinkList& links = ListAt(Group(1), StockGroupLayout, GroupItems);
  ASSERT_EQ(links.Links.size(), 55u);
  EXPECT_EQ(links.Links[0].Multiplier, 2);
  EXPECT_EQ(links.Links[0].Element, 1);
  EXPECT_EQ(links.Links[1].PieceLength, 500);
  EXPECT_TRUE(links.Links[1].RoundUp);
  EXPECT_EQ(links.Links[3].Element, -2);
  EXPECT_EQ(links.Links[54].Element, 2);  // the last link, alone on the continuation line
  EXPECT_TRUE(ListAt(Group(2), StockGroupLayout, GroupItems).Links.empty());

  // Discount codes, analysis codes and setup-by names.
  EXPECT_EQ(SetupTables.DiscountCodeCount, 2);
  EXPECT_EQ(PickItemName(SetupTables.Names.DiscountCodes, 2, ""), "Retail Plus");
  EXPECT_NEAR(GetRealField(*TableRecord(SetupTables.DiscountCodes, 1), DiscountCodeRec::R1), 12.5, 1e-9);
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 2);
  EXPECT_EQ(SetupTables.AnalysisCodes.size(), 2u);
  // The heap charge of the analysis codes is kept in a field of its own and has to stay in step
  // with their number; an empty section brings it back to 0.
  EXPECT_EQ(SetupTables.AnalysisCodeCharge, 2 * AnalysisCodeBytes);
  EXPECT_EQ(PickItemName(SetupTables.Names.AnalysisCodes, 1, ""), "Profiles");
  EXPECT_EQ(PickItemId(SetupTables.Names.AnalysisCodes, 2), 2);
  EXPECT_EQ(PickItemName(SetupTables.Names.SetupBy, 2, ""), "Anne Marie");

  EXPECT_EQ(WriteStockSections(), fixture);
  // The writers walk the tables in list form just the same.
  SetupTables2LL();
  EXPECT_EQ(WriteStockSections(), fixture);
}

// In a whole setup file the stock sections come first; after the load the
// glass suppliers are derived from them and the saved prices copied.
TEST_F(StockSectionsTest, WholeSetupFileKeepsTheStockSections) {
  ReadFixture();
  SetupWriter file;
  WriteSetupLines(file);
  ASSERT_NE(file.Text.find(Fixture()), std::string::npos);
  // Clearing the tables here makes sure that what is checked below came from the written text and
  // not from the fixture read before.
  SetupTablesInit();
  Env.SetupDirectory = Data.Dir();
  SetupReader in = ReaderOf(file.Text);
  LoadSetupLines(in);
  AfterSetupLoad();
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 1);
  EXPECT_EQ(PickItemText(TextLists.GlassSuppliers, 1, ""), "Northern Glass Supplies Ltd");
  EXPECT_NEAR(GetRealField(Item(1), StockItemRec::P7), 15.5, 1e-9);
  SetupWriter again;
  WriteSetupLines(again);
  EXPECT_EQ(again.Text, file.Text);
}

TEST_F(StockSectionsTest, EmptySectionsWriteTheirHeadersAndReadBack) {
  const std::string empty = Lines({"0 Supplier Details.", "", "0 Item List.", "", "0  StockGroup", "", "0  DiscountCode",
                                   "", "0  AnalysisCode", "", "0  SetupBy", ""});
  EXPECT_EQ(WriteStockSections(), empty);
  // The tables are filled first, so that the empty sections have something to clear: reading a
  // section replaces the earlier records and does not add to them.
  ReadFixture();
  SetupReader in = ReaderOf(empty);
  ReadStockSections(in);
  EXPECT_EQ(SetupLinesLeft(in), 0);
  EXPECT_EQ(SetupTables.StockItemCount, 0);
  EXPECT_EQ(SetupTables.StockGroupCount, 0);
  EXPECT_EQ(SetupTables.DiscountCodeCount, 0);
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 0);
  EXPECT_EQ(SetupTables.AnalysisCodeCharge, 0);
  EXPECT_EQ(CountListNodes(SetupTables.Names.Suppliers), 0);
  EXPECT_EQ(CountListNodes(SetupTables.Names.SetupBy), 0);
  EXPECT_EQ(WriteStockSections(), empty);
}

// An older line that stops before its fifteenth word gives F8 the value of
// F6; a word that is there is taken as it stands.
TEST_F(StockSectionsTest, MissingFifteenthWordTakesF8FromF6) {
  struct Case {
    std::string F6;
    std::string Rest;
    bool F8;
  };
  const std::vector<Case> cases = {{"Y", "", true}, {"N", "", false}, {"Y", " N", false}, {"N", " Y", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.F6 + c.Rest);
    // Counting from the item number, F6 is the ninth word and the 5 for I1 the fourteenth. Rest,
    // with its leading blank, supplies the fifteenth word or nothing. I2 has no word in these
    // lines and reads as 0.
    SetupReader in = ReaderOf(Lines({"1 Item List.",
                                     "   1 OLD _ _ 0 0 1.0 2.0 " + c.F6 + " 0 0.0 0.0 0.00 5" + c.Rest, ""}));
    ReadStockListDetails(in);
    EXPECT_EQ(SetupLinesLeft(in), 0);
    EXPECT_EQ(GetFlagField(Item(1), StockItemRec::F8), c.F8);
    EXPECT_EQ(GetInt16Field(Item(1), StockItemRec::I1), 5);
    EXPECT_EQ(GetInt16Field(Item(1), StockItemRec::I2), 0);
  }
}

TEST_F(StockSectionsTest, ItemNumbersAreWrittenFromThePlaceAndIgnoredOnReading) {
  // The lines stop after four words, and the numbers 77 and 9 do not match the places of their
  // records. Both lines are accepted, and the records become items 1 and 2.
  SetupReader in = ReaderOf(Lines({"2 Item List.", "  77 FIRST _ _", "   9 SECOND _ _", ""}));
  ReadStockListDetails(in);
  ASSERT_EQ(SetupTables.StockItemCount, 2);
  EXPECT_EQ(GetTextField(Item(2), StockItemRec::C2), "SECOND");
  SetupWriter out;
  WriteStockListDetails(out);
  std::vector<std::string> lines = ReaderOf(out.Text).Lines;
  ASSERT_EQ(lines.size(), 4u);
  // The number takes four columns and a blank follows it, then the code is padded to 16, which
  // makes the 21 characters compared here.
  EXPECT_EQ(lines[1].substr(0, 21), "   1 " + PadRight("FIRST", 16));
  EXPECT_EQ(lines[2].substr(0, 21), "   2 " + PadRight("SECOND", 16));
}

// The file holds the group type less one and the group's number negated as
// the last word, which the reader does not look at.
TEST_F(StockSectionsTest, GroupTypesAreWrittenLessOneAndEachGroupCarriesItsNegatedNumber) {
  SetupReader in = ReaderOf(Lines({"3  StockGroup", "A 0 1 2 3 N 55", "    0 SLI. ", "B 6 0 0 0 Y", "    0 SLI. ",
                                   "C 17 0 0 0 N -1", "    0 SLI. ", ""}));
  ReadStockGroupDetails(in);
  ASSERT_EQ(SetupTables.StockGroupCount, 3);
  EXPECT_EQ(GetInt16Field(Group(1), StockGroupRec::GroupType), 1);
  EXPECT_EQ(GetInt16Field(Group(2), StockGroupRec::GroupType), 7);
  EXPECT_EQ(GetInt16Field(Group(3), StockGroupRec::GroupType), 18);
  SetupWriter out;
  WriteStockGroupDetails(out);
  // With the one-letter name this fills 30 columns. The type after it is not padded, so the 17 of
  // the third group pushes the rest of its line one column to the right.
  const std::string pad = MakeSpaces(29);
  EXPECT_EQ(out.Text, Lines({"3  StockGroup", "A" + pad + " 0      1      2      3 N     -1", "    0 SLI. ",
                             "B" + pad + " 6      0      0      0 Y     -2", "    0 SLI. ",
                             "C" + pad + " 17      0      0      0 N     -3", "    0 SLI. ", ""}));
  EXPECT_EQ(GetWord(ReaderOf(out.Text).Lines[5], 7), "-3");
}

// A group's links are checked against the groups of the section being read,
// not against a count left from before.
TEST_F(StockSectionsTest, GroupLinksAreCheckedAgainstTheSectionsOwnGroups) {
  // The links belong to the first group, so a link to group 2 is decoded before that group has
  // been read. The limit has to be the count from the section header, which is 2 here.
  auto groups = [](const std::string& links) {
    return Lines({"2  StockGroup", "A 0 0 0 0 N -1", links, "B 0 0 0 0 N -2", "    0 SLI. ", ""});
  };
  SetupReader own = ReaderOf(groups("    2 SLI.  -2    -1   "));
  ReadStockGroupDetails(own);  // no groups were known before the section
  EXPECT_EQ(ListAt(Group(1), StockGroupLayout, StockGroupRec::GroupItems).Links[0].Element, -2);

  // With the old count of 10 still in force, the link to group 3 would pass. The header's 2 has to
  // replace it before the first link line is decoded.
  SetupTables.StockGroupCount = 10;  // left from an earlier load
  SetupReader beyond = ReaderOf(groups("    1 SLI.  -3   "));
  EXPECT_THROW(ReadStockGroupDetails(beyond), FatalExit);
  EXPECT_EQ(FatalMessage(), "Out of Range Element in DecodeSLI");
}

TEST_F(StockSectionsTest, LongSupplierTextsAreCutToTheirFields) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  std::vector<std::string> lines = {"1 Supplier Details."};
  // One supplier takes nine text lines, the full name and T1 to T8, and then a line for the flag.
  // All nine are 40 characters long, so the shorter fields have to cut them.
  for (int i = 0; i < 9; ++i) lines.push_back(forty);
  lines.push_back("Y" + MakeSpaces(39));
  lines.push_back("");
  SetupReader in = ReaderOf(Lines(lines));
  ReadSupplierDetails(in);
  EXPECT_EQ(SetupLinesLeft(in), 0);
  EXPECT_EQ(PickItemText(SetupTables.Names.Suppliers, 1, ""), forty);
  for (int t : {SupplierRec::T1, SupplierRec::T2, SupplierRec::T3, SupplierRec::T4, SupplierRec::T5, SupplierRec::T6})
    EXPECT_EQ(GetTextField(Supplier(1), t), forty.substr(0, 30));
  EXPECT_EQ(GetTextField(Supplier(1), SupplierRec::T7), forty.substr(0, 15));
  EXPECT_EQ(GetTextField(Supplier(1), SupplierRec::T8), forty.substr(0, 25));
  EXPECT_TRUE(GetFlagField(Supplier(1), SupplierRec::G1));
  // The texts come back as cut; the writer pads but never cuts.
  SetupWriter out;
  WriteSupplierDetails(out);
  std::vector<std::string> written = ReaderOf(out.Text).Lines;
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(written[1], forty);
  EXPECT_EQ(written[2], PadRight(forty.substr(0, 30), 40));
  EXPECT_EQ(written[8], PadRight(forty.substr(0, 15), 40));
  EXPECT_EQ(written[9], PadRight(forty.substr(0, 25), 40));
}

TEST_F(StockSectionsTest, EachSectionRefusesRecordsItCannotHold) {
  struct Case {
    std::vector<std::string> Lines;
    void (*Read)(SetupReader&);
    std::string Message;
  };
  std::vector<std::string> suppliers = {"2 Supplier Details."};
  // Two suppliers take ten lines each, so these 22 empty lines are enough for both and for the end
  // of the section. The refusal of memory is then the reason for the failure, not a lack of text.
  for (int i = 0; i < 22; ++i) suppliers.push_back("");
  const std::vector<Case> cases = {
      {suppliers, ReadSupplierDetails, "Out of Memory in ReadSupplierDetails"},
      {{"2 Item List.", "   1 A", "   2 B", ""}, ReadStockListDetails, "Out of memory in ReadStockListDetails"},
      {{"1  StockGroup", "A 0 0 0 0 N -1", "    0 SLI. ", ""}, ReadStockGroupDetails,
       "Out of Memory in ReadStockGroupDetails"},
      {{"2  DiscountCode", "A 1.0", "B 2.0", ""}, DiscountCodeDetails, "Out of Memory in DiscountCodeDetails"},
      {{"2  AnalysisCode", "A", "B", ""}, AnalysisCodeDetails, "Out of Memory in AnalysisCodeDetails"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    // FatalMessage looks at the front of the error list, so the list is emptied first and the
    // message found belongs to this case.
    ErrorUnitInit();
    // Room for the reserve and a few bytes, less than any of the blocks.
    platform::SetHeapBudget(platform::HeapTaken() + MemoryBlocks.HeapReserve + 8);
    SetupReader in = ReaderOf(Lines(c.Lines));
    EXPECT_THROW(c.Read(in), FatalExit);
    EXPECT_EQ(FatalMessage(), c.Message);
    platform::SetHeapBudget(-1);
  }
}

TEST_F(StockSectionsTest, LayoutsHoldTheirFieldsWithoutGaps) {
  constexpr int Length = 1, Flag = 1;  // a text's length byte, a flag
  // In numbers, 4 + 6 * 31 + 16 + 26 + 1 = 233. The leading pointer is the link to the next
  // record.
  EXPECT_EQ(SupplierLayout.Size, PointerBytes + 6 * (Length + 30) + (Length + 15) + (Length + 25) + Flag);
  EXPECT_EQ(SupplierLayout.Size, 233);
  EXPECT_EQ(SupplierRec::G1 + Flag, SupplierLayout.Size);
  EXPECT_EQ(SupplierRec::T8, SupplierRec::T7 + Length + 15);
  // The sum is 26 + 4 + 42 + 8 + 42 + 51 + 120 = 293. Unlike the supplier and group records, a
  // stock item has no pointer in front.
  EXPECT_EQ(StockItemLayout.Size,
            13 * Int16Bytes + Int32Bytes + 7 * RealBytes + 8 * Flag + 2 * (Length + 20) + (Length + 50) + 120);
  EXPECT_EQ(StockItemLayout.Size, 293);
  EXPECT_EQ(StockItemRec::P1, StockItemRec::I14 + Int32Bytes);
  EXPECT_EQ(StockItemRec::F1, StockItemRec::P7 + RealBytes);
  EXPECT_EQ(StockItemRec::W, StockItemRec::D + Length + 50);
  EXPECT_EQ(StockItemRec::W + StockItemRec::WBytes, StockItemLayout.Size);
  // That is 4 + 51 + 12 + 1 + 2 + 4 = 74. The last four bytes are the pointer for the links, so
  // the list area starts at 70.
  EXPECT_EQ(StockGroupLayout.Size, PointerBytes + (Length + 50) + 3 * Int32Bytes + Flag + Int16Bytes + PointerBytes);
  EXPECT_EQ(StockGroupLayout.Size, 74);
  EXPECT_EQ(StockGroupLayout.ListStart, StockGroupRec::GroupItems);
  EXPECT_EQ(StockGroupLayout.ListCount, 1);
  EXPECT_EQ(DiscountCodeLayout.Size, PointerBytes + RealBytes);
  // In a layout without item links the list area is empty and starts at the end of the record.
  for (const RecordLayout* layout : {&SupplierLayout, &StockItemLayout, &DiscountCodeLayout}) {
    EXPECT_EQ(layout->ListCount, 0) << layout->Name;
    EXPECT_EQ(layout->ListStart, layout->Size) << layout->Name;
  }
}

TEST_F(StockSectionsTest, SavedPricesCopyTheListPricesEachTime) {
  ReadFixture();
  CopyStockPrices();
  EXPECT_EQ(WriteStockSections(), Fixture());  // the saved prices are not in the file
  EXPECT_EQ(GetRealField(Item(1), StockItemRec::P6), GetRealField(Item(1), StockItemRec::P4));
  EXPECT_EQ(GetRealField(Item(1), StockItemRec::P7), GetRealField(Item(1), StockItemRec::P5));
  EXPECT_NEAR(GetRealField(Item(2), StockItemRec::P6), 0.42, 1e-9);
  // A temporary discount changes the list price; a second copy follows it.
  SetRealField(*TableRecord(SetupTables.StockItems, 1), StockItemRec::P4, 10);
  CopyStockPrices();
  EXPECT_EQ(GetRealField(Item(1), StockItemRec::P6), 10);
  EXPECT_NEAR(GetRealField(Item(1), StockItemRec::P7), 15.5, 1e-9);
}

TEST_F(StockSectionsTest, FindStockItemMatchesTheItemCode) {
  EXPECT_EQ(FindStockItem("FR70-WH"), 0);  // no items yet
  ReadFixture();
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"FR70-WH", 1}, {"FR70-WH   ", 1}, {"GASKET BLACK", 2}, {"FR70", 0}, {"W-1001", 0}, {"fr70-wh", 0}, {"", 0}};
  // Blanks at the end of the code asked for do not matter, but letter case does, and the start of
  // a code is not a match. W-1001 is found in C1 of the first item and not in C2, so it gives 0.
  // Records count from one, which leaves 0 free for "not found".
  for (const auto& [code, number] : cases) EXPECT_EQ(FindStockItem(code), number) << code;
  // Now the stored code carries the trailing blanks, and it still matches the shorter text asked
  // for.
  SetTextField(*TableRecord(SetupTables.StockItems, 2), StockItemRec::C2, 20, "FR70  ");
  EXPECT_EQ(FindStockItem("FR70"), 2);
}

}  // namespace
}  // namespace kelvor

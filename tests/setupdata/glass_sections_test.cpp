/*
 * Tests the reading, lookup and saving of the spacer, unit type, glass style and glass price-list
 * sections, and of the panel file that styles and price rows draw on. A typical test joins a list
 * of lines into a section's text, runs the reader over it, looks at the stored fields and expects
 * the writer to give the same text back. The readers fill process-wide tables, so the fixture sets
 * the counts they depend on first and resets the tables afterwards. Two orders matter: the unit
 * type and glass type counts must stand before the price lists are read, because they fix the
 * number of rows, and the panel directory must be read before a style or row can load its panel.
 */
#include "setupdata/glass_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/item_links.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/setupdata/form_coverage.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::JoinLines;
using test::SplitLines;

namespace S = SpacerRec;
namespace U = UnitTypeRec;
namespace GS = GlassStyleRec;
namespace G = GlassPriceListRec;
namespace PL = GlassPriceLineRec;

// The value a real field holds once stored in six bytes.
double Stored(double x) {
  // Expected values take the same trip as the stored ones. Six bytes hold fewer digits than a
  // double, so a fraction such as 0.05 comes back slightly changed, and EXPECT_DOUBLE_EQ, which
  // allows a difference of just a few units in the last place, would reject the plain literal.
  uint8_t bytes[6];
  EncodeFloat6(x, bytes);
  return DecodeFloat6(bytes);
}

// One panel of a panel file built by the tests: each of its lines is 44
// bytes of one value, the line's number.
struct TestPanel {
  // Written behind a single length byte, so at most 255 characters.
  std::string Name;
  uint16_t D1 = 0, D2 = 0;
  int Lines = 0;
};

// Appends the low byte first: 300 in two bytes becomes 0x2C 0x01. The byte count must not exceed
// 4, since shifting a 32-bit value by 32 or more is undefined.
void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// The links of the panels, then a link with next offset 0 that ends the chain.
std::string PanelFileBytes(const std::vector<TestPanel>& panels) {
  std::string out;
  // A panel takes 4 bytes of link, 1 of name length, the name, three two-byte numbers and 44 bytes
  // a line. For A that is 4 + 1 + 1 + 6 + 88 = 100 bytes, so B starts at 100; B takes 12 + 132 =
  // 144, so the closing link stands at 244.
  for (const TestPanel& panel : panels) {
    std::size_t link = out.size();
    PutLittleEndian(out, 0, 4);
    out.push_back(static_cast<char>(panel.Name.size()));
    out += panel.Name;
    PutLittleEndian(out, panel.D1, 2);
    PutLittleEndian(out, panel.D2, 2);
    PutLittleEndian(out, static_cast<uint32_t>(panel.Lines), 2);
    for (int line = 1; line <= panel.Lines; ++line) out += std::string(44, static_cast<char>(line));
    // The next offset is known once the panel's lines are out, so it is patched into the four
    // bytes reserved at the start of the panel.
    uint32_t next = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[link + static_cast<std::size_t>(i)] = static_cast<char>(next >> (8 * i));
  }
  PutLittleEndian(out, 0, 4);
  // Seven zero bytes give the closing link an empty name and zero numbers, the same 11 bytes of
  // head as any other link. The file of TwoPanels is therefore 244 + 11 = 255 bytes long, a size
  // the damage tests count on.
  out += std::string(7, '\0');
  return out;
}

// Two panels: A at offset 0 (two lines, 100 bytes), B at 100 (three lines).
const std::vector<TestPanel> TwoPanels{{"A", 7, 8, 2}, {"B", 300, 65535, 3}};

// Holds the temporary data directory and the open panel file for one test. A test that needs other
// counts, or no panel file, changes the globals itself before it reads.
class GlassSectionsTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  platform::DosFile Panels;

  void SetUp() override {
    test::StartSetupUnits();
    Env.DataDirectory = Top.Dir();
    // The counts cover the links used in the price-list text: items up to 44 and groups down to
    // -5. Three glass types give a priced unit type four rows, for glass types 0 to 3.
    SetupTables.StockItemCount = 50;
    SetupTables.StockGroupCount = 5;
    TextLists.GlassTypeCount = 3;
  }
  // Tables, text lists, error log and debug bits outlive a test, so what one test loaded or
  // switched on would otherwise show up in the next.
  void TearDown() override {
    if (Panels.Handle >= 0) platform::CloseFile(Panels);
    Env.DebugBits = 0;
    SetupFileInit();
    SetupTablesInit();
    TextListsInit();
    ErrorUnitInit();
  }

  // Writes the panel file, opens it and reads its directory; the glass
  // readers then load their panels from it.
  void OpenPanels(const std::string& bytes) {
    // PanelFile is set last: when ReadPanelPU throws on a damaged chain, the pointer keeps its
    // former value while Panels stays open, so a test that expects the throw closes the file
    // itself.
    test::WriteWholeFile(Top / "KELVOR.PAN", bytes);
    ASSERT_EQ(platform::OpenFile(Panels, Top / "KELVOR.PAN", platform::FileMode::ReadOnly), platform::IoOk);
    ReadPanelPU(Panels);
    SetupFile.PanelFile = &Panels;
  }

  // Reads a section from Text and checks that the reader stops at the next
  // section's header.
  static void ReadSection(void (*read)(SetupReader&), const std::string& text) {
    // The extra header is a sentinel. A reader that takes one line too many, or leaves its closing
    // empty line behind, makes the next ReadSetupLine return something else.
    SetupReader in;
    in.Lines = SplitLines(text);
    in.Lines.push_back("0  Brick3");
    read(in);
    EXPECT_EQ(ReadSetupLine(in), "0  Brick3");
  }

  // Runs a section writer on an empty SetupWriter, so the result holds that section alone and can
  // be compared with the text that was read.
  static std::string Written(void (*write)(SetupWriter&)) {
    SetupWriter out;
    write(out);
    return out.Text;
  }

  // The message lines of the last fatal error, in order. A node without text gives an empty
  // string, so the positions the tests index stay the same.
  static std::vector<std::string> FatalLines() {
    std::vector<std::string> lines;
    for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) lines.push_back(n.Text.value_or(""));
    return lines;
  }
};

// Every byte of a record image from SkipUntil (the end of the next-record
// place) up to the lists is stored by exactly one word of the lines.
void ExpectEveryByteOnce(const RecordLayout& layout, const std::vector<LineForm>& lines, int skipUntil = 4) {
  // A count of 0 means a byte that would be lost on saving, 2 a byte that two words both set on
  // reading. The item-link lists lie past ListStart and are not counted here.
  std::vector<int> covered = test::ImageCoverage(layout, lines);
  for (int i = skipUntil; i < layout.ListStart; ++i)
    EXPECT_EQ(covered[static_cast<std::size_t>(i)], 1) << layout.Name << " byte " << i;
}

TEST(GlassLayoutsTest, SizesFollowTheFieldsAndEveryFieldIsInTheFile) {
  // Checks each layout in three independent ways: the sum of the field sizes, the end of the last
  // field and the stated start of the lists. A field added in one place alone makes them disagree.
  struct Case {
    const RecordLayout& Layout;
    int Fields;  // the sum of the fields' sizes, next pointer and lists included
    int LastFieldEnd;
    int ListStart;
  };
  // Reals take 6 bytes, so a spacer is 4 + 2 * 3 * 4 * 6 = 148 bytes: two sets of three groups,
  // each with three measures and a percentage. A price line is 4 + 12 + 144 = 160 bytes before its
  // lists and 168 with the two 4-byte list places.
  const Case cases[] = {
      {SpacerLayout, 4 + 2 * 3 * 4 * 6, S::Percentage(2, 3) + 6, 148},
      {UnitTypeLayout, 4 + 1 + 1 + 12 * 2, U::M6 + 2, 30},
      {GlassStyleLayout, 4 + 2 + 2 * 3 * 3 * 6, GS::Percentage(2, 3) + 6, 114},
      {GlassPriceListLayout, 4 + 4 + 1 + 3 + 2 + 2 + 4 * 4 + 4 * 6, G::X2 + 6, 56},
      {GlassPriceLineLayout, 4 + 6 + 6 + 24 * 6 + 2 * 4, PL::Grid(2, 3, 2, 2) + 6, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout.Name);
    EXPECT_EQ(c.Layout.Size, c.Fields);
    EXPECT_EQ(c.Layout.ListStart, c.ListStart);
    EXPECT_EQ(c.LastFieldEnd, c.ListStart);
    EXPECT_EQ(c.Layout.Size - c.Layout.ListStart, 4 * c.Layout.ListCount);
  }
  EXPECT_EQ(GlassPriceLineLayout.Size, GlassPriceLineBytes);
  // The list places are adjacent, K1 before K2, though the file holds K2's line first.
  EXPECT_EQ(PL::K2, PL::K1 + 4);
  ExpectEveryByteOnce(SpacerLayout, SpacerForm().Lines);
  ExpectEveryByteOnce(UnitTypeLayout, UnitTypeForm().Lines);
  ExpectEveryByteOnce(GlassStyleLayout, GlassStyleForm().Lines);
  ExpectEveryByteOnce(GlassPriceLineLayout, GlassPriceLineForm().Lines);
  // A row keeps its lines pointer and lines-present flag out of the file.
  ExpectEveryByteOnce(GlassPriceListLayout, {GlassPriceRowLine()}, G::Q1);
}

// Sections 19 to 21 with two records each.
const std::vector<std::string> SpacerLines{
    "2  Spacer",
    "WARM_EDGE ",
    "WE16      ",
    std::string("  16.00 ") + "  12.50 " + "   6.00 " + "  5" + "   8.00 " + "   9.00 " + "  10.00 " + "100" +
        "   0.00 " + "   0.00 " + "   0.00 " + "  0",
    std::string("   1.00 ") + "   2.00 " + "   3.00 " + " 25" + "   4.00 " + "   5.00 " + "   6.00 " + " 50" +
        "   7.00 " + "  -8.25 " + "   9.00 " + " 75",
    "ALUMINIUM_SPACER",
    "AL12      ",
    std::string("  12.00 ") + "   0.00 " + "   0.00 " + "  0" + "   0.00 " + "   0.00 " + "   0.00 " + "  0" +
        "   0.00 " + "   0.00 " + "   0.00 " + "  0",
    std::string("   0.00 ") + "   0.00 " + "   0.00 " + "  0" + "   0.00 " + "   0.00 " + "   0.00 " + "  0" +
        "   0.00 " + "   0.00 " + "   0.00 " + "  1",
    "",
};

// Names are padded to 15 columns and have underscores for blanks, while a longer one such as
// TRIPLE_GLAZED_UNIT stands in full. The value -10 fills its three columns completely, which
// checks that a negative number keeps its place.
const std::vector<std::string> UnitTypeLines{
    "3  UnitSize",
    "DOUBLE_24MM    ",
    "DG24           ",
    "3 Y",
    "  1   2   3   0   1   2 ",
    "  3   0   1   1   2   1 ",
    "TRIPLE_GLAZED_UNIT",
    "TG44           ",
    "12 N",
    "  0   0   0   0   0   0 ",
    "  2   1   0   0   0 -10 ",
    "SINGLE_4MM     ",
    "S4             ",
    "4 N",
    "  0   0   0   0   0   0 ",
    "  0   0   0   0   0   0 ",
    "",
};

// The fourth line is the first style's panel number, at index 3; the test of missing panels
// replaces it there. Percentages are written with one decimal and no padding, so 5.0, 12.5 and
// 100.0 differ in length.
const std::vector<std::string> GlassStyleLines{
    "2  GS",
    "GEORGIAN_BAR",
    "GB        ",
    "2",
    " 25.00  30.00 5.0  10.00  20.00 12.5   0.00   0.00 0.0 ",
    "  1.00   2.00 100.0   3.00   4.00 0.5   5.00   6.00 1.0 ",
    "PLAIN     ",
    "PL        ",
    "0",
    "  0.00   0.00 0.0   0.00   0.00 0.0   0.00   0.00 0.0 ",
    "  0.00   0.00 0.0   0.00   0.00 0.0   0.00   0.00 0.0 ",
    "",
};

TEST_F(GlassSectionsTest, SpacersReadAndWriteBackUnchanged) {
  std::string text = JoinLines(SpacerLines);
  // The second record ends in 1 percent with zeros before it, so a reader that loses count of its
  // words misses the 0.01 expected below.
  ReadSection(ReadSpacerDetails, text);
  ASSERT_EQ(CountTableRecords(SetupTables.Spacers), 2);
  const SetupRecord& first = *TableRecord(SetupTables.Spacers, 1);
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Measure(1, 1, 1)), Stored(16));
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Measure(1, 1, 2)), Stored(12.5));
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Percentage(1, 1)), Stored(0.05));  // 5 in the file
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Percentage(1, 2)), Stored(1));
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Measure(1, 2, 1)), Stored(8));  // the word after "100"
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Measure(2, 3, 2)), Stored(-8.25));
  EXPECT_DOUBLE_EQ(GetRealField(first, S::Percentage(2, 3)), Stored(0.75));
  EXPECT_DOUBLE_EQ(GetRealField(*TableRecord(SetupTables.Spacers, 2), S::Percentage(2, 3)), Stored(0.01));
  // Underscores become blanks in the list text and are turned back on writing, which the
  // comparison with the original text at the end depends on.
  EXPECT_EQ(PickItemText(SetupTables.Names.Spacers, 1, ""), "WARM EDGE");
  EXPECT_EQ(PickItemName(SetupTables.Names.Spacers, 1, ""), "WE16");
  EXPECT_EQ(PickItemText(SetupTables.Names.Spacers, 2, ""), "ALUMINIUM SPACER");
  EXPECT_EQ(PickItemId(SetupTables.Names.Spacers, 2), 2);
  EXPECT_EQ(Written(WriteSpacerDetails), text);
}

// The measure after a percentage follows it without a blank of its own: the
// file keeps that form, so a measure reads back only while it leaves its
// leading blank (-99.99 to 999.99), the range the setup screens must hold it to.
TEST_F(GlassSectionsTest, ASpacerMeasureAfterAPercentageKeepsTheFileForm) {
  // A measure is written in seven columns with two decimals, a percentage in three. 999.99 and
  // -99.99 take six characters each and so leave the one blank that separates them from the
  // percentage before.
  SetupRecord rec = NewSetupRecord(SpacerLayout);
  SetRealField(rec, S::Percentage(1, 1), 0.05);
  SetRealField(rec, S::Measure(1, 2, 1), 999.99);
  SetRealField(rec, S::Measure(1, 3, 1), -99.99);
  std::string line = WriteRecordLine(SpacerForm().Lines[2], rec, nullptr);
  EXPECT_NE(line.find("  5 999.99"), std::string::npos) << line;
  EXPECT_NE(line.find("  0 -99.99"), std::string::npos) << line;
  SetupRecord back = NewSetupRecord(SpacerLayout);
  RecordNames names;
  ReadRecordLine(SpacerForm().Lines[2], line, back, names);
  // Comparing the whole images also shows that no other field was changed by the trip through the
  // line.
  EXPECT_EQ(back.Image, rec.Image);

  // 1234.50 fills all seven columns, so it runs on from the percentage 5 as 51234.50. This is
  // where the upper end of the range comes from; the line is checked as written and not read back.
  SetRealField(rec, S::Measure(1, 2, 1), 1234.5);
  line = WriteRecordLine(SpacerForm().Lines[2], rec, nullptr);
  EXPECT_NE(line.find("  51234.50"), std::string::npos) << line;
}

TEST_F(GlassSectionsTest, UnitTypesReadAndWriteBackUnchangedAndKeepTheirCount) {
  std::string text = JoinLines(UnitTypeLines);
  ReadSection(ReadUnitTypeDetails, text);
  ASSERT_EQ(CountTableRecords(SetupTables.UnitTypes), 3);
  EXPECT_EQ(SetupTables.UnitTypeCount, 3);
  const SetupRecord& first = *TableRecord(SetupTables.UnitTypes, 1);
  EXPECT_EQ(GetByteField(first, U::U1), 3);
  EXPECT_TRUE(GetFlagField(first, U::U2));
  // The file holds K1, K3, K2, K4, K5, K6.
  const std::pair<int, int> k[] = {{U::K1, 1}, {U::K3, 2}, {U::K2, 3}, {U::K4, 0}, {U::K5, 1}, {U::K6, 2},
                                   {U::M1, 3}, {U::M3, 0}, {U::M2, 1}, {U::M4, 1}, {U::M5, 2}, {U::M6, 1}};
  // The third word goes to K2 and the second to K3, and likewise for M. The words 1 2 3 therefore
  // give K1 = 1, K3 = 2, K2 = 3; differing values make a swap of the two visible.
  for (auto [offset, value] : k) EXPECT_EQ(GetInt16Field(first, offset), value) << offset;
  const SetupRecord& second = *TableRecord(SetupTables.UnitTypes, 2);
  EXPECT_EQ(GetByteField(second, U::U1), 12);
  EXPECT_FALSE(GetFlagField(second, U::U2));
  EXPECT_EQ(GetInt16Field(second, U::M6), -10);
  EXPECT_EQ(PickItemText(SetupTables.Names.UnitTypes, 2, ""), "TRIPLE GLAZED UNIT");
  EXPECT_EQ(PickItemName(SetupTables.Names.UnitTypes, 2, ""), "TG44");
  EXPECT_EQ(Written(WriteUnitTypeDetails), text);

  // Reading an empty section over a filled table must replace the three records, not add to them,
  // and must bring the count down to 0 with them.
  ReadSection(ReadUnitTypeDetails, "0  UnitSize\r\n\r\n");
  EXPECT_EQ(SetupTables.UnitTypeCount, 0);
  EXPECT_EQ(Written(WriteUnitTypeDetails), "0  UnitSize\r\n\r\n");
}

TEST_F(GlassSectionsTest, GlassStylesReadLoadTheirPanelAndWriteBackUnchanged) {
  // Must come before the read: the style reader looks its panel up in the directory and loads it
  // from the open file.
  OpenPanels(PanelFileBytes(TwoPanels));
  std::string text = JoinLines(GlassStyleLines);
  ReadSection(ReadGSDetails, text);
  ASSERT_EQ(CountTableRecords(SetupTables.GlassStyles), 2);
  const SetupRecord& first = *TableRecord(SetupTables.GlassStyles, 1);
  EXPECT_EQ(GetInt16Field(first, GS::P), 2);
  EXPECT_DOUBLE_EQ(GetRealField(first, GS::Measure(1, 1, 2)), Stored(30));
  EXPECT_DOUBLE_EQ(GetRealField(first, GS::Percentage(1, 1)), Stored(0.05));
  EXPECT_DOUBLE_EQ(GetRealField(first, GS::Percentage(1, 2)), Stored(0.125));
  EXPECT_DOUBLE_EQ(GetRealField(first, GS::Percentage(2, 1)), Stored(1));
  EXPECT_DOUBLE_EQ(GetRealField(first, GS::Measure(2, 3, 2)), Stored(6));
  EXPECT_EQ(PickItemText(SetupTables.Names.GlassStyles, 1, ""), "GEORGIAN BAR");
  EXPECT_EQ(PickItemName(SetupTables.Names.GlassStyles, 2, ""), "PL");
  // Only the panel a style names is loaded.
  ASSERT_EQ(SetupTables.Panels.size(), 2u);
  // Panel numbers start at 1 and the vector at 0, so panel 2, named by the first style, is entry
  // 1. The second style has panel 0, meaning none.
  EXPECT_FALSE(SetupTables.Panels[0].Loaded);
  EXPECT_TRUE(SetupTables.Panels[1].Loaded);
  EXPECT_EQ(Written(WriteGSDetails), text);
}

TEST_F(GlassSectionsTest, AStyleNamingAPanelTheFileLacksKeepsNone) {
  struct Case {
    const char* What;
    std::string PanelFile;  // empty: no panel file at all
    const char* Panel;
  };
  const Case cases[] = {
      {"a panel file whose first four bytes are 0", std::string(4, '\0'), "1"},
      {"panel 3 of two", PanelFileBytes(TwoPanels), "3"},
      {"no panel file", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (!c.PanelFile.empty()) OpenPanels(c.PanelFile);
    std::vector<std::string> lines = GlassStyleLines;
    // Index 3 is the panel number of the first style; the second style keeps 0.
    lines[3] = c.Panel;
    ReadSection(ReadGSDetails, JoinLines(lines));
    // The number is reset to 0 on reading, so a later save writes 0 and the missing panel's number
    // does not survive.
    EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GS::P), 0);
    EXPECT_EQ(SplitLines(Written(WriteGSDetails))[3], "0");
    // Closes the file and clears the pointer between cases. The last case opens nothing, so
    // without this it would run with the file of the case before.
    if (Panels.Handle >= 0) platform::CloseFile(Panels);
    SetupFile.PanelFile = nullptr;
  }
}

// The glass price-list section: rows of unit type 2 and glass types 1 and 3
// (the last row of a table of two unit types and three glass types).
struct PriceListFixture {
  std::vector<std::string> Lines;
  std::vector<std::string> ManyLinks;  // the item-link line of 45 links, with its continuations
};

PriceListFixture PriceListText() {
  // Every ninth link names a group by a negative element: 9 gives -1, 18 gives -2 and 45 gives -5,
  // within the five groups set by the fixture. The other 40 links name items, up to 44.
  ItemLinkList many;
  for (int16_t e = 1; e <= 45; ++e) {
    ItemLink link;
    link.Element = static_cast<int16_t>(e % 9 == 0 ? -(e / 9) : e);
    many.Links.push_back(link);
  }
  PriceListFixture f;
  f.ManyLinks = ItemLines(many);
  // Gives each cell a value of its own: the first line holds 1 to 12, the second 1.25 to 12.25. A
  // cell read from the wrong place then shows by its number.
  std::string grid1, grid2;
  for (int i = 1; i <= 12; ++i) {
    grid1 += PackRealWord(i, 6, 2) + " ";
    grid2 += PackRealWord(i + 0.25, 6, 2) + " ";
  }
  const std::string zeros = "  0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00 ";
  // The order is the section header, then for each row its unit type and glass type, the row's
  // words, the number of price lines, the price lines and an empty line. A price line is its two
  // numbers, two grid lines and two item-link lists, the first of which belongs to K2.
  f.Lines = {"2 GlassPLS",
             "2 1",
             std::string("12.50") + "       0" + "    1200" + "     100" + "   99999" + " N" + "   2" + "  12.5" +
                 "   5.0" + " Y" + "   2" + " N" + "     100.00",
             "2  ",
             "1.50  20.00",
             grid1,
             grid2,
             "    1 SLI.  12   ",
             "    0 SLI. "};
  f.Lines.push_back("3.00 125.50");
  f.Lines.push_back(zeros);
  f.Lines.push_back(zeros);
  // The long list goes into K2 of the second price line, so the reader must join its continuation
  // lines before it takes the next line as K1.
  f.Lines.insert(f.Lines.end(), f.ManyLinks.begin(), f.ManyLinks.end());
  f.Lines.push_back("    2 SLI.  -3    2*7    ");
  f.Lines.push_back("");
  // A row with no price lines: it still has its count line and its closing empty line.
  f.Lines.insert(f.Lines.end(), {"2 3",
                                 std::string("0.00") + "       0" + "   99999" + "       0" + "   99999" + " Y" +
                                     "   0" + "   0.0" + "   0.0" + " Y" + "   0" + " Y" + "       0.00",
                                 "0  ", ""});
  return f;
}

TEST_F(GlassSectionsTest, PriceListsReadIntoTheirRowsAndWriteBackUnchanged) {
  // With three unit types just the middle one is priced, and three glass types give it 3 + 1 = 4
  // rows. Unit type 2 with glass type 1 is then row 1.
  SetupTables.UnitTypeCount = 3;
  OpenPanels(PanelFileBytes(TwoPanels));
  PriceListFixture f = PriceListText();
  ASSERT_GT(f.ManyLinks.size(), 1u);  // the long list is continued
  std::string text = JoinLines(f.Lines);
  ReadSection(ReadGlassPLS, text);

  // Unit type 2 with glass types 0 to 3: four rows, the two read and two with
  // their defaults.
  ASSERT_EQ(SetupTables.GlassPriceLists.size(), 4u);
  const GlassPriceRow& row = SetupTables.GlassPriceLists[1];
  const SetupRecord& r = row.Row;
  EXPECT_TRUE(GetFlagField(r, G::Has));
  // The words are not in the order of the field names: V2 opens the line and V1 ends it, X2 comes
  // before X1, and Q2 before Q1. 12.5 in X2 is a percentage and is stored as 0.125.
  EXPECT_DOUBLE_EQ(GetRealField(r, G::V2), Stored(12.5));
  EXPECT_EQ(GetInt32Field(r, G::A1), 0);
  EXPECT_EQ(GetInt32Field(r, G::A2), 1200);
  EXPECT_EQ(GetInt32Field(r, G::B1), 100);
  EXPECT_EQ(GetInt32Field(r, G::B2), 99999);
  EXPECT_FALSE(GetFlagField(r, G::Q2));
  EXPECT_EQ(GetInt16Field(r, G::Q4), 2);
  EXPECT_DOUBLE_EQ(GetRealField(r, G::X2), Stored(0.125));
  EXPECT_DOUBLE_EQ(GetRealField(r, G::X1), Stored(0.05));
  EXPECT_TRUE(GetFlagField(r, G::Q1));
  EXPECT_EQ(GetInt16Field(r, G::Panel), 2);
  EXPECT_FALSE(GetFlagField(r, G::Q3));
  EXPECT_DOUBLE_EQ(GetRealField(r, G::V1), Stored(100));
  EXPECT_TRUE(SetupTables.Panels[1].Loaded);  // the row's panel

  ASSERT_EQ(row.Lines.size(), 2u);
  const SetupRecord& line1 = row.Lines[0];
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::L), Stored(1.5));
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::W), Stored(20));
  // The last index runs fastest. Grid(1, 2, 1, 2) is word 4 + 0 + 2 = 6 of the first grid line and
  // Grid(1, 3, 2, 2) is word 8 + 2 + 2 = 12; the first index picks the line.
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::Grid(1, 1, 1, 1)), Stored(1));
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::Grid(1, 2, 1, 2)), Stored(6));
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::Grid(1, 3, 2, 2)), Stored(12));
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::Grid(2, 1, 1, 1)), Stored(1.25));
  EXPECT_DOUBLE_EQ(GetRealField(line1, PL::Grid(2, 3, 2, 2)), Stored(12.25));
  // K2's line comes first in the file.
  const ItemLinkList& k2 = ListAt(line1, GlassPriceLineLayout, PL::K2);
  ASSERT_EQ(k2.Links.size(), 1u);
  EXPECT_EQ(k2.Links[0].Element, 12);
  EXPECT_TRUE(ListAt(line1, GlassPriceLineLayout, PL::K1).Links.empty());
  const SetupRecord& line2 = row.Lines[1];
  EXPECT_DOUBLE_EQ(GetRealField(line2, PL::W), Stored(125.5));
  EXPECT_EQ(ListAt(line2, GlassPriceLineLayout, PL::K2).Links.size(), 45u);
  const ItemLinkList& k1 = ListAt(line2, GlassPriceLineLayout, PL::K1);
  ASSERT_EQ(k1.Links.size(), 2u);
  EXPECT_EQ(k1.Links[0].Element, -3);
  EXPECT_EQ(k1.Links[1].Multiplier, 2);

  // Glass type 3, the last row, read with no price lines.
  const GlassPriceRow& last = SetupTables.GlassPriceLists[3];
  // Has tells that the file holds the row, not that it has price lines. It is what gets this row
  // written again although its lines are empty.
  EXPECT_TRUE(GetFlagField(last.Row, G::Has));
  EXPECT_TRUE(GetFlagField(last.Row, G::Q2));
  EXPECT_TRUE(last.Lines.empty());

  // Rows the file does not hold keep their defaults.
  for (std::size_t i : {0u, 2u}) {
    // The upper limits A2 and B2 default to 99999 and the flags to true, so a default row is not
    // an all-zero image.
    const SetupRecord& d = SetupTables.GlassPriceLists[i].Row;
    EXPECT_FALSE(GetFlagField(d, G::Has));
    EXPECT_TRUE(GetFlagField(d, G::Q1) && GetFlagField(d, G::Q2) && GetFlagField(d, G::Q3));
    EXPECT_EQ(GetInt32Field(d, G::A2), 99999);
    EXPECT_EQ(GetInt32Field(d, G::B2), 99999);
    EXPECT_EQ(GetInt32Field(d, G::A1), 0);
  }

  EXPECT_EQ(Written(WriteGlassPLS), text);
}

TEST_F(GlassSectionsTest, ARowWithoutLinesIsNotWrittenAndReadsBackWithItsDefaults) {
  SetupTables.UnitTypeCount = 3;
  PriceListFixture f = PriceListText();
  ReadSection(ReadGlassPLS, JoinLines(f.Lines));
  // Puts row 1 back to its defaults, which clears Has. The writer then counts one row instead of
  // two and starts with glass type 3.
  InitGlassPL(SetupTables.GlassPriceLists[1]);
  std::string text = Written(WriteGlassPLS);
  std::vector<std::string> lines = SplitLines(text);
  EXPECT_EQ(lines[0], "1 GlassPLS");
  EXPECT_EQ(lines[1], "2 3");
  // The header, the row's place, its words, the count of 0 and the closing empty line.
  ASSERT_EQ(lines.size(), 5u);
  ReadSection(ReadGlassPLS, text);
  const SetupRecord& row = SetupTables.GlassPriceLists[1].Row;
  // Row 0 was in neither text, so its image serves as the sample of the defaults.
  EXPECT_EQ(row.Image, SetupTables.GlassPriceLists[0].Row.Image);  // the defaults
  EXPECT_FALSE(GetFlagField(row, G::Has));
  EXPECT_TRUE(GetFlagField(SetupTables.GlassPriceLists[3].Row, G::Has));
}

TEST_F(GlassSectionsTest, TheTableHoldsEveryUnitTypeAndNeverANegativeNumberOfRows) {
  struct Case {
    int32_t UnitTypes, GlassTypes;
    std::size_t Rows;
  };
  // (glass types + 1) x (unit types - 2): the fixed first and last unit
  // types have none.
  const Case cases[] = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 4}, {3, 0, 1}, {4, 0, 2}, {5, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.UnitTypes) + " unit types, " + std::to_string(c.GlassTypes) + " glass types");
    SetupTables.UnitTypeCount = c.UnitTypes;
    TextLists.GlassTypeCount = c.GlassTypes;
    // An empty section is its header and one empty line.
    ReadSection(ReadGlassPLS, "0 GlassPLS\r\n\r\n");
    EXPECT_EQ(SetupTables.GlassPriceLists.size(), c.Rows);
    EXPECT_EQ(Written(WriteGlassPLS), "0 GlassPLS\r\n\r\n");
    // The row of the last priced unit type and glass type is the table's
    // last; the last unit type has none.
    if (c.Rows > 1) {
      // A table of one row is left out because that row has index 0, as unit type 2 with glass
      // type 0 has in the lookup test, where null is expected.
      EXPECT_EQ(GlassPriceRowFor(c.UnitTypes - 1, c.GlassTypes), &SetupTables.GlassPriceLists.back());
    }
    EXPECT_EQ(GlassPriceRowFor(c.UnitTypes, 1), nullptr);
  }
}

TEST_F(GlassSectionsTest, ARowOutsideTheTableIsFatal) {
  SetupTables.UnitTypeCount = 3;
  struct Case {
    int32_t UnitTypes;
    const char* Line;
  };
  // With three unit types the cases try the fixed first and last type, glass types on both sides
  // of 0 to 3, zeros and an empty line. With two or fewer the table has no rows, so even "2 1"
  // lies outside it.
  const Case cases[] = {{3, "1 1"}, {3, "3 1"}, {3, "2 -1"}, {3, "2 4"}, {3, "0 0"},
                        {3, ""},    {2, "2 1"}, {1, "2 1"},  {0, "2 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    SetupTables.UnitTypeCount = c.UnitTypes;
    // Clears the message of the case before, so the lines checked below come from this case.
    ErrorUnitInit();
    SetupReader in;
    // The row's own words are complete, which leaves its place as the reason for the error.
    in.Lines = {"1 GlassPLS", c.Line, "0.00 0 0 0 0 N 0 0 0 N 0 N 0", "0  ", "", "0  Brick3"};
    EXPECT_THROW(ReadGlassPLS(in), FatalExit);
    std::vector<std::string> lines = FatalLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "FILE KVRUTILS.DFT IS BAD !");
    // The message repeats the line as it stands in the file, so the user can find it there.
    EXPECT_EQ(lines[1], std::string("GLASS PLS: ") + c.Line);
  }
  // While the program is ending the fatal error returns: the reader stops
  // without touching a row that is not there.
  SetupTables.UnitTypeCount = 3;
  ErrorLog.InExit = true;
  SetupReader in;
  in.Lines = {"1 GlassPLS", "9 9", "0.00", "0  ", ""};
  ReadGlassPLS(in);
  // The four rows were made from the counts before the place 9 9 was looked at.
  EXPECT_EQ(SetupTables.GlassPriceLists.size(), 4u);
}

TEST_F(GlassSectionsTest, LookupsFindTheRowAndTheBandOfAValue) {
  SetupTables.UnitTypeCount = 3;
  ReadSection(ReadGlassPLS, JoinLines(PriceListText().Lines));
  const std::vector<GlassPriceRow>& rows = SetupTables.GlassPriceLists;
  EXPECT_EQ(GlassPriceRowFor(2, 1), &rows[1]);
  EXPECT_EQ(GlassPriceRowFor(2, 3), &rows[3]);
  // Unit type 2 with glass type 0 has a row in the table, yet the lookup gives null for it. The
  // other pairs lie outside the table.
  for (auto [unit, glass] : {std::pair{2, 0}, {1, 1}, {3, 1}, {2, 4}, {2, -1}, {0, 0}})
    EXPECT_EQ(GlassPriceRowFor(unit, glass), nullptr) << unit << " " << glass;

  // The band limits are 1.5 and 3.0; a value on a limit lies in the next band.
  const GlassPriceRow* row = GlassPriceRowFor(2, 1);
  // 1.0 is below the first limit and takes the first line; 1.5 moves on to the second. The last
  // line also serves values at or above its own limit, so 99.0 still finds a price.
  EXPECT_EQ(GlassPriceLineFor(row, 1.0), &row->Lines[0]);
  EXPECT_EQ(GlassPriceLineFor(row, 1.5), &row->Lines[1]);
  EXPECT_EQ(GlassPriceLineFor(row, 3.0), &row->Lines[1]);
  EXPECT_EQ(GlassPriceLineFor(row, 99.0), &row->Lines[1]);
  EXPECT_EQ(GlassPriceLineFor(GlassPriceRowFor(2, 3), 1.0), nullptr);  // a row without lines
  EXPECT_EQ(GlassPriceLineFor(nullptr, 1.0), nullptr);

  // Takes a row index, not a unit type and glass type. Row 3 was read from the file but has no
  // price lines, so it counts as empty, as do indexes before and after the table.
  const std::pair<int32_t, bool> empty[] = {{-1, true}, {0, true}, {1, false}, {2, true}, {3, true}, {4, true}};
  for (auto [r, isEmpty] : empty) EXPECT_EQ(GlassPLSRowEmpty(r), isEmpty) << r;
}

TEST_F(GlassSectionsTest, PriceListsNameTheirPanels) {
  SetupTables.UnitTypeCount = 3;
  OpenPanels(PanelFileBytes(TwoPanels));
  PriceListFixture f = PriceListText();
  // The line ends in 4 columns of panel number, 2 of flag and 11 of amount, 17 in all. Sixteen
  // from the end are the three digits' columns of the panel number.
  f.Lines[2].replace(f.Lines[2].size() - 16, 3, "  1");                // the first row names panel 1
  // The text ends with the last row's words, its count and an empty line, so the words are third
  // from the end.
  f.Lines.end()[-3].replace(f.Lines.end()[-3].size() - 16, 3, "  7");  // the last names a panel the file lacks
  ReadSection(ReadGlassPLS, JoinLines(f.Lines));
  EXPECT_EQ(GetInt16Field(SetupTables.GlassPriceLists[1].Row, G::Panel), 1);
  EXPECT_EQ(GetInt16Field(SetupTables.GlassPriceLists[3].Row, G::Panel), 0);
  EXPECT_TRUE(SetupTables.Panels[0].Loaded);
  // TwoPanels has panel 2, but no row names it any more, so it is not loaded.
  EXPECT_FALSE(SetupTables.Panels[1].Loaded);
}

TEST_F(GlassSectionsTest, ThePanelDirectoryAndPanelLines) {
  OpenPanels(PanelFileBytes(TwoPanels));
  // Three links, the third ending the chain: two panels.
  ASSERT_EQ(SetupTables.Panels.size(), 2u);
  ASSERT_EQ(CountListNodes(SetupTables.Names.Panels), 2);
  EXPECT_EQ(PickItemText(SetupTables.Names.Panels, 1, ""), "A");
  EXPECT_EQ(PickItemText(SetupTables.Names.Panels, 2, ""), "B");
  EXPECT_EQ(SetupTables.Names.Panels.Nodes.back().Value, 2);
  EXPECT_EQ(PickItemId(SetupTables.Names.Panels, 2), 2);
  EXPECT_FALSE(SetupTables.Panels[0].Loaded);

  // The number is passed by reference, since LoadPanel sets it to 0 when the panel cannot be had.
  // Callers must pass a variable of their own and look at it afterwards.
  int32_t n = 2;
  LoadPanel(&Panels, n);
  EXPECT_EQ(n, 2);
  const PanelEntry& b = SetupTables.Panels[1];
  EXPECT_TRUE(b.Loaded);
  EXPECT_EQ(b.D1, 300);
  // The largest two-byte value shows that the numbers are read as unsigned.
  EXPECT_EQ(b.D2, 65535);
  // The last line first.
  ASSERT_EQ(b.Lines.size(), 3u);
  // Each line is 44 bytes of its own number, so 3 at both [0][0] and [3][10], the first and last
  // of 4 * 11 bytes, shows the third line read whole and placed first.
  EXPECT_EQ(b.Lines[0].Fields[0][0], 3);
  EXPECT_EQ(b.Lines[0].Fields[3][10], 3);
  EXPECT_EQ(b.Lines[2].Fields[0][0], 1);
  EXPECT_FALSE(SetupTables.Panels[0].Loaded);

  // A panel is read once: loading it again reads nothing, even from a file
  // that has changed since.
  int64_t taken = platform::HeapTaken();
  test::WriteWholeFile(Top / "KELVOR.PAN", std::string(4, '\0'));
  LoadPanel(&Panels, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(platform::HeapTaken(), taken);
  EXPECT_EQ(b.Lines.size(), 3u);

  // Numbers the directory does not have, and no panel file at all.
  for (int32_t missing : {0, 3, -1, 1000}) {
    int32_t m = missing;
    LoadPanel(&Panels, m);
    // A number is set to 0 whether it lies below, just past or far beyond the directory, and no
    // error is raised.
    EXPECT_EQ(m, 0) << missing;
  }
  int32_t none = 1;
  LoadPanel(nullptr, none);
  EXPECT_EQ(none, 0);
  EXPECT_FALSE(SetupTables.Panels[0].Loaded);

  // A file that ends the chain at once has no panels.
  platform::CloseFile(Panels);
  OpenPanels(std::string(4, '\0'));
  EXPECT_TRUE(SetupTables.Panels.empty());
  EXPECT_EQ(CountListNodes(SetupTables.Names.Panels), 0);
}

TEST_F(GlassSectionsTest, LoadingAPanelWithTheDebugTraceOn) {
  OpenPanels(PanelFileBytes(TwoPanels));
  // Panel 1 is loaded while the trace is off and must print nothing. Panel 2 is kept for the
  // second half, because a panel already loaded is not read again and would give no trace of its
  // lines.
  int32_t n = 1;
  testing::internal::CaptureStdout();
  LoadPanel(&Panels, n);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  Env.DebugBits = DebugPanelFile;
  n = 2;
  testing::internal::CaptureStdout();
  LoadPanel(&Panels, n);
  // The chain is walked from its first link to panel 2. B's name starts at 100 + 4 = 104 and its
  // data at 104 + 1 + 1 = 106, after the length byte and one letter. The trace counts the lines
  // down.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Panel  1 @    0 = A\n"
            "Panel  2 @  100 = B\n"
            "    Name @ 104\n"
            "    Data @ 106\n"
            "    Line    3 ... Done.\n"
            "    Line    2 ... Done.\n"
            "    Line    1 ... Done.\n");
}

// Overwrites four bytes in place, low byte first, so the size and the other offsets stay as they
// were.
void PatchLong(std::string& bytes, std::size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

TEST_F(GlassSectionsTest, ADamagedPanelChainIsFatal) {
  const std::string good = PanelFileBytes(TwoPanels);  // links at 0, 100 and 244 (the end)
  struct Case {
    const char* What;
    std::size_t At;
    uint32_t Next;
  };
  // In the file of 255 bytes, offset 252 leaves 3 bytes where a link needs 4, and 0xFFFFFFF0 is
  // -16 as a signed number. The two loops have valid offsets, so a range check alone would not
  // find them.
  const Case cases[] = {
      {"a loop back to the second link", 244, 100},
      {"a link pointing at itself", 100, 100},
      {"an offset past the end", 0, 5000},
      {"an offset leaving no room for a link", 0, static_cast<uint32_t>(good.size() - 3)},
      {"a negative offset", 0, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string bytes = good;
    PatchLong(bytes, c.At, c.Next);
    ErrorUnitInit();
    EXPECT_THROW(OpenPanels(bytes), FatalExit);
    std::vector<std::string> lines = FatalLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "FILE KELVOR.PAN IS BAD !");
    EXPECT_EQ(lines[1], "Damaged panel file in ReadPanelPU");
    // OpenPanels threw after opening the file, so it is closed here before the next case opens its
    // own.
    platform::CloseFile(Panels);
  }
  ErrorUnitInit();
  // Three bytes are too few even for the first link.
  EXPECT_THROW(OpenPanels(std::string(3, '\0')), FatalExit);
  platform::CloseFile(Panels);

  // The directory is sound, then the panel's data is not.
  const Case late[] = {
      {"the chain leaves the file", 0, 9999},
      {"the lines go past the end", 100 + 4 + 2 + 4, 1000},  // the line count of panel B
  };
  for (const Case& c : late) {
    SCOPED_TRACE(c.What);
    // The directory is read from the sound file and the damage written afterwards. LoadPanel goes
    // through the file again and must check it for itself, not rely on the earlier reading.
    OpenPanels(good);
    std::string bytes = good;
    PatchLong(bytes, c.At, c.Next);
    test::WriteWholeFile(Top / "KELVOR.PAN", bytes);
    ErrorUnitInit();
    int32_t n = 2;
    EXPECT_THROW(LoadPanel(&Panels, n), FatalExit);
    std::vector<std::string> lines = FatalLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Damaged panel file in LoadPanel");
    // A load that fails halfway must not leave the panel marked as loaded, or a later call would
    // take it as complete.
    EXPECT_FALSE(SetupTables.Panels[1].Loaded);
    platform::CloseFile(Panels);
  }
}

TEST_F(GlassSectionsTest, EveryChargeIsGivenBackWhenTheTablesAreFreed) {
  // Taken before anything is read, so the last check covers panels, styles, names, rows and price
  // lines together.
  int64_t before = platform::HeapTaken();
  SetupTables.UnitTypeCount = 3;
  OpenPanels(PanelFileBytes(TwoPanels));
  ReadSection(ReadGSDetails, JoinLines(GlassStyleLines));
  ReadSection(ReadGlassPLS, JoinLines(PriceListText().Lines));
  int64_t loaded = platform::HeapTaken();
  EXPECT_GT(loaded, before);
  // Reading the section again replaces the rows and their lines.
  ReadSection(ReadGlassPLS, JoinLines(PriceListText().Lines));
  // Both the style and the first row name panel 2, which is loaded once, so the second reading
  // adds no panel charge and the total must match exactly.
  EXPECT_EQ(platform::HeapTaken(), loaded);
  SetupTablesInit();
  EXPECT_EQ(platform::HeapTaken(), before);
}

TEST_F(GlassSectionsTest, TooLittleMemoryForTheRowsOrTheLinesIsFatal) {
  // 301 * 2998 = 902398 rows of 56 bytes come to about 50 million bytes, far beyond the one
  // million allowed, so the table itself cannot be made.
  SetupTables.UnitTypeCount = 3000;
  TextLists.GlassTypeCount = 300;
  platform::SetHeapBudget(platform::HeapTaken() + 1000000);
  EXPECT_THROW(ReadSection(ReadGlassPLS, "0 GlassPLS\r\n\r\n"), FatalExit);
  EXPECT_EQ(FatalLines().at(0), "Out of Memory in ReadGlassPLS");
  EXPECT_EQ(FatalLines().at(2), "8");
  // The failure leaves no rows behind, so nothing half made can be looked up.
  EXPECT_TRUE(SetupTables.GlassPriceLists.empty());

  SetupTables.UnitTypeCount = 3;
  TextLists.GlassTypeCount = 3;
  ErrorUnitInit();
  // Leaves room for the reserve and the four rows, so the first step passes and the price lines
  // fail. The 1000 bytes over hold at most five lines of 168 bytes, while the row asks for 100.
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 4 * 56 + 1000);
  SetupReader in;
  in.Lines = {"1 GlassPLS", "2 1", "0.00 0 0 0 0 N 0 0 0 N 0 N 0", "100  "};
  // Pads the input with empty lines. A hundred price lines of five text lines each need 500, so
  // memory runs out before the text does.
  in.Lines.resize(700);
  EXPECT_THROW(ReadGlassPLS(in), FatalExit);
  EXPECT_EQ(FatalLines().at(0), "Out of Memory in ReadGlassDetails");
  EXPECT_EQ(FatalLines().at(2), "6");
  // TearDown does not touch the budget, so it is put back here for the tests that follow.
  platform::SetHeapBudget(-1);
}

// The glass sections inside a whole setup file, read with the panel file of
// the current directory and saved again.
TEST_F(GlassSectionsTest, ASetupFileWithGlassSectionsLoadsItsPanelsAndSavesUnchanged) {
  std::filesystem::create_directories(Top.Path / "setup");
  // The setup file gets a directory of its own, while the panel file is looked for in the current
  // one. Keeping them apart shows that each is taken from the right place.
  Env.SetupDirectory = Top.Dir() + "setup/";
  std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(Top.Path);
  FixedBlocksInit();
  // Clears the counts the fixture set, so those checked after the load come from the file.
  SetupTables.StockItemCount = 0;
  SetupTables.StockGroupCount = 0;
  TextLists.GlassTypeCount = 0;
  test::WriteWholeFile(Top / "KELVOR.PAN", PanelFileBytes(TwoPanels));

  std::vector<std::string> lines =
      SplitLines(test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/bare_setup.dft"));
  // The empty spacer header is the landmark: the two lines before it are the empty text lists, and
  // the eight from it on are four sections of a header and an empty line.
  auto spacer = std::find(lines.begin(), lines.end(), "0  Spacer");
  ASSERT_NE(spacer, lines.end());
  // The two empty text lists before it and the four empty glass sections.
  std::vector<std::string> glass{"Float_4mm", "F4", "Toughened", "T4", "Laminated", "L6", "", "Obscure", "OBS", ""};
  glass.insert(glass.end(), SpacerLines.begin(), SpacerLines.end());
  glass.insert(glass.end(), UnitTypeLines.begin(), UnitTypeLines.end());
  glass.insert(glass.end(), GlassStyleLines.begin(), GlassStyleLines.end());
  const std::string noLinks = "    0 SLI. ";
  const std::string zeros = "  0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00 ";
  // Unit type 2 with glass type 2 is row 2. It names panel 1 and the first style names panel 2, so
  // the two panels are loaded by different sections.
  const std::vector<std::string> priceList{"1 GlassPLS",
                                           "2 2",
                                           "1.00       0   99999       0   99999 Y   1   0.0   0.0 Y   1 Y       0.00",
                                           "1  ",
                                           "1.00   2.00",
                                           zeros,
                                           zeros,
                                           noLinks,
                                           noLinks,
                                           ""};
  glass.insert(glass.end(), priceList.begin(), priceList.end());
  lines.erase(spacer - 2, spacer + 8);
  lines.insert(spacer - 2, glass.begin(), glass.end());
  test::WriteWholeFile(Env.SetupDirectory + "KVRUTILS.DFT", JoinLines(lines));

  LoadSetupFile();
  EXPECT_EQ(TextLists.GlassTypeCount, 3);
  EXPECT_EQ(SetupTables.UnitTypeCount, 3);
  EXPECT_EQ(CountTableRecords(SetupTables.Spacers), 2);
  EXPECT_EQ(GetInt16Field(*TableRecord(SetupTables.GlassStyles, 1), GS::P), 2);
  ASSERT_EQ(SetupTables.GlassPriceLists.size(), 4u);
  EXPECT_EQ(SetupTables.GlassPriceLists[2].Lines.size(), 1u);
  EXPECT_TRUE(SetupTables.Panels[0].Loaded);  // named by the price list
  EXPECT_TRUE(SetupTables.Panels[1].Loaded);  // named by the style
  // The load opens the panel file for its own use and leaves no pointer to it behind.
  EXPECT_EQ(SetupFile.PanelFile, nullptr);

  SaveSetupFile();
  std::vector<std::string> saved = SplitLines(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT"));
  // The working directory belongs to the whole process, so it is restored before the temporary
  // directory goes.
  std::filesystem::current_path(oldCwd);
  FixedBlocksInit();
  EXPECT_EQ(saved, lines);
}

}  // namespace
}  // namespace kelvor

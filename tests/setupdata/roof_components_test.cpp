/*
 * Runs the readers and writers of the roof component sections against each other and against fixed
 * text. The Sections table drives the tests: it pairs each reader and writer with its form, and
 * the form leads to the record layout, the table and the name list. One group of tests reads a
 * whole fixture and writes it back; the others store a record by hand, write its section, check
 * the lines and read them again. Tables and name lists are global, so SetUp starts them afresh and
 * TearDown clears them.
 */
#include "setupdata/roof_components.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/memory_budget.h"
#include "setupdata/record_forms.h"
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

// The thirteen sections in file order, with the header text each writes
// after its count and the reader named when its records cannot be had.
struct Section {
  // Starts with a blank because the count is written directly before it: one record of the first
  // section gives "1 Prep. Times List".
  const char* Header;
  void (*Read)(SetupReader&);
  void (*Write)(SetupWriter&);
  // Also serves as the key by which SectionWith finds a section.
  const SectionForm& (*Form)();
  // Compared with the end of the "Out of Memory in " message, so it must be spelled as the reader
  // reports itself.
  const char* Reader;
};

// The order matters: ReadAll and WriteAll walk this table from top to bottom, and the fixture
// holds its sections in the same order. Preparation times must stay an entry of its own, since the
// three empty sections are handled right after it.
const Section Sections[] = {
    {" Prep. Times List", ReadPrepTimesListDetails, WritePrepTimesListDetails, PrepTimesForm,
     "ReadPrepTimesListDetails"},
    {" BE2", ReadBEDetails, WriteBEDetails, BellEndForm, "ReadBEDetails"},
    {" R_WP", ReadR_WPDetails, WriteR_WPDetails, RidgeWallPlateForm, "ReadR_WPDetails"},
    {" Valley2", ReadValleyDetails, WriteValleyDetails, ValleyForm, "ReadValleyDetails"},
    {" Hip2", ReadHipDetails, WriteHipDetails, HipForm, "ReadHipDetails"},
    {" OHV2", ReadOHVDetails, WriteOHVDetails, RafterForm, "ReadOHVDetails"},
    {" EavesBeam", ReadEavesBeamDetails, WriteEavesBeamDetails, EavesBeamForm, "ReadEavesBeamDetails"},
    {" DentilRail", ReadDentilRailDetails, WriteDentilRailDetails, DentilRailForm, "ReadDentilRailDetails"},
    {" RL", ReadRLDetails, WriteRLDetails, RoofLightForm, "ReadRLDetails"},
    {" Gutter2", ReadGutterDetails, WriteGutterDetails, GutterForm, "ReadGutterDetails"},
    {" GutterCorner", ReadGutterCornerDetails, WriteGutterCornerDetails, GutterCornerForm, "ReadGutterCornerDetails"},
    {" DownPipe", ReadDownPipeDetails, WriteDownPipeDetails, DownPipeForm, "ReadDownPipeDetails"},
    {" FR", ReadFRDetails, WriteFRDetails, FlatRoofForm, "ReadFRDetails"},
};

// Sections 32 to 47 of a fabricator's setup file: two records in each roof
// component section (same-name rings among the hips, gutter corners and flat
// roofing, a bell-end item-link line continued over several lines), and the
// three empty sections between the preparation times and the bell-ends.
std::string RoofFixture() {
  // The text is compared with the writers' output byte for byte, so line ends and trailing blanks
  // in the fixture count. An editor that strips them breaks the round trip.
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/roof_components.txt");
}

// Gives each test fresh setup tables and a temporary data directory, and holds the helpers that
// read and write either the whole run of sections or a single one.
class RoofComponentsTest : public ::testing::Test {
 protected:
  test::TempDir Data;

  void SetUp() override {
    test::StartSetupUnits();
    Env.DataDirectory = Data.Dir();
    // The stock counts are set by hand because the text read in these tests has no stock sections,
    // while its item links do refer to stock items by number.
    SetupTables.StockItemCount = 200;
    SetupTables.StockGroupCount = 10;
  }
  void TearDown() override {
    SetupTablesInit();
    // Lifts the limit set by the out-of-memory test, even if that test stops early, so that later
    // tests are not starved.
    platform::SetHeapBudget(-1);
  }

  // Thirteen readers and three skipped sections make up the sixteen sections, 32 to 47, of the
  // fixture. Without the skips the bell-end reader would start on the header of an empty section.
  static void ReadAll(SetupReader& in) {
    for (const Section& s : Sections) {
      s.Read(in);
      if (s.Read == ReadPrepTimesListDetails)
        for (int i = 0; i < 3; ++i) SkipEmptySection(in);
    }
  }

  // Mirrors ReadAll: the three empty sections go out after the preparation times, or the text
  // could not equal the fixture.
  static std::string WriteAll() {
    SetupWriter out;
    for (const Section& s : Sections) {
      s.Write(out);
      if (s.Write == WritePrepTimesListDetails)
        for (int i = 0; i < 3; ++i) WriteEmptySection(out);
    }
    return out.Text;
  }

  // Reads one section's text, followed by the next section's header, which
  // the reader must leave in place.
  static void ReadSection(const Section& s, const std::string& text) {
    const std::string next = "7 RoofS3";
    SetupReader in;
    in.Lines = SplitLines(text);
    in.Lines.push_back(next);
    s.Read(in);
    // A reader that stops too early gives a line of its own section here, and one that goes too
    // far has already used up the header.
    EXPECT_EQ(ReadSetupLine(in), next) << s.Header;
  }

  static std::string WriteSection(const Section& s) {
    SetupWriter out;
    s.Write(out);
    return out.Text;
  }

  // Puts Records into the section's table, named NAME1, NAME2, ... (full
  // names "FULL NAME 1", ... where the section has them).
  static void StoreRecords(const Section& s, std::vector<SetupRecord> records) {
    const SectionForm& form = s.Form();
    // Taken before the records are moved into the table, after which the vector can no longer be
    // relied on for its size.
    std::size_t count = records.size();
    form.Table->RecordBytes = form.Layout->Size;
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still go on
    // after the failure is recorded.
    ASSERT_TRUE(StoreTableBlock(*form.Table, std::move(records)));
    // Old names must go first, or the new ones would be added behind them and no longer match the
    // records by position.
    FreePickList(*form.Names);
    for (std::size_t i = 1; i <= count; ++i) {
      // With a full name the node's text is "FULL NAME 1" and its short name "NAME1"; in the other
      // sections both are "NAME1".
      bool full = s.Form == BellEndForm;
      AddPickItem(full ? "FULL NAME " + std::to_string(i) : "NAME" + std::to_string(i), *form.Names,
                  static_cast<int32_t>(i), !full);
      // Relies on the item just added being the last node of the list.
      form.Names->Nodes.back().Name = "NAME" + std::to_string(i);
    }
  }
};

// Compares the form functions by address. A form that is not in the table gives the first section,
// preparation times, so pass one of the thirteen listed there.
const Section& SectionWith(const SectionForm& (*form)()) {
  for (const Section& s : Sections)
    if (s.Form == form) return s;
  return Sections[0];
}

// The next-record link takes the first four bytes; then the fields.
constexpr int Next = 4, Int16 = 2, Int32 = 4, Byte = 1, Flag = 1, Real = 6, List = 4;

// Works out each layout from its field widths and holds it against the program's own figures. For
// the hips the fields end at 4 + 2 + 2 * 6 + 10 * 2 = 38, and two lists of four bytes bring the
// record to 46. A field added to a record must be added to its sum here as well.
TEST_F(RoofComponentsTest, LayoutsHoldTheirFieldsWithoutGapsAndTheFormsWriteEachOnce) {
  struct Case {
    const SectionForm& (*form)();
    int listStart;  // the sum of the fields before the lists
    int lists;
  } cases[] = {
      {PrepTimesForm, Next + 175 * Real, 0},
      {BellEndForm, Next + Int16 + 3 * Byte + 5 * Flag + 5 * Real + 11 * (14 * Real + 36 * Byte) + Byte, 1},
      {RidgeWallPlateForm, Next + Int16 + 2 * Real + 2 * Int32 + 4 * Int16 + 28 * Int16 + 3 * Int16 + Flag + Int16,
       13},
      {ValleyForm, Next + 6 * Int16, 3},
      {HipForm, Next + Int16 + 2 * Real + 10 * Int16, 2},
      {RafterForm, Next + 6 * Int16 + 12 * Real, 2},
      {EavesBeamForm, Next + 6 * Real + Int16, 5},
      {DentilRailForm, Next + 2 * Real, 5},
      {RoofLightForm, Next + 11 * Real + 18 * Int16, 2},
      {GutterForm, Next + 5 * Real, 5},
      {GutterCornerForm, Next + 3 * Int16 + 2 * Real, 1},
      {DownPipeForm, Next, 1},
      {FlatRoofForm, Next + Int16 + 8 * Real, 4},
  };
  for (const Case& c : cases) {
    const SectionForm& form = c.form();
    const RecordLayout& layout = *form.Layout;
    SCOPED_TRACE(layout.Name);
    EXPECT_EQ(layout.ListStart, c.listStart);
    EXPECT_EQ(layout.ListCount, c.lists);
    EXPECT_EQ(layout.Size, c.listStart + c.lists * List);
    // Counts for each byte how many words of the form write it. A field that the form leaves out
    // shows as 0 and one written twice as 2; the link in bytes 0 to 3 is not in the file and must
    // stay at 0.
    std::vector<int> covered = test::ImageCoverage(form);
    for (int offset = 0; offset < layout.ListStart; ++offset)
      EXPECT_EQ(covered[static_cast<std::size_t>(offset)], offset < Next ? 0 : 1) << "byte " << offset;
    std::map<int, int> lines = test::ListLines(form);
    // Has to come before the loop below, because looking up an offset that is not in the map adds
    // it and would change the size.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.lists));
    for (int offset = layout.ListStart; offset < layout.Size; offset += List)
      EXPECT_EQ(lines[offset], 1) << "list " << offset;
  }
  // Literal sizes catch a slip in the sums above. For the bell-ends, 45 bytes come before the
  // repeated part, 11 * 120 = 1320 are in it, and one byte and one list of four follow: 1370 less
  // the byte already counted in neither sum would not fit, so compare with 1369 exactly.
  EXPECT_EQ(PrepTimesLayout.Size, 1054);
  EXPECT_EQ(BellEndLayout.Size, 1369);
  EXPECT_EQ(RidgeWallPlateLayout.Size, 151);
  // That is 138 lines for one bell-end, the number the bell-end test below expects between the
  // header and the closing empty line.
  EXPECT_EQ(BellEndForm().Lines.size(), 5u + 11u * 12u + 1u);
}

// Tells FieldValue how to read the bytes at an offset. A wrong kind reads the wrong number of
// bytes or takes them in the wrong form, so it must match the layout.
enum class Kind { I16, U16, I32, U8, Flag, Real };

// Brings the different field types to one double, so that a single table of cases can hold them
// together. A flag becomes 1 or 0.
double FieldValue(const SetupRecord& rec, Kind kind, int offset) {
  switch (kind) {
    case Kind::I16: return GetInt16Field(rec, offset);
    case Kind::U16: return GetWordField(rec, offset);
    case Kind::I32: return GetInt32Field(rec, offset);
    case Kind::U8: return GetByteField(rec, offset);
    case Kind::Flag: return GetFlagField(rec, offset) ? 1 : 0;
    case Kind::Real: return GetRealField(rec, offset);
  }
  // Reached only if kind holds a value outside the enumeration.
  return 0;
}

// Reads the sixteen sections in one go, checks chosen fields, names and item links, and then
// writes the tables out again. The field checks are needed besides the round trip: two words
// swapped both in reading and in writing would still give the same text.
TEST_F(RoofComponentsTest, FixtureReadsIntoItsFieldsAndWritesBackByteForByte) {
  const std::string fixture = RoofFixture();
  ASSERT_FALSE(fixture.empty());
  SetupReader in;
  in.Lines = SplitLines(fixture);
  ReadAll(in);
  // Nothing may be left over, which shows that the readers together took the fixture exactly to
  // its end.
  EXPECT_EQ(SetupLinesLeft(in), 0);
  for (const Section& s : Sections) EXPECT_EQ(CountTableRecords(*s.Form().Table), 2) << s.Header;

  SetupTablesState& t = SetupTables;
  using namespace BellEndRow;
  // The repeated part of a bell-end record holds 14 reals and 36 single bytes, so it is 14 * 6 +
  // 36 = 120 bytes long. A field in it is given as the start of its row plus its place within the
  // row.
  const int row4 = BellEndRec::Row(4), row10 = BellEndRec::Row(10);
  struct Case {
    SetupTable<SetupRecord>* table;
    int record;
    Kind kind;
    int offset;
    double value;
  } cases[] = {
      // The long last line of a preparation-time list comes back whole.
      {&t.PrepTimes, 1, Kind::Real, PrepTimesRec::T(2), 4},
      {&t.PrepTimes, 1, Kind::Real, PrepTimesRec::T(81), 3},
      {&t.PrepTimes, 1, Kind::Real, PrepTimesRec::T(90), 120},
      {&t.PrepTimes, 1, Kind::Real, PrepTimesRec::T(124), 4.75},
      {&t.PrepTimes, 1, Kind::Real, PrepTimesRec::T(175), 1.5},
      {&t.PrepTimes, 2, Kind::Real, PrepTimesRec::T(124), 7.5},
      {&t.BellEnds, 1, Kind::I16, BellEndRec::B1, 2},
      {&t.BellEnds, 1, Kind::U8, BellEndRec::B2, 3},
      {&t.BellEnds, 1, Kind::U8, BellEndRec::B3, 7},
      {&t.BellEnds, 1, Kind::U8, BellEndRec::B4, 2},
      {&t.BellEnds, 1, Kind::Flag, BellEndRec::B5, 1},  // written "N"
      {&t.BellEnds, 1, Kind::Flag, BellEndRec::B6, 0},  // written "Y"
      {&t.BellEnds, 1, Kind::Flag, BellEndRec::B7, 1},
      {&t.BellEnds, 1, Kind::Flag, BellEndRec::B8, 1},
      {&t.BellEnds, 1, Kind::Flag, BellEndRec::B9, 0},
      {&t.BellEnds, 1, Kind::Real, BellEndRec::B10, 0},
      {&t.BellEnds, 1, Kind::Real, BellEndRec::B11, 180},
      {&t.BellEnds, 1, Kind::Real, BellEndRec::B12, 35},
      {&t.BellEnds, 1, Kind::Real, BellEndRec::B13, 25},
      {&t.BellEnds, 1, Kind::Real, BellEndRec::B14, 12.5},
      {&t.BellEnds, 1, Kind::U8, BellEndRec::B15, 1},
      {&t.BellEnds, 1, Kind::Real, row4 + M(1), 42.5},
      {&t.BellEnds, 1, Kind::Real, row4 + M(2), 45},
      {&t.BellEnds, 1, Kind::Real, row4 + M(4), 0},
      {&t.BellEnds, 1, Kind::Real, row4 + M(7), 57.5},
      {&t.BellEnds, 1, Kind::Real, row4 + M(10), 65},
      {&t.BellEnds, 1, Kind::Real, row4 + M(11), 67.5},
      {&t.BellEnds, 1, Kind::Real, row4 + M(12), 90},
      {&t.BellEnds, 1, Kind::Real, row4 + M(13), 72.5},
      {&t.BellEnds, 1, Kind::Real, row4 + M(14), 75},
      {&t.BellEnds, 1, Kind::U8, row4 + K(1), 5},
      {&t.BellEnds, 1, Kind::U8, row4 + K(3), 7},
      {&t.BellEnds, 1, Kind::U8, row4 + K(4), 8},
      {&t.BellEnds, 1, Kind::U8, row4 + K(9), 4},
      {&t.BellEnds, 1, Kind::U8, row4 + K(12), 7},
      {&t.BellEnds, 1, Kind::U8, row4 + K(18), 4},
      {&t.BellEnds, 1, Kind::U8, row4 + E(1), 1},
      {&t.BellEnds, 1, Kind::U8, row4 + E(2), 2},
      {&t.BellEnds, 1, Kind::U8, row4 + E(15), 3},
      {&t.BellEnds, 1, Kind::U8, row4 + E(16), 4},
      {&t.BellEnds, 1, Kind::U8, row4 + P1, 4},
      {&t.BellEnds, 1, Kind::U8, row4 + P2, 1},
      {&t.BellEnds, 2, Kind::U8, BellEndRec::B3, 99},  // 99 stays 99
      {&t.BellEnds, 2, Kind::Real, row10 + M(9), 125.5},
      {&t.BellEnds, 2, Kind::Real, row10 + M(12), 225},
      {&t.BellEnds, 2, Kind::U8, row10 + K(18), 4},
      {&t.BellEnds, 2, Kind::U8, row10 + E(16), 1},
      {&t.BellEnds, 2, Kind::U8, BellEndRec::B15, 3},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W1, 0},
      {&t.RidgeWallPlates, 1, Kind::Real, RidgeWallPlateRec::W2, 62.5},
      {&t.RidgeWallPlates, 1, Kind::Real, RidgeWallPlateRec::W3, 145},
      {&t.RidgeWallPlates, 1, Kind::I32, RidgeWallPlateRec::W4, 6000},
      {&t.RidgeWallPlates, 1, Kind::I32, RidgeWallPlateRec::W5, 100000},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W6, 19},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W7, 3},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W8, 10},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W9, 17},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W10, 1},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W11, 8},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W15, 13},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W22, 16},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W26, 21},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W27, 5},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W30, 3},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W31, 10},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W37, 6},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W38, 13},
      {&t.RidgeWallPlates, 1, Kind::I16, RidgeWallPlateRec::W40, 4},
      {&t.RidgeWallPlates, 1, Kind::Flag, RidgeWallPlateRec::W41, 1},
      {&t.RidgeWallPlates, 1, Kind::U16, RidgeWallPlateRec::W42, 2},
      {&t.Valleys, 2, Kind::I16, ValleyRec::V1, 7},
      {&t.Valleys, 2, Kind::I16, ValleyRec::V3, 8},
      {&t.Valleys, 2, Kind::I16, ValleyRec::V5, 9},
      {&t.Valleys, 2, Kind::I16, ValleyRec::V6, 10},
      {&t.Hips, 1, Kind::I16, HipRec::H1, 2},
      {&t.Hips, 1, Kind::Real, HipRec::H3, 12.5},
      {&t.Hips, 1, Kind::I16, HipRec::H4, 1},
      {&t.Hips, 1, Kind::I16, HipRec::H9, 6},
      {&t.Hips, 1, Kind::I16, HipRec::H10, 3},
      {&t.Hips, 1, Kind::I16, HipRec::H11, 4},
      {&t.Hips, 1, Kind::I16, HipRec::H12, 7},
      {&t.Hips, 1, Kind::I16, HipRec::H13, 8},
      {&t.Hips, 2, Kind::I16, HipRec::H1, 1},
      {&t.Rafters, 1, Kind::I16, RafterRec::A3, 2},
      {&t.Rafters, 1, Kind::I16, RafterRec::A6, 4},
      {&t.Rafters, 1, Kind::Real, RafterRec::A7, 70.5},  // the first measure, seventh word of its line
      {&t.Rafters, 1, Kind::Real, RafterRec::A12, 120.5},
      {&t.Rafters, 1, Kind::Real, RafterRec::A16, 160.5},
      {&t.Rafters, 1, Kind::Real, RafterRec::A18, 180.5},
      {&t.Rafters, 2, Kind::Real, RafterRec::A8, 108},
      {&t.EavesBeams, 1, Kind::I16, EavesBeamRec::E7, 4},
      {&t.EavesBeams, 1, Kind::Real, EavesBeamRec::E1, 75},
      {&t.EavesBeams, 1, Kind::Real, EavesBeamRec::E4, 30},
      {&t.EavesBeams, 1, Kind::Real, EavesBeamRec::E6, 5.5},
      {&t.EavesBeams, 2, Kind::Real, EavesBeamRec::E3, 180},
      {&t.DentilRails, 2, Kind::Real, DentilRailRec::D2, 12.5},
      {&t.RoofLights, 1, Kind::Real, RoofLightRec::G3, 30},
      {&t.RoofLights, 1, Kind::Real, RoofLightRec::G4, 40},
      {&t.RoofLights, 1, Kind::Real, RoofLightRec::G7, 70},
      {&t.RoofLights, 1, Kind::Real, RoofLightRec::G11, 110},
      {&t.RoofLights, 1, Kind::I16, RoofLightRec::G13, 2},
      {&t.RoofLights, 1, Kind::I16, RoofLightRec::G28, 17},
      {&t.RoofLights, 1, Kind::I16, RoofLightRec::G29, 18},
      {&t.RoofLights, 2, Kind::Real, RoofLightRec::G5, 600},
      {&t.RoofLights, 2, Kind::I16, RoofLightRec::G27, 3},
      {&t.Gutters, 1, Kind::Real, GutterRec::U1, 1.5},
      {&t.Gutters, 1, Kind::Real, GutterRec::U2, 112},
      {&t.Gutters, 1, Kind::Real, GutterRec::U4, 60},
      {&t.GutterCorners, 1, Kind::I16, GutterCornerRec::C1, 2},
      {&t.GutterCorners, 1, Kind::I16, GutterCornerRec::C3, 4},
      {&t.GutterCorners, 1, Kind::Real, GutterCornerRec::C4, 135},
      {&t.GutterCorners, 1, Kind::Real, GutterCornerRec::C5, 22.5},
      {&t.FlatRoofs, 1, Kind::I16, FlatRoofRec::F1, 2},
      {&t.FlatRoofs, 1, Kind::Real, FlatRoofRec::F2, 1234},
      {&t.FlatRoofs, 1, Kind::Real, FlatRoofRec::F3, 18},
      {&t.FlatRoofs, 1, Kind::Real, FlatRoofRec::F4, 150},
      {&t.FlatRoofs, 1, Kind::Real, FlatRoofRec::F5, 1.5},
      {&t.FlatRoofs, 1, Kind::Real, FlatRoofRec::F9, 3},
      {&t.FlatRoofs, 2, Kind::Real, FlatRoofRec::F2, 12345},
  };
  // The null check stops the test before the record is used. Values are compared within 1e-6
  // because a stored real need not equal the decimal exactly.
  for (const Case& c : cases) {
    const SetupRecord* rec = TableRecord(*c.table, c.record);
    ASSERT_NE(rec, nullptr);
    EXPECT_NEAR(FieldValue(*rec, c.kind, c.offset), c.value, 1e-6) << "record " << c.record << " offset " << c.offset;
  }

  SetupNameLists& n = SetupTables.Names;
  EXPECT_EQ(PickItemText(n.BellEnds, 1, ""), "VICTORIAN 3 FACET BELL END");
  EXPECT_EQ(PickItemName(n.BellEnds, 1, ""), "VIC3 BE");
  // Both bell-ends have the same short name, so the reader must keep equal names as two entries.
  EXPECT_EQ(PickItemName(n.BellEnds, 2, ""), "VIC3 BE");
  EXPECT_EQ(PickItemName(n.PrepTimes, 2, ""), "TRADE");
  EXPECT_EQ(PickItemName(n.RidgeWallPlates, 2, ""), "WALLPLATE 70");
  EXPECT_EQ(PickItemName(n.Valleys, 2, ""), "VALLEY WIDE");
  EXPECT_EQ(PickItemName(n.DownPipes, 2, ""), "SQUARE 65");
  EXPECT_EQ(PickItemName(n.FlatRoofs, 1, ""), "FLAT DECK");  // the last word of the third line
  EXPECT_EQ(n.FlatRoofs.Nodes.front().Id, 1);

  const std::vector<ItemLink>& fan = TableRecord(t.BellEnds, 2)->Lists[0].Links;
  ASSERT_EQ(fan.size(), 45u);  // read over its continuation lines
  EXPECT_EQ(fan[0].PieceLength, 500);
  EXPECT_TRUE(fan[0].RoundUp);
  EXPECT_EQ(fan[0].Element, 40);
  EXPECT_EQ(fan[44].Element, 34);
  const ItemLink& cap = TableRecord(t.BellEnds, 1)->Lists[0].Links.at(2);
  EXPECT_EQ(cap.Element, 31);
  EXPECT_EQ(cap.FixedLength, 450);
  EXPECT_EQ(cap.EndCut1, 2);
  // Must hold before the note is used on the next line.
  ASSERT_TRUE(cap.Note);
  EXPECT_EQ(cap.Note->str(), "END CAP");
  const SetupRecord& ridge = *TableRecord(t.RidgeWallPlates, 1);
  // Lists are found by byte offset and take four bytes each, so W43 + 4 is the list right after
  // W43. The -2 there shows that a negative element keeps its sign.
  EXPECT_EQ(ListAt(ridge, RidgeWallPlateLayout, RidgeWallPlateRec::W43).Links.at(2).Multiplier, 3);
  EXPECT_EQ(ListAt(ridge, RidgeWallPlateLayout, RidgeWallPlateRec::W43 + 4).Links.at(0).Element, -2);
  EXPECT_EQ(ListAt(ridge, RidgeWallPlateLayout, RidgeWallPlateRec::W55).Links.at(0).Element, 9);
  EXPECT_EQ(ListAt(*TableRecord(t.FlatRoofs, 2), FlatRoofLayout, FlatRoofRec::L4).Links.at(0).Element, 62);

  // Makes sure the fixture really contains a continued line; otherwise the long list above would
  // not test the joining of lines.
  int continued = 0;
  for (const std::string& line : in.Lines) continued += line.ends_with(" CONT") ? 1 : 0;
  EXPECT_GE(continued, 1);
  EXPECT_EQ(WriteAll(), fixture);

  // The same again from list form, as the setup screens leave the tables.
  SetupTables2LL();
  // The conversion to list form must change neither the order nor the content of the records.
  EXPECT_EQ(WriteAll(), fixture);
}

// The tables are still empty for the first write, so it gives the header with a count of 0. A
// record is then stored, so that the count of 0 after reading can only come from the reader
// clearing the table and its names.
TEST_F(RoofComponentsTest, EmptySectionsAreTheirHeaderAndOneEmptyLine) {
  for (const Section& s : Sections) {
    SCOPED_TRACE(s.Header);
    std::string empty = std::string("0") + s.Header + "\r\n\r\n";
    EXPECT_EQ(WriteSection(s), empty);
    std::vector<SetupRecord> earlier;  // a table read before is replaced
    earlier.push_back(NewSetupRecord(*s.Form().Layout));
    StoreRecords(s, std::move(earlier));
    ReadSection(s, empty);
    EXPECT_EQ(CountTableRecords(*s.Form().Table), 0);
    EXPECT_TRUE(s.Form().Names->Nodes.empty());
  }
}

// The two flags are written the opposite way round, a set flag as N. A maximum of 0 is written as
// 0 but reads back as 99, so for that value alone the round trip changes the record; 12 and 99
// come back as they were.
TEST_F(RoofComponentsTest, BellEndFanMaximumOfZeroReadsAs99AndRafterFlagsAreInverted) {
  const Section& s = SectionWith(BellEndForm);
  struct Case {
    int maximum;
    bool atEndDouble, atEndSingle;
    std::string written;  // the fifth line
    int readBack;
  } cases[] = {
      {0, false, true, "     0      2      0 Y N", 99},
      {99, true, false, "     0      2     99 N Y", 99},
      {12, true, true, "     0      2     12 N N", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    SetupRecord rec = NewSetupRecord(BellEndLayout);
    SetByteField(rec, BellEndRec::B2, 2);
    SetByteField(rec, BellEndRec::B3, c.maximum);
    SetFlagField(rec, BellEndRec::B5, c.atEndDouble);
    SetFlagField(rec, BellEndRec::B6, c.atEndSingle);
    std::vector<SetupRecord> records;
    records.push_back(std::move(rec));
    StoreRecords(s, std::move(records));
    std::string text = WriteSection(s);
    std::vector<std::string> lines = SplitLines(text);
    // The header, 138 lines for the record and the empty line that closes the section.
    ASSERT_EQ(lines.size(), 1u + 138u + 1u);
    EXPECT_EQ(lines[1], "FULL_NAME_1");
    EXPECT_EQ(lines[2], "NAME1");
    // The header is at index 0, so index 5 is the record's fifth line. B2 is its second word and
    // the maximum its third, followed by the two inverted flags.
    EXPECT_EQ(lines[5], c.written);
    ReadSection(s, text);
    const SetupRecord& back = *TableRecord(SetupTables.BellEnds, 1);
    EXPECT_EQ(GetByteField(back, BellEndRec::B3), c.readBack);
    EXPECT_EQ(GetFlagField(back, BellEndRec::B5), c.atEndDouble);
    EXPECT_EQ(GetFlagField(back, BellEndRec::B6), c.atEndSingle);
  }
}

// Only a single capital Y counts as design 1. A number is taken as it is, and the other words
// tried here, "y" and "YES" among them, give 0.
TEST_F(RoofComponentsTest, FinialWordYReadsAsDesignOne) {
  const Section& s = SectionWith(RidgeWallPlateForm);
  struct Case {
    std::string word;
    int design;
  } cases[] = {{"Y", 1}, {"N", 0}, {"3", 3}, {"y", 0}, {"YES", 0}};
  SetupRecord rec = NewSetupRecord(RidgeWallPlateLayout);
  SetWordField(rec, RidgeWallPlateRec::W42, 7);
  SetFlagField(rec, RidgeWallPlateRec::W41, true);
  std::vector<SetupRecord> records;
  records.push_back(std::move(rec));
  StoreRecords(s, std::move(records));
  std::vector<std::string> lines = SplitLines(WriteSection(s));
  // The header, thirteen lines of fields, one line for each of the thirteen lists, and the closing
  // empty line.
  ASSERT_EQ(lines.size(), 1u + 13u + 13u + 1u);
  EXPECT_EQ(lines[9], "");  // the empty ninth line
  const std::string finialLine = lines[13];
  // The design fills six columns, and the flag W41 follows after a blank.
  EXPECT_EQ(finialLine.substr(0, 8), "     7 Y");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Replaces just the six columns of the design and keeps the rest from the blank on. For "YES"
    // the line then starts "YES Y", and the flag must still be read from the second word.
    lines[13] = c.word + finialLine.substr(6);
    ReadSection(s, JoinLines(lines));
    const SetupRecord& back = *TableRecord(SetupTables.RidgeWallPlates, 1);
    EXPECT_EQ(GetWordField(back, RidgeWallPlateRec::W42), c.design);
    EXPECT_TRUE(GetFlagField(back, RidgeWallPlateRec::W41));  // the next word keeps its place
  }
  // Whatever the ninth line holds is ignored.
  lines[13] = finialLine;
  // Two numbers go into the line that is normally empty. The reader passes over them and the
  // writer leaves the line empty again, so it is cleared before the texts are compared.
  lines[9] = "    12    13";
  ReadSection(s, JoinLines(lines));
  lines[9] = "";
  EXPECT_EQ(WriteSection(s), JoinLines(lines));
}

// The number of digits decides the width, not the size of the number: 2000000 needs just one digit
// before its zeros and keeps ten columns, while 12345 needs five and takes eleven.
TEST_F(RoofComponentsTest, FlatRoofingWholeNumbersComeBackExactly) {
  const Section& s = SectionWith(FlatRoofForm);
  struct Case {
    double value;
    std::string word;
  } cases[] = {
      {1234, " 1.234E+03"},  // four digits keep the ten-column form
      {9999, " 9.999E+03"},
      {12345, " 1.2345E+04"},  // larger numbers take the digits they need
      {123456, " 1.23456E+05"},
      {2000000, " 2.000E+06"},
      {0, " 0.000E+00"},
      {-4321, "-4.321E+03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SetupRecord rec = NewSetupRecord(FlatRoofLayout);
    SetRealField(rec, FlatRoofRec::F2, c.value);
    SetRealField(rec, FlatRoofRec::F3, 18);
    SetInt16Field(rec, FlatRoofRec::F1, 1);
    std::vector<SetupRecord> records;
    records.push_back(std::move(rec));
    StoreRecords(s, std::move(records));
    std::string text = WriteSection(s);
    std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 1u + 3u + 4u + 1u);
    // The exponent word is the fourth of the line, with F1 and the name behind it. A longer word
    // pushes both to the right: with 12345 they start one column later.
    EXPECT_EQ(lines[3], "       0.0        0.0       18.0 " + c.word + "          1 NAME1");
    ReadSection(s, text);
    const SetupRecord& back = *TableRecord(SetupTables.FlatRoofs, 1);
    // Compared for exact equality, without the tolerance used for the fixture, because a whole
    // number must not change at all.
    EXPECT_EQ(GetRealField(back, FlatRoofRec::F2), c.value);
    // This and the name show that the words after the exponent are found even when a longer one
    // has moved them.
    EXPECT_EQ(GetInt16Field(back, FlatRoofRec::F1), 1);
    EXPECT_EQ(PickItemName(SetupTables.Names.FlatRoofs, 1, ""), "NAME1");
    // A second write must give the same text, so saving a file again does not alter it.
    EXPECT_EQ(WriteSection(s), text);
  }
}

// Gives 175 times different values, so that a time read into the wrong place shows. The name is
// the one word of these records that does not come back whole if it holds a blank.
TEST_F(RoofComponentsTest, PrepTimesNameIsWrittenAsItStandsAndEveryTimeComesBack) {
  const Section& s = SectionWith(PrepTimesForm);
  SetupRecord rec = NewSetupRecord(PrepTimesLayout);
  // Quarters from 0.50 to 44.00 print exactly with two decimals, so reading them back loses
  // nothing.
  for (int t = 2; t <= 176; ++t) SetRealField(rec, PrepTimesRec::T(t), t / 4.0);
  // Copied before the record is moved into the table, to be compared with the record read back.
  std::vector<uint8_t> image = rec.Image;
  std::vector<SetupRecord> records;
  records.push_back(std::move(rec));
  StoreRecords(s, std::move(records));
  SetPickItemName(SetupTables.Names.PrepTimes, 1, "FAST FIT");
  std::string text = WriteSection(s);
  std::vector<std::string> lines = SplitLines(text);
  // The header, the name, nine lines of times and the closing empty line.
  ASSERT_EQ(lines.size(), 1u + 10u + 1u);
  EXPECT_EQ(lines[0], "1 Prep. Times List");
  EXPECT_EQ(lines[1], "FAST FIT");  // not through PackWord
  EXPECT_EQ(lines[2], " 0.50  0.75  1.00  1.25  1.50  1.75  2.00  2.25  2.50  2.75 ");
  // Eight lines hold the first 80 times, which leaves 175 - 80 = 95 for the last. Each takes five
  // columns and a blank, 570 characters in all, and the reader has to accept a line of that
  // length.
  EXPECT_EQ(lines[10].size(), 95u * 6u);  // each time, then a blank
  // The last line starts with T(82), as 82 / 4 = 20.5, and ends with T(176), as 176 / 4 = 44.
  EXPECT_EQ(lines[10].substr(0, 12), "20.50 20.75 ");
  EXPECT_EQ(lines[10].substr(lines[10].size() - 6), "44.00 ");
  ReadSection(s, text);
  EXPECT_EQ(TableRecord(SetupTables.PrepTimes, 1)->Image, image);
  // A name with a blank comes back as its first word.
  EXPECT_EQ(PickItemName(SetupTables.Names.PrepTimes, 1, ""), "FAST");
}

// Goes through each section with the heap held just above what is already taken. The reader must
// end in FatalExit and leave a report whose first line names it.
TEST_F(RoofComponentsTest, NoMemoryForTheRecordsIsFatalWithTheReadersName) {
  for (const Section& s : Sections) {
    SCOPED_TRACE(s.Reader);
    ErrorUnitInit();
    // Room for the error report, none for the block of records.
    platform::SetHeapBudget(platform::HeapTaken() + 4096);
    SetupReader in;
    // The header announces one record, but just an empty line follows. The message checked below
    // confirms that the failure came from the request for memory and not from the absent record
    // lines.
    in.Lines = {std::string("1") + s.Header, ""};
    EXPECT_THROW(s.Read(in), FatalExit);
    // Lifted before the checks, which build strings and need memory themselves.
    platform::SetHeapBudget(-1);
    // The checks below step through three nodes, so a shorter report must end the test here.
    ASSERT_GE(ErrorLog.LastErrorList.Nodes.size(), 3u);
    auto node = ErrorLog.LastErrorList.Nodes.begin();
    EXPECT_EQ(node->Text.value_or(""), std::string("Out of Memory in ") + s.Reader);
    // The "?" tells a node without text from one whose text is empty; only the empty text passes.
    EXPECT_EQ((++node)->Text.value_or("?"), "");
    EXPECT_EQ((++node)->Text.value_or("?"), "");  // the number 0 is shown as nothing
  }
}

}  // namespace
}  // namespace kelvor

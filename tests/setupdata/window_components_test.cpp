/*
 * Tests the fifteen window component sections of the setup file, from beads to furniture titles. A
 * table of fixtures pairs each section number with its reader, its writer and the exact lines of
 * two records. Most tests read those lines, or an edited copy, into the global SetupTables, check
 * the fields by offset and compare what the writer gives back. The checks by field matter because
 * many words stand in another order in the file than in the record. The last test puts the
 * sections into a whole setup file and takes it through load and save.
 */
#include "setupdata/window_components.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::JoinLines;
using test::SplitLines;

// Two records of every window component section, in the file's own form:
// names padded to their columns, numbers right-aligned, item-link lines
// (one continued over a second line), the opener records each closed by an
// empty line of their own.
struct SectionFixture {
  // The section number is the key that the tests pass to FixtureOf and ReadFixture.
  int Number;
  void (*Read)(SetupReader& in);
  void (*Write)(SetupWriter& out);
  // The first line is the header, and its first character is the record count in one digit, which
  // some tests replace with 0. The last line is the empty line that closes the section.
  std::vector<std::string> Lines;
};

const std::vector<SectionFixture>& Fixtures() {
  // Built at the first call and then shared by the tests. It is constant, so a test that needs
  // altered lines works on a copy.
  static const std::vector<SectionFixture> fixtures = {
      {9, ReadBeadDetails, WriteBeadDetails,
       {
        "2  Bead",
        "FRAME_BEAD        4   2   2",
        "    2 SLI.  12    -3   ",
        "FRAME_BEAD       -1   0   1",
        "    0 SLI. ",
        "",
       }},
      {10, ReadGasketDetails, WriteGasketDetails,
       {
        "2  Gasket",
        "WEDGE             2   0",
        "    1 SLI.  40   ",
        "BUBBLE_SEAL       0   0",
        "    0 SLI. ",
        "",
       }},
      {11, ReadReinDetails, WriteReinDetails,
       {
        "2  Reinforcing",
        "STEEL_30           1000    3000       0   99999 Y N N Y 2 N    1.5",
        "   30 SLI.  101     102     103     104     105     106     107     108     109     110     111     112     113     114     115     116     117     118     119     120     121     122     123     124     125     126     127     128     CONT",
        "129     130    ",
        "ALU_20                0       0      -5      12 N N N N 1 Y    0.0",
        "    2 SLI.  2*12      500<7",
        "",
       }},
      {12, ReadExtDetails, WriteExtDetails,
       {
        "2  Extrusion",
        "OUTER_FRAME_70MM        ",
        "FRAME70   ",
        "KF70      ",
        "C      11      12      13      14 Y 0 0 0 0 0     70.0      0.0     22.5      4.0     10.0      1.5      3.0     70.0      0.0     -1.5     12.5 Y   3   0   2 Y N N   2   6500.0  58.5      0.0      0.1 N N Y N N Y KF70B     ",
        "    1 SLI.  15   ",
        "MULLION                 ",
        "MULL      ",
        "KM        ",
        "I       0       0       0       0 N 0 0 0 0 0      0.0      0.0      0.0      0.0      0.0      0.0      0.0      0.0      0.0      0.0      0.0 N   0   0   0 N Y Y   1   6000.0  40.0      0.0      0.0 Y N N N Y N _         ",
        "    0 SLI. ",
        "",
       }},
      {13, ReadFurnDetails, WriteFurnDetails,
       {
        "2  Furniture",
        "ESPAG_600           300     600     400    1200   1   2   0 Y N Y N N   2",
        "    1 SLI.  20   ",
        "    0 SLI. ",
        "ESPAG_600           601     900     400    1500   0   2   1 N N N Y Y   1",
        "    0 SLI. ",
        "    1 SLI.  -2   ",
        "",
       }},
      {14, ReadHingeDetails, WriteHingeDetails,
       {
        "2  Hinge",
        "FRICTION_12      300     600     400    1000   0   2 Y Y N N   0     700    1600",
        "    1 SLI.  30   ",
        "    0 SLI. ",
        "BUTT_HINGE         0   99999       0   99999   4   0 N N Y Y   0       0   99999",
        "    2 SLI.  31    32   ",
        "    1 SLI.  -1   ",
        "",
       }},
      {15, ReadOpenerDetails, WriteOpenerDetails,
       {
        "2  Opener",
        "CASEMENT       ",
        "    5     2",
        "  1   2   3   4",
        "  1   2 0 3",
        "M M S 0 7 Y",
        "  300   900",
        "  400  1500",
        " 4.50  3.25   5   6   7   8",
        "  1   2 Y   0 N   3 Y   0 N   0 N",
        "  1   2",
        "    1 SLI.  12   ",
        "    0 SLI. ",
        "",
        "TILT_TURN      ",
        "    6     1",
        "  0   0   0   0",
        "  0   0 0 0",
        "N N N N N N",
        "    0     0",
        "    0     0",
        " 0.00  0.00   9   9   9   9",
        "  4   0 N   0 N   0 N   0 N   5 Y",
        "  0   3",
        "    0 SLI. ",
        "    1 SLI.  -1   ",
        "",
       }},
      {16, ReadSillDetails, WriteSillDetails,
       {
        "2  Sill",
        "STANDARD_SILL_150",
        "STD150         ",
        "  25.0  150.0    0.0     40   1   2   1",
        "    1 SLI.  50   ",
        "    0 SLI. ",
        "    0 SLI. ",
        "    0 SLI. ",
        "    2 SLI.  51    2*52     ",
        "DEEP_SILL      ",
        "STD150         ",
        "  30.0  180.0   -2.5      0   2   1   0",
        "    0 SLI. ",
        "    1 SLI.  53   ",
        "    0 SLI. ",
        "    0 SLI. ",
        "    0 SLI. ",
        "",
       }},
      {23, ReadBrickDetails, WriteBrickDetails,
       {
        "2  Brick3",
        "CAVITY_WALL_300                                        1     2     3     7     4     5     6    8    9 0 0 0 Y N",
        "    1 SLI.  60   ",
        "    0 SLI. ",
        "    1 SLI.  -4   ",
        "SINGLE_SKIN                                            0     0     0     0     0     0     0    0  100 0 0 0 N Y",
        "    0 SLI. ",
        "    1 SLI.  61   ",
        "    0 SLI. ",
        "",
       }},
      {24, ReadPackerDetails, WritePackerDetails,
       {
        "2  Packer",
        "PACKER_5MM                                  5.0   0",
        "    1 SLI.  70   ",
        "PACKER_10MM                                10.0   1",
        "    0 SLI. ",
        "",
       }},
      {25, ReadPivotDetails, WritePivotDetails,
       {
        "2  Pivot",
        "MITRE             1     1.00     0.50    -2.25     0.00     0.00     0.00    0   90    2 N",
        "MITRE            25     0.00     0.00     0.00     0.00     0.00    12.75   90  180    1 Y",
        "",
       }},
      {26, ReadBPDetails, WriteBPDetails,
       {
        "2  BP2",
        "BAY_POLE_135        ",
        "BP135     ",
        " 130  140 0 0 0 0   1   2 Y N   0    2 N N Y Y N",
        "    1 SLI.  80   ",
        "    0 SLI. ",
        "BAY_POLE_150        ",
        "BP135     ",
        " 145  155 0 0 0 0   3   3 N Y   1    1 Y Y N N Y",
        "    0 SLI. ",
        "    1 SLI.  81   ",
        "",
       }},
      {27, ReadCPDetails, WriteCPDetails,
       {
        "2  CP2",
        "CONNECTOR_90_DEGREE                          50.0   1     12.5      0.0 N Y Y N Y CP90           2",
        "    1 SLI.  90   ",
        "    0 SLI. ",
        "CONNECTOR_135_DEGREE                         35.0   0      0.0     -3.0 Y N N Y N CP90           1",
        "    0 SLI. ",
        "    1 SLI.  91   ",
        "",
       }},
      {28, ReadFinishDetails, WriteFinishDetails,
       {
        "2  Finish",
        "WHITE          ",
        "WHITE           Y",
        "ROSEWOOD_FOIL  ",
        "ROSEWOOD        N",
        "",
       }},
      {30, ReadFurnTypes, WriteFurnTypes,
       {
        "2  Furniture Titles",
        "WHITE_ESPAG_HANDLE                         1   2",
        "GOLD_ESPAG_HANDLE                          0   3",
        "",
       }},
  };
  return fixtures;
}

const SectionFixture& FixtureOf(int number) {
  for (const SectionFixture& f : Fixtures())
    if (f.Number == number) return f;
  // A wrong section number is a mistake in the test itself, so it ends that test with an exception
  // and not with a failed comparison.
  throw std::logic_error("no fixture for section " + std::to_string(number));
}

// Reads Lines with a section reader, followed by the next section's header,
// which the reader must leave unread; gives the number of lines it took.
std::size_t ReadLines(void (*read)(SetupReader&), std::vector<std::string> lines) {
  SetupReader in;
  in.Lines = std::move(lines);
  in.Lines.push_back("0  NEXT SECTION");
  read(in);
  // Next is the index of the first unread line. A reader that stops early gives less than the
  // number of lines passed in, and one that also takes the added header gives more.
  return in.Next;
}

std::string WrittenText(void (*write)(SetupWriter&)) {
  SetupWriter out;
  write(out);
  return out.Text;
}

const SetupRecord& Rec(const SetupTable<SetupRecord>& table, int n) {
  const SetupRecord* rec = TableRecord(table, n);
  // Throwing here keeps a missing record from being dereferenced. The reference given back points
  // into the table, so tests that read a section again copy the image first.
  if (rec == nullptr) throw std::logic_error("no record " + std::to_string(n));
  return *rec;
}

void ExpectI16(const SetupRecord& rec, std::initializer_list<std::pair<int, int32_t>> fields) {
  // Each pair is a byte offset in the record image and the value expected there. The offset goes
  // into the failure message, since the loop's line number does not tell which field was wrong.
  for (auto [offset, value] : fields) EXPECT_EQ(GetInt16Field(rec, offset), value) << "Int16 at " << offset;
}
void ExpectI32(const SetupRecord& rec, std::initializer_list<std::pair<int, int32_t>> fields) {
  for (auto [offset, value] : fields) EXPECT_EQ(GetInt32Field(rec, offset), value) << "Int32 at " << offset;
}
void ExpectBytes(const SetupRecord& rec, std::initializer_list<std::pair<int, int32_t>> fields) {
  for (auto [offset, value] : fields) EXPECT_EQ(GetByteField(rec, offset), value) << "byte at " << offset;
}
void ExpectReals(const SetupRecord& rec, std::initializer_list<std::pair<int, double>> fields) {
  for (auto [offset, value] : fields) EXPECT_NEAR(GetRealField(rec, offset), value, 1e-9) << "real at " << offset;
}
// Flags at the offsets, "Y" for set and "N" for clear, in the same order.
void ExpectFlags(const SetupRecord& rec, std::initializer_list<int> offsets, const std::string& pattern) {
  // Offsets and letters are matched by place, so a difference in number would be a slip in the
  // test. The flags are then compared as one string, and a failure shows the whole pattern.
  ASSERT_EQ(offsets.size(), pattern.size());
  std::string found;
  for (int offset : offsets) found += GetFlagField(rec, offset) ? 'Y' : 'N';
  EXPECT_EQ(found, pattern);
}
std::vector<int16_t> Elements(const SetupRecord& rec, const RecordLayout& layout, int offset) {
  std::vector<int16_t> elements;
  // A positive element is the number of a stock item, and a negative one is the number of a stock
  // group with its sign changed.
  for (const ItemLink& link : ListAt(rec, layout, offset).Links) elements.push_back(link.Element);
  return elements;
}
// The question mark is the value to fall back on. No fixture expects it, so it cannot pass for a
// name or text that is present but empty.
std::string NodeName(const PickList& list, int n) { return PickItemName(list, n, "?"); }
std::string NodeText(const PickList& list, int n) { return PickItemText(list, n, "?"); }

class WindowComponentsTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::filesystem::path OldCwd;  // set by a test that works in Top

  void SetUp() override {
    test::StartSetupUnits();
    Env.DataDirectory = Top.Dir();
    // Link elements are checked against these counts while a section is read. The fixtures name
    // items up to 130 and groups up to 4, so the counts let them through without any stock records
    // being loaded.
    SetupTables.StockItemCount = 200;
    SetupTables.StockGroupCount = 10;
  }
  void TearDown() override {
    // The current directory belongs to the whole process, so it is put back before Top is
    // destroyed and before another test starts.
    if (!OldCwd.empty()) std::filesystem::current_path(OldCwd);
    platform::SetHeapBudget(-1);
    Env.DebugBits = 0;
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
    ErrorUnitInit();
  }
  static void ReadFixture(int number) {
    const SectionFixture& f = FixtureOf(number);
    // Besides filling the tables this checks that the reader took exactly its own lines. As with
    // other fatal assertions in a helper, a failure does not stop the calling test.
    ASSERT_EQ(ReadLines(f.Read, f.Lines), f.Lines.size());
  }
  static std::vector<std::string> FatalLines() {
    std::vector<std::string> lines;
    // The whole list is returned because the message is followed by an empty line and a code,
    // which the memory test checks as well.
    for (const PickListNode& n : ErrorLog.LastErrorList.Nodes) lines.push_back(n.Text.value_or(""));
    return lines;
  }
};

TEST_F(WindowComponentsTest, EveryLayoutHoldsItsFieldsInOrderWithoutGapsAndItsListsLast) {
  // Field widths in bytes: 2 and 4 for the whole numbers, 1 for a byte or flag, 6 for a real and
  // 13 for a text.
  constexpr int I2 = 2, I4 = 4, B = 1, R = 6, T = 13;
  struct Field {
    int Offset;
    int Bytes;
  };
  struct LayoutCase {
    const RecordLayout* Layout;
    int Size;
    std::vector<Field> Fields;  // after the next-record link, before the lists
    std::vector<int> Lists;
  };
  // The fields are listed in the order in which the record stores them, which is often not the
  // order of the words in the file.
  const LayoutCase cases[] = {
      {&BeadLayout, 14, {{BeadRec::N1, I2}, {BeadRec::N2, I2}, {BeadRec::N3, I2}}, {BeadRec::L1}},
      {&GasketLayout, 12, {{GasketRec::N1, I2}, {GasketRec::N2, I2}}, {GasketRec::L1}},
      {&ReinforcingLayout,
       37,
       {{ReinforcingRec::N1, I2}, {ReinforcingRec::N2, I4}, {ReinforcingRec::N3, I4}, {ReinforcingRec::N4, I4},
        {ReinforcingRec::N5, I4}, {ReinforcingRec::G1, B}, {ReinforcingRec::G2, B}, {ReinforcingRec::G3, B},
        {ReinforcingRec::G4, B}, {ReinforcingRec::G5, B}, {ReinforcingRec::R1, R}},
       {ReinforcingRec::L1}},
      {&ExtrusionLayout,
       152,
       {{ExtrusionRec::N1, I2}, {ExtrusionRec::T1, T},  {ExtrusionRec::T2, T},   {ExtrusionRec::G1, B},
        {ExtrusionRec::G2, B},  {ExtrusionRec::G3, B},  {ExtrusionRec::G4, B},   {ExtrusionRec::G5, B},
        {ExtrusionRec::G6, B},  {ExtrusionRec::G7, B},  {ExtrusionRec::G8, B},   {ExtrusionRec::G9, B},
        {ExtrusionRec::G10, B}, {ExtrusionRec::G11, B}, {ExtrusionRec::G12, B},  {ExtrusionRec::N2, I2},
        {ExtrusionRec::N3, I2}, {ExtrusionRec::N4, I2}, {ExtrusionRec::N5, I2},  {ExtrusionRec::R1, R},
        {ExtrusionRec::R2, R},  {ExtrusionRec::R3, R},  {ExtrusionRec::R4, R},   {ExtrusionRec::R5, R},
        {ExtrusionRec::R6, R},  {ExtrusionRec::R7, R},  {ExtrusionRec::R8, R},   {ExtrusionRec::R9, R},
        {ExtrusionRec::R10, R}, {ExtrusionRec::R11, R}, {ExtrusionRec::R12, R},  {ExtrusionRec::R13, R},
        {ExtrusionRec::R14, R}, {ExtrusionRec::R15, R}, {ExtrusionRec::N6, I2},  {ExtrusionRec::N7, I2},
        {ExtrusionRec::N8, I2}},
       {ExtrusionRec::L1}},
      {&FurnitureLayout,
       41,
       {{FurnitureRec::N1, I2}, {FurnitureRec::N2, I4}, {FurnitureRec::N3, I4}, {FurnitureRec::N4, I4},
        {FurnitureRec::N5, I4}, {FurnitureRec::N6, I2}, {FurnitureRec::N7, I2}, {FurnitureRec::N8, I2},
        {FurnitureRec::G1, B}, {FurnitureRec::G2, B}, {FurnitureRec::G3, B}, {FurnitureRec::G4, B},
        {FurnitureRec::G5, B}},
       {FurnitureRec::L1, FurnitureRec::L2}},
      {&HingeLayout,
       46,
       {{HingeRec::N1, I2}, {HingeRec::N2, I4}, {HingeRec::N3, I4}, {HingeRec::N4, I4}, {HingeRec::N5, I4},
        {HingeRec::N6, I4}, {HingeRec::N7, I4}, {HingeRec::N8, I2}, {HingeRec::N9, I2}, {HingeRec::G1, B},
        {HingeRec::G2, B}, {HingeRec::G3, B}, {HingeRec::G4, B}},
       {HingeRec::L1, HingeRec::L2}},
      {&OpenerLayout,
       96,
       {{OpenerRec::N1, I2}, {OpenerRec::C1, B},  {OpenerRec::C2, B},  {OpenerRec::C3, B},  {OpenerRec::C4, B},
        {OpenerRec::C5, B},  {OpenerRec::G1, B},  {OpenerRec::R1, R},  {OpenerRec::R2, R},  {OpenerRec::S1, I2},
        {OpenerRec::S2, I2}, {OpenerRec::B1, I2}, {OpenerRec::B2, I2}, {OpenerRec::B3, I2}, {OpenerRec::B4, I2},
        {OpenerRec::B5, I2}, {OpenerRec::B6, I2}, {OpenerRec::B7, I2}, {OpenerRec::B8, I2}, {OpenerRec::S3, I2},
        {OpenerRec::S4, I2}, {OpenerRec::N2, I2}, {OpenerRec::N3, I2}, {OpenerRec::N4, I2}, {OpenerRec::V1, I2},
        {OpenerRec::V2, I2}, {OpenerRec::V3, I2}, {OpenerRec::V4, I2}, {OpenerRec::V5, I2}, {OpenerRec::V6, I2},
        {OpenerRec::H1, B},  {OpenerRec::H2, B},  {OpenerRec::H3, B},  {OpenerRec::H4, B},  {OpenerRec::H5, B},
        {OpenerRec::H6, B},  {OpenerRec::N5, I4}, {OpenerRec::N6, I4}, {OpenerRec::N7, I4}, {OpenerRec::N8, I4}},
       {OpenerRec::L1, OpenerRec::L2}},
      {&SillLayout,
       52,
       {{SillRec::N1, I2}, {SillRec::R1, R}, {SillRec::R2, R}, {SillRec::R3, R}, {SillRec::N2, I4},
        {SillRec::N3, I2}, {SillRec::N4, I2}},
       {SillRec::L1, SillRec::L2, SillRec::L3, SillRec::L4, SillRec::L5}},
      {&BrickLayout,
       36,
       {{BrickRec::N1, I2}, {BrickRec::N2, I2}, {BrickRec::N3, I2}, {BrickRec::N4, I2}, {BrickRec::N5, I2},
        {BrickRec::N6, I2}, {BrickRec::N7, I2}, {BrickRec::N8, I2}, {BrickRec::N9, I2}, {BrickRec::G1, B},
        {BrickRec::G2, B}},
       {BrickRec::L1, BrickRec::L2, BrickRec::L3}},
      {&PackerLayout, 16, {{PackerRec::R1, R}, {PackerRec::N1, I2}}, {PackerRec::L1}},
      {&PivotLayout,
       52,
       {{PivotRec::N1, I2}, {PivotRec::N2, B}, {PivotRec::R1, R}, {PivotRec::R2, R}, {PivotRec::R3, R},
        {PivotRec::R4, R}, {PivotRec::R5, R}, {PivotRec::R6, R}, {PivotRec::A1, I4}, {PivotRec::A2, I4},
        {PivotRec::G1, B}},
       {}},
      {&BayPoleLayout,
       39,
       {{BayPoleRec::N1, I2}, {BayPoleRec::R1, R}, {BayPoleRec::R2, R}, {BayPoleRec::P1, I2}, {BayPoleRec::P2, I2},
        {BayPoleRec::N2, I2}, {BayPoleRec::G1, B}, {BayPoleRec::G2, B}, {BayPoleRec::G3, B}, {BayPoleRec::G4, B},
        {BayPoleRec::G5, B}, {BayPoleRec::G6, B}, {BayPoleRec::G7, B}},
       {BayPoleRec::L1, BayPoleRec::L2}},
      {&ConnectingPieceLayout,
       39,
       {{ConnectingPieceRec::N1, I2}, {ConnectingPieceRec::R1, R}, {ConnectingPieceRec::R2, R},
        {ConnectingPieceRec::R3, R}, {ConnectingPieceRec::G1, B}, {ConnectingPieceRec::G2, B},
        {ConnectingPieceRec::G3, B}, {ConnectingPieceRec::G4, B}, {ConnectingPieceRec::G5, B},
        {ConnectingPieceRec::N2, I2}},
       {ConnectingPieceRec::L1, ConnectingPieceRec::L2}},
      {&FinishLayout, 5, {{FinishRec::G1, B}}, {}},
      {&FurnTypeLayout, 8, {{FurnTypeRec::N1, I2}, {FurnTypeRec::N2, I2}}, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Layout->Name);
    // The walk adds up the widths and expects each field to begin where the last one ended, so a
    // gap and an overlap both fail. For a bead, the link takes 4 bytes and three numbers take 6,
    // so the list starts at 10; its pointer brings the size to 14.
    int at = PointerBytes;  // the next-record link comes first
    for (const Field& f : c.Fields) {
      EXPECT_EQ(f.Offset, at);
      at += f.Bytes;
    }
    EXPECT_EQ(c.Layout->ListStart, at);
    for (int list : c.Lists) {
      EXPECT_EQ(list, at);
      at += PointerBytes;
    }
    EXPECT_EQ(c.Layout->Size, at);
    // The size is also compared with a literal, so a width that is changed both in the layout and
    // in the rows above still shows up.
    EXPECT_EQ(c.Layout->Size, c.Size);
    EXPECT_EQ(c.Layout->ListCount, static_cast<int>(c.Lists.size()));
  }
}

TEST_F(WindowComponentsTest, EverySectionReadsExactlyItsLinesAndWritesThemBackByteForByte) {
  // The sections are read one after another into the same tables. The counts below are taken after
  // the last one, which shows that no reader disturbed the records of another section.
  for (const SectionFixture& f : Fixtures()) {
    SCOPED_TRACE(f.Lines[0]);
    EXPECT_EQ(ReadLines(f.Read, f.Lines), f.Lines.size());
    EXPECT_EQ(WrittenText(f.Write), JoinLines(f.Lines));
  }
  for (SetupTable<SetupRecord>* table :
       {&SetupTables.Beads, &SetupTables.Gaskets, &SetupTables.Reinforcing, &SetupTables.Extrusions,
        &SetupTables.Furniture, &SetupTables.Hinges, &SetupTables.Openers, &SetupTables.Sills, &SetupTables.Bricks,
        &SetupTables.Packers, &SetupTables.Pivots, &SetupTables.BayPoles, &SetupTables.ConnectingPieces,
        &SetupTables.Finishes, &SetupTables.FurnTypes})
    EXPECT_EQ(CountTableRecords(*table), 2);
  for (PickList* names :
       {&SetupTables.Names.Beads, &SetupTables.Names.Gaskets, &SetupTables.Names.Reinforcing,
        &SetupTables.Names.Extrusions, &SetupTables.Names.Furniture, &SetupTables.Names.Hinges,
        &SetupTables.Names.Openers, &SetupTables.Names.Sills, &SetupTables.Names.Bricks, &SetupTables.Names.Packers,
        &SetupTables.Names.Pivots, &SetupTables.Names.BayPoles, &SetupTables.Names.ConnectingPieces,
        &SetupTables.Names.Finishes, &SetupTables.Names.FurnTypes}) {
    // The ids run in step with the records, so that an id from a name list can be used as a record
    // number.
    ASSERT_EQ(CountListNodes(*names), 2);
    EXPECT_EQ(PickItemId(*names, 1), 1);
    EXPECT_EQ(PickItemId(*names, 2), 2);
  }
}

TEST_F(WindowComponentsTest, SectionsWrittenAgainFromListFormAreTheSame) {
  for (const SectionFixture& f : Fixtures()) ReadLines(f.Read, f.Lines);
  // This turns the records from blocks into lists. The writers must give the same text from either
  // form.
  SetupTables2LL();
  for (const SectionFixture& f : Fixtures()) {
    SCOPED_TRACE(f.Lines[0]);
    EXPECT_EQ(WrittenText(f.Write), JoinLines(f.Lines));
  }
}

TEST_F(WindowComponentsTest, EmptySectionsAreTheirHeaderAndOneEmptyLine) {
  for (const SectionFixture& f : Fixtures()) {
    // Swapping the first character for 0 turns the header into that of an empty section. It works
    // because the counts in the fixtures have one digit.
    std::string header = "0" + f.Lines[0].substr(1);
    SCOPED_TRACE(header);
    // The section is filled first, so the empty one that follows has to remove both the records
    // and their names.
    ReadLines(f.Read, f.Lines);
    EXPECT_EQ(ReadLines(f.Read, {header, ""}), 2u);  // the next header stays unread
    EXPECT_EQ(WrittenText(f.Write), header + "\r\n\r\n");
  }
  EXPECT_EQ(CountTableRecords(SetupTables.Openers), 0);
  EXPECT_EQ(CountListNodes(SetupTables.Names.Openers), 0);
  // This count is kept beside the table, so clearing the records alone would leave it at 2.
  EXPECT_EQ(SetupTables.ReinforcingCount, 0);
}

TEST_F(WindowComponentsTest, BeadsAndGasketsKeepTheirNumbersNamesAndLinks) {
  ReadFixture(9);
  ReadFixture(10);
  const SetupRecord& bead1 = Rec(SetupTables.Beads, 1);
  const SetupRecord& bead2 = Rec(SetupTables.Beads, 2);
  // The words of a bead line go to N2, N3 and N1 in that order. The first record has 2 in both of
  // the last places, so it is the second, with -1, 0 and 1, that tells them apart.
  ExpectI16(bead1, {{BeadRec::N1, 2}, {BeadRec::N2, 4}, {BeadRec::N3, 2}});
  ExpectI16(bead2, {{BeadRec::N1, 1}, {BeadRec::N2, -1}, {BeadRec::N3, 0}});
  EXPECT_EQ(Elements(bead1, BeadLayout, BeadRec::L1), (std::vector<int16_t>{12, -3}));
  EXPECT_TRUE(Elements(bead2, BeadLayout, BeadRec::L1).empty());
  // Both beads carry the same name. Equal names are kept as two nodes with a record each and are
  // not merged.
  EXPECT_EQ(NodeName(SetupTables.Names.Beads, 2), "FRAME BEAD");
  EXPECT_EQ(NodeText(SetupTables.Names.Beads, 2), "");  // a name only

  // The two words stand in the other order in the file: the 2 comes first and goes to N2, the 0
  // goes to N1.
  ExpectI16(Rec(SetupTables.Gaskets, 1), {{GasketRec::N1, 0}, {GasketRec::N2, 2}});
  EXPECT_EQ(Elements(Rec(SetupTables.Gaskets, 1), GasketLayout, GasketRec::L1), std::vector<int16_t>{40});
  EXPECT_EQ(NodeName(SetupTables.Names.Gaskets, 2), "BUBBLE SEAL");
}

TEST_F(WindowComponentsTest, ReinforcingKeepsItsFieldsItsContinuedListAndItsCount) {
  ReadFixture(11);
  EXPECT_EQ(SetupTables.ReinforcingCount, 2);
  const SetupRecord& steel = Rec(SetupTables.Reinforcing, 1);
  ExpectI16(steel, {{ReinforcingRec::N1, 2}});
  // The line holds 1000, 3000, 0 and 99999, and they go to N4, N5, N2 and N3: the first pair in
  // the file is the second pair in the record.
  ExpectI32(steel, {{ReinforcingRec::N2, 0}, {ReinforcingRec::N3, 99999}, {ReinforcingRec::N4, 1000},
                    {ReinforcingRec::N5, 3000}});
  ExpectFlags(steel, {ReinforcingRec::G1, ReinforcingRec::G2, ReinforcingRec::G3, ReinforcingRec::G4,
                      ReinforcingRec::G5}, "YNNYN");
  ExpectReals(steel, {{ReinforcingRec::R1, 1.5}});
  // The link line holds 101 to 128 and ends in CONT, and the next line adds 129 and 130. The
  // reader has to join the two into one list of thirty and go on with the following record.
  std::vector<int16_t> thirty;
  for (int16_t e = 101; e <= 130; ++e) thirty.push_back(e);
  EXPECT_EQ(Elements(steel, ReinforcingLayout, ReinforcingRec::L1), thirty);

  const SetupRecord& alu = Rec(SetupTables.Reinforcing, 2);
  ExpectI32(alu, {{ReinforcingRec::N2, -5}, {ReinforcingRec::N3, 12}});
  ExpectFlags(alu, {ReinforcingRec::G1, ReinforcingRec::G5}, "NY");
  // These come from "2*12" and "500<7": the first has multiplier 2 for item 12, the second piece
  // length 500 for item 7 with RoundUp set.
  const std::vector<ItemLink>& links = ListAt(alu, ReinforcingLayout, ReinforcingRec::L1).Links;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].Multiplier, 2);
  EXPECT_EQ(links[1].PieceLength, 500);
  EXPECT_TRUE(links[1].RoundUp);
  EXPECT_EQ(NodeName(SetupTables.Names.Reinforcing, 2), "ALU 20");
}

TEST_F(WindowComponentsTest, ExtrusionsKeepTheirCodesMeasuresAndFlagsByPlace) {
  ReadFixture(12);
  const SetupRecord& frame = Rec(SetupTables.Extrusions, 1);
  // A record begins with three lines of one entry: the full text, the name and T1. T2 comes much
  // later, as the last word of the long line.
  EXPECT_EQ(NodeText(SetupTables.Names.Extrusions, 1), "OUTER FRAME 70MM");
  EXPECT_EQ(NodeName(SetupTables.Names.Extrusions, 1), "FRAME70");
  EXPECT_EQ(GetTextField(frame, ExtrusionRec::T1), "KF70");
  EXPECT_EQ(GetTextField(frame, ExtrusionRec::T2), "KF70B");
  ExpectFlags(frame, {ExtrusionRec::G1, ExtrusionRec::G2}, "YN");  // kind set, a "C" profile
  ExpectI16(frame, {{ExtrusionRec::N1, 2}, {ExtrusionRec::N2, 11}, {ExtrusionRec::N3, 12}, {ExtrusionRec::N4, 13},
                    {ExtrusionRec::N5, 14}, {ExtrusionRec::N6, 3}, {ExtrusionRec::N7, 2}, {ExtrusionRec::N8, 0}});
  // Some neighbours change places between file and record. The words 4.0 and 10.0 go to R9 and R8,
  // 1.5 and 3.0 to R11 and R10, and 6500.0 and 58.5 to R2 and R1.
  ExpectReals(frame, {{ExtrusionRec::R1, 58.5}, {ExtrusionRec::R2, 6500}, {ExtrusionRec::R3, 0},
                      {ExtrusionRec::R5, 70}, {ExtrusionRec::R6, 0}, {ExtrusionRec::R7, 22.5},
                      {ExtrusionRec::R8, 10}, {ExtrusionRec::R9, 4}, {ExtrusionRec::R10, 3},
                      {ExtrusionRec::R11, 1.5}, {ExtrusionRec::R12, 70}, {ExtrusionRec::R14, -1.5},
                      {ExtrusionRec::R15, 12.5}});
  EXPECT_NEAR(GetRealField(frame, ExtrusionRec::R4), 0.1, 1e-9);
  // Of the three flags after the whole numbers, the first goes to G6 and the others to G4 and G5.
  // So "Y N N" sets only G6 here, and "N Y Y" in the mullion sets the other two.
  ExpectFlags(frame,
              {ExtrusionRec::G3, ExtrusionRec::G4, ExtrusionRec::G5, ExtrusionRec::G6, ExtrusionRec::G7,
               ExtrusionRec::G8, ExtrusionRec::G9, ExtrusionRec::G10, ExtrusionRec::G11, ExtrusionRec::G12},
              "YNNYNNYNNY");
  EXPECT_EQ(Elements(frame, ExtrusionLayout, ExtrusionRec::L1), std::vector<int16_t>{15});

  const SetupRecord& mullion = Rec(SetupTables.Extrusions, 2);
  ExpectFlags(mullion, {ExtrusionRec::G1, ExtrusionRec::G2, ExtrusionRec::G4, ExtrusionRec::G5, ExtrusionRec::G6},
              "NYYYN");
  EXPECT_EQ(GetTextField(mullion, ExtrusionRec::T2), "");
  ExpectReals(mullion, {{ExtrusionRec::R1, 40}, {ExtrusionRec::R2, 6000}});
}

TEST_F(WindowComponentsTest, AnIProfileIsWrittenWithZeroMembersAndReadWhateverTheWordsHold) {
  const SectionFixture& f = FixtureOf(12);
  std::vector<std::string> lines = f.Lines;
  std::string& mullionLine = lines[9];
  // The edit below works by column, so the start of the line is checked first. The new text is as
  // long as the 45 characters it replaces, which leaves the words behind it where they were.
  ASSERT_EQ(mullionLine.substr(0, 33), "I       0       0       0       0");
  // Members in the file, the kind flag set, the five unused words not zero.
  mullionLine.replace(0, 45, "I       5       6       7       8 Y 9 9 9 9 9");
  ReadLines(f.Read, lines);
  const SetupRecord& mullion = Rec(SetupTables.Extrusions, 2);
  ExpectFlags(mullion, {ExtrusionRec::G1, ExtrusionRec::G2}, "YY");
  ExpectI16(mullion, {{ExtrusionRec::N2, 5}, {ExtrusionRec::N3, 6}, {ExtrusionRec::N4, 7}, {ExtrusionRec::N5, 8}});

  std::vector<std::string> written = SplitLines(WrittenText(f.Write));
  ASSERT_EQ(written.size(), f.Lines.size());
  EXPECT_EQ(written[9].substr(0, 45), "I       0       0       0       0 Y 0 0 0 0 0");
  EXPECT_EQ(written[9].substr(45), f.Lines[9].substr(45));
  EXPECT_EQ(written[4], f.Lines[4]);  // the "C" profile keeps its members

  ReadLines(f.Read, written);
  ExpectI16(Rec(SetupTables.Extrusions, 2),
            {{ExtrusionRec::N2, 0}, {ExtrusionRec::N3, 0}, {ExtrusionRec::N4, 0}, {ExtrusionRec::N5, 0}});
  EXPECT_TRUE(GetFlagField(Rec(SetupTables.Extrusions, 2), ExtrusionRec::G1));
  ExpectI16(Rec(SetupTables.Extrusions, 1), {{ExtrusionRec::N2, 11}, {ExtrusionRec::N5, 14}});
}

TEST_F(WindowComponentsTest, OnlyACapitalIAloneMakesAnIProfile) {
  const SectionFixture& f = FixtureOf(12);
  for (const char* word : {"I", "i", "C", "IC", "X", ""}) {
    SCOPED_TRACE(word);
    std::vector<std::string> lines = f.Lines;
    lines[4].replace(0, 1, word);
    if (*word == '\0') lines[4].insert(0, "_");  // an empty word keeps the others in their places
    ReadLines(f.Read, lines);
    EXPECT_EQ(GetFlagField(Rec(SetupTables.Extrusions, 1), ExtrusionRec::G2), std::string(word) == "I");
  }
}

TEST_F(WindowComponentsTest, FurnitureAndHingesKeepTheirRangesRulesAndBothLists) {
  ReadFixture(13);
  ReadFixture(14);
  const SetupRecord& furn = Rec(SetupTables.Furniture, 1);
  ExpectI32(furn, {{FurnitureRec::N2, 300}, {FurnitureRec::N3, 600}, {FurnitureRec::N4, 400},
                   {FurnitureRec::N5, 1200}});
  // The three numbers after the ranges go to N8, N6 and N7. The first record gives 1, 2, 0 and the
  // second 0, 2, 1, so together they fix the order; N1 is the last word of the line.
  ExpectI16(furn, {{FurnitureRec::N1, 2}, {FurnitureRec::N6, 2}, {FurnitureRec::N7, 0}, {FurnitureRec::N8, 1}});
  ExpectFlags(furn, {FurnitureRec::G1, FurnitureRec::G2, FurnitureRec::G3, FurnitureRec::G4, FurnitureRec::G5},
              "YNYNN");
  EXPECT_EQ(Elements(furn, FurnitureLayout, FurnitureRec::L1), std::vector<int16_t>{20});
  EXPECT_EQ(Elements(Rec(SetupTables.Furniture, 2), FurnitureLayout, FurnitureRec::L2), std::vector<int16_t>{-2});
  ExpectI16(Rec(SetupTables.Furniture, 2), {{FurnitureRec::N7, 1}, {FurnitureRec::N8, 0}});

  const SetupRecord& hinge = Rec(SetupTables.Hinges, 1);
  // The four numbers after the name fill N4 to N7. N2 and N3 come from the end of the line, behind
  // the flags and the word for N1.
  ExpectI32(hinge, {{HingeRec::N2, 700}, {HingeRec::N3, 1600}, {HingeRec::N4, 300}, {HingeRec::N5, 600},
                    {HingeRec::N6, 400}, {HingeRec::N7, 1000}});
  ExpectI16(hinge, {{HingeRec::N1, 0}, {HingeRec::N8, 0}, {HingeRec::N9, 2}});
  ExpectFlags(hinge, {HingeRec::G1, HingeRec::G2, HingeRec::G3, HingeRec::G4}, "YYNN");
  const SetupRecord& butt = Rec(SetupTables.Hinges, 2);
  ExpectI16(butt, {{HingeRec::N8, 4}});
  // The two link lines after a hinge fill L1 and then L2. An empty list still has its line, which
  // keeps the second one from being taken for the first.
  EXPECT_EQ(Elements(butt, HingeLayout, HingeRec::L1), (std::vector<int16_t>{31, 32}));
  EXPECT_EQ(Elements(butt, HingeLayout, HingeRec::L2), std::vector<int16_t>{-1});
  EXPECT_EQ(NodeName(SetupTables.Names.Hinges, 1), "FRICTION 12");
}

TEST_F(WindowComponentsTest, OpenersKeepEveryFieldAndAlwaysNeedTheFirstHinge) {
  ReadFixture(15);
  const SetupRecord& casement = Rec(SetupTables.Openers, 1);
  EXPECT_EQ(NodeName(SetupTables.Names.Openers, 1), "CASEMENT");
  // The order differs by line. "1 2 0 3" goes to S3, S4, S1 and S2, and the last line before the
  // links holds N4 and then N3. B5 to B8 share their line with the two reals.
  ExpectI16(casement, {{OpenerRec::N1, 2}, {OpenerRec::N2, 5}, {OpenerRec::N3, 2}, {OpenerRec::N4, 1},
                       {OpenerRec::B1, 1}, {OpenerRec::B2, 2}, {OpenerRec::B3, 3}, {OpenerRec::B4, 4},
                       {OpenerRec::B5, 5}, {OpenerRec::B6, 6}, {OpenerRec::B7, 7}, {OpenerRec::B8, 8},
                       {OpenerRec::S1, 0}, {OpenerRec::S2, 3}, {OpenerRec::S3, 1}, {OpenerRec::S4, 2},
                       {OpenerRec::V1, 1}, {OpenerRec::V2, 2}, {OpenerRec::V3, 0}, {OpenerRec::V4, 3}});
  // The line is "M M S 0 7 Y". The letters are stored as numbers, N as 1, M as 2 and S as 3, while
  // digits keep their value, so C4 is 0 and C5 is 7. The last word is the flag G1.
  ExpectBytes(casement, {{OpenerRec::C1, 2}, {OpenerRec::C2, 2}, {OpenerRec::C3, 3}, {OpenerRec::C4, 0},
                         {OpenerRec::C5, 7}});
  ExpectI32(casement, {{OpenerRec::N5, 300}, {OpenerRec::N6, 900}, {OpenerRec::N7, 400}, {OpenerRec::N8, 1500}});
  ExpectReals(casement, {{OpenerRec::R1, 4.5}, {OpenerRec::R2, 3.25}});
  // The hinge line has a number alone for V1, then a number and a flag for each of V2 to V6. No
  // word exists for H1, so the reader sets it, and it is on for the second opener too.
  ExpectFlags(casement,
              {OpenerRec::G1, OpenerRec::H1, OpenerRec::H2, OpenerRec::H3, OpenerRec::H4, OpenerRec::H5, OpenerRec::H6},
              "YYYNYNN");
  EXPECT_EQ(Elements(casement, OpenerLayout, OpenerRec::L1), std::vector<int16_t>{12});

  const SetupRecord& tilt = Rec(SetupTables.Openers, 2);
  ExpectI16(tilt, {{OpenerRec::V1, 4}, {OpenerRec::V6, 5}, {OpenerRec::N3, 3}, {OpenerRec::B5, 9}});
  ExpectBytes(tilt, {{OpenerRec::C1, 1}, {OpenerRec::C5, 1}});
  ExpectFlags(tilt, {OpenerRec::G1, OpenerRec::H1, OpenerRec::H2, OpenerRec::H6}, "NYNY");
  EXPECT_EQ(Elements(tilt, OpenerLayout, OpenerRec::L2), std::vector<int16_t>{-1});

  // H1 is not in the file: a record held without it is written just the same.
  SetFlagField(*TableRecord(SetupTables.Openers, 1), OpenerRec::H1, false);
  EXPECT_EQ(WrittenText(WriteOpenerDetails), JoinLines(FixtureOf(15).Lines));
}

TEST_F(WindowComponentsTest, SystemDetailsTraceShowsEachOpenersBeadsAndChangesNothing) {
  const SectionFixture& f = FixtureOf(15);
  ReadFixture(15);
  std::vector<std::vector<uint8_t>> plain;
  // The images are copied because reading the section again replaces the records that Rec refers
  // to.
  for (int n = 1; n <= 2; ++n) plain.push_back(Rec(SetupTables.Openers, n).Image);

  Env.DebugBits = DebugSystemDetails;
  // Output is held back from here until GetCapturedStdout is called, so the two calls have to come
  // in pairs.
  testing::internal::CaptureStdout();
  ReadLines(f.Read, f.Lines);
  std::string trace = testing::internal::GetCapturedStdout();
  Env.DebugBits = 0;

  for (int n = 1; n <= 2; ++n) EXPECT_EQ(Rec(SetupTables.Openers, n).Image, plain[n - 1]);
  // The level and raked beads are two separate groups of four, and tracing them must not copy one
  // group over the other.
  ExpectI16(Rec(SetupTables.Openers, 1), {{OpenerRec::B5, 5}, {OpenerRec::B8, 8}});  // not B1 and B4
  EXPECT_EQ(WrittenText(f.Write), JoinLines(f.Lines));
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line counts only when it ends in a newline, so text left over at the end of the trace would
  // not be collected.
  for (std::size_t end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(trace.substr(start, end - start));
  ASSERT_EQ(lines.size(), 2u) << trace;
  EXPECT_EQ(lines[0],
            "OPENER    1 CASEMENT     LEVEL HEAD BEADS    1    2    3    4  RAKED HEAD BEADS    5    6    7    8");
  EXPECT_EQ(lines[1],
            "OPENER    2 TILT TURN    LEVEL HEAD BEADS    0    0    0    0  RAKED HEAD BEADS    9    9    9    9");

  testing::internal::CaptureStdout();
  ReadLines(f.Read, f.Lines);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no trace without the debug value
}

TEST_F(WindowComponentsTest, SillsBricksAndPackersKeepTheirNamesMeasuresAndLists) {
  ReadFixture(16);
  ReadFixture(23);
  ReadFixture(24);
  const SetupRecord& sill = Rec(SetupTables.Sills, 1);
  EXPECT_EQ(NodeText(SetupTables.Names.Sills, 1), "STANDARD SILL 150");
  EXPECT_EQ(NodeName(SetupTables.Names.Sills, 1), "STD150");
  ExpectReals(sill, {{SillRec::R1, 25}, {SillRec::R2, 150}, {SillRec::R3, 0}});
  ExpectI32(sill, {{SillRec::N2, 40}});
  // The line holds 1, 2 and 1 after the 40. The middle word goes to N1, and the two around it go
  // to N3 and N4.
  ExpectI16(sill, {{SillRec::N1, 2}, {SillRec::N3, 1}, {SillRec::N4, 1}});
  EXPECT_EQ(Elements(sill, SillLayout, SillRec::L1), std::vector<int16_t>{50});
  // A sill has five link lines, one for each of L1 to L5 in that order. The second sill has its
  // link on the second line, so it must turn up in L2.
  EXPECT_EQ(Elements(sill, SillLayout, SillRec::L5), (std::vector<int16_t>{51, 52}));
  EXPECT_EQ(ListAt(sill, SillLayout, SillRec::L5).Links[1].Multiplier, 2);
  const SetupRecord& deep = Rec(SetupTables.Sills, 2);
  ExpectReals(deep, {{SillRec::R3, -2.5}});
  EXPECT_EQ(Elements(deep, SillLayout, SillRec::L2), std::vector<int16_t>{53});

  const SetupRecord& cavity = Rec(SetupTables.Bricks, 1);
  EXPECT_EQ(NodeText(SetupTables.Names.Bricks, 1), "CAVITY WALL 300");
  EXPECT_EQ(NodeName(SetupTables.Names.Bricks, 1), "");  // a full name only
  // In the file the 7 stands fourth, before 4, 5 and 6, and it belongs to N7. The values equal the
  // field numbers, so a word in the wrong field is seen at once.
  ExpectI16(cavity, {{BrickRec::N1, 1}, {BrickRec::N2, 2}, {BrickRec::N3, 3}, {BrickRec::N4, 4}, {BrickRec::N5, 5},
                     {BrickRec::N6, 6}, {BrickRec::N7, 7}, {BrickRec::N8, 8}, {BrickRec::N9, 9}});
  ExpectFlags(cavity, {BrickRec::G1, BrickRec::G2}, "YN");
  EXPECT_EQ(Elements(cavity, BrickLayout, BrickRec::L3), std::vector<int16_t>{-4});
  ExpectI16(Rec(SetupTables.Bricks, 2), {{BrickRec::N9, 100}});
  EXPECT_EQ(Elements(Rec(SetupTables.Bricks, 2), BrickLayout, BrickRec::L2), std::vector<int16_t>{61});

  EXPECT_EQ(NodeText(SetupTables.Names.Packers, 2), "PACKER 10MM");
  ExpectReals(Rec(SetupTables.Packers, 2), {{PackerRec::R1, 10}});
  ExpectI16(Rec(SetupTables.Packers, 2), {{PackerRec::N1, 1}});
  EXPECT_EQ(Elements(Rec(SetupTables.Packers, 1), PackerLayout, PackerRec::L1), std::vector<int16_t>{70});
}

TEST_F(WindowComponentsTest, WordsWrittenAsZerosAreNotReadAndAreWrittenAsZerosAgain) {
  struct Case {
    int Section;
    std::size_t Line;
    // The piece of line includes a number or flag beside the zeros, so that the search finds the
    // unused words and not zeros elsewhere. Both texts have the same length, which keeps the
    // columns in place.
    std::string Zeros;  // as written
    std::string Other;  // as another program may have left them
  } cases[] = {
      {23, 1, "   9 0 0 0 Y", "   9 7 8 9 Y"},
      {26, 3, " 140 0 0 0 0   1", " 140 5 6 7 8   1"},
      {12, 4, "Y 0 0 0 0 0", "Y 1 2 3 4 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Section);
    const SectionFixture& f = FixtureOf(c.Section);
    ReadFixture(c.Section);
    SetupTable<SetupRecord>& table = c.Section == 23 ? SetupTables.Bricks
                                     : c.Section == 26 ? SetupTables.BayPoles
                                                       : SetupTables.Extrusions;
    // A copy is needed, since the section is read a second time before the comparison.
    std::vector<uint8_t> image = Rec(table, 1).Image;
    std::vector<std::string> lines = f.Lines;
    std::size_t at = lines[c.Line].find(c.Zeros);
    ASSERT_NE(at, std::string::npos);
    lines[c.Line].replace(at, c.Zeros.size(), c.Other);
    ReadLines(f.Read, lines);
    // The image must match the one read from the plain fixture, which shows that the other values
    // were not stored in any field.
    EXPECT_EQ(Rec(table, 1).Image, image);
    // The text is compared with the fixture and not with the edited lines: the writer puts the
    // zeros back.
    EXPECT_EQ(WrittenText(f.Write), JoinLines(f.Lines));
  }
}

TEST_F(WindowComponentsTest, PivotsWithoutAnAngleRangeApplyUpTo180Degrees) {
  struct Case {
    const char* Angles;  // A1 and A2 as written
    int32_t A1, A2;
    const char* Written;
  } cases[] = {
      {"   0    0", 0, 180, "   0  180"},
      {"   0   90", 0, 90, "   0   90"},
      {"  10    0", 10, 0, "  10    0"},
      {"  -5   -5", -5, -5, "  -5   -5"},
  };
  const SectionFixture& f = FixtureOf(25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Angles);
    std::vector<std::string> lines = f.Lines;
    // The search text is nine characters long, and so is each replacement, so the words behind the
    // angles keep their columns.
    lines[1].replace(lines[1].find("   0   90"), 9, c.Angles);
    ReadLines(f.Read, lines);
    ExpectI32(Rec(SetupTables.Pivots, 1), {{PivotRec::A1, c.A1}, {PivotRec::A2, c.A2}});
    std::vector<std::string> written = SplitLines(WrittenText(f.Write));
    ASSERT_EQ(written.size(), lines.size());
    // The first case does not come back as it was: 0 and 0 are stored as 0 and 180 and written
    // that way, so the file holds the full range after a save.
    EXPECT_NE(written[1].find(c.Written), std::string::npos) << written[1];
  }
  ReadFixture(25);
  const SetupRecord& mitre = Rec(SetupTables.Pivots, 1);
  ExpectI16(mitre, {{PivotRec::N1, 2}});
  // N2 is stored in a single byte, and it is the first number after the name. N1 comes near the
  // end of the line, just before the flag.
  ExpectBytes(mitre, {{PivotRec::N2, 1}});
  ExpectReals(mitre, {{PivotRec::R1, 1}, {PivotRec::R2, 0.5}, {PivotRec::R3, -2.25}, {PivotRec::R6, 0}});
  EXPECT_FALSE(GetFlagField(mitre, PivotRec::G1));
  ExpectBytes(Rec(SetupTables.Pivots, 2), {{PivotRec::N2, 25}});
  ExpectReals(Rec(SetupTables.Pivots, 2), {{PivotRec::R6, 12.75}});
  EXPECT_TRUE(GetFlagField(Rec(SetupTables.Pivots, 2), PivotRec::G1));
}

TEST_F(WindowComponentsTest, BayPolesAndConnectingPiecesHoldTheirEndAndSlopeFlagsInvertedInTheFile) {
  ReadFixture(26);
  ReadFixture(27);
  const SetupRecord& pole = Rec(SetupTables.BayPoles, 1);
  EXPECT_EQ(NodeText(SetupTables.Names.BayPoles, 1), "BAY POLE 135");
  EXPECT_EQ(NodeName(SetupTables.Names.BayPoles, 1), "BP135");
  ExpectReals(pole, {{BayPoleRec::R1, 130}, {BayPoleRec::R2, 140}});
  ExpectI16(pole, {{BayPoleRec::N1, 2}, {BayPoleRec::N2, 0}, {BayPoleRec::P1, 1}, {BayPoleRec::P2, 2}});
  // File words G3 G4 G5 G2 G1: N N Y Y N.
  ExpectFlags(pole, {BayPoleRec::G1, BayPoleRec::G2, BayPoleRec::G3, BayPoleRec::G4, BayPoleRec::G5},
              "YNYYN");
  ExpectFlags(pole, {BayPoleRec::G6, BayPoleRec::G7}, "NY");  // not inverted
  EXPECT_EQ(Elements(pole, BayPoleLayout, BayPoleRec::L1), std::vector<int16_t>{80});
  EXPECT_EQ(Elements(Rec(SetupTables.BayPoles, 2), BayPoleLayout, BayPoleRec::L2), std::vector<int16_t>{81});

  const SetupRecord& piece = Rec(SetupTables.ConnectingPieces, 1);
  EXPECT_EQ(NodeText(SetupTables.Names.ConnectingPieces, 1), "CONNECTOR 90 DEGREE");
  EXPECT_EQ(NodeName(SetupTables.Names.ConnectingPieces, 1), "CP90");
  ExpectReals(piece, {{ConnectingPieceRec::R1, 50}, {ConnectingPieceRec::R2, 12.5}, {ConnectingPieceRec::R3, 0}});
  // N1 is the last word of the line, behind the name, and N2 is the 1 after the first real.
  ExpectI16(piece, {{ConnectingPieceRec::N1, 2}, {ConnectingPieceRec::N2, 1}});
  // File words G3 G4 G5 G2 G1: N Y Y N Y.
  ExpectFlags(piece,
              {ConnectingPieceRec::G1, ConnectingPieceRec::G2, ConnectingPieceRec::G3, ConnectingPieceRec::G4,
               ConnectingPieceRec::G5},
              "NYYNN");

  // Every flag off is written "Y", every flag on "N", and reads back so.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // The flags are set in the records directly, so the writer is tested without the reader. Its
    // text is then read back, which shows that the two inversions cancel out.
    for (int g : {BayPoleRec::G1, BayPoleRec::G2, BayPoleRec::G3, BayPoleRec::G4, BayPoleRec::G5})
      SetFlagField(*TableRecord(SetupTables.BayPoles, 1), g, on);
    for (int g : {ConnectingPieceRec::G1, ConnectingPieceRec::G2, ConnectingPieceRec::G3, ConnectingPieceRec::G4,
                  ConnectingPieceRec::G5})
      SetFlagField(*TableRecord(SetupTables.ConnectingPieces, 1), g, on);
    std::vector<std::string> poles = SplitLines(WrittenText(WriteBPDetails));
    std::vector<std::string> pieces = SplitLines(WrittenText(WriteCPDetails));
    std::string words = on ? "N N N N N" : "Y Y Y Y Y";
    // The line ends with the five words, which take nine characters with the blanks between them.
    EXPECT_EQ(poles[3].substr(poles[3].size() - 9), words);
    // The flags begin after 71 columns: 41 for the name, 8 for R1, 4 for N2 and 9 each for R2 and
    // R3. The ten characters taken are the blank in front and the five words.
    EXPECT_EQ(pieces[1].substr(41 + 8 + 4 + 18, 10), " " + words);
    ReadLines(ReadBPDetails, poles);
    ReadLines(ReadCPDetails, pieces);
    ExpectFlags(Rec(SetupTables.BayPoles, 1),
                {BayPoleRec::G1, BayPoleRec::G2, BayPoleRec::G3, BayPoleRec::G4, BayPoleRec::G5},
                on ? "YYYYY" : "NNNNN");
    ExpectFlags(Rec(SetupTables.ConnectingPieces, 1),
                {ConnectingPieceRec::G1, ConnectingPieceRec::G2, ConnectingPieceRec::G3, ConnectingPieceRec::G4,
                 ConnectingPieceRec::G5},
                on ? "YYYYY" : "NNNNN");
  }
}

TEST_F(WindowComponentsTest, FinishesAndFurnitureTypesKeepTheirNamesAndTheSubListFlag) {
  ReadFixture(28);
  ReadFixture(30);
  EXPECT_EQ(NodeText(SetupTables.Names.Finishes, 2), "ROSEWOOD FOIL");
  EXPECT_EQ(NodeName(SetupTables.Names.Finishes, 2), "ROSEWOOD");
  ExpectFlags(Rec(SetupTables.Finishes, 1), {FinishRec::G1}, "Y");
  ExpectFlags(Rec(SetupTables.Finishes, 2), {FinishRec::G1}, "N");

  PickList& finishes = SetupTables.Names.Finishes;
  // The node's Value picks the finish record, and the answer is its G1 flag. This is the test by
  // which the sub-list is built after a load.
  EXPECT_TRUE(InFinishSubList(*ListNodeAt(finishes, 1)));
  EXPECT_FALSE(InFinishSubList(*ListNodeAt(finishes, 2)));
  // The node is copied, so changing its Value leaves the name list as it was. There are two
  // finishes, so 0 and -1 lie below the records and 3 lies beyond them, and all three must give
  // false.
  PickListNode stray = *ListNodeAt(finishes, 1);
  for (int32_t value : {0, 3, -1}) {
    stray.Value = value;  // a node naming no finish record
    EXPECT_FALSE(InFinishSubList(stray)) << value;
  }

  EXPECT_EQ(NodeText(SetupTables.Names.FurnTypes, 1), "WHITE ESPAG HANDLE");
  ExpectI16(Rec(SetupTables.FurnTypes, 1), {{FurnTypeRec::N1, 1}, {FurnTypeRec::N2, 2}});
  ExpectI16(Rec(SetupTables.FurnTypes, 2), {{FurnTypeRec::N1, 0}, {FurnTypeRec::N2, 3}});
}

TEST_F(WindowComponentsTest, ABlockTheMemoryCannotHoldEndsTheProgramNamingTheReader) {
  struct Case {
    int Section;
    const char* Message;
    const char* Code;
  } cases[] = {
      {9, "Out of Memory in ReadBeadDetails", "1"},     {10, "Out of Memory in ReadGasketDetails", "1"},
      {11, "Out of Memory in ReadReinDetails", "1"},    {12, "Out of Memory in ReadExtDetails", ""},
      {13, "Out of Memory in ReadFurnDetails", "1"},    {14, "Out of Memory in ReadHingeDetails", "4"},
      {15, "Out of memory in ReadOpenerDetails", ""},   {16, "Out of Memory in ReadSillDetails", "1"},
      {23, "Out of Memory in ReadBrickDetails", "3"},   {24, "Out of Memory in ReadPackerDetails", "3"},
      {25, "Out of Memory in ReadPivotDetails", "1"},   {26, "Out of Memory in ReadBPDetails", "3"},
      {27, "Out of Memory in ReadCPDetails", "3"},      {28, "Out of Memory in ReadFinishDetails", "1"},
      {30, "Out of Memory in ReadFurnTypes", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    // The limit is worked out afresh in each case from what is in use at that moment, so memory
    // still held from an earlier case does not matter.
    platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes);  // nothing beside the reserve
    const SectionFixture& f = FixtureOf(c.Section);
    EXPECT_THROW(ReadLines(f.Read, f.Lines), FatalExit);
    std::vector<std::string> lines = FatalLines();
    // The error log is not cleared between the cases. The first line can match only if the list
    // holds the latest error alone.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.Message);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], c.Code);
    platform::SetHeapBudget(-1);
  }
}

// The sections in their places in a whole setup file: each reader leaves
// the file where the next one begins, and the file saved again is the same.
TEST_F(WindowComponentsTest, WholeSetupFileWithEverySectionLoadsAndSavesTheSame) {
  std::filesystem::create_directories(Top.Path / "setup");
  Env.SetupDirectory = Top.Dir() + "setup/";
  OldCwd = std::filesystem::current_path();
  // The panel file is looked for in the current directory, while the setup file comes from the
  // setup directory, so both have to be in place before the load.
  std::filesystem::current_path(Top.Path);
  test::WriteWholeFile(Top / "KELVOR.PAN", std::string(4, '\0'));  // no panels

  SetupWriter empty;
  // Writing the tables while they hold no component records gives the frame of a whole file, in
  // which each component section is a header with count 0 and an empty line.
  WriteSetupLines(empty);
  std::vector<std::string> lines = SplitLines(empty.Text);
  for (const SectionFixture& f : Fixtures()) {
    // A setup without stock items: every list empty.
    std::vector<std::string> section;
    // An index is used because a link line ending in CONT takes the next line with it. For the
    // long steel list, the line with 129 and 130 has to go as well, or it would be left standing
    // as a record.
    for (std::size_t k = 0; k < f.Lines.size(); ++k) {
      const std::string& line = f.Lines[k];
      if (line.find(" SLI. ") == std::string::npos) {
        section.push_back(line);
        continue;
      }
      section.push_back("    0 SLI. ");
      // The length is checked first, since the subtraction would wrap round for a line shorter
      // than five characters.
      if (line.size() >= 5 && line.substr(line.size() - 5) == " CONT") ++k;
    }
    std::string header = "0" + f.Lines[0].substr(1);
    auto at = std::find(lines.begin(), lines.end(), header);
    ASSERT_NE(at, lines.end()) << header;
    // The two lines erased are the empty section's header and its closing line; the filled section
    // brings its own. Erasing makes the old position invalid, so the one it returns is used for
    // the insertion.
    at = lines.erase(at, at + 2);
    lines.insert(at, section.begin(), section.end());
  }
  std::string file = JoinLines(lines);
  test::WriteWholeFile(Env.SetupDirectory + "KVRUTILS.DFT", file);

  LoadSetupFile();
  // The sub-list of finishes is built in this second step, so it has to follow the load. Of the
  // two finishes only WHITE has its flag set, which leaves one entry.
  AfterSetupLoad();
  EXPECT_EQ(CountTableRecords(SetupTables.FurnTypes), 2);
  EXPECT_EQ(SetupTables.ReinforcingCount, 2);
  ASSERT_EQ(CountListNodes(TextLists.FinishSubList), 1);
  EXPECT_EQ(PickItemText(TextLists.FinishSubList, 1, ""), "WHITE");
  // Saving writes over the file that was loaded, so the comparison below sees the saved text and
  // not the one put there by the test.
  SaveSetupFile();
  EXPECT_EQ(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT"), file);
}

}  // namespace
}  // namespace kelvor

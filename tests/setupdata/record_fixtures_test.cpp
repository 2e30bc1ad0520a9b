// The stored forms of the roof-system, structure-type, window-system and
// window-component records, pinned by fixtures written by hand from the
// tables of lines and words that the file format gives, not from the forms
// the program reads with. Every word of a fixture holds a value of its own:
// an integer field holds its offset in the record, a real its offset + 0.5
// (or its offset / 10, or its offset where the word has no decimals), a flag
// is set when its offset is odd, and each item-link list holds one link to
// the stock item numbered as the list's offset. A word read into the wrong
// field, or written in the wrong place, therefore shows.
//
// Each test reads its fixture, checks every field at the offset the record's
// table gives (and that those fields cover the record exactly), and writes
// the records back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

enum class Kind { Int16, Int32, Byte, Flag, Real, Text };

// One field of a record: where it lies, what it is, what the fixture gives it.
struct Field {
  int Offset;
  Kind What;
  double Value = 0;
  std::string Text{};
};

int Width(Kind k) {
  switch (k) {
    case Kind::Int16: return 2;
    case Kind::Int32: return 4;
    case Kind::Byte:
    case Kind::Flag: return 1;
    case Kind::Real: return 6;
    case Kind::Text: return 13;
  }
  return 0;
}

// The fixtures' values by the rules above.
bool OddSet(int offset) { return offset % 2 == 1; }
std::vector<Field> Ints(std::initializer_list<int> offsets, Kind k = Kind::Int16) {
  std::vector<Field> fields;
  for (int o : offsets) fields.push_back({o, k, static_cast<double>(o)});
  return fields;
}
std::vector<Field> IntRange(int from, int to, int step, Kind k = Kind::Int16) {
  std::vector<Field> fields;
  for (int o = from; o <= to; o += step) fields.push_back({o, k, static_cast<double>(o)});
  return fields;
}
std::vector<Field> Reals(std::initializer_list<int> offsets, const std::function<double(int)>& value) {
  std::vector<Field> fields;
  for (int o : offsets) fields.push_back({o, Kind::Real, value(o)});
  return fields;
}
std::vector<Field> RealRange(int from, int to, int step, const std::function<double(int)>& value) {
  std::vector<Field> fields;
  for (int o = from; o <= to; o += step) fields.push_back({o, Kind::Real, value(o)});
  return fields;
}
std::vector<Field> Flags(int from, int to) {
  std::vector<Field> fields;
  for (int o = from; o <= to; ++o) fields.push_back({o, Kind::Flag, OddSet(o) ? 1.0 : 0.0});
  return fields;
}
double PlusHalf(int o) { return o + 0.5; }
double Tenth(int o) { return o / 10.0; }
double Whole(int o) { return o; }

std::vector<Field> Join(std::initializer_list<std::vector<Field>> parts) {
  std::vector<Field> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Gives Offset the value Value instead of the rule's.
void Override(std::vector<Field>& fields, int offset, double value) {
  for (Field& f : fields)
    if (f.Offset == offset) f.Value = value;
}

// Every field holds its value; the fields and the lists from ListStart on
// cover bytes 4 to the record's end exactly once (bytes 0-3 are the pointer
// to the next record).
void ExpectFields(const SetupRecord& rec, const RecordLayout& layout, const std::vector<Field>& fields) {
  std::vector<int> covered(static_cast<std::size_t>(layout.Size), 0);
  for (const Field& f : fields) {
    SCOPED_TRACE("offset " + std::to_string(f.Offset));
    for (int b = f.Offset; b < f.Offset + Width(f.What) && b < layout.Size; ++b) ++covered[static_cast<std::size_t>(b)];
    switch (f.What) {
      case Kind::Int16: EXPECT_EQ(GetInt16Field(rec, f.Offset), f.Value); break;
      case Kind::Int32: EXPECT_EQ(GetInt32Field(rec, f.Offset), f.Value); break;
      case Kind::Byte: EXPECT_EQ(GetByteField(rec, f.Offset), f.Value); break;
      case Kind::Flag: EXPECT_EQ(GetFlagField(rec, f.Offset), f.Value != 0); break;
      case Kind::Real: EXPECT_NEAR(GetRealField(rec, f.Offset), f.Value, 1e-6); break;
      case Kind::Text: EXPECT_EQ(GetTextField(rec, f.Offset), f.Text); break;
    }
  }
  for (int k = 0; k < layout.ListCount; ++k) {
    int offset = layout.ListStart + 4 * k;
    for (int b = offset; b < offset + 4; ++b) ++covered[static_cast<std::size_t>(b)];
    const ItemLinkList& list = ListAt(rec, layout, offset);
    ASSERT_EQ(list.Links.size(), 1u) << "list " << offset;
    EXPECT_EQ(list.Links[0].Element, offset) << "list " << offset;
  }
  for (int b = 4; b < layout.Size; ++b) EXPECT_EQ(covered[static_cast<std::size_t>(b)], 1) << "byte " << b;
}

std::string Fixture(const std::string& name) {
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/" + name);
}

class RecordFixturesTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  void SetUp() override {
    test::StartSetupUnits();
    Env.SetupDirectory = Top.Dir();
    SetupTables.StockItemCount = 1000;
  }
  void TearDown() override { SetupTablesInit(); }

  // Reads the fixture Name with the readers in turn (the line after it must
  // be left unread), and writes it back with the writers byte for byte.
  static void ReadAndWriteBack(const std::string& name, std::initializer_list<void (*)(SetupReader&)> readers,
                               std::initializer_list<void (*)(SetupWriter&)> writers) {
    const std::string fixture = Fixture(name);
    ASSERT_FALSE(fixture.empty()) << name;
    SetupReader in = test::ReaderOf(fixture);
    in.Lines.push_back("NEXT SECTION");
    for (auto read : readers) read(in);
    EXPECT_EQ(ReadSetupLine(in), "NEXT SECTION");
    SetupWriter out;
    for (auto write : writers) write(out);
    EXPECT_EQ(out.Text, fixture);
  }
};

TEST_F(RecordFixturesTest, RoofSystemFieldsAreWhereItsTableSays) {
  ReadAndWriteBack("roof_system.txt", {ReadRoofS}, {WriteRoofS});
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 1, ""), "Hip And Ridge Roof System");
  EXPECT_EQ(PickItemName(SetupTables.Names.RoofSystems, 1, ""), "RSHORT");

  // The spacing values, written without decimals, hold their offsets.
  auto spacing = [](int o) { return o >= 382 && o <= 544 ? Whole(o) : PlusHalf(o); };
  std::vector<Field> fields = Join({
      Ints({4, 6, 8, 10, 12, 14, 16}), IntRange(18, 56, 2), Ints({88, 90, 92}), IntRange(94, 132, 2),
      Ints({164, 166, 168}), IntRange(170, 196, 2), Ints({216, 218, 220, 222, 224, 339, 341}), IntRange(610, 628, 2),
      Reals({58, 64, 70, 76, 82, 134, 140, 146, 152, 158, 198, 204, 210, 237, 243, 249, 255, 261}, spacing),
      RealRange(267, 333, 6, spacing), Reals({343, 349, 355, 361, 367, 373}, spacing), RealRange(382, 544, 6, spacing),
      Reals({592, 598, 604}, spacing), Flags(226, 236), Flags(379, 381), Flags(550, 565),
      {{566, Kind::Text, 0, "CMT566"}, {579, Kind::Text, 0, "SCR579"}},
  });
  ExpectFields(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemLayout, fields);
}

TEST_F(RecordFixturesTest, StructureTypeFieldsAreWhereItsTableSays) {
  ReadAndWriteBack("structure_type.txt", {ReadConsSystemDetails}, {WriteConsSystemDetails});
  ASSERT_EQ(CountTableRecords(SetupTables.ConsSystems), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.ConsSystems, 1, ""), "Lantern Roof Type");

  // The preference rows hold 100 + 12 (row - 1) + slot in slot s of row g,
  // at 87 + 24 (g - 1) + 2 (s - 1); the packers' copies at 291 and 305 hold
  // the values of 289 and 303, which they repeat.
  std::vector<Field> groups;
  for (int g = 1; g <= 8; ++g)
    for (int s = 1; s <= 12; ++s) groups.push_back({87 + 24 * (g - 1) + 2 * (s - 1), Kind::Int16, 100.0 + 12 * (g - 1) + s});
  std::vector<Field> fields = Join({
      {{4, Kind::Text, 0, "CONS NOTE"}}, Ints({17, 19, 21, 23, 25}), RealRange(27, 81, 6, Tenth), groups,
      IntRange(279, 317, 2), Flags(319, 338),
  });
  Override(fields, 291, 289);
  Override(fields, 305, 303);
  ExpectFields(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemLayout, fields);
}

TEST_F(RecordFixturesTest, WindowSystemFieldsAreWhereItsTableSays) {
  ReadAndWriteBack("window_system.txt", {ReadPLSystemDetails}, {WritePLSystemDetails});
  ASSERT_EQ(CountTableRecords(SetupTables.PLSystems), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.PLSystems, 1, ""), "Sliding Sash System");
  EXPECT_EQ(PickItemName(SetupTables.Names.PLSystems, 1, ""), "PLSHORT");

  std::vector<Field> fields = Join({
      {{4, Kind::Text, 0, "PL NOTE"}, {35, Kind::Text, 0, "MASK35"}}, IntRange(17, 33, 2), IntRange(48, 126, 2),
      IntRange(128, 170, 2), IntRange(172, 188, 4, Kind::Int32), IntRange(192, 199, 1, Kind::Byte), Flags(200, 219),
      {{220, Kind::Byte, 0}, {221, Kind::Byte, 0}},  // working marks, not in the file
      Reals({222, 228, 234, 240, 246, 252}, Tenth), RealRange(258, 312, 6, Tenth),
      {{318, Kind::Byte, 1}, {319, Kind::Byte, 2}},  // joint kinds "T" and "H"
  });
  // The words two places wide hold two-digit values.
  Override(fields, 130, 30);
  Override(fields, 134, 34);
  Override(fields, 136, 36);
  ExpectFields(*TableRecord(SetupTables.PLSystems, 1), PLSystemLayout, fields);
}

// One record of each window-component section, the bay pole among them, in
// the file's order. A "_" of the file reads as a blank.
TEST_F(RecordFixturesTest, WindowComponentFieldsAreWhereTheirTablesSay) {
  ReadAndWriteBack("window_components.txt",
                   {ReadBeadDetails, ReadGasketDetails, ReadReinDetails, ReadExtDetails, ReadFurnDetails,
                    ReadHingeDetails, ReadOpenerDetails, ReadSillDetails, ReadBrickDetails, ReadPackerDetails,
                    ReadPivotDetails, ReadBPDetails, ReadCPDetails, ReadFinishDetails, ReadFurnTypes},
                   {WriteBeadDetails, WriteGasketDetails, WriteReinDetails, WriteExtDetails, WriteFurnDetails,
                    WriteHingeDetails, WriteOpenerDetails, WriteSillDetails, WriteBrickDetails, WritePackerDetails,
                    WritePivotDetails, WriteBPDetails, WriteCPDetails, WriteFinishDetails, WriteFurnTypes});

  struct Section {
    const char* Name;
    const SetupTable<SetupRecord>& Table;
    const PickList& Names;
    const RecordLayout& Layout;
    std::string Text, ShortName;  // the name list's text and name field
    std::vector<Field> Fields;
  };
  // A record's fields follow the pointer to the next record at offset 4, in
  // the order of its table, without gaps.
  std::vector<Field> extrusion = Join({
      Ints({4}), {{6, Kind::Text, 0, "EXT CODE1"}, {19, Kind::Text, 0, "EXT CODE2"}}, Flags(32, 43),
      Ints({44, 46, 48, 50}), RealRange(52, 136, 6, PlusHalf), Ints({142, 144, 146}),
  });
  Override(extrusion, 33, 0);  // the "C" of a profile of four members
  std::vector<Field> opener = Join({
      Ints({4}), IntRange(6, 10, 1, Kind::Byte), Flags(11, 11), Reals({12, 18}, PlusHalf), IntRange(24, 64, 2),
      Flags(66, 71), IntRange(72, 84, 4, Kind::Int32),
  });
  Override(opener, 66, 1);  // the first hinge is always required
  const std::vector<Section> sections = {
      {"bead", SetupTables.Beads, SetupTables.Names.Beads, BeadLayout, "", "BEAD NAME", Ints({4, 6, 8})},
      {"gasket", SetupTables.Gaskets, SetupTables.Names.Gaskets, GasketLayout, "", "GASKET NAME", Ints({4, 6})},
      {"reinforcing", SetupTables.Reinforcing, SetupTables.Names.Reinforcing, ReinforcingLayout, "", "REIN NAME",
       Join({Ints({4}), IntRange(6, 18, 4, Kind::Int32), Flags(22, 26), Reals({27}, PlusHalf)})},
      {"extrusion", SetupTables.Extrusions, SetupTables.Names.Extrusions, ExtrusionLayout, "EXTRUSION FULL NAME",
       "EXT SHORT", extrusion},
      {"furniture", SetupTables.Furniture, SetupTables.Names.Furniture, FurnitureLayout, "", "FURN NAME",
       Join({Ints({4}), IntRange(6, 18, 4, Kind::Int32), Ints({22, 24, 26}), Flags(28, 32)})},
      {"hinge", SetupTables.Hinges, SetupTables.Names.Hinges, HingeLayout, "", "HINGE NAME",
       Join({Ints({4}), IntRange(6, 26, 4, Kind::Int32), Ints({30, 32}), Flags(34, 37)})},
      {"opener", SetupTables.Openers, SetupTables.Names.Openers, OpenerLayout, "", "OPENER NAME", opener},
      {"sill", SetupTables.Sills, SetupTables.Names.Sills, SillLayout, "SILL FULL NAME", "SILL SHORT",
       Join({Ints({4}), Reals({6, 12, 18}, PlusHalf), Ints({24}, Kind::Int32), Ints({28, 30})})},
      {"brick base", SetupTables.Bricks, SetupTables.Names.Bricks, BrickLayout, "BRICK FULL NAME", "",
       Join({IntRange(4, 20, 2), Flags(22, 23)})},
      {"packer", SetupTables.Packers, SetupTables.Names.Packers, PackerLayout, "PACKER FULL NAME", "",
       Join({Reals({4}, PlusHalf), Ints({10})})},
      {"pivot", SetupTables.Pivots, SetupTables.Names.Pivots, PivotLayout, "", "PIVOT NAME",
       Join({Ints({4}), Ints({6}, Kind::Byte), RealRange(7, 37, 6, PlusHalf), Ints({43, 47}, Kind::Int32), Flags(51, 51)})},
      {"bay pole", SetupTables.BayPoles, SetupTables.Names.BayPoles, BayPoleLayout, "BAY POLE FULL NAME", "BP SHORT",
       Join({Ints({4}), Reals({6, 12}, Whole), Ints({18, 20, 22}), Flags(24, 30)})},
      {"connecting piece", SetupTables.ConnectingPieces, SetupTables.Names.ConnectingPieces, ConnectingPieceLayout,
       "CONNECTING PIECE FULL NAME", "CP SHORT", Join({Ints({4}), RealRange(6, 18, 6, PlusHalf), Flags(24, 28), Ints({29})})},
      {"finish", SetupTables.Finishes, SetupTables.Names.Finishes, FinishLayout, "FINISH FULL", "FIN SHORT", Flags(4, 4)},
      {"furniture type", SetupTables.FurnTypes, SetupTables.Names.FurnTypes, FurnTypeLayout, "FURNITURE TYPE FULL NAME",
       "", Ints({4, 6})},
  };
  for (const Section& s : sections) {
    SCOPED_TRACE(s.Name);
    ASSERT_EQ(CountTableRecords(s.Table), 1);
    if (!s.Text.empty()) {
      EXPECT_EQ(PickItemText(s.Names, 1, ""), s.Text);
    }
    if (!s.ShortName.empty()) {
      EXPECT_EQ(PickItemName(s.Names, 1, ""), s.ShortName);
    }
    ExpectFields(*TableRecord(s.Table, 1), s.Layout, s.Fields);
  }
}

}  // namespace
}  // namespace kelvor

// The price-list and style index records of the style library, against
// fixtures written by hand from their tables, and the encoding of a cell's
// marks in its stored value.
#include "editors/styles/style_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes AsBytes(const PriceListRecord& r) { return Bytes(r.begin(), r.end()); }

// Six-byte reals worked out by hand: exponent + 129, then the 39 bits after
// the leading 1 from the lowest byte up, the sign in the top bit.
//   500 = 1.953125 x 2^8: 137, fraction 61/64   -> 89 00 00 00 00 7A
//   600 = 1.171875 x 2^9: 138, fraction 11/64   -> 8A 00 00 00 00 16
//   900 = 1.7578125 x 2^9: 138, fraction 97/128 -> 8A 00 00 00 00 61
//  1000 = 1.953125 x 2^9                        -> 8A 00 00 00 00 7A
//  1200 = 1.171875 x 2^10                       -> 8B 00 00 00 00 16
//   256, 512, 1024 = 2^8, 2^9, 2^10             -> 89, 8A, 8B 00 00 00 00 00
//  1,048,576 = 2^20                             -> 95 00 00 00 00 00
//    20 = 1.25 x 2^4: 133, fraction 1/4         -> 85 00 00 00 00 20
//   2.5 = 1.25 x 2^1                            -> 82 00 00 00 00 20
// The grid of the fixture: widths 600, 900, 1200 (rows 1-3), heights 500 and
// 1000 (columns 1 and 2). Column 1: 256 typed (stored -256), 48,576 typed
// with the alternative glass (stored -(48,576 + 1,000,000) = -2^20), 48,576
// with the alternative glass (2^20); column 2: 512, 1024, and 0 typed
// (stored 0: a zero keeps no sign).
PriceGrid FixtureGrid() {
  PriceGrid g;
  g.LastRow = 3;
  g.LastColumn = 2;
  g.Cells[1][0].Value = 600;
  g.Cells[2][0].Value = 900;
  g.Cells[3][0].Value = 1200;
  g.Cells[0][1].Value = 500;
  g.Cells[0][2].Value = 1000;
  g.Cells[1][1] = PriceCell{false, true, false, 256};
  g.Cells[2][1] = PriceCell{false, true, true, 48576};
  g.Cells[3][1] = PriceCell{false, false, true, 48576};
  g.Cells[1][2].Value = 512;
  g.Cells[2][2].Value = 1024;
  g.Cells[3][2] = PriceCell{false, true, false, 0};
  return g;
}

WindowSpec FixtureSpec() {
  WindowSpec descriptor;
  descriptor.Markup = 20;
  descriptor.SillNumber = 4;
  descriptor.PriceFromGrid = 1;
  return descriptor;
}

Bytes Record(std::initializer_list<uint8_t> marker, const std::vector<std::vector<uint8_t>>& cells) {
  Bytes b(84, 0);
  test::PutBytes(b, 4, {7, 'A', ' ', ' ', ' ', '1', '+', '1'});
  test::PutBytes(b, 17, marker);
  for (std::size_t k = 0; k < cells.size(); ++k)
    for (std::size_t i = 0; i < 6; ++i) b[30 + 6 * k + i] = cells[k][i];
  return b;
}

// The four records of the fixture grid under the label "A   1+1": the
// header, then one data record per column (three rows fit in one block).
std::vector<Bytes> FixtureRecords() {
  Bytes header(84, 0);
  test::PutBytes(header, 4, {7, 'A', ' ', ' ', ' ', '1', '+', '1'});
  test::PutBytes(header, 17, {6, 'H', 'E', 'A', 'D', 'E', 'R'});
  test::PutBytes(header, 36, {0x85, 0, 0, 0, 0, 0x20});  // markup 20
  test::PutBytes(header, 42, {3, 0});                    // last row
  test::PutBytes(header, 44, {2, 0});                    // last column
  test::PutBytes(header, 46, {4, 0});                    // sill number
  test::PutBytes(header, 56, {1});                       // priced from the grid
  const std::vector<uint8_t> zero(6, 0);
  Bytes column0 = Record({10, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '1'},
                         {zero, {0x8A, 0, 0, 0, 0, 0x16}, {0x8A, 0, 0, 0, 0, 0x61}, {0x8B, 0, 0, 0, 0, 0x16}});
  Bytes column1 = Record({10, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '2'},
                         {{0x89, 0, 0, 0, 0, 0x7A}, {0x89, 0, 0, 0, 0, 0x80}, {0x95, 0, 0, 0, 0, 0x80},
                          {0x95, 0, 0, 0, 0, 0x00}});
  Bytes column2 = Record({10, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '3'},
                         {{0x8A, 0, 0, 0, 0, 0x7A}, {0x8A, 0, 0, 0, 0, 0}, {0x8B, 0, 0, 0, 0, 0}, zero});
  return {header, column0, column1, column2};
}

TEST(PriceListRecords, AreWrittenAsTheTablesLayThemOut) {
  std::vector<PriceListRecord> records = PutPriceList("A   1+1", FixtureGrid(), FixtureSpec());
  std::vector<Bytes> expected = FixtureRecords();
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(AsBytes(records[i]), expected[i]) << "record " << i;
}

TEST(PriceListRecords, AreReadBackWithTheMarksTheValuesCarry) {
  std::vector<PriceListRecord> records;
  for (const Bytes& b : FixtureRecords()) {
    PriceListRecord r{};
    std::copy(b.begin(), b.end(), r.begin());
    records.push_back(r);
  }
  PriceGrid grid;
  grid.Cells[4][1].Value = 77;  // outside the used rows: kept
  grid.Cells[1][1].Highlight = true;
  ASSERT_TRUE(GetPriceListCells(records, grid));
  const PriceGrid want = FixtureGrid();
  EXPECT_EQ(grid.LastRow, 3);
  EXPECT_EQ(grid.LastColumn, 2);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 2; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(grid.Cells[r][c].Value, want.Cells[r][c].Value);
      EXPECT_EQ(grid.Cells[r][c].AlternativeGlass, want.Cells[r][c].AlternativeGlass);
      // A typed 0 is stored as 0 and comes back without its mark.
      EXPECT_EQ(grid.Cells[r][c].HandEntered, want.Cells[r][c].HandEntered && want.Cells[r][c].Value != 0);
    }
  EXPECT_EQ(grid.Cells[4][1].Value, 77);
  EXPECT_TRUE(grid.Cells[1][1].Highlight);
  WindowSpec descriptor;
  GetPriceListHeader(records.front(), descriptor);
  EXPECT_EQ(descriptor.Markup, 20);
  EXPECT_EQ(descriptor.SillNumber, 4);
  EXPECT_EQ(descriptor.PriceFromGrid, 1);
}

TEST(PriceCells, KeepTwoMarksInTheirStoredValue) {
  struct Case {
    double Value;
    bool Hand, Alternative;
    double Stored;
  };
  const Case cases[] = {
      {150, true, true, -1000150}, {150, false, true, 1000150}, {150, true, false, -150}, {150, false, false, 150},
      {0, true, false, 0},         {0, false, true, 1000000},   {0, true, true, -1000000}, {999999.99, false, false, 999999.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    PriceCell cell{false, c.Hand, c.Alternative, c.Value};
    EXPECT_EQ(EncodePriceCell(cell), c.Stored);
    PriceCell read;
    ASSERT_TRUE(DecodePriceCell(c.Stored, read));
    EXPECT_DOUBLE_EQ(read.Value, c.Value);
    EXPECT_EQ(read.AlternativeGlass, c.Alternative);
    EXPECT_EQ(read.HandEntered, c.Hand && c.Stored != 0);
  }
  // What no cell can have been stored as.
  for (double stored : {2000000.0, -2000000.0, 5e30}) {
    PriceCell read{true, true, true, 42};
    EXPECT_FALSE(DecodePriceCell(stored, read)) << stored;
    EXPECT_EQ(read.Value, 42);
  }
}

TEST(PriceListRecords, TakeAHeaderAndOneRecordPerNineRowsOfEveryColumn) {
  struct Case {
    int32_t LastRow, LastColumn, Records;
  };
  // Rows 0 .. last row in blocks of nine, for each of columns 0 .. last.
  const Case cases[] = {{25, 25, 1 + 26 * 3}, {8, 1, 1 + 2}, {8, 25, 1 + 26}, {9, 1, 1 + 2 * 2},
                        {17, 4, 1 + 5 * 2},   {18, 2, 1 + 3 * 3}, {1, 1, 1 + 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(CountPriceListRecords(c.LastRow, c.LastColumn), c.Records) << c.LastRow << " x " << c.LastColumn;
    PriceGrid g;
    g.LastRow = static_cast<int16_t>(c.LastRow);
    g.LastColumn = static_cast<int16_t>(c.LastColumn);
    EXPECT_EQ(PutPriceList("X+1", g, WindowSpec{}).size(), static_cast<std::size_t>(c.Records));
  }
}

TEST(PriceListRecords, OnlyAGridTheRecordsCanHoldIsStored) {
  struct Case {
    const char* What;
    void (*Change)(PriceGrid& g, WindowSpec& descriptor);
    bool Fits;
  };
  const Case cases[] = {
      {"the fixture", [](PriceGrid&, WindowSpec&) {}, true},
      {"25 widths and heights", [](PriceGrid& g, WindowSpec&) { g.LastRow = g.LastColumn = 25; }, true},
      {"no width", [](PriceGrid& g, WindowSpec&) { g.LastRow = 0; }, false},
      {"26 heights", [](PriceGrid& g, WindowSpec&) { g.LastColumn = 26; }, false},
      {"a negative price", [](PriceGrid& g, WindowSpec&) { g.Cells[2][2].Value = -0.01; }, false},
      {"a price of a million", [](PriceGrid& g, WindowSpec&) { g.Cells[2][2].Value = 1000000; }, false},
      {"a width of a million", [](PriceGrid& g, WindowSpec&) { g.Cells[3][0].Value = 1000000; }, false},
      {"a price that is not a number",
       [](PriceGrid& g, WindowSpec&) { g.Cells[1][1].Value = std::numeric_limits<double>::quiet_NaN(); }, false},
      {"a bad price outside the used cells", [](PriceGrid& g, WindowSpec&) { g.Cells[4][1].Value = -5; }, true},
      {"the unused corner cell", [](PriceGrid& g, WindowSpec&) { g.Cells[0][0].Value = -5; }, true},
      {"an infinite markup",
       [](PriceGrid&, WindowSpec& s) { s.Markup = std::numeric_limits<double>::infinity(); }, false},
      {"a markup too large for six bytes", [](PriceGrid&, WindowSpec& s) { s.Markup = 1e300; }, false},
  };
  for (const Case& c : cases) {
    PriceGrid g = FixtureGrid();
    WindowSpec descriptor = FixtureSpec();
    c.Change(g, descriptor);
    EXPECT_EQ(PriceListFits(g, descriptor), c.Fits) << c.What;
  }
}

TEST(PriceListRecords, AreRefusedWhenTheyAreNoSoundList) {
  struct Case {
    const char* What;
    void (*Damage)(std::vector<PriceListRecord>& r);
  };
  const Case cases[] = {
      {"no records", [](std::vector<PriceListRecord>& r) { r.clear(); }},
      {"a data record first", [](std::vector<PriceListRecord>& r) { std::swap(r[0], r[1]); }},
      {"a last row of 0", [](std::vector<PriceListRecord>& r) { r[0][42] = 0; }},
      {"a last column of 26", [](std::vector<PriceListRecord>& r) { r[0][44] = 26; }},
      {"a record short", [](std::vector<PriceListRecord>& r) { r.pop_back(); }},
      {"a record too many", [](std::vector<PriceListRecord>& r) { r.push_back(r.back()); }},
      // 2,000,000 = 0x1E8480 = 2^20 x 1.1110 1000 0100 1000 in binary: 149,
      // then the 20 bits after the leading 1 at the top of the mantissa.
      {"a cell of two million",
       [](std::vector<PriceListRecord>& r) {
         const uint8_t twoMillion[6] = {0x95, 0, 0, 0, 0x24, 0x74};
         std::copy(twoMillion, twoMillion + 6, r[2].begin() + 30 + 6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<PriceListRecord> r = PutPriceList("A   1+1", FixtureGrid(), FixtureSpec());
    c.Damage(r);
    PriceGrid grid = FixtureGrid();
    grid.Cells[1][1].Value = 5;
    EXPECT_FALSE(GetPriceListCells(r, grid));
    EXPECT_EQ(grid.Cells[1][1].Value, 5);
    EXPECT_EQ(grid.LastRow, 3);
  }
}

TEST(StyleIndexRecords, AreWrittenAsTheTableLaysThemOut) {
  Bytes fixture(40, 0);
  test::PutBytes(fixture, 0, {1});                       // present
  test::PutBytes(fixture, 1, {0x58, 0x02, 0, 0});        // first range 600 ..
  test::PutBytes(fixture, 5, {0x08, 0x07, 0, 0});        // .. 1800
  test::PutBytes(fixture, 9, {0x90, 0x01, 0, 0});        // second range 400 ..
  test::PutBytes(fixture, 13, {0x60, 0x09, 0, 0});       // .. 2400
  test::PutBytes(fixture, 17, {3, 0, 0, 0});             // single value
  test::PutBytes(fixture, 21, {0});                      // yes/no flag cleared
  test::PutBytes(fixture, 22, {0x82, 0, 0, 0, 0, 0x20}); // value 2.5
  StyleIndexRecord rec;
  rec.Present = 1;
  rec.MinWidth = 600;
  rec.MaxWidth = 1800;
  rec.MinHeight = 400;
  rec.MaxHeight = 2400;
  rec.MaxWidthPlusHeight = 3;
  rec.YesNo = 0;
  rec.Value = 2.5;
  Bytes written(40, 0xCC);
  PutStyleIndexRecord(written.data(), rec);
  EXPECT_EQ(written, fixture);
  StyleIndexRecord read = GetStyleIndexRecord(fixture.data());
  Bytes again(40);
  PutStyleIndexRecord(again.data(), read);
  EXPECT_EQ(again, fixture);
  // A cleared record: every field 0 but the yes/no flag.
  Bytes cleared(40, 0);
  cleared[21] = 1;
  PutStyleIndexRecord(written.data(), StyleIndexRecord{});
  EXPECT_EQ(written, cleared);
}

}  // namespace
}  // namespace kelvor

/*
 * Turns price grids and style index records into fixed byte layouts and back, without touching a
 * file. A price list is a header record followed by data records that hold the cells column by
 * column; one shared slot walk serves both writing and reading, so the two agree on the place of
 * each cell. The sizes in the header decide how many records there must be, and are checked before
 * they are used for counting or indexing. The links between records are left at 0 for the code
 * that stores the chain.
 */
#include "editors/styles/style_records.h"

#include <cmath>

#include "foundation/byte_order.h"
#include "foundation/counted_text.h"
#include "foundation/float6.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// Offsets of the fields of a price-list record: the link and the label are
// in every record.
constexpr int LabelAt = 4;
// The label fills bytes 4 to 16 and this text bytes 17 to 29, a length byte and 12 characters
// each, so the cells can start at 30.
constexpr int MarkerAt = 17;  // the header's "HEADER", a data record's sequence number
// The header's own fields lie in the bytes that hold cells in a data record, so the marker must be
// checked before they are read.
constexpr int MarkupAt = 36;
constexpr int LastRowAt = 42;
constexpr int LastColumnAt = 44;
constexpr int SillNumberAt = 46;
constexpr int PriceFromGridAt = 56;
// Nine cells of 6 bytes take bytes 30 to 83.
constexpr int CellsAt = 30;
constexpr int Float6Bytes = 6;

const char* const HeaderMarker = "HEADER";
// Lies just above the largest price allowed, so adding it to a price can be undone without doubt.
constexpr double AlternativeGlassMark = PriceCellLimit;

// Offsets of the fields of a style index record.
constexpr int PresentAt = 0;
// The 4-byte numbers start at odd offsets, so they are moved by the byte-order functions and not
// through a struct laid over the bytes.
constexpr int MinWidthAt = 1;
constexpr int MaxWidthAt = 5;
constexpr int MinHeightAt = 9;
constexpr int MaxHeightAt = 13;
constexpr int MaxWidthPlusHeightAt = 17;
constexpr int YesNoAt = 21;
constexpr int ValueAt = 22;

// Rows 0 to lastRow are lastRow + 1 cells, divided by 9 and rounded up: a last row of 8 gives 17 /
// 9 = 1 block, a last row of 9 gives 18 / 9 = 2.
int32_t BlocksPerColumn(int32_t lastRow) { return (lastRow + PriceCellsPerRecord) / PriceCellsPerRecord; }

// Index 0 holds the size headings, so the prices start at 1.
bool SizeInUse(int32_t n) { return n >= 1 && n <= PriceGridMaxSizes; }

// Calls Visit(record, row, column, slot) for every cell slot of the data
// records in their order: the record counted from 1 after the header, the
// slot 0 .. 8 within it, rows running past the last row to the end of a
// column's final block.
template <typename Visit>
void ForEachCellSlot(int32_t lastRow, int32_t lastColumn, Visit visit) {
  int32_t record = 0;
  for (int32_t column = 0; column <= lastColumn; ++column)
    for (int32_t block = 0; block < BlocksPerColumn(lastRow); ++block) {
      // With a last row of 10 there are 2 blocks per column, so row 10 of column 2 is in record 2
      // * 2 + 2 = 6, at slot 1.
      ++record;
      for (int32_t k = 0; k < PriceCellsPerRecord; ++k) visit(record, block * PriceCellsPerRecord + k, column, k);
    }
}

}  // namespace

// Packs both marks into one number: 350 with alternative glass becomes 1000350, and -1000350 when
// also entered by hand. A plain 0 has no sign to carry the mark, so the hand-entered mark is not
// stored with it.
double EncodePriceCell(const PriceCell& cell) {
  double stored = cell.Value + (cell.AlternativeGlass ? AlternativeGlassMark : 0);
  return cell.HandEntered && stored != 0 ? -stored : stored;
}

bool DecodePriceCell(double stored, PriceCell& cell) {
  double value = std::fabs(stored);
  bool alternative = value >= AlternativeGlassMark;
  if (alternative) value -= AlternativeGlassMark;
  // Catches what no encoding produces: 2000000 less the mark is still 1000000, which is too large.
  // The cell is not changed in that case.
  if (!PriceFitsGrid(value)) return false;
  cell.HandEntered = stored < 0;
  cell.AlternativeGlass = alternative;
  cell.Value = value;
  return true;
}

int32_t CountPriceListRecords(int32_t lastRow, int32_t lastColumn) {
  // The 1 is the header. A full grid of 25 by 25 needs 1 + 26 * 3 = 79 records.
  return 1 + (lastColumn + 1) * BlocksPerColumn(lastRow);
}

bool PriceListFits(const PriceGrid& grid, const WindowSpec& descriptor) {
  // The sizes are tested first because the loops below use them as indexes into the cells.
  if (!SizeInUse(grid.LastRow) || !SizeInUse(grid.LastColumn) || !std::isfinite(descriptor.Markup)) return false;
  uint8_t probe[Float6Bytes];
  // A trial encoding whose bytes are thrown away; it finds a markup that the 6-byte format cannot
  // hold before anything is written.
  if (!EncodeFloat6(descriptor.Markup, probe)) return false;
  for (int r = 0; r <= grid.LastRow; ++r)
    for (int c = 0; c <= grid.LastColumn; ++c)
      if ((r != 0 || c != 0) && !PriceFitsGrid(grid.Cells[r][c].Value)) return false;
  return true;
}

// Expects a grid that PriceListFits has accepted, since the sizes are used here without another
// test.
std::vector<PriceListRecord> PutPriceList(const std::string& label, const PriceGrid& grid,
                                          const WindowSpec& descriptor) {
  std::vector<PriceListRecord> records(static_cast<std::size_t>(CountPriceListRecords(grid.LastRow, grid.LastColumn)),
                                       PriceListRecord{});
  const CountedText<12> cutLabel(label);
  PriceListRecord& header = records.front();
  cutLabel.Store(header.data() + LabelAt);
  CountedText<12>(HeaderMarker).Store(header.data() + MarkerAt);
  PutFloat6(header.data() + MarkupAt, descriptor.Markup);
  PutI16(header.data() + LastRowAt, grid.LastRow);
  PutI16(header.data() + LastColumnAt, grid.LastColumn);
  PutI16(header.data() + SillNumberAt, descriptor.SillNumber);
  PutU8(header.data() + PriceFromGridAt, descriptor.PriceFromGrid);
  for (std::size_t i = 1; i < records.size(); ++i) {
    cutLabel.Store(records[i].data() + LabelAt);
    CountedText<12>(RealToText(static_cast<double>(i), 10, 0)).Store(records[i].data() + MarkerAt);
  }
  ForEachCellSlot(grid.LastRow, grid.LastColumn, [&](int32_t record, int32_t row, int32_t column, int32_t k) {
    // The corner and the rows that pad a column's last block are stored as 0. With a last row of
    // 10 the padding is rows 11 to 17, which must not be looked up in the grid.
    bool used = row <= grid.LastRow && (row != 0 || column != 0);
    double stored = used ? EncodePriceCell(grid.Cells[row][column]) : 0;
    PutFloat6(records[static_cast<std::size_t>(record)].data() + CellsAt + k * Float6Bytes, stored);
  });
  return records;
}

// Both sizes are set even when the answer is false, so a caller must test the answer before using
// them.
bool GetPriceListSizes(const PriceListRecord& header, int32_t& lastRow, int32_t& lastColumn) {
  CountedText<12> marker;
  marker.Load(header.data() + MarkerAt);
  lastRow = GetI16(header.data() + LastRowAt);
  lastColumn = GetI16(header.data() + LastColumnAt);
  return marker.str() == HeaderMarker && SizeInUse(lastRow) && SizeInUse(lastColumn);
}

// Does not look at the marker; GetPriceListSizes must have accepted the record first.
void GetPriceListHeader(const PriceListRecord& header, WindowSpec& descriptor) {
  descriptor.Markup = GetFloat6(header.data() + MarkupAt);
  descriptor.SillNumber = GetI16(header.data() + SillNumberAt);
  descriptor.PriceFromGrid = GetU8(header.data() + PriceFromGridAt);
}

bool GetPriceListCells(const std::vector<PriceListRecord>& records, PriceGrid& grid) {
  int32_t lastRow = 0;
  int32_t lastColumn = 0;
  if (records.empty() || !GetPriceListSizes(records.front(), lastRow, lastColumn) ||
      records.size() != static_cast<std::size_t>(CountPriceListRecords(lastRow, lastColumn)))
    return false;
  // Decoding goes into a copy, so one bad cell leaves the caller's grid unchanged. Cells outside
  // the list's sizes keep what the grid held before.
  auto cells = grid.Cells;
  bool sound = true;
  ForEachCellSlot(lastRow, lastColumn, [&](int32_t record, int32_t row, int32_t column, int32_t k) {
    if (row > lastRow) return;
    double stored = GetFloat6(records[static_cast<std::size_t>(record)].data() + CellsAt + k * Float6Bytes);
    sound = DecodePriceCell(stored, cells[row][column]) && sound;
  });
  if (!sound) return false;
  grid.Cells = cells;
  grid.LastRow = static_cast<int16_t>(lastRow);
  grid.LastColumn = static_cast<int16_t>(lastColumn);
  return true;
}

void PutStyleIndexRecord(uint8_t* bytes, const StyleIndexRecord& rec) {
  // Bytes that no field covers are written as 0 and do not carry over what the buffer held. The
  // buffer must have room for StyleIndexRecordSize bytes.
  std::fill(bytes, bytes + StyleIndexRecordSize, 0);
  PutU8(bytes + PresentAt, rec.Present);
  PutI32(bytes + MinWidthAt, rec.MinWidth);
  PutI32(bytes + MaxWidthAt, rec.MaxWidth);
  PutI32(bytes + MinHeightAt, rec.MinHeight);
  PutI32(bytes + MaxHeightAt, rec.MaxHeight);
  PutI32(bytes + MaxWidthPlusHeightAt, rec.MaxWidthPlusHeight);
  PutU8(bytes + YesNoAt, rec.YesNo);
  PutFloat6(bytes + ValueAt, rec.Value);
}

StyleIndexRecord GetStyleIndexRecord(const uint8_t* bytes) {
  StyleIndexRecord rec;
  // Gives the present byte as stored; GetStyleIndexRec sets it to 1 afterwards for a record found
  // through the index.
  rec.Present = GetU8(bytes + PresentAt);
  rec.MinWidth = GetI32(bytes + MinWidthAt);
  rec.MaxWidth = GetI32(bytes + MaxWidthAt);
  rec.MinHeight = GetI32(bytes + MinHeightAt);
  rec.MaxHeight = GetI32(bytes + MaxHeightAt);
  rec.MaxWidthPlusHeight = GetI32(bytes + MaxWidthPlusHeightAt);
  rec.YesNo = GetU8(bytes + YesNoAt);
  rec.Value = GetFloat6(bytes + ValueAt);
  return rec;
}

}  // namespace kelvor

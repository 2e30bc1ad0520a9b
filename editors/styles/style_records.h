#pragma once
// The records of the style library's price lists (KVR2D.TAB, 84 bytes) and
// style index records (KVR2D.IND, 40 bytes), written and read field by
// field. Bytes no field uses are written as zeros.
//
// A price list is a chain of records: a header (label, "HEADER", the
// window's markup, the last row and column, the sill number and the
// price-from-grid flag), then the cells, nine rows of one column to a data
// record: column 0 first, then column 1 and so on; within a column one
// record per block of nine rows from row 0 (rows 0-8, 9-17, 18-25).
//
// A stored cell keeps two of the cell's marks in its value: 1,000,000 is
// added when the alternative-glass mark is set, and the sum is negated when
// the hand-entered mark is set and the sum is not 0. Only values from 0 to
// below 1,000,000 can be kept so.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/styles/price_grid.h"
#include "model/structures.h"

namespace kelvor {

constexpr int PriceListRecordSize = 84;
constexpr int StyleIndexRecordSize = 40;
constexpr int PriceCellsPerRecord = 9;

using PriceListRecord = std::array<uint8_t, PriceListRecordSize>;

// The stored value of a cell that fits (PriceFitsGrid).
double EncodePriceCell(const PriceCell& cell);
// The value and the two marks of a stored value; false (the cell left as it
// was) for a value no cell can have been stored as.
bool DecodePriceCell(double stored, PriceCell& cell);

// The records a list of LastRow widths and LastColumn heights takes, the
// header included: 1 + (LastColumn + 1) x the blocks of nine rows in
// 0 .. LastRow.
int32_t CountPriceListRecords(int32_t lastRow, int32_t lastColumn);

// Whether the grid can be stored: 1 to 25 rows and columns in use, every
// used cell (the headers included, cell [0][0] not) a value that fits, and a
// markup that a six-byte real holds.
bool PriceListFits(const PriceGrid& grid, const WindowSpec& descriptor);
// The records of a grid that fits, header first, with the descriptor's markup,
// sill number and price-from-grid flag; their links are 0, set by the
// writer. Cell [0][0] and the rows after the last in a column's final block
// are stored as 0.
std::vector<PriceListRecord> PutPriceList(const std::string& label, const PriceGrid& grid,
                                          const WindowSpec& descriptor);

// The header's last row and column; false when the record is no header or
// either is outside 1 .. 25.
bool GetPriceListSizes(const PriceListRecord& header, int32_t& lastRow, int32_t& lastColumn);
// The header's markup, sill number and price-from-grid flag into Descriptor.
void GetPriceListHeader(const PriceListRecord& header, WindowSpec& descriptor);
// The cells of every used row and column decoded into Grid, with its last
// row and column; cells outside them keep what they held. False, and Grid
// unchanged, when the records are not a sound list of the header's sizes.
bool GetPriceListCells(const std::vector<PriceListRecord>& records, PriceGrid& grid);

// A style index record, as it stands.
void PutStyleIndexRecord(uint8_t* bytes, const StyleIndexRecord& rec);
StyleIndexRecord GetStyleIndexRecord(const uint8_t* bytes);

}  // namespace kelvor

#pragma once
// The glass sections of the setup file (spacers, glass unit types, glass
// styles, glass price lists) and the panel file KELVOR.PAN.
#include <cstdint>

#include "platform/dos_files.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// A spacer: two rows of three groups, each group three measures and a
// percentage held as a fraction. Rows and groups count from 1, measures 1 to 3.
// Priced as a pane's treatment: row k for price level k, group c + 1 for the
// pane's shape class c, the percentage taken of the pane's band price.
namespace SpacerRec {
constexpr int First = 4;
constexpr int GroupBytes = 4 * RealBytes;
constexpr int Measure(int row, int group, int k) {
  return First + ((row - 1) * 3 + group - 1) * GroupBytes + (k - 1) * RealBytes;
}
constexpr int Percentage(int row, int group) { return Measure(row, group, 4); }
}  // namespace SpacerRec

// A glass unit type: its thickness class and flag, then for glazing side 0
// (K) and side 1 (M) two glass types, two glass patterns, a glass style and a
// spacer.
namespace UnitTypeRec {
constexpr int U1 = 4, U2 = 5;
constexpr int K1 = 6, K2 = 8, K3 = 10, K4 = 12, K5 = 14, K6 = 16;
constexpr int M1 = 18, M2 = 20, M3 = 22, M4 = 24, M5 = 26, M6 = 28;
// Two sets of glass type A, glass type B, glass pattern A, glass pattern B,
// glass style and spacer.
constexpr int Set1 = K1, Set2 = M1;
// U1 the byte number the 3D roof draws the unit type by.
constexpr int Number = U1;
}  // namespace UnitTypeRec

// A glass style: its panel number, then two rows of three groups, each group
// two measures and a percentage held as a fraction. Priced as a pane's
// second-glass surcharge, rows and groups as for a spacer.
namespace GlassStyleRec {
constexpr int P = 4;
constexpr int First = 6;
constexpr int GroupBytes = 3 * RealBytes;
constexpr int Measure(int row, int group, int k) {
  return First + ((row - 1) * 3 + group - 1) * GroupBytes + (k - 1) * RealBytes;
}
constexpr int Percentage(int row, int group) { return Measure(row, group, 3); }
constexpr int PanelPattern = P;
}  // namespace GlassStyleRec

// One row of the glass price-list table. Lines is the place of the pointer
// to the row's price lines (they live beside the row); Has says the row was
// read from the file and is written back.
namespace GlassPriceListRec {
constexpr int Lines = 4, Has = 8, Q1 = 9, Q2 = 10, Q3 = 11, Panel = 12, Q4 = 14;
constexpr int A1 = 16, A2 = 20, B1 = 24, B2 = 28, V1 = 32, V2 = 38, X1 = 44, X2 = 50;
// By meaning: the smallest area charged (square metres), and the wastage
// fractions of every design but conservatories and of the conservatory modes.
constexpr int MinimumArea = V2, WastageGeneral = X1, WastageConservatory = X2;
constexpr int PanelPattern = Panel, GlassSupplier = Q4;
}  // namespace GlassPriceListRec

// A price line: the band limit L, W, a grid of two rows by three columns by
// two pairs of two values, and two item-link lists.
namespace GlassPriceLineRec {
constexpr int L = 4, W = 10;
constexpr int Grid(int row, int column, int pair, int value) {
  return 16 + (((row - 1) * 3 + column - 1) * 4 + (pair - 1) * 2 + value - 1) * RealBytes;
}
constexpr int K1 = 160, K2 = 164;
// By meaning: the labour minutes of a pane of the band, and the price of a
// pane at price level 1 or 2 for its shape class (0 to 2) and size class (0,
// 1): a fixed amount and an amount per square metre.
constexpr int Labour = W;
constexpr int FixedPrice(int level, int shape, int size) { return Grid(level, shape + 1, size + 1, 1); }
constexpr int AreaPrice(int level, int shape, int size) { return Grid(level, shape + 1, size + 1, 2); }
}  // namespace GlassPriceLineRec

// A price line of a glass price-list row: its record size, and the offset of
// the row's lines-present flag.
constexpr int64_t GlassPriceLineBytes = 168;
constexpr int GlassPriceListHas = GlassPriceListRec::Has;
// What the heap gives a panel-directory entry (next, lines, loaded flag, D1,
// D2) and a panel line (next and four fields of 11 bytes).
constexpr int64_t PanelEntryBytes = 13;
constexpr int64_t PanelLineBytes = 48;

extern const RecordLayout SpacerLayout;
extern const RecordLayout UnitTypeLayout;
extern const RecordLayout GlassStyleLayout;
extern const RecordLayout GlassPriceListLayout;
extern const RecordLayout GlassPriceLineLayout;

const SectionForm& SpacerForm();
const SectionForm& UnitTypeForm();
const SectionForm& GlassStyleForm();
// The lines of one price line (its limits, the two grid rows, the lists K2
// and K1); read and written with ReadOneRecord and WriteOneRecord.
const SectionForm& GlassPriceLineForm();
// The line of a row's own fields.
const LineForm& GlassPriceRowLine();

void ReadSpacerDetails(SetupReader& in);
void WriteSpacerDetails(SetupWriter& out);
// Also keeps the unit-type count.
void ReadUnitTypeDetails(SetupReader& in);
void WriteUnitTypeDetails(SetupWriter& out);
// Loads the panel each style names from the panel file being read.
void ReadGSDetails(SetupReader& in);
void WriteGSDetails(SetupWriter& out);
// The glass price-list table: one row for every unit type but the first and
// the last and every glass type from 0 to the glass-type count; the rows the
// file holds are read into it, and their panels loaded.
void ReadGlassPLS(SetupReader& in);
void WriteGlassPLS(SetupWriter& out);
// One row's lines: its fields, the price-line count and the price lines.
void ReadGlassDetails(SetupReader& in, GlassPriceRow& row);
void WriteGlassDetails(SetupWriter& out, const GlassPriceRow& row);

// The most rows the price-list table may hold.
constexpr int32_t GlassPriceRowLimit = 1169;
// The table's rows follow a new or deleted glass type or unit type; the
// glass-type count is kept here, the unit-type count by the caller's
// recount. A new type gets empty rows (defaults, not in use); a deleted one
// takes its rows and their price lines with it, so that every other type
// keeps its own. The new ones answer false, changing nothing, when the table
// would pass its limit or the heap has no room.
bool AddGlassTypeRows();               // one row at the end of every group
void RemoveGlassTypeRows(int32_t g);   // glass type G's row of every group
bool AddUnitTypeRows();                // a group at the end
void RemoveUnitTypeRows(int32_t unitType);
// Drops a row's price lines, giving back what they held.
void ReleaseRowLines(GlassPriceRow& row);

// The defaults of a row: no lines, Q1 to Q3 on, both upper size limits 99999.
void InitGlassPL(GlassPriceRow& row);
// True for a row number below 1 or past the table, and for a row without lines.
bool GlassPLSRowEmpty(int32_t row);
// The price-list row of a unit type and glass type; nullptr when the table
// has no such row (or it is row 0, which no price list uses).
const GlassPriceRow* GlassPriceRowFor(int32_t unitType, int32_t glassType);
// The price line of the row whose band holds Value; nullptr for no row or a
// row without lines.
const SetupRecord* GlassPriceLineFor(const GlassPriceRow* row, double value);

// The panel directory of the panel file: one entry and one name per panel.
// A chain that loops or leaves the file is fatal.
void ReadPanelPU(platform::DosFile& panels);
// Loads panel N's lines once; N becomes 0 when the directory has no panel N
// (or no panel file is given).
void LoadPanel(platform::DosFile* panels, int32_t& n);

}  // namespace kelvor

#pragma once
// The running totals of the calculation: what the costed steps came to, per
// item type, per stock item, per analysis code and for glass, in two price
// levels (1 the cost, 2 the sell) and five sets that accumulate over
// different spans (1 the element, 2 the calculation, 3 the order item, 4 the
// order, 5 the run). The stock items' totals live in the stock item records
// and the analysis codes' in their records of the setup tables; the rest
// here. Sets 1 and 2 are cleared by every full costing; 3, 4 and 5 only once
// after their reset flag was cleared.
#include <array>
#include <cstdint>

namespace kelvor {

constexpr int TotalSetCount = 5;
constexpr int PriceLevels = 2;

// The analysis codes that receive labour and glass; a stock item without a
// code of its own has code 3.
constexpr int16_t LabourAnalysisCode = 1;
constexpr int16_t GlassAnalysisCode = 2;
constexpr int16_t DefaultAnalysisCode = 3;

// The six values of an item-type row, by index: the labour minutes added in
// the level-1 pass and in the level-2 pass, the labour cost, the labour
// sell, and the two level totals (LevelTotalValue says which is which).
constexpr int RowMinutes1 = 0;
constexpr int RowMinutes2 = 1;
constexpr int RowLabourCost = 2;
constexpr int RowLabourSell = 3;
using ItemTypeRow = std::array<double, 6>;

// The glass totals of one level and set.
struct GlassTotals {
  double Area = 0;         // priced quantity, square metres
  double WastageArea = 0;  // square metres
  double PartValue = 0;
  double WastageValue = 0;
};

// The reset flags: set 3, 4 or 5 has been cleared and is not cleared again
// until its bit is cleared.
constexpr uint16_t ClearedSet3 = 2;
constexpr uint16_t ClearedSet4 = 4;
constexpr uint16_t ClearedSet5 = 8;

struct TotalSets {
  // One table per item type (window, roof, side junctions, common items,
  // base, in that order), rows 0 to 5: row s is set s; row 0 of the window
  // table is the job total, row 0 of the base table the order totals.
  std::array<std::array<ItemTypeRow, TotalSetCount + 1>, 5> ItemRows{};
  std::array<std::array<GlassTotals, TotalSetCount>, PriceLevels> Glass{};  // [level - 1][set - 1]
  uint16_t ResetFlags = 0;
};
extern TotalSets Totals;

// The table of an item type: the lowest of the five item-type bits set in
// ItemType; -1 when it has none of them.
int ItemTypeTable(int32_t itemType);
// Row Set of the table of an item type; an item type without a table is a
// program fault and is fatal.
ItemTypeRow& ItemTypeTotals(int32_t itemType, int set);
// Where a row of an item type's table holds the total of Level: in the
// window and roof tables the fifth value is level 2 and the sixth level 1, in
// the others the fifth level 1 and the sixth level 2.
int LevelTotalValue(int32_t itemType, int level);
// The job total of Level (1 the cost, 2 the sell): row 0 of the window
// table, which holds level 1 in its fifth value and level 2 in its sixth,
// whatever the table's own rows do.
double& JobTotal(int level);

// A stock item's priced and wastage quantity of a level and set; 0 for a
// number that names no stock item.
double StockPricedTotal(int32_t stockItem, int level, int set);
double StockWastageTotal(int32_t stockItem, int level, int set);
// Adds to them; nothing for a number that names no stock item.
void AddStockTotals(int32_t stockItem, int level, int set, double priced, double wastage);
// Adds to an analysis code's part and wastage value of a level and set;
// nothing for a code the setup does not have.
void AddAnalysisTotals(int32_t code, int level, int set, double part, double wastage);

// Clears set S of every total: row S of the five item-type tables, both
// levels of the glass totals, of every analysis code and of every stock item.
void ClearTotalSet(int set);
// Clears sets 1 and 2, and each of sets 3, 4 and 5 whose reset flag is clear
// (setting the flag).
void ResetTotals();
// The next ResetTotals clears every set: a design, a document, an order
// total or a batch is recalculated from the start.
void ResetAllTotals();
// Set 3 is cleared again: a new order item.
void ResetItemTotals();
// Sets 3 and 4 are cleared again: a new order of a batch.
void ResetOrderTotals();

}  // namespace kelvor

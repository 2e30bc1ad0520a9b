/*
 * Keeps running sums in three stores (the rows held here, the stock item records and the analysis
 * code records) and clears a set across all of them at once. Glass and analysis arrays are indexed
 * by level and set less one, while item rows use the set number itself, as row 0 is extra.
 * ResetTotals must run before a costing adds anything, since it empties sets 1 and 2 whatever the
 * flags say.
 */
#include "calc/partslist/total_sets.h"

#include "foundation/error_log.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

TotalSets Totals;

namespace {

// The item-type bits in table order.
constexpr int32_t ItemTypeBits[] = {1, 2, 4, 8, 16};

AnalysisCodeRec* AnalysisTotals(int32_t code) {
  if (code < 1 || code > static_cast<int32_t>(SetupTables.AnalysisCodes.size())) return nullptr;
  return &SetupTables.AnalysisCodes[static_cast<std::size_t>(code - 1)];
}

double StockTotal(int32_t stockItem, int level, int set, int k) {
  const SetupRecord* item = TableRecord(SetupTables.StockItems, stockItem);
  return item ? GetRealField(*item, StockItemRec::Total(level, set, k)) : 0;
}

}  // namespace

// Tests the bits from the lowest up, so a combined type lands in one table: 12 has bits 4 and 8
// and gives table 2.
int ItemTypeTable(int32_t itemType) {
  for (int t = 0; t < 5; ++t)
    if (itemType & ItemTypeBits[t]) return t;
  return -1;
}

ItemTypeRow& ItemTypeTotals(int32_t itemType, int set) {
  int table = ItemTypeTable(itemType);
  if (table < 0 || set < 0 || set > TotalSetCount) FatalError("Error in ItemTypeTotals", "", itemType);
  return Totals.ItemRows[static_cast<std::size_t>(table)][static_cast<std::size_t>(set)];
}

int LevelTotalValue(int32_t itemType, int level) {
  bool levelTwoFirst = ItemTypeTable(itemType) <= 1;  // the window and roof tables
  // Level 2 of the window table compares true with true and gives 4; level 1 of the base table
  // compares false with false and also gives 4.
  return (level == 2) == levelTwoFirst ? 4 : 5;
}

double& JobTotal(int level) { return Totals.ItemRows[0][0][level == 1 ? 4 : 5]; }

double StockPricedTotal(int32_t stockItem, int level, int set) { return StockTotal(stockItem, level, set, 0); }

double StockWastageTotal(int32_t stockItem, int level, int set) { return StockTotal(stockItem, level, set, 1); }

void AddStockTotals(int32_t stockItem, int level, int set, double priced, double wastage) {
  SetupRecord* item = TableRecord(SetupTables.StockItems, stockItem);
  if (!item) return;
  int at = StockItemRec::Total(level, set, 0);
  SetRealField(*item, at, GetRealField(*item, at) + priced);
  at = StockItemRec::Total(level, set, 1);
  SetRealField(*item, at, GetRealField(*item, at) + wastage);
}

void AddAnalysisTotals(int32_t code, int level, int set, double part, double wastage) {
  AnalysisCodeRec* rec = AnalysisTotals(code);
  if (!rec) return;
  rec->PartValue[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(set - 1)] += part;
  rec->WastageValue[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(set - 1)] += wastage;
}

// Set must be 1 to 5. Row 0 of the item tables is not touched, so the job and order totals outlive
// this call.
void ClearTotalSet(int set) {
  std::size_t s = static_cast<std::size_t>(set - 1);
  for (auto& table : Totals.ItemRows) table[static_cast<std::size_t>(set)] = ItemTypeRow{};
  for (int level = 1; level <= PriceLevels; ++level) {
    std::size_t l = static_cast<std::size_t>(level - 1);
    Totals.Glass[l][s] = GlassTotals{};
    for (AnalysisCodeRec& rec : SetupTables.AnalysisCodes) {
      rec.PartValue[l][s] = 0;
      rec.WastageValue[l][s] = 0;
    }
    for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n) {
      SetupRecord& item = *TableRecord(SetupTables.StockItems, n);
      SetRealField(item, StockItemRec::Total(level, set, 0), 0);
      SetRealField(item, StockItemRec::Total(level, set, 1), 0);
    }
  }
}

void ResetTotals() {
  ClearTotalSet(1);
  ClearTotalSet(2);
  const uint16_t flags[] = {ClearedSet3, ClearedSet4, ClearedSet5};
  for (int set = 3; set <= TotalSetCount; ++set) {
    uint16_t flag = flags[set - 3];
    // With flags of 2, set 3 is kept, sets 4 and 5 are cleared and the flags end as 14, so a
    // second call leaves all three alone.
    if (Totals.ResetFlags & flag) continue;
    ClearTotalSet(set);
    Totals.ResetFlags |= flag;
  }
}

void ResetAllTotals() { Totals.ResetFlags &= static_cast<uint16_t>(~(ClearedSet3 | ClearedSet4 | ClearedSet5)); }

void ResetItemTotals() { Totals.ResetFlags &= static_cast<uint16_t>(~ClearedSet3); }

// Flags of 14 become 8, so set 5 goes on adding up. The sums of sets 3 and 4 stay readable until
// ResetTotals runs.
void ResetOrderTotals() { Totals.ResetFlags &= static_cast<uint16_t>(~(ClearedSet3 | ClearedSet4)); }

}  // namespace kelvor

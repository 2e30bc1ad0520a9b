#include "calc/partslist/costing.h"

#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/stock_group_optimisation.h"
#include "calc/partslist/total_sets.h"
#include "foundation/error_log.h"

namespace kelvor {

namespace {

constexpr double MinutesPerHour = 60;

// The sets that receive the amounts of a level: all five with the level's
// all-sets flag, else set 1 alone.
int LastSet(bool allSets) { return allSets ? TotalSetCount : 1; }

// One level of an entry, for the count, into the totals of the stock item
// (or the glass) and of its analysis code, and with the all-sets flag into
// the level total of the item-type rows.
void AddEntryTotals(const PartsListEntry& e, int level, double count, int32_t itemType, bool allSets) {
  double part = count * (level == 1 ? e.PartValue1 : e.PartValue2);
  double waste = count * (level == 1 ? e.WastageValue1 : e.WastageValue2);
  for (int set = 1; set <= LastSet(allSets); ++set) {
    if (e.Kind == EntryGlassPane) {
      GlassTotals& glass = Totals.Glass[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(set - 1)];
      glass.Area += count * e.SecondLength;
      glass.WastageArea += count * e.WastageQuantity;
      glass.PartValue += part;
      glass.WastageValue += waste;
      AddAnalysisTotals(GlassAnalysisCode, level, set, part, waste);
    } else {
      AddStockTotals(e.StockItem, level, set, count * e.SecondLength, count * e.WastageQuantity);
      AddAnalysisTotals(e.AnalysisCode, level, set, part, waste);
    }
    if (allSets)
      ItemTypeTotals(itemType, set)[static_cast<std::size_t>(LevelTotalValue(itemType, level))] += part + waste;
  }
}

}  // namespace

double TotalBDList(const CostArgs& args) {
  double count = args.Count;
  double minutes = count * args.ElementMinutes;
  RewindBDList();
  while (PartsListEntry* e = CurrentBDRecord()) {
    bool priced = e->Kind == EntryGlassPane || (e->Kind == EntryStockItem && e->StockItem > 0);
    if (!e->Excluded && priced) {
      AddEntryTotals(*e, 1, count, args.ItemType, args.AllSets1);
      // The sell values carry the markup from here on, in the entry that the
      // documents read as well as in the totals.
      e->PartValue2 *= args.Markup;
      e->WastageValue2 *= args.Markup;
      RewriteBDRecord();
      AddEntryTotals(*e, 2, count, args.ItemType, args.AllSets2);
      minutes += count * e->Labour;
    }
    NextBDRecord();
  }
  return minutes;
}

void AddLabourTotals(const CostArgs& args, double minutes) {
  double cost = minutes * args.LabourRate / MinutesPerHour;
  double sell = cost * args.Markup;
  for (int level = 1; level <= PriceLevels; ++level) {
    double money = level == 1 ? cost : sell;
    for (int set = 1; set <= LastSet(level == 1 ? args.AllSets1 : args.AllSets2); ++set) {
      ItemTypeRow& row = ItemTypeTotals(args.ItemType, set);
      row[level == 1 ? RowMinutes1 : RowMinutes2] += minutes;
      row[level == 1 ? RowLabourCost : RowLabourSell] += money;
      row[static_cast<std::size_t>(LevelTotalValue(args.ItemType, level))] += money;
      AddAnalysisTotals(LabourAnalysisCode, level, set, money, 0);
    }
  }
}

void CostBDList(const CostArgs& args, uint8_t& errorByte) {
  if (ItemTypeTable(args.ItemType) < 0) FatalError("Error in CostBDList", "", args.ItemType);
  if (args.AllSets1 && args.AllSets2) ResetTotals();
  if (BDList.Suppress) return;
  FreePickList(BDList.CutShortGroups);
  ApplyOrderDiscounts();
  if (BDList.Optimise) OptimiseStockGroups();
  GroupCutLengths();
  PriceBDList(args.LabourPerItem, args.PrepTimes, errorByte);
  AddLabourTotals(args, TotalBDList(args));
  RestoreStockPrices();
}

}  // namespace kelvor

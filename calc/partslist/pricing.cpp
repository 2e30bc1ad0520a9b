/*
 * Prices the parts list in place: one pass over the entries works out quantity, wastage, labour
 * and both price levels from the setup tables and writes each priced entry back before moving on.
 * The second length goes in as a measure and comes out as the priced quantity, so a stock entry
 * can be priced only once. Order discounts change the shared stock table instead of the entries,
 * so they count only when applied before the pass. Parts longer than their stock length are packed
 * into pick-list nodes, which ReadOverLengthItem unpacks.
 */
#include "calc/partslist/pricing.h"

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "jobs/order_discounts.h"
#include "model/structures.h"
#include "setupdata/glass_sections.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

// The slots a preparation-times list holds.
constexpr int32_t FirstPrepSlot = 2;
constexpr int32_t LastPrepSlot = 176;
constexpr double MillimetresPerMetre = 1000;
constexpr double SquareMillimetresPerSquareMetre = 1000000;

// Where an over-length node keeps its part beside the stock item number (its
// value and id): the cut length, the reference word and the pricing kind.
constexpr int PayloadCutLength = 0;
constexpr int PayloadReference = 6;
constexpr int PayloadKind = 8;

bool InConservatoryMode() { return IsConservatoryMode(StructureTable.DesignMode); }

// The per-metre flag is tested first, so it wins when an item carries both flags; with neither,
// the item is priced by the piece.
int16_t PricingKind(const SetupRecord& item) {
  if (GetFlagField(item, StockItemRec::PerMetre)) return PricedPerMetre;
  if (GetFlagField(item, StockItemRec::PerSquareMetre)) return PricedPerSquareMetre;
  return PricedEach;
}

// The quantity a stock-item entry is priced by: pieces, metres or square
// metres. An item priced per metre cannot take an area, and one priced per
// square metre needs a girth or an area.
double PricedQuantity(const PartsListEntry& e, const SetupRecord& item) {
  double q = e.Quantity;
  switch (PricingKind(item)) {
    case PricedPerMetre:
      if (e.Stock.AreaPriced) FatalError("Per M2 Price used with Per M pricing", "", e.StockItem);
      return q * e.SecondLength / MillimetresPerMetre;
    case PricedPerSquareMetre:
      // Both measures are in mm, so 2 pieces with girth 150 and length 2000 give 600000 / 1000000
      // = 0.6 square metres.
      if (e.Stock.Girth > 0) return q * e.Stock.Girth * e.SecondLength / SquareMillimetresPerSquareMetre;
      if (e.Stock.Girth == 0 && !e.Stock.AreaPriced) FatalError("Per M2 price with Zero Girth", "", e.StockItem);
      return e.SecondLength;
    default: return q;
  }
}

// The payload must be laid out as ReadOverLengthItem reads it. Filling the last node relies on
// AddPickItem having put the new one there.
void AddOverLengthItem(const OverLengthItem& part) {
  AddPickItem("", BDList.OverLength, part.StockItem, true);
  PickListNode& node = BDList.OverLength.Nodes.back();
  PutFloat6(node.Payload.data() + PayloadCutLength, part.CutLength);
  PutI16(node.Payload.data() + PayloadReference, part.Reference);
  PutI16(node.Payload.data() + PayloadKind, part.PricingKind);
}

// A spacer (the treatment) or glass style (the second-glass surcharge) of a
// pane; nullptr for 0 or a number the setup does not have.
const SetupRecord* GlazingRecord(const SetupTable<SetupRecord>& table, int16_t n) {
  return n > 0 ? TableRecord(table, n) : nullptr;
}

}  // namespace

OverLengthItem ReadOverLengthItem(const PickListNode& node) {
  OverLengthItem part;
  part.StockItem = node.Value;
  part.CutLength = GetFloat6(node.Payload.data() + PayloadCutLength);
  part.Reference = GetI16(node.Payload.data() + PayloadReference);
  part.PricingKind = GetI16(node.Payload.data() + PayloadKind);
  return part;
}

double PrepTimeFor(const SetupRecord& list, int32_t code) {
  int32_t slot = code;
  // Both tests look at the code, not the slot, so a code is moved once at most: 90 goes to slot
  // 12, 180 to 171, and 186 stays beyond the last slot and gives 0.
  if (code >= 90 && code <= 167) slot = code - 78;
  if (code >= 177 && code <= 185) slot = code - 9;
  if (slot < FirstPrepSlot || slot > LastPrepSlot) return 0;
  return GetRealField(list, PrepTimesRec::T(slot));
}

bool PriceStockEntry(PartsListEntry& e, bool labourPerItem, const SetupRecord* prepTimes) {
  const SetupRecord* item = StockItemRecord(e.StockItem);
  if (!item) FatalError("Pricing Error in PriceStockEntry", "", e.StockItem);
  double priced = PricedQuantity(e, *item);
  double wastage =
      GetRealField(*item, InConservatoryMode() ? StockItemRec::WastageConservatory : StockItemRec::WastageGeneral);
  double price1 = GetRealField(*item, StockItemRec::Price1);
  double price2 = GetRealField(*item, StockItemRec::Price2);
  // PricedQuantity has read the length by now, and this replaces it: 3 pieces of 2000 mm priced
  // per metre leave 6 here. Pricing the entry again would take that 6 as millimetres.
  e.SecondLength = priced;
  // Wastage is kept apart from the part's value: 6 m with a wastage factor of 0.05 and a price of
  // 10 give 60 for the part and 3 for the waste.
  e.WastageQuantity = priced * wastage;
  e.PartValue1 = priced * price1;
  e.WastageValue1 = e.WastageQuantity * price1;
  e.PartValue2 = priced * price2;
  e.WastageValue2 = e.WastageQuantity * price2;
  int32_t code = GetInt16Field(*item, StockItemRec::AnalysisCode);
  e.AnalysisCode = static_cast<int16_t>(code > 0 ? code : DefaultAnalysisCode);
  if (labourPerItem) e.Labour = e.Quantity * GetRealField(*item, StockItemRec::LabourPerUnit);
  // End codes 0 and 1 take no time. The times are added to the entry's labour, whether or not the
  // line above has just replaced it.
  if (prepTimes && GetFlagField(*item, StockItemRec::PrepTimes))
    for (uint8_t end : {e.Stock.EndCode1, e.Stock.EndCode2})
      if (end >= 2) e.Labour += e.Quantity * PrepTimeFor(*prepTimes, end);
  int32_t stockLength = GetInt32Field(*item, StockItemRec::StockLength);
  double cut = e.Stock.CutLength;
  // A stock length of 0 sets no limit, and a cut equal to it within RealEqual's tolerance still
  // fits.
  return stockLength != 0 && !RealEqual(cut, stockLength) && stockLength < cut;
}

void PriceGlassEntry(PartsListEntry& e, bool labourPerItem) {
  const GlassDetail& g = e.Glass;
  if (!g.Present) return;
  // Set before the lookups, so a pane whose glass type or band is not found still leaves with its
  // area, though with no new prices.
  e.SecondLength = g.ChargeableArea;
  const std::vector<GlassPriceRow>& rows = SetupTables.GlassPriceLists;
  if (g.GlassType < 0 || g.GlassType >= static_cast<int32_t>(rows.size())) return;
  const GlassPriceRow& row = rows[static_cast<std::size_t>(g.GlassType)];
  if (g.Band <= 0 || g.Band > static_cast<int32_t>(row.Lines.size())) return;
  const SetupRecord& band = row.Lines[static_cast<std::size_t>(g.Band - 1)];

  // The minimum raises only what is charged; SecondLength keeps the smaller area. A pane of 0.2
  // with a minimum of 0.3 is priced as 0.3.
  double chargeable = std::max(g.ChargeableArea, GetRealField(row.Row, GlassPriceListRec::MinimumArea));
  double w = GetRealField(
      row.Row, InConservatoryMode() ? GlassPriceListRec::WastageConservatory : GlassPriceListRec::WastageGeneral);
  e.WastageQuantity = chargeable * w;
  e.Labour = labourPerItem ? GetRealField(band, GlassPriceLineRec::Labour) : 0;
  const SetupRecord* treatment = GlazingRecord(SetupTables.Spacers, g.Words[6]);
  const SetupRecord* surcharge = GlazingRecord(SetupTables.GlassStyles, g.Words[5]);
  int group = g.ShapeClass + 1;
  for (int level = 1; level <= 2; ++level) {
    double x = chargeable * GetRealField(band, GlassPriceLineRec::AreaPrice(level, g.ShapeClass, g.SizeClass)) +
               GetRealField(band, GlassPriceLineRec::FixedPrice(level, g.ShapeClass, g.SizeClass));
    double part = x;
    double waste = x * w;
    if (treatment) {
      double t = GetRealField(*treatment, SpacerRec::Measure(level, group, 1)) +
                 chargeable * GetRealField(*treatment, SpacerRec::Measure(level, group, 2)) +
                 g.Perimeter / MillimetresPerMetre * GetRealField(*treatment, SpacerRec::Measure(level, group, 3)) +
                 x * GetRealField(*treatment, SpacerRec::Percentage(level, group));
      part += t;
      waste += t * w;
    }
    // The surcharge percentage is taken on the price with the treatment in it, so the two blocks
    // cannot change places: 100 plus a treatment of 10, at a factor of 0.1, adds 11 and makes 121.
    if (surcharge) {
      double u = GetRealField(*surcharge, GlassStyleRec::Measure(level, group, 1)) +
                 chargeable * GetRealField(*surcharge, GlassStyleRec::Measure(level, group, 2)) +
                 part * GetRealField(*surcharge, GlassStyleRec::Percentage(level, group));
      part += u;
      waste += u * w;
    }
    (level == 1 ? e.PartValue1 : e.PartValue2) = part;
    (level == 1 ? e.WastageValue1 : e.WastageValue2) = waste;
  }
}

void PriceBDList(bool labourPerItem, int32_t prepTimes, uint8_t& errorByte) {
  FreePickList(BDList.OverLength);
  const SetupRecord* prepList = prepTimes > 0 ? TableRecord(SetupTables.PrepTimes, prepTimes) : nullptr;
  RewindBDList();
  while (PartsListEntry* e = CurrentBDRecord()) {
    if (!e->Excluded && e->Kind == EntryGlassPane) {
      PriceGlassEntry(*e, labourPerItem);
      RewriteBDRecord();
    } else if (!e->Excluded && e->Kind == EntryStockItem && e->StockItem > 0) {
      bool overLength = PriceStockEntry(*e, labourPerItem, prepList);
      // The entry was changed through the pointer, so it is written back before the over-length
      // node is added or the list moves on.
      RewriteBDRecord();
      if (overLength) {
        errorByte = 1;
        // The node takes memory, which may move the list to its file: the
        // entry is read before and not touched after.
        OverLengthItem part{e->Stock.CutLength, e->StockItem, e->Stock.Reference,
                            PricingKind(*StockItemRecord(e->StockItem))};
        AddOverLengthItem(part);
      }
    }
    NextBDRecord();
  }
}

// Reads Price1 and writes it back, so a second call without RestoreStockPrices in between
// discounts twice: 200 at 10 percent becomes 180, then 162.
void ApplyOrderDiscounts() {
  if (!OrderDiscounts.HasOrderDiscounts) return;
  int32_t codes = std::min(SetupTables.DiscountCodeCount, OrderDiscountCodes);
  for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n) {
    SetupRecord& item = *TableRecord(SetupTables.StockItems, n);
    int32_t code = GetInt16Field(item, StockItemRec::DiscountCode);
    if (code < 1 || code > codes) continue;
    double d = OrderDiscounts.Percent[static_cast<std::size_t>(code - 1)];
    double price = GetRealField(item, StockItemRec::Price1) * (100 - d) / 100;
    SetRealField(item, StockItemRec::Price1, price);
    SetRealField(item, StockItemRec::Price2, price);
  }
}

// Resets items without a discount code too. The flag must still be set as it was when the
// discounts were applied, or the early return leaves them in the table.
void RestoreStockPrices() {
  if (!OrderDiscounts.HasOrderDiscounts) return;
  for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n) {
    SetupRecord& item = *TableRecord(SetupTables.StockItems, n);
    SetRealField(item, StockItemRec::Price1, GetRealField(item, StockItemRec::SavedPrice1));
    SetRealField(item, StockItemRec::Price2, GetRealField(item, StockItemRec::SavedPrice2));
  }
}

bool IsBarOptimisedItem(int32_t n) {
  const SetupRecord* item = StockItemRecord(n);
  return item && GetFlagField(*item, StockItemRec::Optimise) && GetFlagField(*item, StockItemRec::PrepTimes) &&
         GetInt32Field(*item, StockItemRec::StockLength) > 0 && !GetTextField(*item, StockItemRec::SecondCode).empty();
}

}  // namespace kelvor

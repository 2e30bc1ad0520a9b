#pragma once
// The costing of a calculation step: once a step has put its parts, the
// parts list is optimised, priced and added into the running totals with the
// step's labour, under the step's item type, for a count of identical
// elements.
#include <cstdint>

namespace kelvor {

// The arguments of a costing.
struct CostArgs {
  int16_t Count = 1;           // identical elements: every total is multiplied by it
  int16_t ItemType = 1;        // 1 window, 2 roof, 4 side junctions, 8 common items, 16 base
  double Markup = 1;           // multiplies level 2 and the labour sell
  bool LabourPerItem = false;  // entries take labour from their stock items and glass bands
  double ElementMinutes = 0;   // labour minutes of one element
  double LabourRate = 0;       // money per hour
  int16_t PrepTimes = 0;       // preparation-times list, 0 none
  bool AllSets1 = false;       // level-1 amounts go into every set and the item-type rows, else set 1 only
  bool AllSets2 = false;       // the same for level 2
};

// Costs the parts list: the totals reset (when both all-sets flags are
// set), the order's discounts, the stock-group optimisation, the cut-length
// grouping, the pricing, the totals and the labour, then the stock prices
// back. While the parts list's suppress byte is set only the reset runs.
// ErrorByte is set (never cleared) when a part is cut longer than its stock
// length.
void CostBDList(const CostArgs& args, uint8_t& errorByte);

// Adds every priced entry into the totals, level 2 taken times the markup
// (and so written back into the entry); the step's labour minutes: the
// elements' and the entries', for the count.
double TotalBDList(const CostArgs& args);
// Adds the labour minutes at the rate, its cost and its sell, into the
// item-type rows and analysis code 1.
void AddLabourTotals(const CostArgs& args, double minutes);

}  // namespace kelvor

#include "model/setup_lookups.h"

#include "model/structures.h"
#include "setupdata/setup_records.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

constexpr int32_t FinishGroupType = 7;

}  // namespace

bool LinkHasFinish(const ItemLink& link, int32_t f) {
  if (f == 0 || link.Finishes[0] == 0 || link.Finishes[0] == f) return true;
  for (std::size_t i = 1; i < link.Finishes.size(); ++i)
    if (link.Finishes[i] == f) return true;
  return false;
}

void CountFinishMatches(const ItemLinkList& list, int32_t f, int32_t& count, bool& notOne) {
  count = 0;
  for (const ItemLink& link : list.Links)
    if (LinkHasFinish(link, f)) ++count;
  notOne = count != 1;
}

void CheckFinishGroups(const ItemLinkList& list, int32_t f, bool& bad) {
  bad = false;
  for (const ItemLink& link : list.Links) {
    if (link.Element >= 0) continue;
    const SetupRecord* group = StockGroupRecord(-link.Element);
    if (!group || GetInt16Field(*group, StockGroupRec::GroupType) != FinishGroupType) continue;
    int32_t count = 0;
    bool notOne = false;
    CountFinishMatches(StockGroupMembers(*group), f, count, notOne);
    bad = bad || notOne;
  }
}

bool AnySideFixedDims() {
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (side.StartFixed || side.EndFixed) return true;
  return false;
}

bool IsScriptOptionSet(int32_t n) {
  if (n == 0) return true;
  if (n < 1 || n > ScriptLetters) return false;
  return CurrentStructure().Options[static_cast<std::size_t>(n - 1)] != 0;
}

int32_t ScriptNumberVariable(int32_t n) {
  if (n < 1 || n > ScriptLetters) return 0;
  return CurrentStructure().Numbers[static_cast<std::size_t>(n - 1)];
}

}  // namespace kelvor

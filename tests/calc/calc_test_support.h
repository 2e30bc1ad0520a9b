#pragma once
// What the calculation tests share: the units a calculation needs, started
// fresh, with the scratch directory in a temporary directory, and the
// entries of the parts list read back by a walk.
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "jobs/order_discounts.h"
#include "model/structures.h"
#include "platform/memory_budget.h"
#include "setupdata/glass_sections.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// A calculation on the setup already loaded: the scratch files in Dir, an
// empty parts list, no totals and no order discounts.
inline void StartCalculation(const std::string& dir) {
  Env.ScratchDirectory = dir;
  InitBDList();
  Totals = TotalSets{};
  ClearOrderDiscounts();
}

// The units started fresh, with empty setup tables, no totals, no order
// discounts and a structure in the window design mode; the error log and
// the scratch files in a temporary directory.
struct CalcUnits {
  TempDir Scratch;
  CalcUnits() {
    StartBaseUnits();
    platform::SetHeapBudget(-1);
    Env.ScratchDirectory = Scratch.Dir();
    Env.DataDirectory = Scratch.Dir();
    SetupTablesInit();
    InitStructureTable();
    StructureTable.DesignMode = 0;
    InitBDList();
    Totals = TotalSets{};
    ClearOrderDiscounts();
  }
  ~CalcUnits() {
    InitBDList();
    SetupTablesInit();
    platform::SetHeapBudget(-1);
  }
};

// The first message of the last fatal error.
inline std::string LastFatalMessage() {
  return ErrorLog.LastErrorList.Nodes.empty() ? "" : ErrorLog.LastErrorList.Nodes.front().Text.value_or("");
}

// A link to a stock item (> 0) or a stock group (< 0), every other field its
// default.
inline ItemLink Link(int16_t element) {
  ItemLink link;
  ClearItemLink(link);
  link.Element = element;
  return link;
}

inline ItemLinkList Links(std::vector<ItemLink> links) {
  ItemLinkList list;
  list.Links = std::move(links);
  return list;
}

// Appends a stock item and returns its number.
inline int16_t AddStockItem(int32_t stockLength, bool perMetre = false, bool matchLengths = false) {
  SetupRecord rec = NewSetupRecord(StockItemLayout);
  SetInt32Field(rec, StockItemRec::StockLength, stockLength);
  SetFlagField(rec, StockItemRec::PerMetre, perMetre);
  SetFlagField(rec, StockItemRec::MatchLengths, matchLengths);
  SetupTables.StockItems.Block.push_back(std::move(rec));
  SetupTables.StockItemCount = CountTableRecords(SetupTables.StockItems);
  return static_cast<int16_t>(SetupTables.StockItemCount);
}

// Appends a stock group of a type with its member links and returns its
// number.
inline int16_t AddStockGroup(int32_t type, std::vector<ItemLink> members, bool common = false,
                             const std::string& name = "GROUP") {
  SetupRecord rec = NewSetupRecord(StockGroupLayout);
  SetTextField(rec, StockGroupRec::GroupName, 50, name);
  SetInt16Field(rec, StockGroupRec::GroupType, type);
  SetFlagField(rec, StockGroupRec::CommonItem, common);
  ListAt(rec, StockGroupLayout, StockGroupRec::GroupItems).Links = std::move(members);
  SetupTables.StockGroups.Block.push_back(std::move(rec));
  SetupTables.StockGroupCount = CountTableRecords(SetupTables.StockGroups);
  return static_cast<int16_t>(SetupTables.StockGroupCount);
}

inline void SetGroupRange(int16_t group, int32_t minimum, int32_t maximum, int32_t pack) {
  SetupRecord& rec = *TableRecord(SetupTables.StockGroups, group);
  SetInt32Field(rec, StockGroupRec::RangeMinimum, minimum);
  SetInt32Field(rec, StockGroupRec::RangeMaximum, maximum);
  SetInt32Field(rec, StockGroupRec::PackSize, pack);
}

// Appends a pivot of formula kind 1 (the constant A) over an angle range and
// returns its number.
inline int16_t AddConstantPivot(double a, int32_t from, int32_t to) {
  SetupRecord rec = NewSetupRecord(PivotLayout);
  SetByteField(rec, PivotRec::N2, 1);
  SetRealField(rec, PivotRec::R1, a);
  SetInt32Field(rec, PivotRec::A1, from);
  SetInt32Field(rec, PivotRec::A2, to);
  SetupTables.Pivots.Block.push_back(std::move(rec));
  return static_cast<int16_t>(CountTableRecords(SetupTables.Pivots));
}

// Unit types 1 to 3 and glass types 0 to 2: a price-list row at its
// defaults for each unit type from 2 and each glass type; returns the row of
// unit type 2 and glass type 1, without lines.
inline GlassPriceRow& MakeGlassPriceTable() {
  SetupTables.UnitTypeCount = 3;
  TextLists.GlassTypeCount = 2;
  SetupTables.GlassPriceLists.resize(static_cast<std::size_t>(GlassPLSIndex(3, 2) + 1));
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) {
    row.Row = NewSetupRecord(GlassPriceListLayout);
    InitGlassPL(row);
  }
  return SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(2, 1))];
}

// Every entry of the list, front to back.
inline std::vector<PartsListEntry> WalkBDList() {
  std::vector<PartsListEntry> entries;
  RewindBDList();
  while (PartsListEntry* entry = CurrentBDRecord()) {
    entries.push_back(*entry);
    NextBDRecord();
  }
  return entries;
}

// Limits the heap so that only about Entries more parts-list entries fit
// beside the reserve before the list must move to its file.
inline void LeaveRoomFor(int entries) {
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + int64_t{PartsListEntryBytes} * entries + 1);
}

}  // namespace kelvor::test

#pragma once
// The setup in memory: one table per setup-file section, with a name list per
// named section, the text lists, the derived name lists and the record counts.
//
// A table is held in one of two forms. Block form keeps its records in one
// block charged to the heap budget as count x record size, which keeps the
// heap small during design work; it is the form after every load. List form
// keeps each record as a node of its own, charged one by one, so that the
// setup screens can add and remove records. Records keep their order (and so
// their numbers, from 1) through every change of form.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/counted_text.h"
#include "foundation/error_log.h"
#include "foundation/lists.h"
#include "foundation/memory_blocks.h"
#include "foundation/pick_lists.h"
#include "setupdata/setup_records.h"

namespace kelvor {

template <typename Rec>
struct SetupTable {
  int64_t RecordBytes = 0;  // what one record takes in block form
  bool ListForm = false;
  std::vector<Rec> Block;  // block form: record i at Block[i - 1]
  int64_t BlockCharge = 0;
  LinkedList<Rec> Nodes;  // list form: node i is record i
};

template <typename Rec>
int32_t CountTableRecords(const SetupTable<Rec>& table) {
  return table.ListForm ? CountListNodes(table.Nodes) : static_cast<int32_t>(table.Block.size());
}

// Block form to list form: a node per record, in order; the block is given
// back. Running out of memory for a node ends the program (GetNewLink).
template <typename Rec>
void CopyBlock2LL(SetupTable<Rec>& table) {
  if (table.ListForm) return;
  for (Rec& rec : table.Block) GetNewLink(table.Nodes) = std::move(rec);
  table.Block.clear();
  table.Block.shrink_to_fit();
  ReleaseCharge(std::exchange(table.BlockCharge, 0));
  table.ListForm = true;
}

// List form to block form: one block of count x record size, taken with the
// memory reserve kept; when it cannot be had the program ends with "Out of
// memory Error in CopyLL2Block".
template <typename Rec>
void CopyLL2Block(SetupTable<Rec>& table) {
  if (!table.ListForm) return;
  int64_t count = CountListNodes(table.Nodes);
  if (!ChargeBlock(table.RecordBytes, count)) FatalError("Out of memory Error in CopyLL2Block", "", 0);
  table.BlockCharge = table.RecordBytes * count;
  table.Block.reserve(static_cast<std::size_t>(count));
  for (Rec& rec : table.Nodes.Nodes) table.Block.push_back(std::move(rec));
  FreeListNodes(table.Nodes);
  table.ListForm = false;
}

// Gives back every record of the table, in either form.
template <typename Rec>
void FreeSetupTable(SetupTable<Rec>& table) {
  FreeListNodes(table.Nodes);
  table.Block.clear();
  table.Block.shrink_to_fit();
  ReleaseCharge(std::exchange(table.BlockCharge, 0));
  table.ListForm = false;
}

// A freshly read table: Records become its block, charged with the memory
// reserve kept; false (and the table left empty) when the budget refuses it.
template <typename Rec>
bool StoreTableBlock(SetupTable<Rec>& table, std::vector<Rec> records) {
  FreeSetupTable(table);
  int64_t count = static_cast<int64_t>(records.size());
  if (!ChargeBlock(table.RecordBytes, count)) return false;
  table.BlockCharge = table.RecordBytes * count;
  table.Block = std::move(records);
  return true;
}

// Record N (from 1) of a table in either form; nullptr when there is none.
SetupRecord* TableRecord(SetupTable<SetupRecord>& table, int32_t n);
const SetupRecord* TableRecord(const SetupTable<SetupRecord>& table, int32_t n);

// Appends Rec as the table's last record, or removes record N (nothing when
// there is none), in either form: a block grows or shrinks by one record's
// charge, which a table that never changes form (the stock items) needs. A
// block that cannot grow ends the program with "Out of memory in
// AppendTableRecord".
void AppendTableRecord(SetupTable<SetupRecord>& table, SetupRecord rec);
void RemoveTableRecord(SetupTable<SetupRecord>& table, int32_t n);
// Puts Rec in as record N (1 to the count + 1), in either form, with the
// block's charge as for AppendTableRecord.
void InsertTableRecord(SetupTable<SetupRecord>& table, int32_t n, SetupRecord rec);

// One row of the glass price-list table (unit type and glass type): the row's
// record and its price lines, each a record of its own with two item-link
// lists.
struct GlassPriceRow {
  SetupRecord Row;
  std::vector<SetupRecord> Lines;
};

// One line of a loaded panel: four fields of eleven bytes, as the panel file
// holds them.
struct PanelLine {
  std::array<std::array<uint8_t, 11>, 4> Fields{};
};

// A panel of the panel file: its lines once loaded, last line first.
struct PanelEntry {
  bool Loaded = false;
  uint16_t D1 = 0;
  uint16_t D2 = 0;
  std::vector<PanelLine> Lines;
};

// One line of a roof system's question script.
struct QuestionLine {
  int16_t Level = -1;  // column of the first character that is not a blank; -1 for an empty line
  CountedText<100> Text;
};

// What the heap gives one question line: its next link, level and text.
constexpr int64_t QuestionLineBytes = 107;

// The lines of one script file, shared by every roof system that names it.
struct QuestionScript {
  std::vector<QuestionLine> Lines;
  int64_t Charge = 0;  // what the lines hold in the heap budget
  QuestionScript() = default;
  QuestionScript(const QuestionScript&) = delete;
  QuestionScript& operator=(const QuestionScript&) = delete;
  ~QuestionScript();
};

// Entry I belongs to roof system I. Systems that name the same script share
// its lines.
struct RoofScriptEntry {
  CountedText<12> Name;                    // the script the system names
  std::shared_ptr<QuestionScript> Script;  // nullptr: the system has no script
};

// The calculation's totals for one cost-analysis code: part value and
// wastage value for two price levels and five sets.
struct AnalysisCodeRec {
  std::array<std::array<double, 5>, 2> PartValue{};
  std::array<std::array<double, 5>, 2> WastageValue{};
};

// The name lists of the named sections, and the lists derived from the setup.
struct SetupNameLists {
  PickList Suppliers, Beads, Gaskets, Reinforcing, Furniture, Hinges, Openers, Sills, Spacers, Bricks, Pivots,
      ConnectingPieces, Finishes, LockTypes, FurnTypes, BellEnds, RidgeWallPlates, Hips, Rafters, EavesBeams,
      DentilRails, RoofLights, Gutters, GutterCorners, DownPipes, RoofSystems, AnalysisCodes, DiscountCodes,
      PrepTimes, ConsSystems, Extrusions, PLSystems;
  // Kept in memory through a swap.
  PickList GlassTypes, GlassPatterns, UnitTypes, GlassStyles, Packers, BayPoles, Panels, SetupBy, FlatRoofs, Valleys;
};

struct SetupTablesState {
  SetupNameLists Names;
  // The record tables, one per record section; record N of a table is the
  // record of number N.
  SetupTable<SetupRecord> Suppliers, StockItems, StockGroups, DiscountCodes, Beads, Gaskets, Reinforcing, Extrusions,
      Furniture, Hinges, Openers, Sills, Spacers, UnitTypes, GlassStyles, Bricks, Packers, Pivots, BayPoles,
      ConnectingPieces, Finishes, FurnTypes, PrepTimes, BellEnds, RidgeWallPlates, Valleys, Hips, Rafters, EavesBeams,
      DentilRails, RoofLights, Gutters, GutterCorners, DownPipes, FlatRoofs, RoofSystems, ConsSystems, PLSystems;
  std::vector<AnalysisCodeRec> AnalysisCodes;
  int64_t AnalysisCodeCharge = 0;
  // The glass price-list table, row N at GlassPriceLists[N]; rows of unit
  // types 2 to the unit-type count less one.
  std::vector<GlassPriceRow> GlassPriceLists;
  int64_t GlassPriceCharge = 0;  // what the rows and their price lines hold in the heap budget
  // The panel directory, panel N at Panels[N - 1].
  std::vector<PanelEntry> Panels;
  int64_t PanelCharge = 0;
  std::vector<RoofScriptEntry> RoofScripts;
  // Record counts kept beside the tables.
  int32_t DiscountCodeCount = 0;
  int32_t StockItemCount = 0;
  int32_t StockGroupCount = 0;
  int32_t ReinforcingCount = 0;
  int32_t AnalysisCodeCount = 0;
  int32_t PLSystemCount = 0;
  int32_t UnitTypeCount = 0;
  // Set exactly while the tables are in list form.
  bool TablesAreLists = false;
};
extern SetupTablesState SetupTables;

// The tables that change form, in the order in which the conversions visit
// them.
std::vector<SetupTable<SetupRecord>*> ConvertedTables();

// The name lists in the order in which the swap file holds them.
std::vector<PickList*> SwappedNameLists();
// Every name list, the swapped ones first.
std::vector<PickList*> AllNameLists();

// Turns every table into list form; nothing when they already are.
void SetupTables2LL();
// Turns every table back into block form.
void SetupTables2Block();
// Frees every table and name list and clears the counts; the tables are in
// list form (SetupTables2LL first) or freshly loaded.
void FreeSetupTables();

void SetupTablesInit();

}  // namespace kelvor

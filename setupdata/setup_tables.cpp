/*
 * Gives access to the setup's record tables by record number and converts or frees them as a
 * group, all on the one global SetupTables. Each operation follows the table's own ListForm, and a
 * change to a block adjusts BlockCharge together with the heap budget, so that freeing later gives
 * back what was taken. Group work runs over the lists built by ConvertedTables and AllNameLists; a
 * table or name list missing there is passed over unless it is handled by itself, as StockItems
 * is.
 */
#include "setupdata/setup_tables.h"

#include <algorithm>
#include <utility>

namespace kelvor {

SetupTablesState SetupTables;

// Runs when the last entry sharing the script lets go of it. Copying is deleted, so one Charge is
// not given back twice.
QuestionScript::~QuestionScript() { ReleaseCharge(Charge); }

// The pointer holds only until the table changes: a growing or shrinking block may move its
// records, and a change of form moves all of them.
SetupRecord* TableRecord(SetupTable<SetupRecord>& table, int32_t n) {
  if (n < 1 || n > CountTableRecords(table)) return nullptr;
  if (!table.ListForm) return &table.Block[static_cast<std::size_t>(n - 1)];
  return &*ListNodeAt(table.Nodes, n);
}

// The cast only lets both versions share one lookup, which does not alter the table.
const SetupRecord* TableRecord(const SetupTable<SetupRecord>& table, int32_t n) {
  return TableRecord(const_cast<SetupTable<SetupRecord>&>(table), n);
}

void AppendTableRecord(SetupTable<SetupRecord>& table, SetupRecord rec) {
  if (table.ListForm) {
    GetNewLink(table.Nodes) = std::move(rec);
    return;
  }
  if (!ChargeBlock(table.RecordBytes, 1)) FatalError("Out of memory in AppendTableRecord", "", 0);
  table.BlockCharge += table.RecordBytes;
  table.Block.push_back(std::move(rec));
}

void InsertTableRecord(SetupTable<SetupRecord>& table, int32_t n, SetupRecord rec) {
  // Out-of-range numbers are pulled in: with 3 records, 0 becomes 1 and 9 becomes 4, which
  // appends.
  n = std::clamp(n, 1, CountTableRecords(table) + 1);
  if (table.ListForm) {
    LinkedList<SetupRecord> node;
    GetNewLink(node) = std::move(rec);
    auto at = ListNodeAt(table.Nodes, n);
    table.Nodes.Nodes.splice(at, node.Nodes);
    // The new node was charged to its temporary list; the charge moves with it and leaves 0
    // behind, so it is counted once.
    table.Nodes.Charge += std::exchange(node.Charge, 0);
    return;
  }
  if (!ChargeBlock(table.RecordBytes, 1)) FatalError("Out of memory in AppendTableRecord", "", 0);
  table.BlockCharge += table.RecordBytes;
  table.Block.insert(table.Block.begin() + (n - 1), std::move(rec));
}

// Later records move down by one: after removing record 2 of 5, the old record 3 is number 2.
// Numbers stored elsewhere are not adjusted here.
void RemoveTableRecord(SetupTable<SetupRecord>& table, int32_t n) {
  if (n < 1 || n > CountTableRecords(table)) return;
  if (table.ListForm) {
    DeleteListNode(n, table.Nodes);
    return;
  }
  table.Block.erase(table.Block.begin() + (n - 1));
  ReleaseCharge(table.RecordBytes);
  table.BlockCharge -= table.RecordBytes;
}

std::vector<SetupTable<SetupRecord>*> ConvertedTables() {
  SetupTablesState& t = SetupTables;
  return {&t.Suppliers,     &t.StockGroups,     &t.Beads,       &t.Gaskets,     &t.Reinforcing,
          &t.Extrusions,    &t.Furniture,       &t.Hinges,      &t.Openers,     &t.Spacers,
          &t.UnitTypes,     &t.GlassStyles,     &t.Packers,     &t.Pivots,      &t.BayPoles,
          &t.ConnectingPieces, &t.Bricks,       &t.Sills,       &t.Finishes,    &t.FurnTypes,
          &t.BellEnds,      &t.RidgeWallPlates, &t.Hips,        &t.Valleys,     &t.Rafters,
          &t.EavesBeams,    &t.DentilRails,     &t.RoofLights,  &t.Gutters,     &t.GutterCorners,
          &t.DownPipes,     &t.FlatRoofs,       &t.RoofSystems, &t.ConsSystems, &t.PLSystems,
          &t.DiscountCodes, &t.PrepTimes};
}

// SwapSetupParts walks this order for both writing and reading, and the file does not name the
// lists, so a change here changes the file's layout.
std::vector<PickList*> SwappedNameLists() {
  SetupNameLists& n = SetupTables.Names;
  return {&n.Suppliers,     &n.Beads,        &n.Gaskets,     &n.Reinforcing,   &n.Furniture,     &n.Hinges,
          &n.Openers,       &n.Sills,        &n.Spacers,     &n.Bricks,        &n.Pivots,        &n.ConnectingPieces,
          &n.Finishes,      &n.LockTypes,    &n.FurnTypes,   &n.BellEnds,      &n.RidgeWallPlates, &n.Hips,
          &n.Rafters,       &n.EavesBeams,   &n.DentilRails, &n.RoofLights,    &n.Gutters,       &n.GutterCorners,
          &n.DownPipes,     &n.RoofSystems,  &n.AnalysisCodes, &n.DiscountCodes, &n.PrepTimes,   &n.ConsSystems,
          &n.Extrusions,    &n.PLSystems};
}

std::vector<PickList*> AllNameLists() {
  SetupNameLists& n = SetupTables.Names;
  std::vector<PickList*> lists = SwappedNameLists();
  for (PickList* list : {&n.GlassTypes, &n.GlassPatterns, &n.UnitTypes, &n.GlassStyles, &n.Packers, &n.BayPoles,
                         &n.Panels, &n.SetupBy, &n.FlatRoofs, &n.Valleys})
    lists.push_back(list);
  return lists;
}

// The stock items and analysis codes keep their form; the glass price-list
// rows, panels, comment entries and script entries are held whole in either
// form, so only the tables change.
void SetupTables2LL() {
  if (SetupTables.TablesAreLists) return;
  for (SetupTable<SetupRecord>* table : ConvertedTables()) CopyBlock2LL(*table);
  SetupTables.TablesAreLists = true;
}

void SetupTables2Block() {
  // TablesAreLists is not consulted: CopyLL2Block skips a table that is already a block, so a
  // repeated call is harmless.
  for (SetupTable<SetupRecord>* table : ConvertedTables()) CopyLL2Block(*table);
  SetupTables.TablesAreLists = false;
}

void FreeSetupTables() {
  for (SetupTable<SetupRecord>* table : ConvertedTables()) FreeSetupTable(*table);
  FreeSetupTable(SetupTables.StockItems);
  SetupTables.AnalysisCodes.clear();
  // Each charge is set to 0 as it is released, so freeing twice gives nothing back twice.
  ReleaseCharge(std::exchange(SetupTables.AnalysisCodeCharge, 0));
  SetupTables.GlassPriceLists.clear();
  ReleaseCharge(std::exchange(SetupTables.GlassPriceCharge, 0));
  SetupTables.Panels.clear();
  ReleaseCharge(std::exchange(SetupTables.PanelCharge, 0));
  SetupTables.RoofScripts.clear();
  for (PickList* list : AllNameLists()) FreePickList(*list);
  SetupTables.DiscountCodeCount = 0;
  SetupTables.StockItemCount = 0;
  SetupTables.StockGroupCount = 0;
  SetupTables.ReinforcingCount = 0;
  SetupTables.AnalysisCodeCount = 0;
  SetupTables.PLSystemCount = 0;
  SetupTables.UnitTypeCount = 0;
  SetupTables.TablesAreLists = false;
}

// On a state that has not been used the charges are 0 and nothing is released; otherwise this
// empties it. RecordBytes is left as it is.
void SetupTablesInit() {
  FreeSetupTables();
}

}  // namespace kelvor

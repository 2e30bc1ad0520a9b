#include "setupdata/setup_tables.h"

namespace kelvor {

SetupTablesState SetupTables;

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

// The record tables join the two conversions and the freeing below in the
// order of their sections as each record kind is read from the file; until
// then a setup holds none of their records (the loader refuses them), and the
// conversions keep only the form flag.
void SetupTables2LL() {
  if (SetupTables.TablesAreLists) return;
  SetupTables.TablesAreLists = true;
}

void SetupTables2Block() { SetupTables.TablesAreLists = false; }

void FreeSetupTables() {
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

void SetupTablesInit() {
  FreeSetupTables();
}

}  // namespace kelvor

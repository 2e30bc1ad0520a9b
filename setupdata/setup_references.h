#pragma once
// The setup's references between its records. Setup records name other
// records by their number in the other table or name list (from 1, 0 for
// none); a structure system names a window or roof system by a choice, 2n - 1
// for system n glazed and 2n for it un-glazed; an item link names a stock item
// n as n and a stock group n as -n, and its finishes and end pivots by number.
// Removing record n of a list moves every later record down by one, so every
// reference to a later record must follow, and a record still named by
// another cannot go without leaving that one naming the wrong record.
//
// One table says, for each kind of record, which of its fields name which
// list; one walk visits them all, with the item links of every record. Designs
// and styles stored in the record files are not part of the setup and are not
// walked.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// The lists of the setup that records name, and the tables that hold
// references, in the order of the setup file's sections.
enum class SetupList : uint8_t {
  Suppliers,
  StockItems,
  StockGroups,
  DiscountCodes,
  AnalysisCodes,
  SetupBy,
  Beads,
  Gaskets,
  Reinforcing,
  Extrusions,
  Furniture,
  Hinges,
  Openers,
  Sills,
  GlassTypes,
  GlassPatterns,
  Spacers,
  UnitTypes,
  GlassStyles,
  GlassPriceLists,
  Bricks,
  Packers,
  Pivots,
  BayPoles,
  ConnectingPieces,
  Finishes,
  LockTypes,
  FurnTypes,
  PrepTimes,
  BellEnds,
  RidgeWallPlates,
  Valleys,
  Hips,
  Rafters,
  EavesBeams,
  DentilRails,
  RoofLights,
  Gutters,
  GutterCorners,
  DownPipes,
  FlatRoofs,
  RoofSystems,
  ConsSystems,
  PLSystems,
  Panels,
};
constexpr int SetupListCount = static_cast<int>(SetupList::Panels) + 1;

// Where a list lives: its table (nullptr for a list of names only, and for
// the stock items and glass price lists, which have tables of their own
// shape), its name list (nullptr when it has none), the layout of a new
// record, and whether the name list keeps each record's name in the node's
// text (else in its 12-character key).
struct SetupListEntry {
  SetupTable<SetupRecord>* Table = nullptr;
  PickList* Names = nullptr;
  const RecordLayout* Layout = nullptr;
  bool NamedByText = false;
};
SetupListEntry SetupListOf(SetupList list);

// The number of records of a list.
int32_t CountSetupRecords(SetupList list);
// How record N of a list is shown to the operator: its name (the node's text
// for a text-named list, else its key), a stock item's code, a stock group's
// name, a glass price list's unit and glass type.
std::string SetupRecordName(SetupList list, int32_t n);

// One reference of the setup: record Record of list Holder names record
// Number of list Target. A glass price list's references in the item links
// of its price lines say which line (from 1) holds them; 0 for a reference
// of the record itself.
struct SetupReference {
  SetupList Holder = SetupList::Suppliers;
  int32_t Record = 0;
  SetupList Target = SetupList::Suppliers;
  int32_t Number = 0;
  int32_t Line = 0;
};

// Every reference to record N of Target, in the order of the holders' lists
// and of the fields within each record (item links last).
std::vector<SetupReference> FindSetupUsers(SetupList target, int32_t n);
// After record N of Target was removed: every reference to a record after it
// names the same record under its new number.
void RenumberSetupReferences(SetupList target, int32_t n);
// After a record was inserted as record N of Target: every reference to the
// record that was N or a later one names it under its new number.
void RenumberForInsert(SetupList target, int32_t n);

// The counts kept beside the tables (stock items, discount codes, cost
// analysis codes, stock groups, reinforcings, window systems, unit types) :=
// the records the tables hold, after a record was added or removed; the
// calculation's per-code cost totals follow the cost analysis codes.
void RecountSetupTables();

}  // namespace kelvor

/*
 * Narrows pick lists to the entries that suit the window at hand, builds the lists of glazed and
 * un-glazed system choices, and picks a value by opener code. Each filter puts what its test
 * compares with into one shared state, then hands the list and the test to FilterPickList, as the
 * test itself gets nothing but a node. The state must be set before each run, and two filters must
 * not run at the same time.
 */
#include "model/system_filters.h"

#include <algorithm>

#include "model/code_matching.h"
#include "model/setup_chains.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// What the pick-list tests compare with, set by the filter that runs them.
struct SystemFiltersState {
  bool Uses[3] = {};
  const BoxList* Boxes = nullptr;
  const WindowSpec* Descriptor = nullptr;
};
SystemFiltersState Filters;

// The use flags of an extrusion in the order of its setup line.
constexpr int UseFlags[3] = {ExtrusionRec::G6, ExtrusionRec::G4, ExtrusionRec::G5};

bool KeepProfileByUse(const PickListNode& node) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, node.Value);
  if (!ext) return false;
  // One wanted use is enough; with no use wanted nothing passes.
  for (int k = 0; k < 3; ++k)
    if (Filters.Uses[k] && GetFlagField(*ext, UseFlags[k])) return true;
  return false;
}

// Some furniture of the chain from First has the type's finish and code.
bool FurnitureChainHasType(int32_t first, int32_t finish, int32_t type) {
  return FirstInChain(SetupTables.Furniture, first, FurnitureRec::N1, [&](int32_t, const SetupRecord& f) {
           return CodesMatch(GetInt16Field(f, FurnitureRec::N8), finish) &&
                  CodesMatch(GetInt16Field(f, FurnitureRec::N6), type);
         }) != 0;
}

// Two chains are walked for each opening box: the openers from the box's opener details, then the
// furniture that each opener starts through N4. The first match ends the search.
bool KeepFurnTypeForBoxes(const PickListNode& node) {
  const SetupRecord* furnType = TableRecord(SetupTables.FurnTypes, node.Value);
  if (!furnType) return false;
  const int32_t finish = GetInt16Field(*furnType, FurnTypeRec::N1);
  const int32_t type = GetInt16Field(*furnType, FurnTypeRec::N2);
  for (const WindowBox& box : Filters.Boxes->Nodes) {
    if (box.OpenerDetailsNumber <= 0) continue;
    if (FirstInChain(SetupTables.Openers, box.OpenerDetailsNumber, OpenerRec::N1, [&](int32_t, const SetupRecord& o) {
          return FurnitureChainHasType(GetInt16Field(o, OpenerRec::N4), finish, type);
        }) != 0)
      return true;
  }
  return false;
}

bool KeepProfileOfSystem(const PickListNode& node) { return IsInSystemChain(node.Value, *Filters.Descriptor); }

}  // namespace

void FilterProfilesByUse(PickList& list, bool use1, bool use2, bool use3) {
  // More than a shortcut: the test would drop extrusions that have none of the three flags.
  if (use1 && use2 && use3) return;
  Filters.Uses[0] = use1;
  Filters.Uses[1] = use2;
  Filters.Uses[2] = use3;
  FilterPickList(list, KeepProfileByUse);
}

void FilterFurnTypesForBoxes(PickList& list, const BoxList& boxes) {
  Filters.Boxes = &boxes;
  FilterPickList(list, KeepFurnTypeForBoxes);
  Filters.Boxes = nullptr;
}

void FilterProfilesBySystem(PickList& list, const WindowSpec& descriptor) {
  if (descriptor.WindowSystem <= 0) return;
  Filters.Descriptor = &descriptor;
  FilterPickList(list, KeepProfileOfSystem);
  Filters.Descriptor = nullptr;
}

bool IsInSystemChain(int32_t n, const WindowSpec& descriptor) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  const int32_t s = system ? GetInt16Field(*system, PLSystemRec::FirstProfile) : 0;
  const SetupRecord* first = TableRecord(SetupTables.Extrusions, s);
  if (!first) return false;
  // The walk begins after the first profile and stops at n or on coming back to s. With s 5 and
  // the ring 5, 8, 9, 5: n 8 stops at 8 and is in, n 7 stops at 5 and is out, n 5 is met at the
  // end and is in.
  int32_t stop = FirstInChain(SetupTables.Extrusions, GetInt16Field(*first, ExtrusionRec::N1), ExtrusionRec::N1,
                              [&](int32_t m, const SetupRecord&) { return m == n || m == s; });
  // Zero means that the walk ended without a stop; testing for it keeps n 0 from counting as
  // found.
  return stop != 0 && stop == n;
}

void ListSystemChoices(PickList& list, const PickList& names) {
  // List must not be names itself, since it is emptied before names is read.
  FreePickList(list);
  int32_t k = 0;
  for (const PickListNode& node : names.Nodes) {
    ++k;
    const std::string name = node.Text.value_or(node.Name.str());
    // The choice follows the position in names, not the node's value: the third system gives 5 and
    // 6.
    AddPickItem(name + " GLAZED", list, 2 * k - 1, false);
    AddPickItem(name + " UN-GLAZED", list, 2 * k, false);
  }
}

void ListWindowSystemChoices(PickList& list) { ListSystemChoices(list, SetupTables.Names.PLSystems); }

void ListRoofSystemChoices(PickList& list) { ListSystemChoices(list, SetupTables.Names.RoofSystems); }

void PickValueByOpener(int32_t& result, const BoxList& boxes, int32_t deflt, int32_t for1, int32_t for7,
                       int32_t for9, int32_t for10, int32_t for12, int32_t for18, int32_t for20, int32_t for21,
                       int32_t for14) {
  int32_t highest = 0;
  // Codes rank by number alone, so openers 7 and 12 together give for12. Starting at 0 sends an
  // empty list to deflt.
  for (const WindowBox& b : boxes.Nodes) highest = std::max<int32_t>(highest, b.OpenerCode);
  switch (highest) {
    case 1: result = for1; break;
    case 7: case 8: result = for7; break;
    case 9: case 17: result = for9; break;
    case 10: case 11: result = for10; break;
    case 12: case 13: result = for12; break;
    case 14: case 15: case 16: result = for14; break;
    case 18: case 19: result = for18; break;
    case 20: result = for20; break;
    case 21: result = for21; break;
    default: result = deflt; break;
  }
}

}  // namespace kelvor

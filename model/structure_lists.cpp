/*
 * Builds, numbers, copies and frees the linked lists of a structure, and guards the roof-system
 * table entry that a shaped structure may change. GetPF_RF_BRS makes the blank saved record,
 * SaveRoofSystem fills it from the table, and FreeStructure puts it back through
 * RestoreRoofSystem, so they must run in that order. List copies free the target first and then
 * append node by node. Rafters are sorted by relinking list nodes.
 */
#include "model/structure_lists.h"

#include <iterator>
#include <list>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "model/roof_system_saves.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

PlanSide& NewPlanSide(LinkedList<PlanSide>& list) { return GetNewLink(list); }
RoofSegment& NewRoofSegment(LinkedList<RoofSegment>& list) { return GetNewLink(list); }
Ridge& NewRidge(LinkedList<Ridge>& list) { return GetNewLink(list); }
RidgeRef& NewRidgeRef(LinkedList<RidgeRef>& list) { return GetNewLink(list); }
RidgeDef& NewRidgeDef(LinkedList<RidgeDef>& list) { return GetNewLink(list); }

namespace {

// Count is taken as given and not checked against the list. Three nodes with count 3 get previous
// numbers 3, 1, 2 and next numbers 2, 3, 1; with count 0 they get 0, 1, 2 and 2, 3, 4.
template <typename T>
void NumberRing(LinkedList<T>& list, int32_t count) {
  int16_t i = 0;
  for (T& node : list.Nodes) {
    ++i;
    node.OwnNumber = i;
    node.PreviousNumber = static_cast<int16_t>(i == 1 ? count : i - 1);
    node.NextNumber = static_cast<int16_t>(i == count ? 1 : i + 1);
  }
}

}  // namespace

void LinkPlanSides(LinkedList<PlanSide>& list, int32_t count) { NumberRing(list, count); }

void LinkRoofSegments(LinkedList<RoofSegment>& list, int32_t count) { NumberRing(list, count); }

void GetPF_RF_BRS() {
  Structure& s = CurrentStructure();
  // The record made here is only a blank of the right layout. Its presence is what lets
  // SaveRoofSystem and RestoreRoofSystem act, so a structure without a shape never touches the
  // table through them.
  if (s.ShapeNumber != 0)
    s.SavedRoofSystem = std::make_unique<SetupRecord>(NewSetupRecord(RoofSystemLayout));
  else
    s.SavedRoofSystem.reset();
  bool failed = false;
  NewShape(s.PlanShape, s.SideCount, failed);
  if (failed) FatalError("Out of Memory in GetPF_RF_BRS 2", "", s.SideCount);
  NewShape(s.RoofShape, s.SegmentCount, failed);
  if (failed) FatalError("Out of Memory in GetPF_RF_BRS 3", "", s.SegmentCount);
}

void ClearModuleBoxLinks(PlanSide& side) {
  for (std::unique_ptr<Module>& m : side.Modules)
    if (m) FreeListNodes(m->Boxes);
}

void FreeSideModuleBoxes(PlanSide& side) { ClearModuleBoxLinks(side); }

// Target and source must be different sides, because the target's boxes are emptied before
// anything is read; CopyPlanSide and CopyPlanSideList return early for that reason.
void CopySideModules(PlanSide& target, const PlanSide& source, bool deep) {
  FreeSideModuleBoxes(target);
  target.CurrentModule = source.CurrentModule;
  for (std::size_t i = 0; i < target.Modules.size(); ++i) {
    const std::unique_ptr<Module>& from = source.Modules[i];
    std::unique_ptr<Module>& to = target.Modules[i];
    if (!from) {
      to.reset();
      continue;
    }
    if (!to) to = std::make_unique<Module>();
    // Assigning through the base copies the plain fields only; the boxes were emptied above and
    // are filled again just for a deep copy.
    static_cast<ModuleFields&>(*to) = *from;
    if (deep) CopyBoxList(to->Boxes, from->Boxes);
  }
}

void CopyPlanSide(PlanSide& target, const PlanSide& source, bool deep) {
  if (&target == &source) return;
  FreeSideModuleBoxes(target);
  static_cast<PlanSideFields&>(target) = source;
  CopySideModules(target, source, deep);
}

void CopyPlanSideList(LinkedList<PlanSide>& target, const LinkedList<PlanSide>& source, bool deep) {
  if (&target == &source) return;
  FreePlanSideList(target);
  for (const PlanSide& side : source.Nodes) {
    PlanSide& copy = NewPlanSide(target);
    ClearModuleBoxLinks(copy);
    CopyPlanSide(copy, side, deep);
  }
  LinkPlanSides(target, 0);
}

void CopyRoofSegment(RoofSegment& target, const RoofSegment& source) {
  if (&target == &source) return;
  static_cast<RoofSegmentFields&>(target) = source;
  // The old rafters go first, as the loop below appends to whatever the list holds.
  FreeListNodes(target.Rafters);
  for (const Rafter& r : source.Rafters.Nodes) GetNewLink(target.Rafters) = r;
}

void CopyRoofSegmentList(LinkedList<RoofSegment>& target, const LinkedList<RoofSegment>& source) {
  if (&target == &source) return;
  FreeRoofSegmentList(target);
  for (const RoofSegment& segment : source.Nodes) CopyRoofSegment(NewRoofSegment(target), segment);
  LinkRoofSegments(target, 0);
}

void CopyRidgeList(LinkedList<Ridge>& target, const LinkedList<Ridge>& source) {
  if (&target == &source) return;
  FreeListNodes(target);
  for (const Ridge& r : source.Nodes) NewRidge(target) = r;
}

// The pointer is cleared even when the side was not found. The remaining sides are not renumbered
// here, so their ring numbers are stale until LinkPlanSides runs again.
void FreePlanSide(LinkedList<PlanSide>& list, PlanSide*& side) {
  auto it = FindListNode(list, side);
  if (it != list.Nodes.end()) EraseListNode(list, it);
  side = nullptr;
}

void FreePlanSideList(LinkedList<PlanSide>& list) { FreeListNodes(list); }

void FreeRoofSegmentList(LinkedList<RoofSegment>& list) { FreeListNodes(list); }

void FreeRidgeDefs(LinkedList<RidgeDef>& list) { FreeListNodes(list); }

void FreeStructure() {
  Structure& s = CurrentStructure();
  FreePlanSideList(s.PlanSides);
  FreeRoofSegmentList(s.RoofSegments);
  FreeListNodes(s.Ridges);
  FreeRidgeDefs(s.RidgeDefs);
  FreeShape(s.PlanShape);
  FreeShape(s.RoofShape);
  // This must come before the numbers are cleared below, since the restore finds its table entry
  // by the roof-system number.
  if (s.ShapeNumber != 0) {
    // Under the debug switch the answers stay in the table to be looked at;
    // the record as the maker set it up is kept for the setup saves.
    if ((Env.DebugBits & DebugStructures) == 0)
      RestoreRoofSystem();
    else if (s.SavedRoofSystem)
      KeepRoofSystemOriginal(s.RoofSystemNumber, *s.SavedRoofSystem);
    s.SavedRoofSystem.reset();
  }
  s.TypeNumber = 0;
  s.RoofSystemNumber = 0;
  s.RoofSystemChoice = 0;
  s.ShapeNumber = 0;
  s.StoredPlanKept = 0;
}

void SaveRoofSystem() {
  Structure& s = CurrentStructure();
  const SetupRecord* entry = TableRecord(SetupTables.RoofSystems, s.RoofSystemNumber);
  if (s.RoofSystemNumber >= 1 && s.SavedRoofSystem && entry) *s.SavedRoofSystem = CopySetupRecord(*entry);
}

// The saved record is copied, not moved, so it can be restored repeatedly until FreeStructure
// drops it.
void RestoreRoofSystem() {
  Structure& s = CurrentStructure();
  SetupRecord* entry = TableRecord(SetupTables.RoofSystems, s.RoofSystemNumber);
  if (s.RoofSystemNumber >= 1 && s.SavedRoofSystem && entry) *entry = CopySetupRecord(*s.SavedRoofSystem);
}

bool PlanIsConcave() { return !IsShapeConvex(CurrentStructure().PlanShape); }

namespace {

// Merges B into A, taking A's rafter only when it lies strictly before B's.
void MergeRafters(std::list<Rafter>& a, std::list<Rafter>& b) {
  // Nodes are moved, not copied. Positions 100, 300 merged with 100, 200 give B's 100, A's 100,
  // 200, 300; once A runs out, the rest of B is appended.
  auto at = a.begin();
  while (!b.empty()) {
    if (at != a.end() && at->Position < b.front().Position) {
      ++at;
    } else {
      a.splice(at, b, b.begin());
    }
  }
}

void MergeSortRafters(std::list<Rafter>& rafters) {
  if (rafters.size() < 2) return;
  std::list<Rafter> second;
  // Rounding up puts three of five rafters in the first half. With two or more, neither half is
  // empty, so the recursion ends.
  second.splice(second.begin(), rafters, std::next(rafters.begin(), static_cast<long>((rafters.size() + 1) / 2)),
                rafters.end());
  MergeSortRafters(rafters);
  MergeSortRafters(second);
  MergeRafters(rafters, second);
}

}  // namespace

// Rafters at equal positions come out in reverse of their list order, so sorting twice swaps them
// back; a stable sort such as std::list::sort would order them differently.
void SortRafterList(LinkedList<Rafter>& list) { MergeSortRafters(list.Nodes); }

}  // namespace kelvor

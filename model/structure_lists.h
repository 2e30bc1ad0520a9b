#pragma once
// Creating, linking, copying and freeing the lists of a structure: its ring
// of plan sides with their modules, its ring of roof segments with their
// rafters, its ridges and ridge definitions, its two outlines and its saved
// copy of the roof system.
//
// A module's boxes and a segment's rafters belong to it: a copy always takes
// copies of them, so that freeing a copy never frees what the source holds.
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/structures.h"

namespace kelvor {

// The nodes of a ring in list order, for walks that need the neighbours of a
// node: the previous of entry 0 is the last entry, the next of the last is
// entry 0.
template <typename T>
std::vector<T*> RingNodes(LinkedList<T>& ring) {
  std::vector<T*> nodes;
  for (T& node : ring.Nodes) nodes.push_back(&node);
  return nodes;
}

// The node before and after Node in its ring (Node itself when it is not in
// the ring).
template <typename T>
T& RingPrevious(LinkedList<T>& ring, const T& node) {
  auto it = FindListNode(ring, &node);
  if (it == ring.Nodes.end()) return const_cast<T&>(node);
  return it == ring.Nodes.begin() ? ring.Nodes.back() : *std::prev(it);
}
template <typename T>
T& RingNext(LinkedList<T>& ring, const T& node) {
  auto it = FindListNode(ring, &node);
  if (it == ring.Nodes.end()) return const_cast<T&>(node);
  return ++it == ring.Nodes.end() ? ring.Nodes.front() : *it;
}

// A new record at the end of the list, its fields at their defaults.
PlanSide& NewPlanSide(LinkedList<PlanSide>& list);
RoofSegment& NewRoofSegment(LinkedList<RoofSegment>& list);
Ridge& NewRidge(LinkedList<Ridge>& list);
RidgeRef& NewRidgeRef(LinkedList<RidgeRef>& list);
RidgeDef& NewRidgeDef(LinkedList<RidgeDef>& list);

// Numbers the ring: own numbers 1, 2 ... in list order, previous number
// Count for the first and next number 1 for the Count-th. Count 0 (a copy)
// leaves the first with previous number 0 and the last with its own number
// plus 1 as next number.
void LinkPlanSides(LinkedList<PlanSide>& list, int32_t count);
void LinkRoofSegments(LinkedList<RoofSegment>& list, int32_t count);

// The current structure's plan outline with side-count sides and its roof
// outline with segment-count sides, and a saved roof-system record when its
// shape number is not 0 (none otherwise). Outlines that cannot be had are
// fatal "Out of Memory in GetPF_RF_BRS 2" (plan, the side count) or "... 3"
// (roof, the segment count).
void GetPF_RF_BRS();

// Empties the box list of every module of the side.
void ClearModuleBoxLinks(PlanSide& side);
// The target's modules become copies of the source's, slot by slot (a slot
// empty in the source frees the target's module), each with a copy of its
// boxes when Deep is set and no boxes otherwise; the current module is
// copied too.
void CopySideModules(PlanSide& target, const PlanSide& source, bool deep);
// Every field of the source side into the target, then its modules as
// CopySideModules gives them.
void CopyPlanSide(PlanSide& target, const PlanSide& source, bool deep);
// Target becomes a copy of the list, linked with count 0.
void CopyPlanSideList(LinkedList<PlanSide>& target, const LinkedList<PlanSide>& source, bool deep);
// Every field of the source segment into the target, its rafters copied.
void CopyRoofSegment(RoofSegment& target, const RoofSegment& source);
// Target becomes a copy of the list, each segment with copies of its rafters,
// linked with count 0.
void CopyRoofSegmentList(LinkedList<RoofSegment>& target, const LinkedList<RoofSegment>& source);
void CopyRidgeList(LinkedList<Ridge>& target, const LinkedList<Ridge>& source);

// Frees the boxes of every module of the side.
void FreeSideModuleBoxes(PlanSide& side);
// Frees the side (its modules and their boxes) from the list; Side becomes
// nullptr. Nothing when the side is not in the list.
void FreePlanSide(LinkedList<PlanSide>& list, PlanSide*& side);
void FreePlanSideList(LinkedList<PlanSide>& list);
void FreeRoofSegmentList(LinkedList<RoofSegment>& list);
void FreeRidgeDefs(LinkedList<RidgeDef>& list);

// Frees all of the current structure: sides with their modules, segments
// with their rafters, ridges, ridge definitions and outlines. A structure
// with a shape puts its saved roof system back into the table (unless the
// TQDEBUG structures bit is set, when the copy is kept for the setup saves
// only) and drops the copy. Type number,
// roof-system number and choice and shape number become 0; the other fields
// keep their values.
void FreeStructure();

// With a roof-system number of 1 or more and a saved copy: the table's
// roof-system record into the copy, or the copy back into the table.
void SaveRoofSystem();
void RestoreRoofSystem();

// The plan outline has a corner above 180 degrees.
bool PlanIsConcave();

// Sorts the rafters by position: a merge sort that splits with the middle
// rafter in the first half and, between equal positions, takes the second
// half's rafter first.
void SortRafterList(LinkedList<Rafter>& list);

}  // namespace kelvor

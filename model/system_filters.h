#pragma once
// The pick lists of window design narrowed to what suits the window at hand
// (profiles by use and by window system, furniture types by the window's
// openers), the lists of system choices, and a value picked by the design's
// highest opener.
#include <cstdint>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// Keeps the extrusions (node values) that have one of the wanted use flags;
// with all three wanted the list is left as it is.
void FilterProfilesByUse(PickList& list, bool use1, bool use2, bool use3);
// Keeps the furniture types (node values) that some opening box of the
// window can take: a furniture of the chain of one of its opener details
// (along their chain) has the type's finish and type code (0 suits any).
void FilterFurnTypesForBoxes(PickList& list, const BoxList& boxes);
// Keeps the extrusions of the window system's profile chain; nothing
// happens without a window system.
void FilterProfilesBySystem(PickList& list, const WindowSpec& descriptor);
// Extrusion N is on the chain of the descriptor's window system: the walk
// from the system's first profile along the chain reaches it before coming
// back to the first (which itself counts only when the chain comes back to
// it).
bool IsInSystemChain(int32_t n, const WindowSpec& descriptor);

// List := for each system k of Names (in order) "NAME GLAZED" with choice
// 2k - 1 and "NAME UN-GLAZED" with choice 2k, as node texts and values.
void ListSystemChoices(PickList& list, const PickList& names);
void ListWindowSystemChoices(PickList& list);
void ListRoofSystemChoices(PickList& list);

// The value for the highest opener code of the boxes: 1 For1; 7, 8 For7;
// 9, 17 For9; 10, 11 For10; 12, 13 For12; 14, 15, 16 For14; 18, 19 For18;
// 20 For20; 21 For21; anything else (fixed panes only) Default.
void PickValueByOpener(int32_t& result, const BoxList& boxes, int32_t deflt, int32_t for1, int32_t for7,
                       int32_t for9, int32_t for10, int32_t for12, int32_t for18, int32_t for20, int32_t for21,
                       int32_t for14);

}  // namespace kelvor

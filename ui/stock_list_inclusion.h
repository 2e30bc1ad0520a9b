#pragma once
// The stock-list inclusion screens: the item-link field of a setup screen
// (kind "S", showing "*" while its list is not empty) opens the STOCK LIST
// INCLUSION ENTRY screen, a record screen of its own with one record per
// item link, on a private copy of the field's list; the copy replaces the
// field's list when the screen is left, however it is left. From there a
// menu leads to the construction details of the link's two extra-piece
// entries.
#include "setupdata/item_links.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int InclusionEntryForm = 533;
constexpr int InclusionEntryKeyBar = 336;
constexpr int ConstructionDetailsForm = 765;
constexpr int ConstructionDetailsKeyBar = 329;
constexpr int MoreInfoMenu = 684;
constexpr int InclusionGotoRows = 12;

struct StockListInclusionState {
  ItemLinkList Working;  // the list being edited; record n is link n
  int CurrentLink = 0;   // the link whose construction details are shown
  int CurrentEntry = 1;  // and its extra-piece entry, 1 or 2
  int16_t MoreInfoChoice = 1;  // the item of menu 684 last used
};
extern StockListInclusionState StockListInclusion;

// Run by the engine when the caller's item-link field numbered
// Caller.CurrentPick is picked: the caller's screen is suspended, its list
// copied into the working list, the entry screen run and closed, the
// caller's screen drawn again and the working list copied back.
void StockListInclusionEntry(SetupScreenRec& caller, bool stockGroupsAllowed);
// F3 of the entry screen: menu 684 leads to the construction details of
// extra-piece entry 1 or 2 of the current link.
int16_t StockListMoreInfo(SetupScreenRec& entry);
// The construction-details screen of one extra-piece entry (1 or 2) of
// link StockListInclusion.CurrentLink.
void ConstructionDetails(int entry);

}  // namespace kelvor

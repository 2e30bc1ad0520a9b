/*
 * Offers lists to the operator and stores the choice in a setup field as text, number and flag. A
 * picker usually builds its own list from a setup table or a resource, narrows or sorts it, and
 * may put an empty item first. ChooseFromList then runs the list, writes the results only on
 * acceptance and frees the list. The stored number comes from the position in the list as offered,
 * so changing a filter or the sorting changes what a number already stored stands for.
 */
#include "ui/field_pickers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/system_filters.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// The pick value and pick flag of the field being picked; a picker run
// outside a pick field works on a scratch value.
int16_t& PickValue(SetupScreenRec& rec) {
  // Zeroed at each call, so what one picker stores here never becomes the starting value of the
  // next.
  static int16_t scratch = 0;
  scratch = 0;
  int n = rec.CurrentPick;
  return n >= 1 && n <= PickFieldLimit ? rec.PickValues[n - 1] : scratch;
}
uint8_t& PickFlag(SetupScreenRec& rec) {
  static uint8_t scratch = 0;
  scratch = 0;
  int n = rec.CurrentPick;
  return n >= 1 && n <= PickFieldLimit ? rec.PickFlags[n - 1] : scratch;
}

// Every node without a text shows its name.
void NamesWhereNoText(PickList& list) {
  for (PickListNode& node : list.Nodes)
    if (!node.Text) node.Text = node.Name.str();
}

// The item that matches Text by name, else by text; 0 when none does.
int32_t FindByNameOrText(const std::string& text, const PickList& items) {
  int32_t position = FindPickItem(text, items, false);
  return position > 0 ? position : FindPickItem(text, items, true);
}

// The shared end of every list picker: Items (the picker's own copy, freed
// here) shown from Start; a choice stores its position - Offset in Value,
// clears ByText and gives the item's name (ResultName) or text. An empty
// list offers nothing and leaves the command code at 0.
void ChooseFromList(std::string& text, int16_t& value, uint8_t& byText, const std::string& title, PickList& items,
                    int32_t start, int offset, bool resultName) {
  int32_t count = CountListNodes(items);
  if (count == 0) return;
  int32_t current = start;
  SelectFromList(title, std::min(count, PickerRows), items, current);
  // Any other ending skips this block and leaves value, flag and text as they were. The name or
  // text has to be read before the list is freed below.
  if (Keyboard.CommandCode == CmdAccept) {
    value = static_cast<int16_t>(current - offset);
    byText = 0;
    text = resultName ? PickItemName(items, current, "") : PickItemText(items, current, "");
  }
  FreePickList(items);
}

// A picker of the usual kind: Items offered from Value (+ 1 with the empty
// first item), or from the item matching Text when ByText is set.
void PickFromList(std::string& text, int16_t& value, uint8_t& byText, const std::string& title, PickList& items,
                  bool blank, bool resultName) {
  // The empty item goes in before the search, so a position found by text already counts it and
  // only a stored value needs the offset. With an empty item before A, B and C, value 2 starts at
  // position 3 (B), and choosing C at position 4 stores 3. An empty source list still offers the
  // empty item.
  if (blank) InsertBlankItem(items);
  int offset = blank ? 1 : 0;
  int32_t start = byText ? FindByNameOrText(text, items) : value + offset;
  ChooseFromList(text, value, byText, title, items, start, offset, resultName);
}

// A copy of a setup name list, shown by texts (names where there is none)
// or by names.
void CopyShown(PickList& target, const PickList& source, bool byNames) {
  CopyPickList(target, source);
  if (byNames) {
    NamesToTexts(target);
  } else {
    NamesWhereNoText(target);
  }
}

bool ExtrusionFlag(const PickListNode& node, bool& flag) {
  const SetupRecord* rec = TableRecord(SetupTables.Extrusions, node.Id);
  if (!rec) return false;
  flag = GetFlagField(*rec, ExtrusionRec::SingleFlag);
  return true;
}

}  // namespace

void PickTextList(std::string& text, SetupScreenRec& rec, const std::string& title, int resource, bool blank) {
  PickList items = std::move(LoadResource(resource).TextList);
  PickFromList(text, PickValue(rec), PickFlag(rec), title, items, blank, false);
}

void PickNameList(std::string& text, SetupScreenRec& rec, const std::string& title, const PickList& names,
                  bool byNames, bool resultName) {
  PickList items;
  CopyShown(items, names, byNames);
  PickFromList(text, PickValue(rec), PickFlag(rec), title, items, true, resultName);
}

void PickGroupOf(std::string& text, SetupScreenRec& rec, const PickList& names) {
  PickGroup(text, names, true, PickValue(rec), PickFlag(rec));
}

void InsertBlankItem(PickList& list) {
  PickList blank;
  PickListNode& node = GetNewLink(blank);
  node.Text = std::string();
  // A null position inserts at the head, which moves the other items up by one; the pickers'
  // offset of 1 accounts for that.
  InsertListNode(blank, nullptr, list);
}

void CopyListBlank(PickList& target, const PickList& source) {
  CopyPickList(target, source);
  InsertBlankItem(target);
}

void CopyNamesBlank(PickList& target, const PickList& source) {
  CopyPickList(target, source);
  NamesToTexts(target);
  InsertBlankItem(target);
}

bool ExtrusionKindSet(const PickListNode& node) {
  bool flag = false;
  return ExtrusionFlag(node, flag) && flag;
}

bool ExtrusionKindClear(const PickListNode& node) {
  bool flag = true;
  return ExtrusionFlag(node, flag) && !flag;
}

void PickGroup(std::string& text, const PickList& names, bool withBlank, int16_t& value, uint8_t& byText) {
  PickList items;
  CopyPickList(items, names);
  // Sorting puts equal names side by side, which the loop below needs: B, A, B becomes A, B, B and
  // then A, B. The stored value counts these distinct names, not the entries of the source list.
  SortPickList(items, true, true);
  for (auto it = items.Nodes.begin(); it != items.Nodes.end();) {
    if (it != items.Nodes.begin() && std::prev(it)->Name == it->Name) {
      it = EraseListNode(items, it);
    } else {
      ++it;
    }
  }
  NamesToTexts(items);
  PickFromList(text, value, byText, "GROUP", items, withBlank, true);
}

void PickExtrusion(std::string& text, int16_t& value, uint8_t& byText, bool withBlank, bool filterByKind,
                   bool kindClear, bool role1, bool role2, bool role3, const WindowSpec& system) {
  PickList items;
  CopyShown(items, SetupTables.Names.Extrusions, false);
  // The filters run before the empty item is added, so they see only extrusions, and the stored
  // value is a position among those left: if the 2nd, 5th and 7th pass, choosing the last without
  // an empty item stores 3.
  if (!filterByKind) {
    FilterPickList(items, ExtrusionKindClear);
  } else if (kindClear) {
    FilterPickList(items, ExtrusionKindSet);
  }
  FilterProfilesBySystem(items, system);
  FilterProfilesByUse(items, role1, role2, role3);
  // Checked before the empty item goes in; otherwise a list with no fitting extrusion would offer
  // that item alone.
  if (items.Nodes.empty()) return;
  if (withBlank) InsertBlankItem(items);
  int offset = withBlank ? 1 : 0;
  int32_t start = value + offset;
  // A text that matches nothing gives 0, which is raised to the first item.
  if (byText) start = std::max(FindByNameOrText(text, items), 1);
  ChooseFromList(text, value, byText, "EXTRUSION", items, start, offset, false);
}

void PickAnyExtrusion(std::string& text, SetupScreenRec& rec) {
  // FilterByKind true with KindClear false skips both kind filters, so single and compound
  // extrusions are offered.
  PickExtrusion(text, PickValue(rec), PickFlag(rec), false, true, false, true, true, true, WindowSpec{});
}
void PickSingleExtrusion(std::string& text, SetupScreenRec& rec) {
  PickExtrusion(text, PickValue(rec), PickFlag(rec), false, true, true, true, true, true, WindowSpec{});
}
void PickSingleExtrusionOrNone(std::string& text, SetupScreenRec& rec) {
  PickExtrusion(text, PickValue(rec), PickFlag(rec), true, true, true, true, true, true, WindowSpec{});
}

void PickGroupField(std::string& text, SetupScreenRec& rec, const PickList& names) {
  PickGroup(text, names, true, PickValue(rec), PickFlag(rec));
}

void PickListField(std::string& text, SetupScreenRec& rec, const std::string& title, PickList& items, bool blank,
                   bool resultName) {
  PickFromList(text, PickValue(rec), PickFlag(rec), title, items, blank, resultName);
}

void PickHinge(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.Hinges); }
void PickReinforcing(std::string& text, SetupScreenRec& rec) {
  PickGroupField(text, rec, SetupTables.Names.Reinforcing);
}
void PickPivot(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.Pivots); }
void PickBead(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.Beads); }
void PickGasket(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.Gaskets); }
void PickHip(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.Hips); }

void PickPrepTime(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "PREPARATION LIST", SetupTables.Names.PrepTimes, true, true);
}

void PickLockType(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "LOCK TYPE", SetupTables.Names.LockTypes, false, false);
}

void PickExtrusionFinish(std::string& text, SetupScreenRec& rec) {
  PickList items;
  CopyShown(items, TextLists.FinishSubList, false);
  InsertBlankItem(items);
  int16_t& value = PickValue(rec);
  uint8_t& byText = PickFlag(rec);
  int32_t start = value + 1;
  // While the flag is set, the value numbers a finish in the full finish list, so its name is
  // looked up in the sub-list; a choice stores the sub-list position instead. With finishes A, B,
  // C and a sub-list of A, C, value 3 finds C at position 3 after the empty item, and choosing it
  // stores 2.
  if (byText) start = FindPickItem(PickItemName(SetupTables.Names.Finishes, value, ""), items, false);
  ChooseFromList(text, value, byText, "EXTRUSION FINISH", items, start, 1, true);
}

void PickItemFinish(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "ITEM FINISH", SetupTables.Names.Finishes, false, true);
}

void PickCut(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "CUT", CutList, true); }
void PickOverhangType(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "OVER-HANG TYPE", OverhangTypeList, false);
}
void PickOption(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "OPTION", OptionList, true); }
void PickNumber(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "NUMBER", NumberList, true); }

void PickUnitType(std::string& text, SetupScreenRec& rec) {
  PickList items;
  CopyShown(items, SetupTables.Names.UnitTypes, false);
  if (!items.Nodes.empty()) EraseListNode(items, items.Nodes.begin());
  // Tested again because a table with a single unit type is empty by now.
  if (!items.Nodes.empty()) EraseListNode(items, std::prev(items.Nodes.end()));
  int16_t& value = PickValue(rec);
  uint8_t& byText = PickFlag(rec);
  // Dropping the first type puts type 4 at position 3: value 4 starts at 4 - 1 = 3, and choosing
  // it stores 3 - (-1) = 4. A position found by text needs no shift.
  int32_t start = byText ? FindByNameOrText(text, items) : value - 1;
  ChooseFromList(text, value, byText, "UNIT TYPE", items, start, -1, true);
}

void PickGlassType(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "GLASS TYPE", SetupTables.Names.GlassTypes, false, true);
}

void PickTopCut(std::string& text, SetupScreenRec& rec) {
  // The first cut sits at position 1 and stores 1, the same number PickCut gives its first cut at
  // position 2 after the empty item.
  PickTextList(text, rec, "TOP CUTTING DETAIL", TopCutList, false);
}
void PickBottomCut(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "BOTTOM CUTTING DETAIL", BottomCutList, false);
}

void PickRafter(std::string& text, SetupScreenRec& rec) {
  // The copy's texts are its names here, so returning the name or the text gives the same string.
  PickNameList(text, rec, "RAFTERS", SetupTables.Names.Rafters, true, true);
}

}  // namespace kelvor

#pragma once
// Field pickers of the setup screens: the routines that fill a pick field
// (kind "L") from a list: a profile from the extrusions, a group name, a
// finish, a cut, an option. Each works on the pick value and pick flag of
// the field being picked (SetupScreenRec.CurrentPick): a list with an empty
// first item starts at the value + 1 and stores the chosen position - 1 (0
// is the empty item), a list without one starts at the value and stores the
// position; with the pick flag set the list starts at the item whose name
// or text is the field's text, and the flag is cleared by a choice. Every
// picker leaves the command code as its list left it: 22 after a choice, 25
// after Escape (the field then keeps its value and text), 0 when there was
// nothing to offer.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

// Text lists of the resource file that pickers offer.
constexpr int CutList = 227;
constexpr int TopCutList = 243;
constexpr int BottomCutList = 244;
constexpr int OverhangTypeList = 247;
constexpr int OptionList = 679;
constexpr int NumberList = 680;

// The most rows a picker's list shows.
constexpr int PickerRows = 15;

// A node with an empty name and text at the head of List.
void InsertBlankItem(PickList& list);
// Target := a copy of Source with an empty item first; CopyNamesBlank gives
// each copied item its name as its text.
void CopyListBlank(PickList& target, const PickList& source);
void CopyNamesBlank(PickList& target, const PickList& source);

// The usual pickers. PickTextList: the items of text list Resource, an
// empty item first when Blank. PickNameList: a copy of a setup name list
// shown by its keys (ByNames) or by its texts (keys where there is none),
// an empty item first; a choice gives the item's key (ResultName) or text.
// PickGroupOf: the "GROUP" list of Names with an empty item first.
void PickTextList(std::string& text, SetupScreenRec& rec, const std::string& title, int resource, bool blank);
void PickNameList(std::string& text, SetupScreenRec& rec, const std::string& title, const PickList& names,
                  bool byNames, bool resultName);
void PickGroupOf(std::string& text, SetupScreenRec& rec, const PickList& names);

// Filters of the extrusion picker: whether the extrusion numbered by the
// node's id has its kind flag set, or clear. The kind told apart is single
// (an "I" profile, the single flag set) or compound (a "C" profile).
bool ExtrusionKindSet(const PickListNode& node);
bool ExtrusionKindClear(const PickListNode& node);

// Every distinct name of Names once, sorted, each showing its name, an
// empty item first WithBlank; title "GROUP". The start item is the one
// matching Text when ByText is set, else Value (+ 1 with the blank). A
// choice stores the position (- 1 with the blank) in Value, gives the
// chosen name and clears ByText.
void PickGroup(std::string& text, const PickList& names, bool withBlank, int16_t& value, uint8_t& byText);
// The extrusion names, title "EXTRUSION": without FilterByKind only the
// extrusions whose kind flag is clear (compound ones); with FilterByKind and
// KindClear (the kind wanted is "clear") only those whose flag is set
// (single ones); with FilterByKind alone every extrusion. Then only the
// profiles of System's window-system chain (every one when System has no
// window system) that may be used in one of the roles asked for (every one
// when all three are asked). Nothing happens for an empty list. The start
// item is found by Text when ByText is set (1 when not found), else Value
// (+ 1 with the blank). A choice gives the item's text, the extrusion's
// description: extrusions share their names in groups.
void PickExtrusion(std::string& text, int16_t& value, uint8_t& byText, bool withBlank, bool filterByKind,
                   bool kindClear, bool role1, bool role2, bool role3, const WindowSpec& system);

// The extrusion pickers of the setup screens, on the pick value and flag of
// the field being picked, every role, no window system: every extrusion;
// the single ones; the single ones after an empty item.
void PickAnyExtrusion(std::string& text, SetupScreenRec& rec);
void PickSingleExtrusion(std::string& text, SetupScreenRec& rec);
void PickSingleExtrusionOrNone(std::string& text, SetupScreenRec& rec);
// PickGroup on the pick value and flag of the field being picked, with an
// empty first item.
void PickGroupField(std::string& text, SetupScreenRec& rec, const PickList& names);
// Items (the caller's list, freed here) under Title on the pick value and
// flag of the field being picked, with an empty first item when Blank: the
// chosen item's name (ResultName) or text. An empty list offers nothing.
void PickListField(std::string& text, SetupScreenRec& rec, const std::string& title, PickList& items, bool blank,
                   bool resultName);

// The list pickers of the setup screens (FieldPickerTable entries).
void PickHinge(std::string& text, SetupScreenRec& rec);        // "GROUP": hinge names
void PickReinforcing(std::string& text, SetupScreenRec& rec);  // "GROUP": reinforcing names
void PickPivot(std::string& text, SetupScreenRec& rec);        // "GROUP": pivot names
void PickBead(std::string& text, SetupScreenRec& rec);         // "GROUP": bead names
void PickGasket(std::string& text, SetupScreenRec& rec);       // "GROUP": gasket names
void PickHip(std::string& text, SetupScreenRec& rec);          // "GROUP": hip names
void PickPrepTime(std::string& text, SetupScreenRec& rec);     // "PREPARATION LIST": the names
void PickLockType(std::string& text, SetupScreenRec& rec);     // "LOCK TYPE": texts
// "EXTRUSION FINISH": the finish sub-list; by text, the start is the item
// named as the finish numbered by the pick value.
void PickExtrusionFinish(std::string& text, SetupScreenRec& rec);
void PickItemFinish(std::string& text, SetupScreenRec& rec);  // "ITEM FINISH": every finish
void PickCut(std::string& text, SetupScreenRec& rec);         // "CUT": text list 227
void PickOverhangType(std::string& text, SetupScreenRec& rec);  // "OVER-HANG TYPE": list 247, no blank
void PickOption(std::string& text, SetupScreenRec& rec);      // "OPTION": text list 679
void PickNumber(std::string& text, SetupScreenRec& rec);      // "NUMBER": text list 680
// "UNIT TYPE": the unit types but the first and the last; the value is the
// unit type's own number.
void PickUnitType(std::string& text, SetupScreenRec& rec);
void PickGlassType(std::string& text, SetupScreenRec& rec);   // "GLASS TYPE"
void PickTopCut(std::string& text, SetupScreenRec& rec);      // "TOP CUTTING DETAIL": list 243, no blank
void PickBottomCut(std::string& text, SetupScreenRec& rec);   // "BOTTOM CUTTING DETAIL": list 244, no blank
void PickRafter(std::string& text, SetupScreenRec& rec);      // "RAFTERS": the names

}  // namespace kelvor

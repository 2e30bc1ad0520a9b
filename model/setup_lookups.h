#pragma once
// Lookups that relate the design model to the setup tables: the system
// choices of the GLAZED/UN-GLAZED lists, the current structure's type and
// roof system, the panel test of a box's glass,
// the structure-type filters, the finish family (which finish a profile,
// bead, sill or furniture carries, which finishes an item link suits and
// whether a finish group has one member per finish), the question-script
// variables of the current structure and the comment number of a comment
// text.
//
// Every lookup answers 0 or false for a number below 1, a number past its
// table or a chain of records that leaves the table or loops.
#include <cstdint>
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"
#include "setupdata/item_links.h"

namespace kelvor {

// (N + 1) div 2, the division cut towards 0.
int32_t HalfRoundUp(int32_t n);
// N mod 2 = 1; false for a negative N.
bool IsOddChoice(int32_t n);
// In a choice list system k is choice 2k - 1 (glazed) and 2k (un-glazed):
// the descriptor's window system and glazed flag from its choice.
void DecodeSystemChoice(WindowSpec& descriptor);
// The choice := the glazed choice of the descriptor's window system, which
// is then decoded again.
void EncodeSystemChoice(WindowSpec& descriptor);
// The current structure's roof system and glazed flag from its roof-system
// choice.
void DecodeRoofSystemChoice();

// The structure type of the current structure; nullptr when its type number
// names none.
const SetupRecord* CurrentStructureType();
// A real, a flag and a word of that type; 0 without one.
double StructureTypeReal(int offset);
bool StructureTypeFlag(int offset);
int16_t StructureTypeWord(int offset);
// The roof system of the current structure; nullptr without one.
const SetupRecord* CurrentRoofSystem();

// Where a box keeps the glass type and the glass style of its unit.
constexpr std::size_t DetailGlassType = 1;
constexpr std::size_t DetailGlassStyle = 5;

// The panel of the box's glass: the one the price list of its unit and
// glass type names, else the one its glass style names; 0 for none and for
// a unit type below 2. FromPriceList tells whether the price list named it.
int32_t BoxPanelNumber(const WindowBox& box, bool& fromPriceList);
// The box's glass is a panel: BoxPanelNumber is above 0.
bool BoxHasPanel(const WindowBox& box);
bool AnyBoxHasPanel(const BoxList& list);

// Pick-list tests on structure types (the node's value is the type): houses
// have a shape number below 0, conservatories above 0, bays 0.
bool KeepHouseType(const PickListNode& node);
bool KeepConservatoryType(const PickListNode& node);
bool KeepBayType(const PickListNode& node);

// The link suits finish F: F and its first finish are equal or either is 0,
// or F is one of its eleven further finishes.
bool LinkHasFinish(const ItemLink& link, int32_t f);
// Count := the links of List that suit F; NotOne := Count is not 1.
void CountFinishMatches(const ItemLinkList& list, int32_t f, int32_t& count, bool& notOne);
// Bad := some link of List names a stock group of type 7 (one member per
// finish) whose members suiting F are not exactly one.
void CheckFinishGroups(const ItemLinkList& list, int32_t f, bool& bad);
// The first finish of the first member of the first link of List that names
// a stock group of type 7 with members; 0 when none does.
int32_t FirstGroupFinish(const ItemLinkList& list);

// The finish an extrusion carries: its own, else (with its group-finish
// flag) its finish group's first, else the first found among its four
// member profiles.
int32_t GetProfileFinish(int32_t n);
// The finish a bead or a sill carries: its own, else its finish group's.
int32_t GetBeadFinish(int32_t n);
int32_t GetSillFinish(int32_t n);
// The furniture's own finish, else its first list's finish group's, else
// its second list's.
int32_t GetFurnitureFinish(int32_t n);
// The descriptor's sill length := its width plus the sill's two horns; 0
// without a sill (sill number below 2).
void CalcSillLength(WindowSpec& descriptor);

// Option letter N (1 = A) of the current structure; N = 0 gives true, a
// number beyond Z false.
bool IsScriptOptionSet(int32_t n);
// Number variable N (1 = A) of the current structure; 0 beyond A to Z.
int32_t ScriptNumberVariable(int32_t n);
// The 26 option letters := 0.
void ClearScriptOptions();
// Every answer of the current structure's script := 0: the answered byte,
// the selections, numbers and options.
void ClearScriptVariables();
// Some selection or number variable is not 0.
bool AnyScriptAnswer();

// The number of the comment entry named Text: N := 0 for an empty text or
// an empty table; otherwise the walk from entry 1 stops at the entry of that
// name or at the first free entry (empty name), whose number N becomes. A
// name in no entry up to the table's end gives 0: a design may name a
// comment that was taken out of the comment files since.
void GetCommentNo(const std::string& text, int32_t& n);

}  // namespace kelvor

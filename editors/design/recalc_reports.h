#pragma once
// What the operator is told after a recalculation or a window's price: the
// parts cut longer than their stock allows, the totals per cost-analysis
// code, and the checks of a window after a change of style.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"
#include "model/structures.h"

namespace kelvor {

// Users of this level or above see no prices in the editors.
constexpr int16_t PriceLevelLimit = 40;

// F1 of the design editor and the window designer: for a user who may see
// prices, ClearMarks (the editor's marks off the screen), the price
// breakdown calculated again, the over-length items and the structure's
// warnings; for any other user the error beep.
void ShowEditorPrices(void (*clearMarks)());

// One message box (218) for each part of the costing's over-length list, in
// list order: its stock item's number and two texts, its stock length and
// the length it was cut to, right-aligned to the longer of the two numbers;
// the texts by the way it is priced (each, per metre, per square metre),
// with a set of their own for a length of 0 or less.
void ShowOverLengthItems();

// Lines := the lines of the analysis box (text 744 below level 30, else 745)
// for a user of Level: the first two analysis codes always, then every further one
// with a set-1 total at level 1, the last underlined; the totals below them.
// Nothing (false) with fewer than three codes, or when more than nine
// further codes have totals (the error beep sounds).
bool AnalysisTotalsLines(int16_t level, DisplayLineList& lines);
// The box (220) with those lines for the user logged in; the command code is
// cleared.
void ShowAnalysisTotals();

// The ten checks of a window after a change of style or its pricing, each
// failed one shown in its message box in this order: the calculation's error
// (122), a pane without glass (124), no hinge (35), no furniture (36), a
// set-up warning (37), a pane outside its glass's price bands (140), a
// further warning (33), the size limits (32: Ok := false unless the style
// index record waives them), no grid price for a grid-priced window (102)
// and for one priced from its design (101). Ok is true otherwise; the
// command code is the same afterwards.
void CheckStyleSettings(BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& index, bool& ok);

// Whether any window system, tried in number order, can make the style's
// design.
bool StyleFitsSystem(const std::string& name, const BoxList& boxes);

// One detail of a glass unit by its kind: kinds 3 to 6, 8 and 9 set details
// 1 to 6 to Value, or Failed when that detail is 0 (the unit does not take
// it); kind 7 makes Value the unit type and reads its six details for the
// glazing side Glazing. Other kinds change nothing.
void SetUnitDetailByKind(uint8_t kind, uint16_t value, uint8_t glazing, std::array<int16_t, 6>& details,
                         uint16_t& unit, bool& failed);

// Gives the design model the reports and the checks (model/editor_hooks.h).
void InitRecalcReports();

}  // namespace kelvor

#pragma once
// The plan editor's field list: the form below the plan view with the
// order item's quantity and price (job items), the overall dimensions, the
// heights, the fixed end offsets and the site data (conservatories), the
// length of every side, the bay's projections, the angle of every corner
// seen from inside and outside, and three text lines. Built for the design
// mode and the current structure, filled with its values, and translated
// between a line of the form and the field it shows.
#include <cstdint>

#include "foundation/form_lines.h"

namespace kelvor {

// Field codes.
constexpr uint16_t FieldSideLine = 0;  // a side's length, a corner's angle or a bay projection
constexpr uint16_t FieldPrice = 1;
constexpr uint16_t FieldQuantity = 2;
constexpr uint16_t FieldWidth = 3;   // overall width k: 2 + k
constexpr uint16_t FieldDepth = 31;  // overall depth k: 30 + k
constexpr uint16_t FieldFirstHeight = 12;
constexpr uint16_t FieldSecondHeight = 40;
constexpr uint16_t FieldThirdHeight = 43;
constexpr uint16_t FieldSiteCode = 23;
constexpr uint16_t FieldTopography = 24;
constexpr uint16_t FieldRoughness = 25;
constexpr uint16_t FieldTechnical1 = 26;
constexpr uint16_t FieldTechnical2 = 27;
constexpr uint16_t FieldText1 = 45;  // text lines 1 to 3: 45 to 47
// Fixed end offsets 1 to 8 take codes 15 to 22; a ninth and later ones
// codes of their own from 109 on, apart from every other field's.
uint16_t FixedEndCode(int32_t n);
// The fixed end a code shows (from 1); 0 for any other code.
int32_t FixedEndIndex(uint16_t code);
// Overall dimension k (1..5) of a width or depth code; 0 for other codes.
int32_t DimensionOfCode(uint16_t code);

// The counts of the field list last built: header lines H (the lines
// before the first side line), dimension lines D (two a pair) and fixed
// ends F (the sides with a fixed start and those with a fixed end).
struct FieldListState {
  int32_t H = 0;
  int32_t D = 2;
  int32_t F = 0;
};
extern FieldListState FieldList;

// Frees Form and builds it for the design mode and the current structure.
void BuildFieldList(FormLineList& form);
// The current values written into every line.
void FillFieldList(FormLineList& form);
// The field that line Line shows.
void FieldAtLine(int32_t line, uint16_t& code, int32_t& side, int32_t& corner, int32_t& projection);
// The line that shows a field: the inverse of FieldAtLine.
int32_t FieldLineOf(uint16_t code, int32_t side, int32_t corner, int32_t projection);

// The allowance added to each end of an overall dimension shown: the
// structure's dimension allowance for shape 3, else 0.
double GetDimensionAllowance();
// The names of the topographies (text list 670) and roughnesses (672) as
// pick lists for the field list, each name its text cut to 12 characters.
void LoadSiteClassLists();

}  // namespace kelvor

#pragma once
// The window designer's form of sizes for the current module: quantity,
// price and sizes of a window item, place and size of a house window,
// widths and heights of conservatory and bay modules, the height of every
// row and the width of every column of boxes, and three free texts; and
// what each changed row does to the design. A handler may refuse its row:
// the caller puts the row's text back and keeps the cursor there.
#include <cstdint>
#include <string>
#include <vector>

#include "editors/window/designer_state.h"
#include "foundation/form_lines.h"
#include "model/structures.h"

namespace kelvor {

// Field codes of the form's rows.
enum DesignerField : uint8_t {
  FieldPrice = 1,
  FieldQuantity = 2,
  FieldWidth = 3,
  FieldHeight = 12,
  FieldWallPosition = 13,
  FieldGroundHeight = 14,
  FieldLeftHeight = 28,
  FieldRightHeight = 29,
  FieldRakeWidth = 30,
  FieldModuleHeight = 42,
  FieldSillLength = 44,
  FieldText1 = 45,
  FieldText2 = 46,
  FieldText3 = 47,
  FieldBoxHeight = 48,
  FieldBoxWidth = 49,
};

// The resource forms of the modes.
constexpr int32_t FlatItemForm = 133;
constexpr int32_t RakedItemForm = 145;
constexpr int32_t RakeFlagItemForm = 146;
constexpr int32_t HouseWindowForm = 795;
constexpr int32_t OneModuleForm = 119;
constexpr int32_t ModulesForm = 142;

// Message boxes of refused rows.
constexpr int BoxTooSmallBox = 27;
constexpr int PriceBelowCalculatedBox = 88;
constexpr int ModuleTooHighBox = 109;
constexpr int ModuleWidthBox = 110;

// The field code and, for box rows, the box number of every form row (row
// N at [N - 1]).
struct DesignerFormState {
  std::vector<uint8_t> Codes;
  std::vector<int16_t> Numbers;
};
extern DesignerFormState DesignerForm;

// Builds the form of the current module afresh (its descriptor's size set
// from its boxes first) and records the rows' codes and the designer's
// row counts.
void BuildDesignerForm(FormLineList& form);
// Puts the current module's values into the form.
void FillDesignerForm(FormLineList& form);
// The designer's width and height allowances from the current module's
// frame profile (and sill).
void CalcFrameAllowances();

// The field code and box number of row N; 0 and 0 outside the form.
uint8_t DesignerFieldCode(int32_t row);
int16_t DesignerRowNumber(int32_t row);
// The row a clicked member puts the cursor on: a transom (row, '0') N on
// fixed rows + N, a mullion ('1') N on fixed rows + height rows + N; 0 for a
// box (the cursor stays).
int32_t MemberRow(char category, int32_t n);

// Row Row of Form was changed (Before holds the texts before editing):
// the design follows it. False when the row is refused.
bool HandleDesignerRow(FormLineList& form, const FormLineList& before, int32_t row, DesignerFlags& flags);

// The handlers of the rows, each false when it refuses the value.
bool SetWindowHeights(int32_t value, int kind);
bool SetHouseWindow(uint8_t code, int32_t value);
bool DealModuleWidthChange(int32_t value, FormLineList& form, int32_t row, DesignerFlags& flags);
bool DealMT(uint8_t code, int16_t n, int32_t value, int32_t previous, DesignerFlags& flags);
// A typed price: 0 takes the calculated price (the row marked "!"), a
// price above 0 is fixed, one below the calculated price after message box
// 88. False when the command was cleared by the box.
bool RepriceWindow(double typed, FormLineList& form, int32_t row);

}  // namespace kelvor

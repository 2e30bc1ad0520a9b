#pragma once
// What a new structure is made from: a structure type of the kind being
// designed, and then the shape of that type in the shape file, found by the
// size parameters the operator enters, or, for a type without a shape (a
// bay), the number of sides of its computed plan.
//
// The answers carry over to the next set-up and, through the working
// settings (shell/session_vars.h), to the next run: the size parameters in
// ShapeSizes, the side count in StructureSetupSetting and the position last
// picked in the type list of each kind (house, conservatory, bay) in
// DesignSelectionSettings.
//
// Each step answers false when the operator cancels or nothing can be
// found; the command code is then 25 and the structure slot is untouched.
#include <array>
#include <cstdint>
#include <string>

#include "model/shape_records.h"

namespace kelvor {

// The message box shown when no shape suits, the dialogs of the size
// parameters and of the side count, and the form line repeated once for
// each size parameter.
constexpr int NoShapeBox = 213;
constexpr int ShapeSizesDialog = 214;
constexpr int SideCountDialog = 215;
constexpr int32_t ShapeSizeForm = 645;

struct StructureSetupState {
  int16_t ShapeNumber = 0;  // of the type being set up
  // The size parameters entered (0 when not asked) and the candidate of the
  // search, in which -1 stands for any value.
  std::array<int16_t, ShapeParameters> Entered{};
  std::array<int16_t, ShapeParameters> Search{};
};
extern StructureSetupState StructureSetup;

// The tree-3 keys of the entered and the searched parameters.
std::string EnteredShapeKey();
std::string SearchShapeKey();

// Type := the setup number of the type picked from the types of the kind
// the design mode asks for (title "ENTER HOUSE TYPE", "ENTER CONSERVATORY
// TYPE" or "ENTER BAY TYPE", 10 rows), starting at the kind's last pick,
// which the pick becomes. False when cancelled or no type is of that kind.
bool ChooseStructureType(int32_t& type);
// The shape of the type: its size parameters and the search for its key, or
// the side count of a type without a shape.
bool ChooseShape(int32_t type);
// The entered parameters := 0 and the shape number the type's; the number of
// size parameters the shape file gives the shape, which are then asked; the
// search starts from the entered key. No such shape (or a shape file that
// cannot be read) shows message box 213 and gives false.
bool ReadShapeParamCount(int32_t type);
// Dialog 214 with one field per parameter, each starting at its remembered
// value; each must be 0 to 9. Accepted values are remembered.
bool AskShapeParams(int32_t count);
// The init and check of dialog 214: the parameters into the form lines, and
// back; a value outside 0 to 9 sends the operator back to its line.
int LoadShapeParams();
int StoreShapeParams();
// Searches tree 3 for the search key and, while none is found, for each
// next candidate of NextShapeKey; the key found is left in the search. None
// shows message box 213 and gives false.
bool FindShapeRecord();
// The candidate after Search: counting in binary over the parameters
// entered as other than 0 (the first the lowest digit), each 1 replacing
// its parameter with -1 (any value). False when Search was the last
// (every such parameter -1).
bool NextShapeKey(const std::array<int16_t, ShapeParameters>& entered, std::array<int16_t, ShapeParameters>& search);
// Dialog 215: the side count of a bay (1 to 155).
bool AskSideCount();
int LoadSideCount();
int StoreSideCount();

// The remembered parameters 1, the default side count 5, the last picks 1.
void InitStructureSetup();

}  // namespace kelvor

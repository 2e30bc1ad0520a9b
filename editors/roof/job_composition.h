#pragma once
// F6 in the editors: the 3D view of the design, or, in a house
// installation (TQHOUSE), the job composition screen "3D JOINING", on which
// further stored houses, conservatories and bays are joined side to side to
// the design being edited (up to 20 structures in the structure table), seen
// in 3D and priced. The joined structures exist only while the screen is
// open; structure 1 is the design being edited.
//
// The unit-choice state of the joining (the last design name and the house,
// conservatory and bay switches) lives in the working settings
// (shell/session_vars.h).
#include <array>
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

struct JobCompositionState {
  // The 3D view of the structures of the structure table, a screen of its
  // own; it answers the command code with which it was left, of which 10
  // (leave) and 12 (delete the item) are passed back. Filled by the 3D
  // view's initialisation; until then a stand-in that says so.
  uint8_t (*View3D)();
  // The design mode of each structure joined: slot N at Modes[N - 1];
  // slot 1 is the editor's own.
  std::array<uint8_t, StructureSlots> Modes{};
  bool PlansDrawn = false;  // the plans stand on the screen
};
extern JobCompositionState JobComposition;

// The editors' F6. In the window-style modes (0, 1) the 3D view at once.
// Otherwise the design is saved first when it has changed
// (SaveDesignUnderLock with DesignRef); then the 3D view, or with TQHOUSE
// the composition screen; afterwards the current structure's plan and roof
// passes run again and the changed flag is the caller's again. Answers 10
// or 12 when the screen was left with one, else 0 (also the command code).
uint8_t ShowJobOr3D(int32_t& designRef);

// F3 of the composition: a stored design chosen (dialog 76 with the last
// name and the kind switches; a name not stored gives message box 16, the
// List button the design pick list of the first kind switched on), loaded
// as a new structure and placed; the error beep with 20 structures already.
void AddJoinedUnit();
// The newest structure joined where the operator clicks (message box 38):
// to a side of a structure already shown, midpoint to midpoint, or, on a
// corner, along the two sides that meet there, 2 mm off. A click that hits
// nothing or finds no side of the new structure to match beeps; escape
// gives false, the structure unmoved.
bool PlaceJoinedUnit();
// The first of structures 1 to Slots (in table order) whose side start
// (Corner 1 inside that plan, 2 outside; not when Joints is false or the
// right button is held) or side line (Corner 0) lies within 14 pixels of the
// pointer; Structure 0 when none. The current structure is 1 afterwards and
// the design mode the editor's.
void FindPlanItemAtCursor(bool joints, int16_t slots, int16_t& structure, int32_t& side, int32_t& corner);
// Moves every plan point of structure Index by (Dx, Dy) mm: its sides, its
// outlines, roof segments, ridges and rafters; the outlines' bounds follow.
void MoveStructure(int16_t index, double dx, double dy);
// Every plan fitted at one scale into 20 % to 80 % of the drawing area's
// width and 20 % to 50 % of its height, over the bounds of them all.
void FitAllPlans();

// The stand-in 3D view; the conservatory switch on, the others off and no
// design name remembered.
void InitJobComposition();

}  // namespace kelvor

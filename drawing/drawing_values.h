#pragma once
// The values the 3D drawing reads from the design records rather than from
// the setup tables: before every 3D view, layout view and 3D picture of a
// document they are copied from the current setup into every structure of
// the structure table, so that a drawing always shows the setup as it is.
//
// What the walls read of the structure type and the roof system lies here
// too, each value with its source: the frame depth (the type's dimension A),
// the frame-offset flag (type flag 323) and the offset length (the frame
// depth when the frames stand off, else 0), the base depth (the type's wall
// thickness, dimension B, less the frame depth unless the frames stand off),
// the raked gable and its rake length (the type's raked-head flag and
// integer size, as the structure took them at set-up), the dentil rail (the
// roof system names one; its height is the head allowance the frames lost
// to it) with its end allowance; and of each plan side its roof deduction
// (which is also its wall's top drop), its head angle (the pitch of the
// roof over it) and its pole deductions (the tangent allowances of the bay
// poles at its ends).
namespace kelvor {

// Makes each structure of the table current in turn (the current slot is
// put back afterwards) and copies its drawing values: the walls' values
// above; the cresting of each ridge; each plan side's values, the quick
// set-up of every window with each box's panel pattern, each module's
// packer size and post sizes; each roof segment's unit-type number,
// ridge flag, flat-roofing depth and size per count and bar widths; each
// rafter's bar width and roof-light sizes.
void RefreshDrawingValues();

// X := 55 when X is exactly 0: the width of a bar that gives none.
void DefaultZeroReal(double& x);

}  // namespace kelvor

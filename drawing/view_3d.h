#pragma once
// The 3D view screen "3D DISPLAY": the job (or the window being designed)
// recalculated, built as a 3D model, turned into a hidden-line drawing and
// shown. The operator turns it a step at a time (Left, Right, F9) or lets it
// spin (F7), moves the eye (Up, Down, F5, F8 on the plan), resets it (F4),
// chooses the axes, spin rate, projection and detail (F6), sees the price
// breakdown (F1), deletes the design (F11) and opens the sheet layout (F3)
// and the job output (F12).
//
// The view's settings live in the working settings (shell/session_vars.h):
// the axes, the spin rate, the angle step with its direction, the eye height
// and tilt, the detail level, the 14 drawing toggles and the layout name.
// The eye's place, the turns and the spin angle start afresh on each visit.
#include <cstdint>

#include "foundation/degree_maths.h"

namespace kelvor {

constexpr int ViewOptionsDialog = 2;
constexpr int EyeDialog = 3;
constexpr int ViewOutOfMemoryBox = 4;
constexpr int16_t DefaultDistanceStep = 750;
constexpr int16_t View3DKeyBar = 838;

struct View3DState {
  int16_t DistanceStep = DefaultDistanceStep;  // mm the eye moves per Up or Down
  double FrameInterval = 0;  // seconds a spinning frame lasts at least; 0: no wait
  double FrameStart = 0;     // when the frame wait started (SecondsSinceStart)
  TransformMatrix Rotation;      // the turns accumulated since the last reset
  TransformMatrix SpinRotation;  // the spin angle about the chosen axes
  int16_t SpinAngle = 0;         // 0-359
  bool Spinning = false;
  bool Redraw = false;
  bool Leave = false;
  bool TurnNextFrame = false;
  bool OutOfMemory = false;
  bool Interrupted = false;
  bool ConcavePlan = false;
  int16_t BuiltLevel = 0;  // the detail level the model was built at
  bool FirstLayout = true;  // the layout has not been chosen on this visit
  int FramesDrawn = 0;      // on this visit
};
extern View3DState View3DView;

// Unit initialisation: the view's default settings (only the Y axis, step
// 5, no spinning pause, eye at 1800 mm, level 1 with its preset), and the
// editors' F6 hook filled with View3D.
void InitView3D();

// The screen, until the operator leaves; the command code on return is the
// last command's (12 after a deletion, which the caller acts on).
uint8_t View3D();
// The view's model and drawing freed.
void FreeView3D();

// The steps of the screen.
void UpdateViewMatrix();
void WaitView3DInput();
void HandleView3DCommand();
void DrawView3DFrame();
void MoveEye(double n);
void PlaceEyeOnPlan();
void DeleteLibraryDesign();
void StartFrameClock();
void WaitFrameTime();
void SetFrameInterval();
void ResetSpinAngle();

// The procedures of the view-options dialog (2) and of the eye dialog (3):
// the settings into the dialog's fields in order, and back.
int LoadViewOptions();
int StoreViewOptions();
int LoadEyeForm();
int StoreEyeForm();

}  // namespace kelvor

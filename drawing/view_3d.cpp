#include "drawing/view_3d.h"

#include <algorithm>
#include <cmath>

#include "drawing/display_list.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/job_output.h"
#include "drawing/layout/layout_dialogs.h"
#include "drawing/layout/sheet_layouts.h"
#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "drawing/walls/structure_walls.h"
#include "editors/design/editor_confirmations.h"
#include "editors/design/editor_state.h"
#include "editors/design/editor_views.h"
#include "editors/roof/job_composition.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_views.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "model/structures.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "setupdata/setup_swap.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

View3DState View3DView;

namespace {

constexpr uint8_t CmdF3 = CmdF1 + 2;
constexpr uint8_t CmdF4 = CmdF1 + 3;
constexpr uint8_t CmdF5 = CmdF1 + 4;
constexpr uint8_t CmdF6 = CmdF1 + 5;
constexpr uint8_t CmdF7 = CmdF1 + 6;
constexpr uint8_t CmdF8 = CmdF1 + 7;
constexpr uint8_t CmdF9 = CmdF1 + 8;
constexpr uint8_t CmdF10 = CmdF1 + 9;

constexpr const char* ViewTitle = "\x03" "3D DISPLAY";
constexpr int RoofFailedBox = 185;
constexpr int HouseDeleteBox = 57;
constexpr int ConsDeleteBox = 58;
constexpr int BayDeleteBox = 59;
constexpr double DisplayFactor = 0.1;  // the hidden-line drawing is in tenths of a pixel
constexpr int PlanWindowColumns = 56;
constexpr int PlanWindowRows = 20;
constexpr uint16_t PlanEyeFlags = 2;
constexpr double ClockMargin = 0.001;

// The dialog fields of the view options.
constexpr int AxisFields = 3;
constexpr int ReversedField = 4;
constexpr int StepField = 5;
constexpr int RateField = 6;
constexpr int FirstLevelField = 11;
constexpr int16_t LevelCount = 5;

SessionSettings& Settings() { return SessionVars.Settings; }
DrawingToggles& Toggles() { return Settings().DrawingToggles; }

// What the view options were when the dialog opened.
struct OptionsBefore {
  int16_t Level = 0;
  DrawingToggles Toggles{};
  std::array<bool, 3> Axes{};
};
OptionsBefore Before;

bool TwoPages() { return !Screen.VgaMode; }

void ClearWorkWindow() { ClearTextWindow(Screen.WorkWindow, 0); }

// The detail level becomes Level, its preset applied.
void ApplyLevel(int16_t level) {
  Settings().DetailLevel = level;
  SetDetailLevel(level, Toggles());
}

void ResetTurns() {
  IdentityMatrix(View3DView.Rotation);
  ResetSpinAngle();
  ResetViewEye();
}

// The design recalculated for its picture: the window's boxes set up and
// priced, or every structure of the job recalculated; then the drawing
// values of every structure refreshed from the setup.
void RecalculateForView() {
  const uint8_t mode = StructureTable.DesignMode;
  if (IsWindowMode(mode)) {
    PlanSide* side = CurrentPlanSide();
    if (Module* m = side ? SideModule(*side, side->CurrentModule) : nullptr) {
      double price = 0, cost = 0;
      PricingHooks.CalcWindow(*m, *side, price, cost);
      PricingHooks.ClearBDList();
    }
    View3DView.ConcavePlan = true;
  } else {
    View3DView.ConcavePlan = PlanIsConcave();
    const int16_t current = StructureTable.CurrentSlot;
    for (int16_t slot = 1; slot <= StructureTable.SlotCount; ++slot) {
      StructureTable.CurrentSlot = slot;
      PricingHooks.ResetAllTotals();
      PricingHooks.RecalculateJob(1);
    }
    StructureTable.CurrentSlot = current;
    StructureTable.DesignMode = mode;
    PricingHooks.ClearBDList();
    PricingHooks.FreeCommonItems();
  }
  RefreshDrawingValues();
}

// The model of the design at the current detail level; the failed flag
// becomes the out-of-memory flag.
void BuildModel(const WindowDrawingSettings& settings) {
  Model3DPtr& model = HiddenLine.CurrentModel;
  bool failed = false;
  if (IsWindowMode(StructureTable.DesignMode)) {
    if (PlanSide* side = CurrentPlanSide()) DrawSingleWindow(*side, Toggles(), settings, model, failed);
  } else {
    const int16_t current = StructureTable.CurrentSlot;
    for (int16_t slot = 1; slot <= StructureTable.SlotCount && !failed; ++slot) {
      StructureTable.CurrentSlot = slot;
      DrawStructure(Toggles(), settings, model, failed);
    }
    StructureTable.CurrentSlot = current;
  }
  View3DView.OutOfMemory = failed;
}

// The hidden-line drawing of the model through the current view, read back
// into memory when it had to be spilled.
void MakeDrawing() {
  View3DState& v = View3DView;
  UpdateViewMatrix();
  ProjectModel(HiddenLine.CurrentModel.get(), Toggles()[ToggleParallel] != 0);
  HiddenLineView(HiddenLine.CurrentModel.get(), HiddenLine.MainDisplayList, Toggles(), v.ConcavePlan, v.OutOfMemory,
                 v.Interrupted);
  DisplayListPtr& list = HiddenLine.MainDisplayList;
  if (!v.OutOfMemory && list && list->Spilled) {
    FreeModel3D(HiddenLine.CurrentModel);
    bool failed = false;
    ReloadDisplayList(list, failed);
    if (failed) v.OutOfMemory = true;
  }
}

// The drawing on the page drawn on, which is then shown (on a screen of
// two pages the other page is drawn on next).
void ShowDrawing() {
  ClearWorkWindow();
  if (HiddenLine.MainDisplayList) DrawDisplayListLines(*HiddenLine.MainDisplayList, DisplayFactor);
  ++View3DView.FramesDrawn;
  if (TwoPages()) {
    SetShowPage(Screen.DrawPage);
    SetDrawPage(1 - Screen.DrawPage);
  }
}

// One picture of the frame loop, then the operator's commands until the
// view is left, must be drawn again or spins.
void RunFrame() {
  View3DState& v = View3DView;
  SetMouseShape(MouseBusy);
  v.Redraw = false;
  if (!v.OutOfMemory && !v.Interrupted) MakeDrawing();
  SetMouseShape(MouseArrow);
  if (v.OutOfMemory) {
    FreeModel3D(HiddenLine.CurrentModel);
    FreeDisplayList(HiddenLine.MainDisplayList);
    ShowMessageBox(ViewOutOfMemoryBox);
    v.Redraw = v.Interrupted = true;
    Keyboard.CommandCode = Keyboard.CommandCode == DialogAccept ? CmdF6 : CmdEscape;
  } else if (v.Interrupted) {
    v.Redraw = true;
    Keyboard.CommandCode = CmdF6;
  } else {
    ShowDrawing();
  }
  do {
    if (!v.Interrupted) WaitView3DInput();
    HandleView3DCommand();
  } while (!v.Leave && !v.Redraw && !v.Spinning);
  SetMouseShape(MouseBusy);
  const int16_t fallback = Env.FallbackLevel3D;
  if (Settings().DetailLevel > fallback && Settings().DetailLevel == v.BuiltLevel) {
    ApplyLevel(fallback);
    FreeModel3D(HiddenLine.CurrentModel);
  }
  FreeDisplayList(HiddenLine.MainDisplayList);
}

void EnterView() {
  View3DState& v = View3DView;
  BlankSideButtons();
  JobComposition.PlansDrawn = false;
  ShowMouse(HideDialog);
  ClearWorkWindow();
  SetMouseShape(MouseBusy);
  SetDrawPage(0);
  v.FirstLayout = true;
  JobOutputView.NoLayoutChosen = true;
  v.FramesDrawn = 0;
  if (Settings().DetailLevel > Env.OpeningLevel3D) ApplyLevel(Env.OpeningLevel3D);
  SetFrameInterval();
  v.Spinning = false;
  DrawView3DFrame();
  FreeView3D();
  if (Env.LowMemoryMode) FreeIconCache();
  RecalculateForView();
  v.Leave = false;
  ResetTurns();
}

void LeaveView(int16_t slot) {
  StructureTable.CurrentSlot = slot;
  SetShowPage(0);
  SetDrawPage(0);
  ClearWorkWindow();
  FreeView3D();
  // Only a layout chosen on this visit has settings to keep.
  if (!JobOutputView.NoLayoutChosen) WriteLayoutSet(SheetLayout);
  FreeSheetLayout(SheetLayout);
  JobOutputView.NoLayoutChosen = true;
}

// Copies the view's eye settings into the hidden-line stage.
void TakeEyeSettings() {
  HiddenLine.ViewEye.Y = Settings().EyeHeight;
  HiddenLine.ViewElevation = Settings().View3DTilt;
}

FormLine* FieldAt(int n) {
  int i = 0;
  for (FormLine& line : Dialogs.FormLines.Nodes)
    if (++i == n) return &line;
  return nullptr;
}

void PutField(int n, const std::string& text) {
  if (FormLine* line = FieldAt(n)) line->Text = text;
}

void PutFlag(int n, bool on) { PutField(n, BoolToYN(on)); }

std::string FieldText(int n) {
  const FormLine* line = FieldAt(n);
  return line ? line->Text.str() : "";
}

bool FieldFlag(int n) { return YNToBool(FieldText(n)); }

// The view options dialog and what its ending asks for.
void RunViewOptions() {
  View3DState& v = View3DView;
  Before = {Settings().DetailLevel, Toggles(), Settings().View3DAxes};
  DialogCall call;
  call.Number = ViewOptionsDialog;
  call.Init = LoadViewOptions;
  call.Check = StoreViewOptions;
  RunDialog(call);
  const uint8_t ending = Keyboard.CommandCode;
  if (ending == DialogAccept || ending == CmdF1) {
    if (Settings().View3DAxes != Before.Axes) {
      TransformMatrix turned;
      MultiplyMatrix(turned, v.Rotation, v.SpinRotation);
      v.Rotation = turned;
      v.SpinAngle = 0;
    }
    const bool rebuild = Settings().DetailLevel != Before.Level ||
                         !std::equal(Toggles().begin() + 2, Toggles().end(), Before.Toggles.begin() + 2);
    if (rebuild) {
      v.Redraw = true;
      FreeModel3D(HiddenLine.CurrentModel);
    } else if (Toggles()[0] != Before.Toggles[0] || Toggles()[1] != Before.Toggles[1]) {
      v.TurnNextFrame = false;
      v.Redraw = true;
    }
    if (ending == CmdF1) v.Redraw = v.Spinning = true;
    // The options were taken: the next picture is worked out afresh.
    v.Interrupted = false;
  } else if (v.Interrupted) {
    v.Leave = true;
  }
}

void RunEyeDialog() {
  View3DState& v = View3DView;
  bool changed = false;
  DialogCall call;
  call.Number = EyeDialog;
  call.Init = LoadEyeForm;
  call.Check = StoreEyeForm;
  call.Changed = &changed;
  RunDialog(call);
  if (changed && Keyboard.CommandCode != DialogCancel) {
    TakeEyeSettings();
    v.TurnNextFrame = false;
    v.Redraw = true;
  }
}

// F11: the library design deleted, or the structure or item after the
// question; the view is left on a deletion.
void DeleteFromView() {
  if (IsLibraryMode(StructureTable.DesignMode))
    DeleteLibraryDesign();
  else
    ConfirmDeleteStructure();
  if (Keyboard.CommandCode == CmdDeleteStructure) View3DView.Leave = true;
}

void ShowBreakdown() {
  ShowPriceBreakdown(false);
  if (CurrentStructure().CalculationFlags[RoofFailedByte]) ShowMessageBox(RoofFailedBox);
}

}  // namespace

void InitView3D() {
  View3DView = View3DState{};
  SetMatrixSize(View3DView.Rotation, 4, 4);
  SetMatrixSize(View3DView.SpinRotation, 4, 4);
  IdentityMatrix(View3DView.Rotation);
  IdentityMatrix(View3DView.SpinRotation);
  SessionSettings& s = Settings();
  s.View3DAxes = {false, true, false};
  s.View3DReversed = false;
  s.AngleStep = 5;
  s.SpinRate = 0;
  s.EyeHeight = 1800;
  s.View3DTilt = 0;
  s.DrawingToggles.fill(0);
  ApplyLevel(1);
  s.LayoutName = "";
  JobComposition.View3D = View3D;
}

uint8_t View3D() {
  View3DState& v = View3DView;
  const int16_t slot = StructureTable.CurrentSlot;
  EnterView();
  // The drawing settings are read before the setup may be swapped out.
  const WindowDrawingSettings settings = SetupDrawingSettings();
  TakeEyeSettings();
  const bool swapped = Env.LowMemoryMode;
  if (swapped) DumpSetups();
  while (!v.Leave) {
    v.BuiltLevel = Settings().DetailLevel;
    FreeModel3D(HiddenLine.CurrentModel);
    v.OutOfMemory = v.Interrupted = false;
    BuildModel(settings);
    // Nothing to draw (no window chosen): the view is left, not built
    // again and again.
    if (!HiddenLine.CurrentModel && !v.OutOfMemory) {
      ErrorBeep();
      Keyboard.CommandCode = CmdEscape;
      break;
    }
    v.TurnNextFrame = false;
    // A build that ran out of memory still takes one pass, for the
    // message and the choice of a lower level.
    bool first = true;
    while (!v.Leave && (HiddenLine.CurrentModel || (first && v.OutOfMemory))) {
      first = false;
      RunFrame();
    }
    FreeModel3D(HiddenLine.CurrentModel);
  }
  const uint8_t code = Keyboard.CommandCode;
  LeaveView(slot);
  if (swapped) UndumpSetups();
  Keyboard.CommandCode = code;
  return code;
}

void FreeView3D() {
  FreeModel3D(HiddenLine.CurrentModel);
  FreeDisplayList(HiddenLine.MainDisplayList);
}

void DrawView3DFrame() {
  const int page = Screen.DrawPage;
  auto drawOn = [](int p) {
    SetDrawPage(p);
    // The whole frame on each page: the other page has never had one.
    Screen.ForceFullRedraw = true;
    DrawScreenFrame(ViewTitle);
    ShowKeyBar(View3DKeyBar);
    SetWorkView();
    ClearWorkWindow();
  };
  if (TwoPages()) drawOn(1 - page);
  drawOn(page);
}

void UpdateViewMatrix() {
  View3DState& v = View3DView;
  BuildViewMatrix(HiddenLine.ViewEye, HiddenLine.CameraMatrix);
  if (v.TurnNextFrame)
    v.SpinAngle = static_cast<int16_t>((v.SpinAngle + Settings().AngleStep) % 360);
  else
    v.TurnNextFrame = true;
  const std::array<bool, 3>& axes = Settings().View3DAxes;
  EulerMatrix(v.SpinRotation, axes[0] ? v.SpinAngle : 0, axes[1] ? v.SpinAngle : 0, axes[2] ? v.SpinAngle : 0);
  TransformMatrix turned;
  MultiplyMatrix(turned, v.Rotation, HiddenLine.CameraMatrix);
  MultiplyMatrix(HiddenLine.ViewMatrix, v.SpinRotation, turned);
}

void StartFrameClock() { View3DView.FrameStart = SecondsSinceStart(); }

void SetFrameInterval() {
  const double rate = Settings().SpinRate;
  View3DView.FrameInterval = rate > 0 ? 1 / rate : 0;
}

void ResetSpinAngle() { View3DView.SpinAngle = 0; }

void WaitFrameTime() {
  const View3DState& v = View3DView;
  const double end = v.FrameStart + v.FrameInterval;
  for (;;) {
    if (SecondsSinceStart() - v.FrameStart > v.FrameInterval) return;
    if (Env.PlayingBack && PlaybackInVirtualTime()) {
      // The wait runs on the playback clock: to the frame's end, or to the
      // next recorded event when that comes first.
      if (EventDue(Keyboard.Playback) || KeyAvailable()) return;
      Keyboard.PlaybackClockAhead += std::min(end, Keyboard.Playback.Time) - SecondsSinceStart() + ClockMargin;
      continue;
    }
    if (InputWaiting()) return;
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);  // pauses on the window's events when nothing happens
    if (left) return;
  }
}

void WaitView3DInput() {
  View3DState& v = View3DView;
  Keyboard.CommandCode = CmdNone;
  if (v.Spinning) {
    StartFrameClock();
    WaitFrameTime();
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    if (left) {
      v.Spinning = false;
      WaitMouseRelease();
    } else if (InputDue()) {
      // A key due now; a recorded one not yet due is left for a later
      // frame, so that a replay keeps spinning in its time.
      uint8_t ch = 0;
      GetCommand(ch);
      FlushKeyboard();
    } else if (!platform::DisplayHasWindow() && !Env.PlayingBack && !platform::KeyWaiting()) {
      // Headless with nothing left to play, a look that finds nothing is a
      // wait for input that nobody can answer.
      platform::InputExhaustedHook();
    }
  } else {
    SetMouseShape(MouseArrow);
    ShowMouse(HideDialog);
    while (Keyboard.CommandCode == CmdNone) {
      WaitClickOrKey();
      if (Keyboard.CommandCode != CmdNone && !Mouse.LastLeft) {
        FlushKeyboard();
        break;
      }
      WaitMouseRelease();
      FlushKeyboard();
      if (Keyboard.CommandCode != CmdNone) break;
      if (Mouse.TopStrip) Keyboard.CommandCode = CmdUp;
      if (Mouse.BottomStrip) Keyboard.CommandCode = CmdDown;
      if (Mouse.LeftStrip) Keyboard.CommandCode = CmdLeft;
      if (Mouse.RightStrip) Keyboard.CommandCode = CmdRight;
    }
  }
  if (v.Spinning)
    HideMouse(HideDialog);
  else
    SetMouseShape(MouseBusy);
}

void MoveEye(double n) {
  HiddenLine.ViewEye.X += n * SinInt(HiddenLine.ViewAzimuth);
  HiddenLine.ViewEye.Z += n * CosInt(HiddenLine.ViewAzimuth);
}

void HandleView3DCommand() {
  View3DState& v = View3DView;
  const uint8_t code = Keyboard.CommandCode;
  switch (code) {
    case CmdF1:
    case CmdF3:
    case CmdF5:
    case CmdF6:
    case CmdF8:
    case CmdF11:
    case CmdF12:
      SetMouseShape(MouseArrow);
      ShowMouse(HideDialog);
      // Dialogs and lists open on the page the operator sees, not on the
      // hidden page the next picture goes to.
      SetDrawPage(Screen.ShowPage);
      break;
    default:
      break;
  }
  switch (code) {
    case CmdEscape:
      if (v.Spinning)
        v.Spinning = false;
      else
        v.Leave = true;
      break;
    case CmdF10:
      v.Leave = true;
      break;
    case CmdF4:
      ResetTurns();
      v.TurnNextFrame = false;
      v.Redraw = true;
      break;
    case CmdF7:
      v.Spinning = !v.Spinning;
      v.Redraw = true;
      break;
    case CmdF9:
      v.Redraw = true;
      break;
    case CmdUp:
    case CmdDown: {
      const double step = code == CmdUp ? v.DistanceStep : -v.DistanceStep;
      MoveEye(step);
      HiddenLine.ViewDistance -= step;
      v.TurnNextFrame = false;
      v.Redraw = true;
      break;
    }
    case CmdLeft:
    case CmdRight: {
      const bool reversed = code == CmdLeft;
      if (reversed != Settings().View3DReversed) Settings().AngleStep = static_cast<int16_t>(360 - Settings().AngleStep);
      Settings().View3DReversed = reversed;
      v.Redraw = true;
      break;
    }
    case CmdF1:
      ShowBreakdown();
      break;
    case CmdF3:
      if (IsWindowMode(StructureTable.DesignMode)) {
        ErrorBeep();
      } else {
        // The layout is chosen the first time in a visit; later presses go
        // straight to its elements.
        if (v.FirstLayout) ChooseLayout();
        if (Keyboard.CommandCode != CmdEscape) {
          v.FirstLayout = false;
          EditLayout();
        }
      }
      break;
    case CmdF5:
      RunEyeDialog();
      break;
    case CmdF6:
      RunViewOptions();
      break;
    case CmdF8:
      PlaceEyeOnPlan();
      if (Keyboard.CommandCode != CmdEscape) {
        v.SpinAngle = 0;
        IdentityMatrix(v.Rotation);
        v.TurnNextFrame = false;
        v.Redraw = true;
      }
      break;
    case CmdF11:
      DeleteFromView();
      break;
    case CmdF12:
      SetMouseShape(MouseBusy);
      FreeModel3D(HiddenLine.CurrentModel);
      JobOutput(v.Redraw);
      if (v.Redraw) {
        DrawView3DFrame();
        SetDrawPage(0);
      }
      break;
    default:
      break;
  }
  if (code == CmdF3 || code == CmdF5 || code == CmdF6 || code == CmdF8) Keyboard.CommandCode = CmdNone;
}

void PlaceEyeOnPlan() {
  const double aspect = Screen.PixelScale;
  FitPlanView(0.45, 0.45, 0.55, 0.55, aspect);
  int win = 0;
  OpenTextWindow(win, -1, -1, PlanWindowColumns, PlanWindowRows, 1, 0, true, true);
  SetWorkView();
  HideMouse(HideDrawing);
  DrawPlanView(PlanEyeFlags, aspect);
  SetMouseShape(MouseTarget);
  ShowMouse(HideDialog);
  const TextWindow& w = Windows.Slots[static_cast<std::size_t>(win)];
  // The window is in work-area coordinates, the click in screen pixels.
  auto inWindow = [&](int x, int y) {
    return x >= w.Left && x <= w.Right && y >= w.Top && y <= w.Bottom;
  };
  Keyboard.CommandCode = CmdNone;
  for (;;) {
    WaitClickOrKey();
    if (Keyboard.CommandCode == CmdEscape) break;
    const bool clicked = Keyboard.CommandCode == CmdNone && Mouse.LastLeft;
    if (clicked) WaitMouseRelease();
    if (clicked && inWindow(Mouse.LastX - WorkAreaLeft, Mouse.LastY - WorkAreaTop)) {
      const PolygonShape& plan = CurrentStructure().PlanShape;
      const double mmPerPixel = plan.Scale;
      const double width = SafeDivide(plan.MaxX - plan.MinX, -plan.Scale, 0);
      const double height = SafeDivide(SafeDivide(plan.MaxY - plan.MinY, plan.Aspect, 0), -plan.Scale, 0);
      const double x = Mouse.LastX - WorkAreaLeft, y = Mouse.LastY - WorkAreaTop;
      double eyeX = (x - plan.OriginX - width / 2) * mmPerPixel;
      double eyeZ = (y - plan.OriginY - height / 2) * mmPerPixel * aspect;
      if (CurrentStructure().RightToLeft) {
        eyeX = -eyeX;
        eyeZ = -eyeZ;
      }
      HiddenLine.ViewEye.X = eyeX;
      HiddenLine.ViewEye.Z = eyeZ;
      Keyboard.CommandCode = CmdNone;
      break;
    }
    Keyboard.CommandCode = CmdNone;
  }
  SetMouseShape(MouseBusy);
  CloseTextWindow(win, 1, false, true);
  SetWorkView();
}

void DeleteLibraryDesign() {
  const DesignKind kind = KindOfMode(StructureTable.DesignMode);
  ShowMessageBox(kind == DesignKind::House ? HouseDeleteBox : kind == DesignKind::Conservatory ? ConsDeleteBox
                                                                                                 : BayDeleteBox);
  if (Keyboard.CommandCode != DialogAccept) {
    Keyboard.CommandCode = CmdNone;
    return;
  }
  DeleteDesign(kind, DesignSelection.DesignName.str());
  EditorShared.Changed = 0;
  DesignSelection.StructureLoaded = 0;
  Keyboard.CommandCode = CmdDeleteStructure;
}

int LoadViewOptions() {
  const SessionSettings& s = Settings();
  for (int i = 0; i < AxisFields; ++i) PutFlag(i + 1, s.View3DAxes[static_cast<std::size_t>(i)]);
  PutFlag(ReversedField, s.View3DReversed);
  PutField(StepField, std::to_string(s.View3DReversed ? 360 - s.AngleStep : s.AngleStep));
  if (FormLine* rate = FieldAt(RateField)) PutRealLine(*rate, s.SpinRate, true);
  PutFlag(7, s.DrawingToggles[1] != 0);
  PutFlag(8, s.DrawingToggles[3] != 0);
  PutFlag(9, s.DrawingToggles[4] != 0);
  PutFlag(10, s.DrawingToggles[0] == 0);
  for (int16_t level = 1; level <= LevelCount; ++level) PutFlag(FirstLevelField + level - 1, s.DetailLevel == level);
  return 0;
}

int StoreViewOptions() {
  // Cancel puts the form back as the dialog opened it: nothing to take.
  if (Keyboard.CommandCode == DialogCancel) return 0;
  std::array<bool, 3> axes{};
  for (int i = 0; i < AxisFields; ++i) axes[static_cast<std::size_t>(i)] = FieldFlag(i + 1);
  // With no axis to turn about the view cannot spin: the dialog stays.
  if (!axes[0] && !axes[1] && !axes[2]) return 1;
  SessionSettings& s = Settings();
  s.View3DAxes = axes;
  s.View3DReversed = FieldFlag(ReversedField);
  const int16_t shown = static_cast<int16_t>(std::clamp<long>(TextToLong(FieldText(StepField)), 0, 359));
  s.AngleStep = static_cast<int16_t>(s.View3DReversed ? 360 - shown : shown);
  s.SpinRate = std::max(0.0, TextToReal(FieldText(RateField)));
  s.DrawingToggles[1] = FieldFlag(7);
  s.DrawingToggles[3] = FieldFlag(8);
  s.DrawingToggles[4] = FieldFlag(9);
  s.DrawingToggles[0] = !FieldFlag(10);
  int16_t level = s.DetailLevel;
  for (int16_t n = 1; n <= LevelCount; ++n)
    if (FieldFlag(FirstLevelField + n - 1)) level = n;
  ApplyLevel(level);
  SetFrameInterval();
  return 0;
}

int LoadEyeForm() {
  const SessionSettings& s = Settings();
  PutField(1, std::to_string(static_cast<long>(std::lround(s.EyeHeight))));
  PutField(2, std::to_string(std::abs(s.View3DTilt)));
  PutFlag(3, s.View3DTilt >= 0);
  PutFlag(4, s.View3DTilt < 0);
  return 0;
}

int StoreEyeForm() {
  if (Keyboard.CommandCode == DialogCancel) return 0;
  SessionSettings& s = Settings();
  s.EyeHeight = static_cast<double>(TextToLong(FieldText(1)));
  const int16_t tilt = static_cast<int16_t>(std::clamp<long>(TextToLong(FieldText(2)), 0, 90));
  s.View3DTilt = FieldFlag(3) ? tilt : static_cast<int16_t>(-tilt);
  return 0;
}

}  // namespace kelvor

#pragma once
// The job output menu of the 3D view (F12): one dialog of output options,
// the device's ready question, then one output: the structure's detail
// listing, the drawing-sheet layout (on the plotter, or through the drawing
// records to the printer), the drawing snap on the printer, or the drawing
// plotted with its two titles. Further copies are sent from the copy file
// MIRROR.$$$, after a preview of the drawing records DRAWING.$$$ when the
// device set-up asks for one; both copy files are deleted at the end.
//
// The options live in the working settings (shell/session_vars.h, lines
// 27-34, 36-37, 56-58 and 64).
#include <cstdint>

namespace kelvor {

constexpr int JobOutputDialog = 66;        // structure designs of the library
constexpr int JobOutputDetailDialog = 67;  // with the detail listing
constexpr int PrinterReadyDialog = 5;
constexpr int PlotterReadyDialog = 7;
constexpr int PrinterNoticeDialog = 8;
constexpr int PlotterNoticeDialog = 9;
constexpr int OutputFailedDialog = 62;
constexpr int FirstCopyBox = 243;  // worded for the first copy
constexpr int AnotherCopyBox = 244;
constexpr int16_t PreviewKeyBar = 102;
// What StoreJobOutputForm sends the operator back to.
constexpr int NoLayoutYetField = 10;
constexpr int OrientationBarredField = 5;
constexpr int NothingToPlotField = 11;

// The layout switches the 3D view keeps for the output: set when a layout
// is read, cleared when a layout is chosen.
struct JobOutputState {
  bool NoLayoutChosen = true;
  bool PortraitBarred = false;
  bool LandscapeBarred = false;
  bool DetailOffered = false;  // the dialog running is 67
};
extern JobOutputState JobOutputView;

// The documents that the menu calls: the detail listing of the current
// structure and the drawing snap of the main display list. Each starts as
// a stand-in that says it is not built yet; the program's start-up puts
// the real ones in.
struct JobOutputHookSet {
  void (*PrintStructureDetail)(bool& failed);
  void (*PrintDrawingSnap)(bool& failed);
};
extern JobOutputHookSet JobOutputHooks;

// Unit initialisation: the option defaults, the 3D view's toggles (wire
// frame on, the rest off), no layout in use, the stand-in hooks.
void InitJobOutput();

// The whole menu; Redraw is set when a sheet or a preview was drawn (the 3D
// screen must be drawn again). The command code is cleared at the end.
void JobOutput(bool& redraw);

// The main display list plotted on paper 1-4 (A1-A4) with its titles.
void PlotJobDrawing(int paper, bool& failed);
// DRAWING.$$$, after its preview when asked for, printed as a raster.
void PrintDrawingFile();
// Further copies of MIRROR.$$$ on the plotter until Escape.
void ReprintCopy();
// DRAWING.$$$ drawn in the work window at the running device's scale;
// nothing without a device area.
void PreviewDrawingFile();
// A key or click read: F9 becomes Escape, F10 accept.
void WaitPreviewAnswer();
// The ready question of the printer (dialog 5) or the plotter (dialog 7),
// with the device's set-up on Config; the command code tells the answer.
void ReadyOutputDevice(bool printer);

// The dialog procedures of dialogs 66 and 67.
int FillJobOutputForm();
int StoreJobOutputForm();

}  // namespace kelvor

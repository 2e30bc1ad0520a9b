#pragma once
// The window designer's state: one set for the module being edited, shared
// by the designer's form, tools, dialogs and screen layers.
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"
#include "model/structures.h"

namespace kelvor {

// Component kinds of edit mode 0; 17 none chosen.
constexpr uint8_t NoComponent = 17;

// What the last click in the work area hit.
struct DesignerClick {
  char Category = 0;  // '0' transom, '1' mullion, '2' box with an opener, '3' fixed pane; 0 nothing
  int16_t Number = 0;
  uint8_t Frame = 0;           // on the window's outline
  uint8_t Sill = 0;            // the bottom outline edge
  uint8_t ConnectingPiece = 0; // a module end meeting another module
  uint8_t BrickPanel = 0;      // the module's frame rectangle under the window
  uint8_t Junction = 0;
  uint8_t Top = 0, Bottom = 0, Left = 0, Right = 0;  // the edge of its box that was hit
};

struct WindowDesignerState {
  uint8_t FieldCode = 0;       // code of the form row the cursor is on
  int16_t RowInGroup = 0;      // for codes 48 and 49: the box number of the row
  int16_t FixedRows = 0;       // form rows before the box-height rows
  int16_t HeightRows = 0;      // highest row ('0') number of the module's boxes
  int16_t WidthRows = 0;       // highest column ('1') number
  int16_t EditMode = 0;        // 0 components, 1 and 2 the mouse-tool sets
  int16_t SideTool = 0;        // side button of the active tool; 0 none
  uint8_t QueryTool = 0;
  uint8_t MirrorTool = 0;
  uint8_t BarTool = 0;
  uint8_t ComponentKind = NoComponent;
  int16_t ComponentValue = 0;
  int16_t ComponentValue2 = 0;
  CountedText<12> ComponentName;  // shown under the side bar
  std::array<int16_t, 17> LastEntry{};  // the entry each kind's list opens on
  DesignerClick Click;
  uint8_t ModuleChanged = 0;    // changed since the module was last priced
  uint8_t DesignerChanged = 0;  // handed back to a window item's caller
  uint8_t JunctionsChanged = 0; // bay poles or connecting pieces chosen anew
  uint8_t RebuildForm = 0;      // the form must be built afresh
  uint8_t PriceFixed = 0;
  double Price = 0;
  int16_t Quantity = 1;
  int32_t WidthAllowance = 0;
  int32_t HeightAllowance = 0;
  int16_t LastSystemChoice = 1;
  // Screen layers drawn: the elevation, the side's windows, the plan, the
  // side arrow; the info line and the dimension marker.
  uint8_t ElevationShown = 0;
  uint8_t SideWindowsShown = 0;
  uint8_t PlanShown = 0;
  uint8_t SideArrowShown = 0;
  uint8_t ModuleArrowShown = 0;
  uint8_t InfoShown = 0;
  uint8_t MarkerShown = 0;
  char MarkerCategory = 0;  // the marker drawn: its category and box number
  int16_t MarkerNumber = 0;
  // The design editor's reference of the design, for F6's save before the
  // 3D view (nullptr: none, as in a window item).
  int32_t* DesignRef = nullptr;
  int InfoWindow = 0;  // the text windows of the info line and of the form
  int FormWindow = 0;
  // Fractions of the screen given to the elevation: left, top, right, bottom.
  std::array<double, 4> ElevationRect{0.2, 0.08, 0.95, 0.5};
};
extern WindowDesignerState Designer;

// The copy options of the copy-to-modules dialog and the scope of the
// component tools, kept in the working settings.
struct BarToolOptions {
  uint8_t TransomHeights = 1;
  uint8_t ProfilesAndFinishes = 0;
  uint8_t Glazing = 0;
  uint8_t ModuleHeight = 0;
  uint8_t AllSides = 1;
  int16_t Scope = 1;
};
extern BarToolOptions BarTools;

// The start values of the copy options and the scope.
void InitBarTools();
// The copy options, the scope and the last system choice of a new window
// item from the working settings (the start values where they hold none),
// and back into them.
void LoadBarTools();
void SaveBarTools();

// What a designer routine asks of the designer's loop: a redraw of the
// module, the design marked changed, the junctions chosen anew, the form
// built afresh.
struct DesignerFlags {
  bool Redraw = false;
  bool Changed = false;
  bool JunctionsChanged = false;
  bool RebuildForm = false;
};

// The plan side being designed (the structure's current side) and its
// current module; nullptr when there is none.
PlanSide* DesignerSide();
Module* DesignerModule();

}  // namespace kelvor

#pragma once
// The demo A3 sheet of the demo Victorian as the operator makes it: the
// Victorian set up on dwarf walls and its roof calculated as before a 3D
// view; the demo
// layout A3SHEET with its title block and logo drawing in the
// installation; its views stored from the 3D view (the 3D view in
// perspective at detail level 3, the plan seen from above and the base
// dimensioned), its customer block filled; all kept in A3SHEET.SET and
// read back as the 3D view reads a layout with its settings.
#include <filesystem>
#include <string>

#include "calc/roof/roof_driver.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/layout/layout_renderer.h"
#include "drawing/layout/sheet_layouts.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/roof/roof_state.h"
#include "drawing/view_options.h"
#include "drawing/walls/structure_walls.h"
#include "foundation/degree_maths.h"
#include "model/structures.h"
#include "shell/session_vars.h"
#include "shell/startup_data.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// The demo sheet's files in the installation, with the finial designs and
// the stroke font.
inline void InstallDemoSheet(const TempDir& top) {
  const auto over = std::filesystem::copy_options::overwrite_existing;
  for (const char* name : {"A3SHEET.LAY", "A4PLAN.LAY", "KVRTITLE.TXT", "LOGO.DXF", "KELVOR.FIN"})
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, top / name, over);
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR", top / "KELVOR.CHR", over);
}

// The structure in the current slot made ready for drawing: its roof
// calculated with the demo finials and crestings, its windows on dwarf
// walls of DwarfWall as an operator designs them (0: as set up).
inline void PrepareSheetStructure(int32_t dwarfWall = 0) {
  ReadFinialDesigns();
  ModelBuild = ModelBuildState{};
  InitRoofDrawing();
  InitHiddenLine();
  SetViewAspect();
  CalcRoof(1, true);
  if (dwarfWall > 0)
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount; ++i)
        if (Module* m = SideModule(side, i)) m->Height = dwarfWall;
  RefreshDrawingValues();
}

inline void FreeSheetStructure() {
  FreeModel3D(HiddenLine.CurrentModel);
  FreeDisplayList(HiddenLine.MainDisplayList);
  RoofDraw = RoofDrawingState{};
  FreeFinialDesigns();
  WallBuilders = WallBuilderHooks{};
}

// A box given a view as the 3D view stores one: the box's toggles at the
// detail level, dimensioned (the parallel projection) or not.
inline void StoreBoxView(LayoutBox& box, int ax, int ay, int level, bool dimensioned) {
  box.ViewSet = 1;
  EulerMatrix(box.View, ax, ay, 0);
  box.ViewDistance = 12000;
  box.ViewChoice = static_cast<int16_t>(level);
  DrawingToggles toggles{};
  SetDetailLevel(level, toggles);
  toggles[ToggleParallel] = dimensioned;
  box.ViewOptions = toggles;
  box.DrawingOptions = SetupDrawingSettings();
}

// The demo sheet's views stored and its block filled, written to the
// settings file and read back. Plan and base share scale group 2.
inline void StoreDemoSheet() {
  SessionVars.Settings.LayoutName = "A3SHEET";
  bool portrait = false, landscape = false;
  ReadSnapShotView_FT(SheetLayout, portrait, landscape);
  StoreBoxView(SheetLayout.Views[0], 0, 0, 3, false);
  // The 3D view's own eye, 15 degrees above the ground.
  ResetViewEye();
  HiddenLine.ViewElevation = 15;
  BuildViewMatrix(HiddenLine.ViewEye, HiddenLine.CameraMatrix);
  SheetLayout.Views[0].View = HiddenLine.CameraMatrix;
  SheetLayout.Views[0].ViewDistance = HiddenLine.ViewDistance;
  StoreBoxView(SheetLayout.Views[1], 90, 0, 1, true);
  // A base box: level 5 without toggles 1 and 3, with the brickwork.
  StoreBoxView(SheetLayout.Views[2], 90, 0, 5, true);
  SheetLayout.Views[2].ViewOptions[1] = 0;
  SheetLayout.Views[2].ViewOptions[3] = 0;
  SheetLayout.Views[2].ViewOptions[4] = 1;
  SheetLayout.Views[3].ViewSet = 1;
  LayoutBlock& customer = SheetLayout.Blocks[0];
  customer.TextsEntered = 1;
  customer.Texts[0].Text = "Mrs J Carter";
  customer.Texts[1].Text = "12 Orchard Way, Oakham";
  customer.Texts[2].Text = "Victorian conservatory";
  SheetLayout.Titles[0].Flag = 1;
  WriteLayoutSet(SheetLayout);
  ReadSnapShotView_FT(SheetLayout, portrait, landscape);
  ReadLayoutSet(SheetLayout);
}

}  // namespace kelvor::test

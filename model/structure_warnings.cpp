/*
 * Turns warning flags held in the current structure into dialogs and arrows on the plan.
 * CheckStructureWarnings sends one warning kind after another through MarkFlaggedModules, which
 * looks up the kind's test and dialog in a table, then reports the structure's own error bytes and
 * check bits. Each kind clears the marks of the one before, so the marks left at the end belong to
 * the last kind run, the size limits.
 */
#include "model/structure_warnings.h"

#include <array>
#include <utility>

#include "model/design_limits.h"
#include "model/editor_hooks.h"
#include "model/side_modules.h"
#include "model/structures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

struct WarningKind {
  int32_t Kind;
  int Dialog;
  bool (*Flagged)(Module& m);
};

bool OutsideSizeLimits(Module& m) {
  int32_t result = 0;
  bool changed = false, tooSmall = false;
  // The limits are checked afresh on each call, while the other kinds read a flag already stored
  // in the window.
  CheckDesignSizeLimits(m.Boxes, m.Window, m.StyleIndex, true, result, changed, tooSmall);
  return result != 0 || tooSmall;
}

// Two kinds share GlassNotFound and are told apart by Glazing, so a module can raise only one of
// them.
const std::array<WarningKind, 10> WarningKinds = {{
    {WarnSizeLimits, 32, OutsideSizeLimits},
    {WarnFurther, 33, [](Module& m) { return m.Window.FurtherWarning != 0; }},
    {WarnGlazedGlass, 103, [](Module& m) { return m.Window.Glazing && m.Window.GlassNotFound; }},
    {WarnSetup, 123, [](Module& m) { return m.Window.SetupWarning != 0; }},
    {WarnCalcError, 124, [](Module& m) { return m.Window.Error != 0; }},
    {WarnNoGridPrice, 140, [](Module& m) { return m.Window.NoGridPrice != 0; }},
    {WarnHinge, 35, [](Module& m) { return m.Window.HingeNotFound != 0; }},
    {WarnGlass, 101, [](Module& m) { return !m.Window.Glazing && m.Window.GlassNotFound; }},
    {WarnFurniture, 36, [](Module& m) { return m.Window.FurnitureNotFound != 0; }},
    {WarnGlassSize, 37, [](Module& m) { return m.Window.GlassSizeOutOfRange != 0; }},
}};

// The technical-check bits and their message boxes, in the order shown.
constexpr std::array<std::pair<uint16_t, int>, 8> TechnicalCheckBoxes = {
    {{1, 227}, {2, 228}, {4, 229}, {64, 230}, {128, 231}, {8, 232}, {16, 233}, {32, 234}}};

void DrawMarkedArrows() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (const Module* m = SideModule(side, i); m && m->Mark) EditorHooks.DrawSideArrow(side.OwnNumber, i, true);
}

}  // namespace

// Can clear ok but does not set it, so the caller must set it to true first.
void MarkFlaggedModules(int32_t kind, bool& ok) {
  MarkAllModules(0);
  const WarningKind* warning = nullptr;
  for (const WarningKind& w : WarningKinds)
    if (w.Kind == kind) warning = &w;
  if (!warning) return;
  bool any = false;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      // The null test has to come first, since an empty slot has no Blank flag to read.
      if (!m || m->Blank || !warning->Flagged(*m)) continue;
      EditorHooks.DrawSideArrow(side.OwnNumber, i, false);
      m->Mark = 1;
      any = true;
      // YesNo is 1 by default, so an oversized module is marked and reported but leaves ok alone
      // unless its index record holds 0.
      if (kind == WarnSizeLimits && !m->StyleIndex.YesNo) ok = false;
    }
  if (!any) return;
  ShowMessageBox(warning->Dialog);
  DrawMarkedArrows();
}

void ReportTechnicalCheck() {
  // Bits of 72 (64 + 8) show box 230 and then 232, following the table's order and not the bits'
  // values.
  const uint16_t bits = CurrentStructure().TechnicalCheckBits;
  for (auto [bit, box] : TechnicalCheckBoxes)
    if (bits & bit) ShowMessageBox(box);
}

void CheckStructureWarnings(bool& ok) {
  // Kept before the first dialog and put back at the end, so the caller finds its own command code
  // whatever the dialogs leave there.
  const uint8_t code = Keyboard.CommandCode;
  ok = true;
  for (int32_t kind : {WarnSetup, WarnCalcError, WarnHinge, WarnFurniture, WarnNoGridPrice, WarnGlazedGlass,
                       WarnGlass, WarnFurther, WarnSizeLimits})
    MarkFlaggedModules(kind, ok);
  const auto& flags = CurrentStructure().CalculationFlags;
  if (flags[BaseErrorByte]) ShowMessageBox(206);
  if (flags[SideJunctionsErrorByte]) ShowMessageBox(204);
  if (flags[CommonItemsErrorByte]) ShowMessageBox(205);
  ReportTechnicalCheck();
  if (flags[RoofFailedByte]) ShowMessageBox(185);
  Keyboard.CommandCode = code;
}

double GetFrameHeight() { return CurrentStructure().Height; }

void ShowFaultText(int32_t text, const std::string& fault) {
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(text).DisplayLines);
  // A fault shorter than 100 characters, even an empty one, goes in whole.
  InsertDialogText(fault.substr(0, 100));
  ShowPreparedBox();
}

}  // namespace kelvor

/*
 * Small lookups over the side being drawn and the setup tables, plus the clearing of the model's
 * Simple flag.
 */
#include "drawing/walls/plan_side_context.h"

#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

Module* ContextModule(PlanSideContext& c, int32_t i) { return SideModule(c.Side, i); }

// ModuleIndex must name an existing module, since the pointer is dereferenced as it comes.
Module& CurrentModule(PlanSideContext& c) { return *ContextModule(c, c.ModuleIndex); }

void ClearModelSimpleFlag(PlanSideContext& c) {
  if (!c.Model && !c.Failed && !NewModel3D(c.Model)) c.Failed = true;
  if (c.Model) c.Model->Simple = 0;
}

double SillHeightOf(int32_t sill) {
  const SetupRecord* rec = TableRecord(SetupTables.Sills, sill);
  return rec ? GetRealField(*rec, SillRec::Height) : 0;
}

double BrickWallThickness(int32_t brick) {
  const SetupRecord* rec = TableRecord(SetupTables.Bricks, brick);
  if (!rec) return 0;
  const int32_t outer = GetInt16Field(*rec, BrickRec::OuterWidth);
  const int32_t inner = GetInt16Field(*rec, BrickRec::InnerWidth);
  // Outer 110, cavity 50 and inner 100 give 260; with inner 0 the cavity is left out too and 110
  // remains.
  return inner > 0 ? outer + GetInt16Field(*rec, BrickRec::Cavity) + inner : outer;
}

}  // namespace kelvor

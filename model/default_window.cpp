/*
 * Builds a one-box design from the canvas size, and brings an existing design's members, box
 * numbers, glazing and opening flag back in order. The opening flag is worked out from the opener
 * codes in the box list: a setup rule picks which of two code sets is looked for and whether a
 * find clears or sets the flag. A reloaded design has its members and numbers reset first, and the
 * quick set-up then works on that list.
 */
#include "model/default_window.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/error_log.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/design_canvas.h"
#include "model/member_flags.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The opening rules: flag 213 of a window system, flag 327 of a structure
// type.
constexpr int WindowSystemOpeningRule = PLSystemRec::Options + 10;
constexpr int TypeOpeningRule = ConsSystemRec::Toggles + 8;

bool AnyOpener(const BoxList& list, bool topOnly, std::initializer_list<int16_t> codes) {
  return std::any_of(list.Nodes.begin(), list.Nodes.end(), [&](const WindowBox& b) {
    return (!topOnly || b.Outline.Top) && std::find(codes.begin(), codes.end(), b.OpenerCode) != codes.end();
  });
}

// A lone box of code 0 gives true with the rule and false without it; code 10 gives false both
// ways, and code 7 true both ways.
void SetOpenerFlag(const BoxList& list, WindowSpec& descriptor, bool rule) {
  descriptor.Options[SpecOpening] = rule ? !HasOpenerInSetA(list) : HasOpenerInSetB(list, false);
}

}  // namespace

void NewDefaultWindow(BoxList& list) {
  FreeListNodes(list);
  WindowBox& b = GetNewLink(list);
  // On a canvas 1000 wide the box runs from 300 to 700.
  b.LeftX = TruncEps(0.3 * DesignCanvas.Width);
  b.TopY = TruncEps(0.3 * DesignCanvas.Height);
  b.RightX = TruncEps(0.7 * DesignCanvas.Width);
  b.BottomY = TruncEps(0.7 * DesignCanvas.Height);
  b.OpenerCode = 0;
  b.Outline = {1, 1, 1, 1};
  b.Frame = {0, 0, 0, 0};
  b.SideKinds = {SideKindFrame, SideKindFrame, SideKindFrame, SideKindFrame};
  // Both head ends copy the top, so TopY must be set before them; the cosine of 1 and the sines of
  // 0 belong to the same level head.
  b.HeadYLeft = b.TopY;
  b.HeadYRight = b.TopY;
  b.RakeWidth = 0;
  b.RakeCosine = 1;
  b.RakeSine = 0;
  b.RakeSine2 = 0;
  b.RakeAngle = 90;
  b.Level = 0;
  b.Internal = 0;
  b.Raked = 0;
  b.FlatLeft = 0;
  b.FlatRight = 0;
  ResetWindowGlazing(list);
}

void ResetBoxGlazing(WindowBox& box) {
  box.GlassUnit = 1;
  box.GlassUnitDetails.fill(1);
  box.GlassChoice = 1;
  // With its choices gone the unit is chosen by the glass size again.
  box.Glazed = 1;
}

void ResetWindowGlazing(BoxList& list) {
  for (WindowBox& b : list.Nodes) ResetBoxGlazing(b);
}

bool HasOpenerInSetA(const BoxList& list) { return AnyOpener(list, false, {10, 11, 14, 15, 18, 19}); }

bool HasOpenerInSetB(const BoxList& list, bool topOnly) { return AnyOpener(list, topOnly, {7, 8, 9, 12, 13, 17}); }

void SetDesignOpenerFlag(const BoxList& list, WindowSpec& descriptor) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  // A null record counts as the rule not being set, so set B then decides.
  SetOpenerFlag(list, descriptor, system && GetFlagField(*system, WindowSystemOpeningRule));
}

void SetDesignOpenerFlagByType(const BoxList& list, WindowSpec& descriptor) {
  SetOpenerFlag(list, descriptor, StructureTypeFlag(TypeOpeningRule));
}

void ResetWindowDesign(BoxList& list, const WindowSpec& descriptor) {
  AssignBoxMembers(list, false, descriptor);
  NumberBoxes(list);
  ClearBoxMark(list, MarkEditorMembers);
  ClearBoxMark(list, MarkEditorMembers2);
}

void DoExistingWindowSetups(BoxList& list, WindowSpec& descriptor) {
  ResetWindowDesign(list, descriptor);
  bool glazingError = false;
  SetWindowQuick(list, descriptor, glazingError);
  if (glazingError) FatalError("Setup Error in DoExistingWindowSetups", "", 0);
}

void InitStyleIndexRec(StyleIndexRecord& record) { record = StyleIndexRecord{}; }

}  // namespace kelvor

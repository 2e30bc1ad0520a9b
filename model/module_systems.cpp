/*
 * Chooses a module's window system from the structure type's preference rows and carries the
 * result through the module's side. PutStyleInModule finds a system for the new design on a copy
 * of the descriptor, stores design and descriptor, then calls ApplyModuleDesign. That settles
 * mirroring, heights, bay poles and connecting pieces before ApplyModuleSystem ranks the
 * candidates, and afterwards rescales one module, the side or the whole structure. Callers learn
 * from the reference flags how far the change spread.
 */
#include "model/module_systems.h"

#include <algorithm>
#include <vector>

#include "foundation/error_log.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/default_window.h"
#include "model/editor_hooks.h"
#include "model/equal_division.h"
#include "model/member_flags.h"
#include "model/module_heights.h"
#include "model/module_sizing.h"
#include "model/rafter_placement.h"
#include "model/setup_lookups.h"
#include "model/side_junctions.h"
#include "model/system_suitability.h"
#include "model/window_setup.h"
#include "foundation/text_convert.h"
#include "setupdata/product_systems.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

ModuleSystemsState ModuleSystems;

namespace {

constexpr int32_t PreferenceRows = ConsSystemRec::GroupRows;

// The preference slot of an opener code (slots 8 and 9 serve codes 12, 13,
// 18 and 19 in a design with a side of kind 5).
int32_t PreferenceSlot(int16_t code, bool kind5) {
  // The flag must describe the whole design, not the one box: code 12 reads slot 6 normally, but
  // slot 8 once some side is of kind 5.
  switch (code) {
    case 1: return 2;
    case 7: case 8: return 3;
    case 9: case 17: return 4;
    case 10: case 11: return 5;
    case 12: case 13: return kind5 ? 8 : 6;
    case 18: case 19: return kind5 ? 9 : 7;
    case 14: case 15: case 16: return 10;
    case 20: return 11;
    case 21: return 12;
    // Codes not listed share slot 1, so a box with an unknown code still has a slot to ask.
    default: return 1;
  }
}

struct Candidate {
  int16_t OpenerCode = 0;
  int16_t Choice = 0;
};

// The choices the preference rows name for the design's openers, in rank
// order and then box order, each once, then ordered by opener code from the
// highest; candidates of one code keep their rank order.
std::vector<Candidate> PreferredCandidates(const BoxList& boxes) {
  const int32_t type = CurrentStructure().TypeNumber;
  const bool kind5 = HasKind5Side(boxes);
  std::vector<Candidate> candidates;
  // Rows are the outer loop, so row 1 is asked for every box before row 2 for any; the stable sort
  // below relies on that order.
  for (int32_t row = 1; row <= PreferenceRows; ++row)
    for (const WindowBox& b : boxes.Nodes) {
      int32_t choice = ConsGroupChoice(type, row, PreferenceSlot(b.OpenerCode, kind5));
      if (choice <= 0) continue;
      // A repeated choice stays with the opener code that named it first, even if a higher code
      // names it later, and is sorted by that first code.
      auto same = [&](const Candidate& c) { return c.Choice == choice; };
      if (std::none_of(candidates.begin(), candidates.end(), same))
        candidates.push_back({b.OpenerCode, static_cast<int16_t>(choice)});
    }
  // For boxes of codes 1 and 10, let row 1 name choices 7 and 4, and row 2 name 4 and 9. The list
  // becomes 7, 4, 9 (the second 4 is dropped), and sorting puts code 10 first: 4, 9, 7.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.OpenerCode > b.OpenerCode; });
  return candidates;
}

// Counts the panes across a module's design, 0 for a module without one.
int32_t PanesAcross(Module& m) {
  if (m.Blank || m.Boxes.Nodes.empty()) return 0;
  NumberBoxes(m.Boxes);
  int32_t across = 0, up = 0;
  CountWindowPanes(m.Boxes, across, up);
  return across;
}

// Empty slots are skipped, so two lists compare properly only while the side keeps the same
// modules between them.
std::vector<int32_t> ModuleHeights(const PlanSide& side) {
  std::vector<int32_t> heights;
  for (int32_t i = 1; i <= side.ModuleCount; ++i)
    if (const Module* m = SideModule(side, i)) heights.push_back(m->Window.Height);
  return heights;
}

int Sign(int32_t x) { return (x > 0) - (x < 0); }

}  // namespace

void GetPreferredPLSystem(PlanSide& side, int32_t i) {
  Module* m = SideModule(side, i);
  if (!m) return;
  std::vector<Candidate> candidates = PreferredCandidates(m->Boxes);
  // A design without boxes names no openers, so it ends here just as one whose slots are empty in
  // all rows.
  if (candidates.empty()) FatalError("Null System List in GetPreferredPLSystem", "", CurrentStructure().TypeNumber);
  for (const Candidate& c : candidates) {
    // Candidates are tried in the live descriptor, and the choice is decoded before the test so
    // that the test sees the matching system. The first that suits is simply left in place.
    m->Window.SystemChoice = c.Choice;
    DecodeSystemChoice(m->Window);
    if (SystemSuitsDesign(m->StyleName.str(), m->Boxes, m->Window)) return;
  }
  FatalError("Valid System not found in GetPreferredPLSystem", m->StyleName.str(), CurrentStructure().TypeNumber);
}

void ApplyModuleSystem(PlanSide& side, int32_t i, bool& changed) {
  changed = false;
  Module* m = SideModule(side, i);
  if (!m) return;
  // Candidates are above 0, so a caller that has cleared the choice to 0 gets a full set-up
  // whichever candidate wins.
  const int16_t before = m->Window.SystemChoice;
  GetPreferredPLSystem(side, i);
  changed = m->Window.SystemChoice != before;
  if (!changed) return;
  WindowSpec& w = m->Window;
  // These are held over the reset and the style defaults, which work on the same descriptor. The
  // mirrored byte matters because ApplyModuleDesign sets it just before calling here.
  const int16_t sill = w.SillNumber, sillFinish = w.SillFinish;
  const uint8_t mirrored = w.Mirrored;
  ResetWindowDesign(m->Boxes, w);
  SetupWindowWithSystem(m->Boxes, w);
  EditorHooks.SetModuleStyleDefaults(m->StyleName.str(), m->Boxes, w);
  EditorHooks.ReadStyleIndexRec(m->StyleName.str(), w, m->StyleIndex);
  w.SillNumber = sill;
  w.SillFinish = sillFinish;
  w.Mirrored = mirrored;
}

void ApplySideSystems(PlanSide& side, bool& changed) {
  changed = false;
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    // ApplyModuleSystem clears its flag on entry, so passing Changed itself would report the last
    // module only.
    bool one = false;
    ApplyModuleSystem(side, i, one);
    changed = changed || one;
  }
}

void ApplyModuleDesign(PlanSide& side, int32_t i, int32_t flags, int32_t oldPanesAcross, RefreshProc refreshA,
                       RefreshProc refreshB, bool& polesChanged, bool& refreshedA, bool& refreshedB) {
  polesChanged = false;
  Module* m = SideModule(side, i);
  if (!m) return;
  WindowSpec& w = m->Window;
  if (flags & DesignSetOpenerFlag) SetDesignOpenerFlagByType(m->Boxes, w);
  if (flags & DesignClearChoice) {
    w.SystemChoice = 0;
    DecodeSystemChoice(w);
  }
  w.Mirrored = 0;
  int32_t left = 0, top = 0, headLeft = 0, headRight = 0, right = 0, bottom = 0, rakeWidth = 0;
  uint8_t raked = 0, flatLeft = 0, flatRight = 0;
  CalcBoxOutline(m->Boxes, left, top, headLeft, headRight, right, bottom, rakeWidth, raked, flatLeft, flatRight);
  // Only the direction of the slope is compared, not its size: differences of 200 and 50 agree,
  // while 200 against -50, or against a level 0, mirrors the design.
  if (raked && Sign(headLeft - headRight) != Sign(w.HeadDropLeft - w.HeadDropRight)) {
    MirrorBoxes(true, m->Boxes, nullptr, w, true);
    w.Mirrored = 1;
  }
  // The heights are noted before fitting, since a changed height rules out the short path of
  // scaling this module alone.
  const std::vector<int32_t> heights = ModuleHeights(side);
  FitModuleHeights(side);
  const bool heightsChanged = ModuleHeights(side) != heights;
  bool changed = false;
  ChooseBayPolesForSide(side, changed, polesChanged);
  bool piecesChanged = false;
  ChooseConnectingPieces(side, piecesChanged);
  polesChanged = polesChanged || piecesChanged;
  ApplyModuleSystem(side, i, changed);
  // PolesChanged is already set here, but nothing has been scaled or refreshed; that is left to
  // the caller.
  if (flags & DesignStopAfterSystem) return;
  // New poles or pieces can affect more than this side, so the modules of all sides are sized
  // again. The refreshed flags are only ever raised in this function, so the caller clears them
  // beforehand.
  if (polesChanged) {
    refreshedA = refreshedB = true;
    refreshB();
    refreshA();
    CalcAllAutoModuleSizes(false);
    return;
  }
  const int32_t across = PanesAcross(*m);
  // Three panes before and three now leave the neighbours' shares alone, so this module is scaled
  // by itself. Going from three to four does so only on a side with a single module, which has no
  // neighbours to share with.
  if (!heightsChanged && (across == oldPanesAcross || (side.ModuleCount <= 1 && across > 0))) {
    ScaleModule(side, i, true);
    SetSideRafters(side);
  } else {
    // A module left with no panes forces the equal sharing even where the structure type does not
    // ask for automatic widths.
    CalcAutoModuleSize(side, across == 0);
    refreshA();
    refreshB();
    refreshedA = refreshedB = true;
  }
}

void PutStyleInModule(PlanSide& side, int32_t i, const std::string& styleName, const PickList& candidates,
                      bool keepChoice, RefreshProc refreshA, RefreshProc refreshB, bool& polesChanged,
                      bool& refreshedA, bool& refreshedB, bool& failed) {
  // Set first so that the early returns below report failure without further work.
  failed = true;
  Module* m = SideModule(side, i);
  if (!m) return;
  // The name is cut before the library is asked, so longer names that agree in their first 12
  // characters mean the same style.
  const std::string name = styleName.substr(0, 12);
  BoxList design;
  // A style that exists but cannot be read also falls back to the default window.
  if (!EditorHooks.StyleExists(name) || !EditorHooks.ReadStyleDesign(name, design)) {
    NewDefaultWindow(design);
    if (IsHouseMode(StructureTable.DesignMode)) SizeWindowByPanes(design);
  }
  ResetWindowDesign(design, m->Window);
  // The search tries the systems on a copy of the descriptor, so that a
  // style no candidate can make leaves the module as it was.
  WindowSpec trial = m->Window;
  if (!FindSystemForDesign(name, design, trial, candidates)) return;
  failed = false;
  // This must be counted before the new boxes are copied in, or ApplyModuleDesign would compare
  // the new design with itself.
  const int32_t oldPanesAcross = PanesAcross(*m);
  m->Window = trial;
  // The name has to be stored before ApplyModuleDesign runs, because the suitability test and the
  // style defaults look it up from the module.
  m->StyleName = name;
  CopyBoxList(m->Boxes, design);
  // Both forms clear the choice the search found, so the type's preferences are ranked afresh.
  // Without KeepChoice the work stops there, unscaled.
  const int32_t flags = keepChoice ? DesignSetOpenerFlag | DesignClearChoice
                                   : DesignSetOpenerFlag | DesignClearChoice | DesignStopAfterSystem;
  ApplyModuleDesign(side, i, flags, oldPanesAcross, refreshA, refreshB, polesChanged, refreshedA, refreshedB);
}

int ShowCountField() {
  if (Dialogs.FormLines.Nodes.empty()) return 0;
  FormLine& line = Dialogs.FormLines.Nodes.front();
  line.Text = RealToTextOrBlanks(ModuleSystems.Count, line.Width, 0);
  return 0;
}

int CheckCountField() {
  // Escape leaves the field unchecked and the remembered count as it was.
  if (Keyboard.CommandCode == CmdEscape) return 0;
  const int32_t n = TextToLong(FormLineText(Dialogs.FormLines, 1, ""));
  if (n < 1 || n > SideModuleSlots) return 1;
  ModuleSystems.Count = static_cast<int16_t>(n);
  return 0;
}

void InitModuleSystems() { ModuleSystems = ModuleSystemsState{}; }

void ChooseBayPolesForSide(PlanSide& side, bool& changed, bool& polesChanged) {
  // ChooseBayPoles is not given a side, so this side's poles are noted and compared afterwards; a
  // difference at either end, or its own flag, counts as a change.
  const int16_t start = side.StartBayPole, end = side.EndBayPole;
  ChooseBayPoles(changed);
  polesChanged = changed || side.StartBayPole != start || side.EndBayPole != end;
}

}  // namespace kelvor

/*
 * Carries out the designer's commands on whole modules: their details and number, copying from the
 * current module to others, lining a transom up with a sloping head, and stepping to the next
 * module. Dialog answers pass through Details, BarTools or ModuleSystems, and a command applies
 * them only after the dialog has closed without escape. Commands that change the design report
 * through DesignerFlags what the designer's loop has to do next. Boxes are looked up by row
 * number, so NumberBoxes runs before such a lookup.
 */
#include "editors/window/module_tools.h"

#include <cmath>
#include <string>

#include "editors/views/plan_views.h"
#include "editors/window/bar_moves.h"
#include "editors/window/designer_layers.h"
#include "editors/window/designer_pricing.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_sizes.h"
#include "model/profiles.h"
#include "setupdata/window_components.h"
#include "model/design_selection.h"
#include "model/equal_division.h"
#include "model/furniture.h"
#include "model/glazing.h"
#include "model/member_flags.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/rafter_placement.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_setup.h"
#include "model/structure_walks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

constexpr uint8_t CmdEscapeCode = 25;

PlanSide* SideNumber(int32_t n) {
  double direction = 0;
  return GetPlanThetap_p(n, direction);
}

// The form lines of the running dialog as Y/N answers.
FormLine* DialogLine(int n) { return GetListNode(Dialogs.FormLines, n); }
void PutYes(int n, bool yes) {
  static const std::string Yes = "Y", No = "N";
  if (FormLine* l = DialogLine(n)) l->Text = yes ? Yes : No;
}
// A line the dialog does not have counts as N.
bool IsYes(int n) {
  const FormLine* l = DialogLine(n);
  return l && l->Text.str() == "Y";
}

// ---- Module details -------------------------------------------------------

int DetailsInit() {
  const Module* m = DesignerModule();
  if (!m) return 0;
  const WindowSpec& w = m->Window;
  PutYes(1, w.Options[SpecOpening] != 0);
  for (int k = 1; k <= 3; ++k) PutYes(1 + k, w.EqualDivisionMode == k);
  PutYes(5, w.Options[0] != 0);
  PutYes(6, w.Options[0] == 0);
  PutYes(7, w.Options[SpecPlainSight] == 0);
  PutYes(8, w.Options[SpecPlainSight] == 1);
  PutYes(9, w.Options[2] == 0);
  PutYes(10, w.Options[2] == 1);
  return 0;
}

// The details dialog's answers, taken while its lines are there.
struct DetailsAnswers {
  uint8_t Opening = 0;
  uint8_t Division = 0;  // 0: no line answered Y
  uint8_t FirstOption = 0, PlainSight = 0, ThirdOption = 0;
};
DetailsAnswers Details;

int DetailsCheck() {
  if (Keyboard.CommandCode == CmdEscapeCode) return 0;
  Details.Opening = IsYes(1);
  Details.Division = 0;
  for (uint8_t k = 1; k <= 3; ++k)
    if (IsYes(1 + k)) Details.Division = k;
  Details.FirstOption = IsYes(5);
  Details.PlainSight = IsYes(7) ? 0 : 1;
  Details.ThirdOption = IsYes(9) ? 0 : 1;
  return 0;
}

// ---- Copy to modules -------------------------------------------------------

int CopyInit() {
  PutYes(1, BarTools.TransomHeights);
  PutYes(2, BarTools.ProfilesAndFinishes);
  PutYes(3, BarTools.Glazing);
  PutYes(4, BarTools.ModuleHeight);
  PutYes(5, !BarTools.AllSides);
  PutYes(6, BarTools.AllSides);
  return 0;
}

int CopyCheck() {
  if (Keyboard.CommandCode == CmdEscapeCode) return 0;
  // With nothing chosen to copy, this returns before BarTools is touched, so the earlier options
  // stand.
  if (!IsYes(1) && !IsYes(2) && !IsYes(3) && !IsYes(4)) return 1;
  BarTools.TransomHeights = IsYes(1);
  BarTools.ProfilesAndFinishes = IsYes(2);
  BarTools.Glazing = IsYes(3);
  BarTools.ModuleHeight = IsYes(4);
  BarTools.AllSides = !IsYes(5);
  return 0;
}

bool SameGlazing(const WindowBox& a, const WindowBox& b) {
  return a.BeadFinish == b.BeadFinish && a.GlassUnitDetails == b.GlassUnitDetails && a.GlassUnit == b.GlassUnit;
}

// The first box of the module that is not internal and is (or is not) an
// opener; nullptr when there is none.
const WindowBox* FirstPane(const BoxList& list, bool opener) {
  for (const WindowBox& b : list.Nodes)
    if (!b.Internal && (b.OpenerCode != 0) == opener) return &b;
  return nullptr;
}

// The box whose glazing a box of the kind takes: the first of its kind, or
// the first of the other kind when there is none.
const WindowBox* GlazingModel(const BoxList& list, bool opener) {
  const WindowBox* b = FirstPane(list, opener);
  return b ? b : FirstPane(list, !opener);
}

// All panes are held against one model, the first opener or, without openers, the first fixed
// pane. An opener and a fixed pane with different glass therefore count as differing, and
// CopyToModules refuses the copy.
bool GlazingDiffers(const BoxList& list) {
  const WindowBox* model = GlazingModel(list, FirstPane(list, true) != nullptr);
  if (!model) return false;
  for (const WindowBox& b : list.Nodes)
    if (!b.Internal && !SameGlazing(b, *model)) return true;
  return false;
}

// Sash finishes are compared among openers only. The other finishes are compared on internal boxes
// too, against the first box, because that is where CopyProfilesToModule takes them from.
bool FinishesDiffer(const BoxList& list) {
  if (list.Nodes.empty()) return false;
  const WindowBox& first = list.Nodes.front();
  const WindowBox* opener = FirstPane(list, true);
  for (const WindowBox& b : list.Nodes) {
    if (opener && b.OpenerCode != 0 && b.SashFinish != opener->SashFinish) return true;
    if (b.RightProfileFinish != first.RightProfileFinish || b.BottomProfileFinish != first.BottomProfileFinish ||
        b.BeadFinish != first.BeadFinish)
      return true;
  }
  return false;
}

}  // namespace

void ModuleDetails(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  DialogCall call;
  call.Init = DetailsInit;
  call.Check = DetailsCheck;
  call.Number = ModuleDetailsDialog;
  RunDialog(call);
  if (Keyboard.CommandCode != CmdEscapeCode) {
    WindowSpec& w = m->Window;
    const uint8_t oldOpening = w.Options[SpecOpening];
    w.Options[SpecOpening] = Details.Opening;
    if (Details.Division != 0) w.EqualDivisionMode = Details.Division;
    w.Options[0] = Details.FirstOption;
    w.Options[SpecPlainSight] = Details.PlainSight;
    w.Options[2] = Details.ThirdOption;
    const uint8_t mode = StructureTable.DesignMode;
    const bool sideModes = IsConservatoryMode(mode) || IsBayMode(mode);
    // Only a changed opening option in a conservatory or bay mode applies the module's design
    // again, as this can bring new bay poles. Otherwise the members are assigned anew and the
    // module scaled, followed by the rafters or the price.
    if (sideModes && w.Options[SpecOpening] != oldOpening) {
      int32_t across = 0, up = 0;
      CountWindowPanes(m->Boxes, across, up);
      bool poles = false, a = false, b = false;
      ApplyModuleDesign(*side, side->CurrentModule, 0, across, nullptr, nullptr, poles, a, b);
      flags.JunctionsChanged = flags.JunctionsChanged || poles;
    } else {
      AssignBoxMembers(m->Boxes, w.WindowSystem > 0, w);
      ScaleModule(*side, side->CurrentModule, true);
      HideBarDimension();
      if (IsConservatoryMode(mode))
        SetSideRafters(*side);
      else
        RepriceDesignerModule(*side, *m);
    }
    flags.Redraw = true;
    flags.Changed = true;
  }
  Keyboard.CommandCode = 0;
}

void SetModuleCount(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  if (!side) return;
  ModuleSystems.Count = side->ModuleCount;
  DialogCall call;
  call.Init = ShowCountField;
  call.Check = CheckCountField;
  call.Number = ModuleCountDialog;
  RunDialog(call);
  if (Keyboard.CommandCode != CmdEscapeCode) {
    const int32_t count = ModuleSystems.Count;
    HideInfoLine();
    HideDesignerElevation();
    HideDesignerPlan();
    // The form depends on whether the side has one module or several: going from 1 to 3 rebuilds
    // it, from 2 to 3 does not.
    if ((side->ModuleCount == 1) != (count == 1)) flags.RebuildForm = true;
    BoxList boxes;
    WindowSpec descriptor;
    StyleIndexRecord style;
    MakeDefaultWindow(boxes, descriptor, style);
    SetNumModules(*side, count, "", boxes, descriptor, style);
    FreeListNodes(boxes);
    // The current module may lie past the new count: module 5 becomes 3 when the count drops to 3.
    if (side->CurrentModule > side->ModuleCount) side->CurrentModule = side->ModuleCount;
    if (side->CurrentModule < 1 && side->ModuleCount > 0) side->CurrentModule = 1;
    bool systems = false;
    ApplySideSystems(*side, systems);
    if (systems) HideInfoLine();
    MarkSideModules(*side, 0);
    // Poles and pieces are chosen from the sizes at hand, and the sizes are then worked out again.
    // The second pass repeats the choice with the sizes the first one left.
    for (int pass = 0; pass < 2; ++pass) {
      bool poles = false, pieces = false;
      ChooseBayPoles(poles);
      ChooseConnectingPieces(*side, pieces);
      if (pieces) flags.JunctionsChanged = true;
      CalcAutoModuleSize(*side, false);
    }
    MapModulePoints();
    flags.Redraw = true;
    flags.Changed = true;
  }
  Keyboard.CommandCode = 0;
}

void AlignTransomsToModule(const Module& current, Module& other) {
  // NumberBoxes takes the list as changeable, hence the cast. The caller's module must not itself
  // be a const object.
  BoxList& mine = const_cast<BoxList&>(current.Boxes);
  NumberBoxes(mine);
  const WindowBox* first = FindBoxByNumber(mine, '0', 1);
  if (!first) return;
  // Y grows downward, so this is the transom's level measured upward. Window.Height 1000, Height
  // 200 and BottomY 400 give 800. In another module with 1200, 200 and 500 the level is 900, so
  // delta is 100 and its transom moves down to 600.
  const int32_t reference = current.Window.Height + current.Height - first->BottomY;
  NumberBoxes(other.Boxes);
  std::vector<int16_t> rows;
  for (const WindowBox& b : other.Boxes.Nodes)
    if (b.Outline.Top && !b.Outline.Bottom && !b.Marks[MarkEditorMembers2] && b.RowNumber > 0) rows.push_back(b.RowNumber);
  // The rows were gathered beforehand and each box is looked up afresh, because MoveBar changes
  // the boxes as the loop goes on.
  for (int16_t row : rows) {
    const WindowBox* b = FindBoxByNumber(other.Boxes, '0', row);
    if (!b || b->Marks[MarkEditorMembers2]) continue;
    const int32_t delta = (other.Window.Height + other.Height - b->BottomY) - reference;
    bool error = false;
    if (delta != 0) MoveBar(other.Boxes, '0', row, delta, error);
  }
}

void CopyProfilesToModule(const Module& current, Module& other, bool& notFound) {
  // The lookup changes a 32-bit number in place while the field has 16 bits, so the value goes
  // through a local.
  int32_t frame = other.Window.FrameProfile;
  bool missing = false;
  FindProfileForFinish(frame, current.Window.FrameFinish, missing);
  // The flag is only added to, so one variable can collect misses over all the modules of a copy.
  notFound = notFound || missing;
  other.Window.FrameProfile = static_cast<int16_t>(frame);
  other.Window.FrameFinish = current.Window.FrameFinish;
  other.Window.SillFinish = current.Window.SillFinish;
  missing = false;
  // The sill finish must be in place by now, since the lookup is given only the window.
  FindSillForFinish(other.Window, missing);
  notFound = notFound || missing;
  if (current.Boxes.Nodes.empty()) return;
  const WindowBox& first = current.Boxes.Nodes.front();
  const WindowBox* opener = FirstPane(current.Boxes, true);
  auto variant = [&notFound](int16_t& profile, int16_t finish) {
    int32_t p = profile;
    bool miss = false;
    FindProfileForFinish(p, finish, miss);
    notFound = notFound || miss;
    profile = static_cast<int16_t>(p);
  };
  for (WindowBox& b : other.Boxes.Nodes) {
    // Without an opener in the current module there is no sash finish to take, and the other
    // module's openers keep theirs.
    if (opener && b.OpenerCode != 0) {
      b.SashFinish = opener->SashFinish;
      variant(b.SashProfile, b.SashFinish);
    }
    b.RightProfileFinish = first.RightProfileFinish;
    variant(b.Profiles.Right, b.RightProfileFinish);
    b.BottomProfileFinish = first.BottomProfileFinish;
    variant(b.Profiles.Bottom, b.BottomProfileFinish);
    b.BeadFinish = first.BeadFinish;
    bool miss = false;
    SetBoxBeads(b, other.Window, miss);
    notFound = notFound || miss;
  }
}

void CopyGlazingToModule(const Module& current, Module& other, bool& notFound) {
  for (WindowBox& b : other.Boxes.Nodes) {
    if (b.Internal) continue;
    const WindowBox* model = GlazingModel(current.Boxes, b.OpenerCode != 0);
    if (!model) continue;
    b.BeadFinish = model->BeadFinish;
    b.GlassUnitDetails = model->GlassUnitDetails;
    b.GlassUnit = model->GlassUnit;
    b.Glazed = model->Glazed;
    bool miss = false;
    // Gaskets and beads come after the glass and finish fields, so that they are set for the new
    // glazing and not the old.
    SetBoxGaskets(b, other.Window, miss);
    SetBoxBeads(b, other.Window, miss);
    notFound = notFound || miss;
  }
}

void CopyToModules(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  const bool several = side->ModuleCount > 1;
  DialogCall call;
  call.Init = CopyInit;
  call.Check = CopyCheck;
  call.Number = several ? CopyManyDialog : CopyOneDialog;
  RunDialog(call);
  if (Keyboard.CommandCode == CmdEscapeCode) {
    Keyboard.CommandCode = 0;
    return;
  }
  Keyboard.CommandCode = 0;
  NumberBoxes(m->Boxes);
  int refusal = 0;
  // The reasons are tested in this order and only the first is shown. The modules are still
  // unchanged here, though the dialog's options are already kept in BarTools.
  if (BarTools.TransomHeights && MaxBoxNumber(m->Boxes, '0') == 0)
    refusal = CopyNoTransoms;
  else if (BarTools.Glazing && GlazingDiffers(m->Boxes))
    refusal = CopyGlazingDiffers;
  else if (BarTools.ProfilesAndFinishes && FinishesDiffer(m->Boxes))
    refusal = CopyFinishesDiffer;
  if (refusal) {
    ShowMessageBox(refusal);
    Keyboard.CommandCode = 0;
    return;
  }

  SetMouseShape(MouseBusy);
  Structure& s = CurrentStructure();
  // Cleared on every side first, so that afterwards only the sides covered by the copy are marked.
  for (PlanSide& p : s.PlanSides.Nodes) p.Rescale = 0;
  // A side with a single module has no neighbour to copy to, so the copy then covers all sides
  // whatever was answered.
  const bool everySide = BarTools.AllSides || side->ModuleCount == 1;
  bool notFound = false;
  // Module heights are copied in the first pass and the plan is scaled before the second. Transom
  // levels are worked out from these heights, so aligning them in the same pass would use outdated
  // figures.
  for (int pass = 1; pass <= 2; ++pass) {
    for (PlanSide& p : s.PlanSides.Nodes) {
      if (!everySide && &p != side) continue;
      p.Rescale = 1;
      for (int32_t i = 1; i <= p.ModuleCount; ++i) {
        Module* other = SideModule(p, i);
        // The current module is recognised by its address and skipped, as it is the source of the
        // copy.
        if (!other || other->Blank || other == m) continue;
        if (pass == 1) {
          if (BarTools.ModuleHeight) {
            other->Height = m->Height;
            other->FirstSetupNumber = m->FirstSetupNumber;
          }
          continue;
        }
        if (BarTools.TransomHeights) AlignTransomsToModule(*m, *other);
        if (BarTools.Glazing) CopyGlazingToModule(*m, *other, notFound);
        if (BarTools.ProfilesAndFinishes) CopyProfilesToModule(*m, *other, notFound);
      }
    }
    if (pass == 1 && BarTools.ModuleHeight) {
      bool poles = false, pieces = false;
      ChooseBayPoles(poles);
      ChooseAllConnectingPieces(pieces);
      if (poles || pieces) flags.JunctionsChanged = true;
      ScaleAllPlanModules(true, true);
    }
  }
  SetMouseShape(MouseArrow);
  if (several && (BarTools.TransomHeights || BarTools.ModuleHeight || BarTools.Glazing)) flags.Redraw = true;
  flags.Changed = true;
  KeyClick();
  if (notFound) ShowMessageBox(FinishVariantMissing);
  Keyboard.CommandCode = 0;
}

void AlignTransomToHead(DesignerFlags& flags) {
  Module* m = DesignerModule();
  if (!m || Designer.Click.Category != '0') return;
  NumberBoxes(m->Boxes);
  WindowBox* box = FindBoxByNumber(m->Boxes, '0', Designer.Click.Number);
  const WindowSpec& w = m->Window;
  const bool leftLower = IsLeftHeadLower(w);
  // The transom is lined up at the lower end of the head. When that is the right end, the box at
  // the right end of the bar takes the place of the numbered one, if there is such a box.
  if (box && !leftLower) {
    WindowBox* leftEnd = nullptr;
    WindowBox* rightEnd = nullptr;
    FindBottomRowEnds(m->Boxes, *box, leftEnd, rightEnd);
    if (rightEnd) box = rightEnd;
  }
  if (!box || !box->Outline.Top || !w.Raked) {
    ErrorBeep();
    return;
  }
  WindowBox outline;
  SetBoxFromWindow(w, outline);
  // A rake standing upright has no line under it to follow.
  if (!outline.Raked || std::fabs(box->RakeCosine) < 1e-9) {
    ErrorBeep();
    return;
  }
  auto second = [](int32_t profile) { return ProfileMeasure(profile, ExtrusionRec::R2); };
  const double frame = second(w.FrameProfile);
  // The point across is the frame's inner edge where the box lies on the outline, otherwise the
  // side of the bar: LeftX 300 with a bar measure of 60 gives 330.
  const double x = leftLower ? box->LeftX + (box->Outline.Left ? frame : second(box->Profiles.Left) / 2)
                             : box->RightX - (box->Outline.Right ? frame : second(box->Profiles.Right) / 2);
  // Dividing by the cosine turns the frame's measure square to the slope into a vertical one. Half
  // the transom's measure is added because BottomY runs along its middle. Head Y 200, frame 60,
  // cosine 0.8 and bar 50 give 200 + 75 + 25 = 300.
  const double target = BoxHeadYAtR(outline, static_cast<int32_t>(std::lround(x))) + frame / box->RakeCosine +
                        second(box->Profiles.Bottom) / 2;
  // Rounds to the nearest unit, with 0.0001 lifting values a hair under a half: 12.49995 becomes
  // 13.
  const int32_t delta = static_cast<int32_t>(std::floor(target - box->BottomY + 0.0001 + 0.5));
  if (delta == 0) return;
  if (target < 0) {
    ErrorBeep();
    return;
  }
  bool error = false;
  MoveBar(m->Boxes, '0', box->RowNumber, delta, error);
  if (error) {
    ErrorBeep();
    return;
  }
  flags.Redraw = true;
  flags.Changed = true;
  KeyClick();
}

void NextModule() {
  Structure& s = CurrentStructure();
  PlanSide* side = DesignerSide();
  if (!side || s.SideCount < 1) return;
  int32_t sideNo = DesignSelection.CurrentSide;
  int32_t m = side->CurrentModule;
  // One round over every module slot of every side at most.
  int32_t steps = 1;
  // Each side costs its modules plus one step to leave it. Sides of 3 and 2 modules give 1 + 4 + 3
  // = 8 steps, enough to get back to the starting module, which is chosen again if no other
  // qualifies.
  for (const PlanSide& p : s.PlanSides.Nodes) steps += p.ModuleCount + 1;
  PlanSide* at = side;
  for (; steps > 0; --steps) {
    ++m;
    if (m > at->ModuleCount) {
      // The side after the last is the first: with 4 sides, 4 % 4 + 1 is 1. Setting m to 0 makes
      // the next step try module 1.
      sideNo = sideNo % s.SideCount + 1;
      at = SideNumber(sideNo);
      m = 0;
      continue;
    }
    const Module* module = SideModule(*at, m);
    if (module && !module->Blank) {
      // The bar dimension is hidden while the old side and module are still the current ones.
      HideBarDimension();
      DesignSelection.CurrentSide = static_cast<int16_t>(sideNo);
      at->CurrentModule = static_cast<int16_t>(m);
      return;
    }
  }
  ErrorBeep();
}

}  // namespace kelvor

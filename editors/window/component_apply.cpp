/*
 * Puts a picked component, given by its kind and values in Designer, onto a design, and also
 * changes sills and mirrors modules or single openers. ApplyClickedComponent serves the part that
 * was clicked, ApplyComponentScope a module, a plan side or the whole structure; both end in the
 * helpers for a box, a bar or a module. A missing variant is passed up through NotFound, which the
 * helpers set but do not clear. ApplyToBox and ApplyToModule put their own state back on failure,
 * while ApplyToBar leaves that to its caller's copy of the plan side. Boxes must be numbered
 * before they are looked up by category and number.
 */
#include "editors/window/component_apply.h"

#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "editors/views/elevation_side.h"
#include "editors/window/designer_form.h"
#include "editors/window/designer_layers.h"
#include "foundation/text_convert.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_outlines.h"
#include "model/box_resize.h"
#include "model/box_sizes.h"
#include "model/design_selection.h"
#include "model/furniture.h"
#include "model/glazing.h"
#include "model/member_flags.h"
#include "model/module_sizing.h"
#include "model/opener_details.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/side_junctions.h"
#include "model/structure_lists.h"
#include "model/window_setup.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"
#include "ui/resource_file.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

// Places in a box's GlassUnitDetails. A 0 stored in a place means that the unit has no such part.
constexpr std::size_t DetailOuterPattern = 0, DetailOuterGlass = 1, DetailInnerPattern = 2, DetailInnerGlass = 3,
                      DetailSpacer = 4, DetailStyle = 5;
constexpr int ItemScopeBox = 30;
constexpr int ScopeDialog = 29;
constexpr int32_t ItemScopeList = 268;   // the question of message box 30
constexpr int32_t ScopeList = 32;        // the text of dialog 29

// Dialog 29: the four scopes, the current one answered "Y"; the line
// answered "Y" becomes the scope. False on escape.
int ScopeInit() {
  // Form line N stands for scope N, here and in ScopeCheck.
  for (int n = 1; n <= 4; ++n)
    if (FormLine* l = GetListNode(Dialogs.FormLines, n)) l->Text = BoolToYN(BarTools.Scope == n);
  return 0;
}
int ScopeCheck() {
  // Escape leaves the scope as it was. A result of 1 means that no line is answered "Y".
  if (Keyboard.CommandCode == CmdEscape) return 0;
  // A line newly answered "Y" wins over the scope shown before.
  int chosen = 0;
  for (int n = 1; n <= 4; ++n)
    if (const FormLine* l = GetListNode(Dialogs.FormLines, n); l && l->Text.str() == "Y")
      if (n != BarTools.Scope || chosen == 0) chosen = n;
  if (chosen == 0) return 1;
  BarTools.Scope = static_cast<int16_t>(chosen);
  return 0;
}
bool RunScopeDialog() {
  PickList lines = std::move(LoadResource(ScopeList).TextList);
  SetDialogTextLines(lines);
  FreeListNodes(lines);
  InsertDialogText(Designer.ComponentName.str());
  DialogCall call;
  call.Init = ScopeInit;
  call.Check = ScopeCheck;
  call.Number = ScopeDialog;
  RunDialog(call);
  // The command code is left standing after an escape; ApplyComponentScope clears it.
  return Keyboard.CommandCode != CmdEscape;
}

int32_t GlazingSide() { return IsConservatoryMode(StructureTable.DesignMode) ? 0 : 1; }

// An extrusion without a record counts as lacking the flag, so callers refuse it like an
// unsuitable one.
bool ExtrusionFlag(int32_t n, int offset) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, n);
  return ext && GetFlagField(*ext, offset);
}

// The profile is replaced only when a variant exists. NotFound is set but not cleared, so one flag
// can be handed through a whole row of calls and tested at the end.
void Variant(int16_t& profile, int32_t finish, bool& notFound) {
  int32_t p = profile;
  bool missing = false;
  FindProfileForFinish(p, finish, missing);
  if (missing)
    notFound = true;
  else
    profile = static_cast<int16_t>(p);
}

// The sash profile of an opening box set (kind 2) or put in the finish
// (kind 12).
void SetSash(WindowBox& b, uint8_t kind, int16_t value, bool& notFound) {
  // Profile and finish are matched again whichever of them was set, so the stored profile may be
  // the variant in the sash's finish and not the very one picked.
  if (kind == KindSashExtrusion)
    b.SashProfile = value;
  else
    b.SashFinish = value;
  Variant(b.SashProfile, b.SashFinish, notFound);
}

// The internal box (sash frame) that holds Box; nullptr when none.
WindowBox* SashOf(BoxList& list, WindowBox& box) {
  // A pane holds no link to its sash; the sash is found by position, as the first internal box
  // that the pane lies in.
  for (WindowBox& b : list.Nodes)
    if (&b != &box && b.Internal && BoxInsideBox(box, b)) return &b;
  return nullptr;
}

// Furniture on an opening box: the opener details with it, the sash from
// them and the furniture for the sash size.
void SetFurniture(BoxList& list, WindowBox& b, WindowSpec& descriptor, int16_t finish, int16_t type,
                  bool& notFound) {
  // The steps build on each other: the type leads to the opener details, these to the sash, and
  // the sash to the size by which furniture is chosen. A missing piece does not stop the run,
  // because ApplyToBox puts the list back afterwards.
  b.FurnitureFinish = finish;
  b.FurnitureType = type;
  const int32_t details = FindOpenerDetailsNo(b.OpenerCode, b.OpenerKindNumber, type, descriptor);
  if (details > 0) {
    b.OpenerDetailsNumber = static_cast<int16_t>(details);
    SetSashExt(b, b.OpenerCode);
    SetBoxQuick(list, b, descriptor);
  } else {
    notFound = true;
  }
  // The furniture is looked up by the width and height in Work, so the offset outline is worked
  // out again once the sash is settled.
  CalcBoxOffsetOutline(b);
  int32_t furniture = 0;
  bool missing = false;
  FindBoxFurniture(b, b.Work.RightX - b.Work.LeftX, b.Work.BottomY - b.Work.TopY, furniture, missing);
  if (missing) notFound = true;
  b.FurnitureNumber = static_cast<int16_t>(furniture);
}

bool ApplyGlazing(WindowBox& b, WindowSpec& descriptor, uint8_t kind, int16_t value, bool& notFound) {
  bool missing = false;
  if (kind == KindUnitType && value == AutomaticUnit) {
    b.Glazed = 1;
    SetBoxGlassUnit(b, descriptor, missing);
  } else {
    // A glazing chosen by hand: the unit is no longer chosen by the glass
    // size when the window is set up again.
    b.Glazed = 0;
    // A detail can be replaced but not added: where the unit holds 0 the component counts as not
    // found.
    auto setWhereHeld = [&](std::size_t detail) {
      if (b.GlassUnitDetails[detail] != 0)
        b.GlassUnitDetails[detail] = value;
      else
        notFound = true;
    };
    switch (kind) {
      case KindOuterPattern: setWhereHeld(DetailOuterPattern); break;
      case KindOuterGlass: setWhereHeld(DetailOuterGlass); break;
      case KindInnerGlass: setWhereHeld(DetailInnerGlass); break;
      case KindSpacer: setWhereHeld(DetailSpacer); break;
      case KindGlassStyle: setWhereHeld(DetailStyle); break;
      case KindInnerPattern:
        // The test is on the inner glass and not on the pattern, since an inner pane without a
        // pattern may still be given one.
        if (b.GlassUnitDetails[DetailInnerGlass] != 0)
          b.GlassUnitDetails[DetailInnerPattern] = value;
        else
          notFound = true;
        break;
      case KindUnitType:
        b.GlassUnit = value;
        // Fills in the details that belong to the new unit, replacing any set by hand before.
        GetUnitSizeDetails(GlazingSide(), value, b.GlassUnitDetails);
        break;
      default: break;
    }
  }
  // Gaskets and beads are chosen anew when the unit type changes, automatic or by hand; a change
  // of glass, pattern, spacer or style leaves them.
  if (kind == KindUnitType) {
    SetBoxGaskets(b, descriptor, missing);
    SetBoxBeads(b, descriptor, missing);
  }
  if (missing) notFound = true;
  return true;
}

// The plan side of the current module, or its copy, put back.
void RestoreSide(PlanSide& side, const PlanSide& copy) { CopyPlanSide(side, copy, true); }

}  // namespace

// There are two kinds of failure. False means that the component cannot go on this box, such as
// furniture on a fixed one; NotFound means that a matching part is missing. The list is put back
// in both cases. A sash profile or finish for a fixed box does nothing and still returns true.
bool ApplyToBox(BoxList& list, WindowBox& box, WindowSpec& descriptor, uint8_t kind, int16_t value, int16_t value2,
                bool& notFound) {
  BoxList undo;
  CopyBoxList(undo, list);
  bool missing = false;
  bool ok = true;
  switch (kind) {
    case KindSashExtrusion:
    case KindSashFinish:
      if (box.Level) {
        WindowBox* sash = SashOf(list, box);
        if (!sash) break;
        // The panes inside a sash carry its profile and finish too, so they are all set along with
        // it.
        SetSash(*sash, kind, value, missing);
        for (WindowBox& b : list.Nodes)
          if (b.Level && &b != sash && BoxInsideBox(b, *sash)) SetSash(b, kind, value, missing);
      } else if (box.OpenerCode != 0) {
        SetSash(box, kind, value, missing);
      }
      break;
    case KindFurniture:
      if (box.Level) {
        WindowBox* sash = SashOf(list, box);
        if (!sash) {
          ok = false;
          break;
        }
        // The furniture is worked out once for the sash, by the sash's size, and the results are
        // then copied to its panes. A lookup for each pane would go by the pane's smaller size.
        SetFurniture(list, *sash, descriptor, value, value2, missing);
        for (WindowBox& b : list.Nodes)
          if (b.Level && &b != sash && BoxInsideBox(b, *sash)) {
            b.FurnitureFinish = sash->FurnitureFinish;
            b.FurnitureType = sash->FurnitureType;
            b.FurnitureNumber = sash->FurnitureNumber;
            b.Hinges = sash->Hinges;
            b.OpenerDetailsNumber = sash->OpenerDetailsNumber;
            b.SashProfile = sash->SashProfile;
            b.SashFinish = sash->SashFinish;
          }
      } else if (box.OpenerCode != 0) {
        SetFurniture(list, box, descriptor, value, value2, missing);
      } else {
        ok = false;
      }
      break;
    case KindBeadFinish:
      // Set before the two calls below, so that gaskets and beads are chosen for a box that
      // already has the new finish.
      box.BeadFinish = value;
      SetBoxGaskets(box, descriptor, missing);
      SetBoxBeads(box, descriptor, missing);
      break;
    default:
      // The range test relies on the glazing kinds being numbered in one unbroken run from
      // KindOuterPattern to KindGlassStyle.
      if (kind >= KindOuterPattern && kind <= KindGlassStyle) ApplyGlazing(box, descriptor, kind, value, missing);
      break;
  }
  if (missing || !ok) {
    // The list is copied over the existing nodes because callers still hold Box, and ApplyToModule
    // is in the middle of its walk over them.
    CopyBoxListOver(list, undo);
    notFound = notFound || missing;
  }
  FreeListNodes(undo);
  return ok;
}

// All or nothing for one module: if any box lacks a variant, both the boxes and the window's own
// data go back to what they were.
void ApplyToModule(Module& m, uint8_t kind, int16_t value, int16_t value2, bool& notFound) {
  if (m.Blank) return;
  BoxList undoBoxes;
  CopyBoxList(undoBoxes, m.Boxes);
  const WindowSpec undoWindow = m.Window;
  bool missing = false;
  NumberBoxes(m.Boxes);
  if (kind == KindFrameFinish) {
    // A frame finish goes to all four side profiles of each box, then to the sill and the frame
    // itself, each being exchanged for its variant in that finish.
    for (WindowBox& b : m.Boxes.Nodes) {
      b.RightProfileFinish = b.BottomProfileFinish = value;
      for (int16_t* p : {&b.Profiles.Top, &b.Profiles.Bottom, &b.Profiles.Left, &b.Profiles.Right})
        Variant(*p, value, missing);
    }
    // FindSillForFinish gets only the window, so the new finish has to be stored in it first.
    m.Window.SillFinish = value;
    bool sillMissing = false;
    FindSillForFinish(m.Window, sillMissing);
    m.Window.FrameFinish = value;
    Variant(m.Window.FrameProfile, value, missing);
    missing = missing || sillMissing;
  } else {
    // Sashes are passed over here, since ApplyToBox reaches them through the panes inside them.
    for (WindowBox& b : m.Boxes.Nodes)
      if (!b.Internal) ApplyToBox(m.Boxes, b, m.Window, kind, value, value2, missing);
  }
  // These kinds alter profiles, so the window is set up again. An error from that counts as a
  // missing variant and undoes the module as well.
  if (!missing && kind <= KindSashExtrusion) {
    bool glazingError = false;
    SetWindowQuick(m.Boxes, m.Window, glazingError);
    missing = glazingError;
  }
  if (!missing && kind == KindSashFinish) {
    bool glazingError = false;
    SetWindowQuick(m.Boxes, m.Window, glazingError);
    missing = glazingError;
  }
  if (missing) {
    CopyBoxList(m.Boxes, undoBoxes);
    m.Window = undoWindow;
    notFound = true;
  }
  FreeListNodes(undoBoxes);
}

// A bar is found through the box that has it as its right side (mullion) or bottom side (transom).
// False means that the profile is unusable or there is no such bar, with nothing changed. After
// true with NotFound set, the bar may be changed in part, and the caller has to restore it.
bool ApplyToBar(Module& m, char category, int16_t n, uint8_t kind, int16_t value, bool& notFound) {
  if (kind == KindFrameExtrusion && !ExtrusionFlag(value, ExtrusionRec::UseRole3)) {
    ShowMessageBox(ProfileUnusableBox);
    return false;
  }
  NumberBoxes(m.Boxes);
  const WindowBox* head = FindBoxByNumber(m.Boxes, category, n);
  if (!head) return false;
  const bool mullion = category == '1';
  // A bar may run past several boxes. All those with the same line number and the same side kind
  // belong to it, so a bar of another kind on the same line is left alone.
  const int16_t line = mullion ? head->RightLine : head->BottomLine;
  const uint8_t sideKind = mullion ? head->SideKinds.Right : head->SideKinds.Bottom;
  bool missing = false;
  auto put = [&](int16_t& profile, int16_t& finish) {
    if (kind == KindFrameExtrusion) {
      profile = value;
    } else {
      finish = value;
      Variant(profile, value, missing);
    }
  };
  for (WindowBox& b : m.Boxes.Nodes) {
    const int16_t own = mullion ? b.RightLine : b.BottomLine;
    const uint8_t ownKind = mullion ? b.SideKinds.Right : b.SideKinds.Bottom;
    if (own != line || ownKind != sideKind || b.Internal) continue;
    if (mullion)
      put(b.Profiles.Right, b.RightProfileFinish);
    else
      put(b.Profiles.Bottom, b.BottomProfileFinish);
    // Each bar is held twice, as the right or bottom side of one box and as the left or top side
    // of its neighbour. Both must get the same profile.
    for (WindowBox& other : m.Boxes.Nodes) {
      if (&other == &b) continue;
      if (!BoxesAdjacent(b, other, false, !mullion, false, mullion, false)) continue;
      const uint8_t otherKind = mullion ? other.SideKinds.Left : other.SideKinds.Top;
      if (otherKind != sideKind) continue;
      // The finish is kept only with the box left of or above the bar, so on this side it goes
      // into a local that is dropped.
      int16_t finish = 0;
      if (mullion)
        put(other.Profiles.Left, finish);
      else
        put(other.Profiles.Top, finish);
    }
  }
  if (missing) notFound = true;
  return true;
}

// The window's overall height stays, and the boxes give way to the sill. Going from a sill of size
// 30 to one of 50 makes D 20, so a bottom edge at 1200 moves up to 1180. No sill counts as size 0.
bool ChangeSill(Module& m, int16_t sill) {
  auto sizeOf = [](int16_t n) {
    const SetupRecord* rec = n > 0 ? TableRecord(SetupTables.Sills, n) : nullptr;
    return rec ? static_cast<int32_t>(std::lround(GetRealField(*rec, SillRec::R1))) : 0;
  };
  const int32_t d = sizeOf(sill) - sizeOf(m.Window.SillNumber);
  for (WindowBox& b : m.Boxes.Nodes)
    if (b.Outline.Bottom) b.BottomY -= d;
  if (AnyBoxTooSmall(m.Boxes, 0, 0)) {
    // Adding the same D back restores the edges exactly, so no copy of the list is needed.
    for (WindowBox& b : m.Boxes.Nodes)
      if (b.Outline.Bottom) b.BottomY += d;
    return false;
  }
  // Stored only after the check, because the old number was needed for the difference and must
  // stay if the change is refused.
  m.Window.SillNumber = sill;
  CalcSillLength(m.Window);
  return true;
}

void ApplyComponentScope(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  const uint8_t kind = Designer.ComponentKind;
  const int16_t value = Designer.ComponentValue, value2 = Designer.ComponentValue2;
  bool notFound = false;
  bool applied = false;
  // In window mode there is only the current module to ask about, so a plain question takes the
  // place of the scope dialog.
  if (IsWindowMode(StructureTable.DesignMode)) {
    PickList lines = std::move(LoadResource(ItemScopeList).TextList);
    SetDialogTextLines(lines);
    FreeListNodes(lines);
    InsertDialogText(Designer.ComponentName.str());
    ShowMessageBox(ItemScopeBox);
    if (Keyboard.CommandCode == DialogAccept) {
      ApplyToModule(*m, kind, value, value2, notFound);
      applied = true;
    }
    BarTools.Scope = 4;
  } else {
    if (!RunScopeDialog()) {
      Keyboard.CommandCode = 0;
      return;
    }
    // Scope 1 takes the modules of all plan sides, 2 those of the current side, 3 the current
    // module alone. Scope 4 applies nothing here.
    if (BarTools.Scope >= 1 && BarTools.Scope <= 3) {
      Structure& s = CurrentStructure();
      LinkedList<PlanSide> copy;
      // All plan sides are copied up front, because a variant missing in one module also undoes
      // the modules that were already changed.
      for (const PlanSide& p : s.PlanSides.Nodes) CopyPlanSide(GetNewLink(copy), p, true);
      for (PlanSide& p : s.PlanSides.Nodes) {
        if (BarTools.Scope >= 2 && &p != side) continue;
        for (int32_t i = 1; i <= p.ModuleCount; ++i) {
          Module* other = SideModule(p, i);
          if (!other || (BarTools.Scope == 3 && other != m)) continue;
          ApplyToModule(*other, kind, value, value2, notFound);
        }
        if (notFound) break;
      }
      // The swap puts the copies back and leaves the changed sides to be freed. Side and M then
      // point to freed data; Applied is false in this case, which keeps the code below from using
      // M.
      if (notFound) std::swap(s.PlanSides, copy);
      FreeListNodes(copy);
      applied = !notFound;
    }
  }
  if (applied) {
    if ((kind == KindOuterGlass || kind == KindUnitType || kind == KindGlassStyle) && AnyBoxHasPanel(m->Boxes))
      HideDesignerElevation();
    flags.Redraw = true;
    flags.Changed = true;
    KeyClick();
  }
  if (notFound) ShowMessageBox(NoVariantBox);
  Keyboard.CommandCode = 0;
}

void ApplyClickedComponent(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  const DesignerClick& click = Designer.Click;
  const uint8_t kind = Designer.ComponentKind;
  const int16_t value = Designer.ComponentValue;
  PlanSide copy;
  // The whole side is copied and not just the module, since a connecting piece may belong to the
  // module before, and its junctions and scale are worked out for the side.
  CopyPlanSide(copy, *side, true);
  bool notFound = false, unusable = false, applied = false;
  if (click.ConnectingPiece && kind == KindConnectingPiece) {
    // A connecting piece is stored with the module to its left, so a click at the left end of the
    // current module changes the one before it. If there is none, nothing is applied.
    Module* at = click.Left ? SideModule(*side, side->CurrentModule - 1) : m;
    if (at) {
      at->ConnectingPiece = value;
      SetSideJunctionSizes(*side);
      ScalePlanModule(*side, true);
      applied = true;
    }
  } else if (click.Frame && !click.Sill && kind == KindFrameExtrusion) {
    if (!ExtrusionFlag(value, ExtrusionRec::UseRole1)) {
      ShowMessageBox(ProfileUnusableBox);
      unusable = true;
    } else {
      m->Window.FrameProfile = value;
      // The finish follows from the chosen profile, not from the finish the frame had.
      m->Window.FrameFinish = static_cast<int16_t>(GetProfileFinish(value));
      if (IsWindowMode(StructureTable.DesignMode)) {
        // Kept before CalcFrameAllowances overwrites them; the differences below need both values.
        const int32_t oldWidth = Designer.WidthAllowance, oldHeight = Designer.HeightAllowance;
        CalcFrameAllowances();
        if (oldWidth != Designer.WidthAllowance || oldHeight != Designer.HeightAllowance) {
          // The size typed in the form stays: the box outline takes up
          // what the frame gives or takes.
          m->Window.Width += oldWidth - Designer.WidthAllowance;
          // If the height allowance grows from 40 to 50, Dh is -10 and the outline gets 10 lower.
          // A head drop moves along with it, but one of 0 means no drop and must stay 0.
          const int32_t dh = oldHeight - Designer.HeightAllowance;
          m->Window.Height += dh;
          m->Window.HeadDropLeft += m->Window.HeadDropLeft ? dh : 0;
          m->Window.HeadDropRight += m->Window.HeadDropRight ? dh : 0;
          HideDesignerElevation();
          ScaleModule(*side, side->CurrentModule, true);
        }
      }
      flags.Redraw = true;
      bool glazingError = false;
      SetWindowQuick(m->Boxes, m->Window, glazingError);
      applied = true;
    }
  } else if (click.Frame && kind == KindFrameFinish) {
    if (click.Sill) {
      m->Window.SillFinish = value;
      FindSillForFinish(m->Window, notFound);
    } else {
      m->Window.FrameFinish = value;
      Variant(m->Window.FrameProfile, value, notFound);
      bool glazingError = false;
      if (!notFound) SetWindowQuick(m->Boxes, m->Window, glazingError);
    }
    applied = !notFound;
  } else if ((click.Category == '0' || click.Category == '1') && kind <= KindFrameFinish) {
    // A refusal has changed nothing. A missing variant may leave the bar half done, and the
    // restore at the end takes that back.
    if (!ApplyToBar(*m, click.Category, click.Number, kind, value, notFound)) {
      unusable = true;
    } else if (!notFound) {
      bool glazingError = false;
      SetWindowQuick(m->Boxes, m->Window, glazingError);
      applied = true;
    }
  } else if ((click.Category == '2' || click.Category == '3') && kind >= KindSashExtrusion &&
             kind <= KindSashFinish) {
    NumberBoxes(m->Boxes);
    WindowBox* box = FindBoxByNumber(m->Boxes, click.Category, click.Number);
    if (box) {
      // False means that this kind of part does not fit the box. ApplyToBox has already put the
      // list back, so a beep is enough and the side is not restored.
      if (!ApplyToBox(m->Boxes, *box, m->Window, kind, value, Designer.ComponentValue2, notFound)) {
        ErrorBeep();
      } else if (!notFound) {
        bool glazingError = false;
        SetWindowQuick(m->Boxes, m->Window, glazingError);
        KeyClick();
        applied = true;
        if ((kind == KindSashExtrusion || kind == KindOuterGlass || kind == KindUnitType ||
             kind == KindGlassStyle) && AnyBoxHasPanel(m->Boxes))
          HideDesignerElevation();
      }
    }
  }
  if (applied) {
    flags.Redraw = true;
    flags.Changed = true;
    // The box branch sounds its own click, so this one covers the frame, bar and connecting piece
    // kinds.
    if (kind <= KindFrameFinish || kind == KindConnectingPiece) KeyClick();
  }
  if (notFound) ShowMessageBox(NoVariantBox);
  if (notFound || unusable) {
    RestoreSide(*side, copy);
    Keyboard.CommandCode = 0;
  }
  // The copy has its own boxes, which must be freed whether or not it was used to restore the
  // side.
  FreeSideModuleBoxes(copy);
}

// A click on the frame mirrors the whole module, a click on a box only its opener.
void MirrorModule(DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  const DesignerClick& click = Designer.Click;
  NumberBoxes(m->Boxes);
  WindowBox* box = nullptr;
  if (!click.Frame) {
    if (click.Category != '2' && click.Category != '3') return;
    box = FindBoxByNumber(m->Boxes, click.Category, click.Number);
    // An opener that is its own mirror image has nothing to change, so the function leaves before
    // anything on the screen is hidden.
    if (!box || MirrorOpenerCode(box->OpenerCode) == box->OpenerCode) return;
  }
  HideBarDimension();
  HideDesignerElevation();
  if (box) {
    // Cleared on all boxes first, so that the chosen one alone goes into MirrorBoxes with the
    // mark.
    ClearBoxMark(m->Boxes, MarkAssigned);
    box->Marks[MarkAssigned] = 1;
    MirrorBoxes(false, m->Boxes, box, m->Window, true);
  } else {
    MirrorBoxes(true, m->Boxes, nullptr, m->Window, true);
    // After mirroring, a raked module's boxes are fitted again to its head drops and size. This
    // goes through a second list, as the old one is the source of the fitting.
    if (m->Window.Raked) {
      BoxList fitted;
      ResizeShapedBoxList(fitted, m->Boxes, 0, 0, m->Window.HeadDropLeft, m->Window.HeadDropRight, m->Window.Width,
                          m->Window.Height, m->Window.RakeWidth);
      CopyBoxList(m->Boxes, fitted);
      FreeListNodes(fitted);
    }
    // Switched over and not set, so mirroring twice brings the module back to unmirrored.
    m->Window.Mirrored = !m->Window.Mirrored;
  }
  flags.Redraw = true;
  flags.Changed = true;
}

}  // namespace kelvor

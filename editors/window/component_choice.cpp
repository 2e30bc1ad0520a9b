/*
 * Turns clicks on the designer's side buttons into a held tool or a chosen component, and fills
 * the details box for the element last clicked. CycleEditMode takes the click first: the top strip
 * changes the edit mode, and in mode 0 a side button goes on to ChooseComponent, which looks it up
 * in a table, offers a list built from the setup tables and either applies the pick or leaves it
 * held for later clicks. What is held lives in the shared Designer state, the tool apart from the
 * component, so leaving a tool means resetting both. ShowElementDetails works separately, from
 * Designer.Click.
 */
#include "editors/window/component_choice.h"

#include <string>

#include "editors/window/bar_moves.h"
#include "editors/window/component_apply.h"
#include "editors/window/designer_form.h"
#include "editors/window/designer_layers.h"
#include "foundation/text_convert.h"
#include "model/bar_lengths.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_outlines.h"
#include "model/module_heights.h"
#include "model/module_sizing.h"
#include "model/opener_details.h"
#include "model/window_boxes.h"
#include "platform/graphics.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// Numbers of side buttons as Mouse.SideButton reports them. These three hold a tool and have no
// row in Components.
constexpr int QueryButton = 1, BarToolButton = 9, MirrorButton = 12;
// These repeat button numbers of the Components table, so a renumbered row must be changed here
// too.
constexpr int PackerButton = 8, ConnectingButton = 10, BrickButton = 11;
constexpr int ListRows = 14;

// A size shown by the query tool: whole millimetres.
std::string Whole(double mm) { return RealToText(mm, 0, 0); }

struct ComponentButton {
  int Button;
  const char* Title;
  uint8_t Kind;
};
// Buttons 2 and 13 have no row and are no tool either, so a click on them leaves the held tool as
// it is.
constexpr ComponentButton Components[] = {
    {3, "FRAME EXTRUSION", KindFrameExtrusion},  {4, "FRAME EXTRUSION FINISH", KindFrameFinish},
    {5, "FURNITURE", KindFurniture},             {6, "OUTER GLASS TYPE", KindOuterGlass},
    {7, "INNER GLASS TYPE", KindInnerGlass},     {8, "PACKER SELECTION", KindPacker},
    {10, "CONNECTING PIECE", KindConnectingPiece}, {11, "BRICK TYPE", KindBrick},
    {14, "SASH EXTRUSION", KindSashExtrusion},   {15, "SASH EXTRUSION FINISH", KindSashFinish},
    {16, "BEAD FINISH", KindBeadFinish},         {17, "OUTER GLASS PATTERN", KindOuterPattern},
    {18, "INNER GLASS PATTERN", KindInnerPattern}, {19, "UNIT TYPE", KindUnitType},
    {20, "GLASS STYLE", KindGlassStyle},         {21, "SPACER COLOUR", KindSpacer},
    {22, "SILL TYPE", KindSill},
};

// The pointer is into the constant table and stays valid. Null stands for a button without a
// component, including the 0 that ChooseComponent puts in for a barred button.
const ComponentButton* ComponentOf(int button) {
  for (const ComponentButton& c : Components)
    if (c.Button == button) return &c;
  return nullptr;
}

// Appends to what the list already holds, which is how the automatic unit stays in front. The
// filter gets the node's Id, the record number in the setup table, not its position; without a
// filter the whole source is taken.
void CopyNames(const PickList& source, PickList& list, bool (*keep)(int32_t n) = nullptr) {
  for (const PickListNode& node : source.Nodes)
    if (!keep || keep(node.Id)) GetNewLink(list) = node;
  NamesToTexts(list);
}

// One of the two roles is enough, since the same component goes on outer frames and on bars. A
// number without a record is left out of the list.
bool FrameOrBar(int32_t n) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, n);
  return ext && (GetFlagField(*ext, ExtrusionRec::UseRole1) || GetFlagField(*ext, ExtrusionRec::UseRole3));
}
bool SashUse(int32_t n) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, n);
  return ext && GetFlagField(*ext, ExtrusionRec::UseRole2);
}

// The furniture types some opener of the module can be made with.
bool FurnitureSuits(int32_t n) {
  const Module* m = DesignerModule();
  const SetupRecord* type = TableRecord(SetupTables.FurnTypes, n);
  if (!m || !type) return false;
  const int32_t lock = GetInt16Field(*type, FurnTypeRec::LockType);
  // One fitting opener is enough to offer the type; boxes without an opener code are passed over.
  // A module with no opener therefore gives an empty list, which ChooseComponent answers with its
  // furniture message.
  for (const WindowBox& b : m->Boxes.Nodes)
    if (b.OpenerCode != 0 && FindOpenerDetailsNo(b.OpenerCode, b.OpenerKindNumber, lock, m->Window) > 0) return true;
  return false;
}

// The entries offered for Kind; empty when there are none.
PickList ComponentList(uint8_t kind) {
  const SetupNameLists& n = SetupTables.Names;
  PickList list;
  switch (kind) {
    case KindFrameExtrusion: CopyNames(n.Extrusions, list, FrameOrBar); break;
    case KindSashExtrusion: CopyNames(n.Extrusions, list, SashUse); break;
    case KindFrameFinish:
    case KindSashFinish:
    case KindBeadFinish: CopyNames(n.Finishes, list); break;
    case KindFurniture: CopyNames(n.FurnTypes, list, FurnitureSuits); break;
    case KindOuterGlass:
    case KindInnerGlass: CopyNames(n.GlassTypes, list); break;
    case KindOuterPattern:
    case KindInnerPattern: CopyNames(n.GlassPatterns, list); break;
    case KindUnitType: {
      // Added before the copy so that it is the first entry, and given only a name because
      // CopyNames makes the texts for the whole list afterwards. With it the unit type list can't
      // be empty, even with no unit types set up.
      PickListNode& automatic = GetNewLink(list);
      automatic.Name = "AUTOMATIC";
      automatic.Id = automatic.Value = AutomaticUnit;
      CopyNames(n.UnitTypes, list);
      break;
    }
    case KindGlassStyle: CopyNames(n.GlassStyles, list); break;
    case KindSpacer: CopyNames(n.Spacers, list); break;
    case KindSill: CopyNames(n.Sills, list); break;
    case KindPacker: CopyNames(n.Packers, list); break;
    case KindConnectingPiece: CopyNames(n.ConnectingPieces, list); break;
    case KindBrick: CopyNames(n.Bricks, list); break;
    default: break;
  }
  return list;
}

// The strip is painted over before writing, so a short name leaves no letters of a longer one. It
// is 80 pixels wide, ten characters of 8, hence the cut to ten. The work view must be put back, as
// later drawing relies on it.
void ShowComponentName(bool show) {
  const int x = SideButtonX(14), y = SideButtonY(3) - 15;
  SetFullView();
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(x, y, x + 10 * 8, y + 8);
  if (show) {
    platform::SetColour(Screen.Ink);
    platform::OutTextXY(x, y, Designer.ComponentName.str().substr(0, 10));
  }
  SetWorkView();
}

void DropSideTool() {
  // The same call lights a button and puts it out, so it is made only while a tool is held and
  // before SideTool is zeroed.
  if (Designer.SideTool != 0) HighlightSideButton(Designer.SideTool);
  Designer.SideTool = 0;
  Designer.QueryTool = Designer.MirrorTool = Designer.BarTool = 0;
}

// Resets the component but not the held button, which is left to DropSideTool. LastEntry is kept,
// so the next list of that kind opens where the last one was accepted.
void ClearComponent() {
  Designer.ComponentKind = NoComponent;
  Designer.ComponentName = "";
  ShowComponentName(false);
}

// At once to the module: packer, sill, brick base.
void ApplyAtOnce(uint8_t kind, int16_t value, DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  if (kind == KindPacker) {
    if (m->Packer != value) {
      // The drawings are hidden while the module still has its old packer, then heights and plan
      // are worked out with the new one. The plan is hidden only on a change to or from value 1: 0
      // to 1 hides it, 2 to 3 does not.
      HideDesignerElevation();
      if ((m->Packer == 1) != (value == 1)) HideDesignerPlan();
      m->Packer = value;
      FitModuleHeights(*side);
      ScalePlanModule(*side, true);
    }
  } else if (kind == KindSill) {
    // A refused sill leaves here before the flags are set, so nothing is redrawn or counted as
    // changed.
    if (!ChangeSill(*m, value)) {
      ErrorBeep();
      return;
    }
  } else {
    // The brick number is kept in this field; ShowElementDetails reads it back for the brick
    // panel.
    m->FirstSetupNumber = value;
  }
  flags.Redraw = true;
  flags.Changed = true;
  KeyClick();
}

}  // namespace

// Sets the state without drawing, unlike ClearComponent, so it needs no designer screen yet.
void InitModuleTools() {
  Designer.ComponentName = "";
  Designer.ComponentKind = NoComponent;
}

void ChooseComponent(DesignerFlags& flags) {
  // A further pass comes only when a list was left by a click outside it and that click hit a side
  // button. The limit of eight keeps such a chain from running on.
  for (int pass = 0; pass < 8 && Mouse.SideButtonHit; ++pass) {
    int button = Mouse.SideButton;
    const bool window = IsWindowMode(StructureTable.DesignMode);
    // Button 0 matches neither a tool nor a table row, so a button barred in this mode returns
    // below with the held tool untouched.
    if (window && (button == PackerButton || button == ConnectingButton || button == BrickButton)) button = 0;
    if (IsBayMode(StructureTable.DesignMode) && button == BarToolButton) button = 0;
    const ComponentButton* component = ComponentOf(button);
    if (button != QueryButton && button != BarToolButton && button != MirrorButton && !component) return;
    ClearComponent();
    // Read before DropSideTool zeroes it. A second click on the lit button thus only switches it
    // off: with 9 held, 9 releases it, while 12 changes over to the mirror.
    const int previous = Designer.SideTool;
    DropSideTool();
    if (previous == button) return;
    Designer.SideTool = static_cast<int16_t>(button);
    HighlightSideButton(button);
    if (button == QueryButton) Designer.QueryTool = 1;
    if (button == MirrorButton) Designer.MirrorTool = 1;
    if (button == BarToolButton) Designer.BarTool = 1;
    if (!component) return;
    if (component->Kind == KindConnectingPiece) {
      PlanSide* side = DesignerSide();
      // A connecting piece needs two modules on the side, so a single one is turned away before
      // the list opens.
      if (!side || side->ModuleCount < 2) {
        ErrorBeep();
        DropSideTool();
        return;
      }
    }
    PickList list = ComponentList(component->Kind);
    if (list.Nodes.empty()) {
      ShowMessageBox(component->Kind == KindFurniture ? NoFurnitureBox : NoExtrusionBox);
      DropSideTool();
      // Clears the code left by the message box so that it isn't read as a command later.
      Keyboard.CommandCode = 0;
      return;
    }
    // LastEntry holds a position in the list counted from 1, not a record number; a kind not
    // chosen yet has 0 and starts at the first entry.
    int32_t current = std::max<int32_t>(1, Designer.LastEntry[component->Kind]);
    // Cleared before the list opens, so that afterwards a set flag means a new click and the loop
    // can test it.
    Mouse.SideButtonHit = false;
    PopupList(component->Title, ListRows, list, current);
    const uint8_t code = Keyboard.CommandCode;
    if (code == DialogAccept) {
      const PickListNode* chosen = GetListNode(list, current);
      Designer.LastEntry[component->Kind] = static_cast<int16_t>(current);
      Designer.ComponentKind = component->Kind;
      Designer.ComponentValue = chosen ? static_cast<int16_t>(chosen->Id) : 0;
      Designer.ComponentValue2 = 0;
      Designer.ComponentName = chosen ? chosen->Name.str() : "";
      if (component->Kind == KindFurniture)
        if (const SetupRecord* type = TableRecord(SetupTables.FurnTypes, Designer.ComponentValue)) {
          // Furniture is passed on as a finish and a lock type, not as the number of the furniture
          // type. The record is looked up with ComponentValue before this line overwrites it.
          Designer.ComponentValue = static_cast<int16_t>(GetInt16Field(*type, FurnTypeRec::Finish));
          Designer.ComponentValue2 = static_cast<int16_t>(GetInt16Field(*type, FurnTypeRec::LockType));
        }
      ShowComponentName(true);
    }
    // The chosen node belongs to the list, so its number and name have to be copied before this.
    FreeListNodes(list);
    if (code != DialogAccept) {
      DropSideTool();
      ClearComponent();
      if (code == 1) continue;  // a click outside the list: taken as the next click
      return;
    }
    const uint8_t kind = Designer.ComponentKind;
    // Three ways on: packer, sill and brick act at once and are released; a frame extrusion or
    // connecting piece stays held for clicks on the drawing; the others ask for a scope and stay
    // held only under scope 4.
    if (kind == KindPacker || kind == KindSill || kind == KindBrick) {
      ApplyAtOnce(kind, Designer.ComponentValue, flags);
      DropSideTool();
      ClearComponent();
    } else if (kind != KindFrameExtrusion && kind != KindConnectingPiece) {
      ApplyComponentScope(flags);
      if (BarTools.Scope != 4) {
        DropSideTool();
        ClearComponent();
      }
    }
    return;
  }
}

void CycleEditMode(DesignerFlags& flags) {
  if (Mouse.SideTopStrip) {
    // Runs 0, 1, 2 and back to 0. Mode 0 shows the component buttons with the bar dimension, the
    // other two a tool bar each.
    Designer.EditMode = static_cast<int16_t>((Designer.EditMode + 1) % 3);
    DropSideTool();
    Designer.ComponentKind = NoComponent;
    if (Designer.EditMode == 0) {
      ShowComponentBar();
      // The height field shows a transom ('0'), other fields a mullion ('1'). Field codes below
      // FieldBoxHeight have no row in the group and pass 0.
      ShowBarDimension(Designer.FieldCode == FieldBoxHeight ? '0' : '1',
                       Designer.FieldCode >= FieldBoxHeight ? Designer.RowInGroup : 0);
    } else {
      HideBarDimension();
      Designer.EditMode == 1 ? ShowToolBar1() : ShowToolBar2();
    }
    flags.Redraw = true;
    return;
  }
  if (!Mouse.SideButtonHit) return;
  if (Designer.EditMode == 0) {
    ChooseComponent(flags);
    return;
  }
  const int button = Mouse.SideButton;
  // Buttons count from 1 and the array from 0; the range is tested first so that a number outside
  // the slots never indexes it.
  const uint8_t icon = button >= 1 && button <= SideButtonSlots ? Screen.SideButtons[button - 1] : SideButtonNone;
  if (icon == SideButtonNone || icon == SideButtonBlank) return;
  int selected = Designer.SideTool;
  if (selected != 0) HighlightSideButton(selected);
  // With 5 held, a click on 5 gives 0 and leaves no button lit; a click on 7 puts out 5 and lights
  // 7.
  selected = selected == button ? 0 : button;
  if (selected != 0) HighlightSideButton(selected);
  Designer.SideTool = static_cast<int16_t>(selected);
}

void ShowElementDetails() {
  const DesignerClick& click = Designer.Click;
  Module* m = DesignerModule();
  if (!m) return;
  const SetupNameLists& n = SetupTables.Names;
  int32_t listNumber = 0;
  // Pairs of a line number in the dialog text and the value to put there; emptied names lines to
  // blank instead.
  std::vector<std::pair<int, std::string>> fill;
  std::vector<int> emptied;
  auto name = [](const PickList& list, int32_t id) { return PickItemText(list, PickIdPosition(list, id), ""); };
  if (click.BrickPanel) {
    listNumber = 274;
    fill = {{3, name(n.Bricks, m->FirstSetupNumber)}};
  } else if (click.Sill) {
    listNumber = 261;
    fill = {{3, name(n.Sills, m->Window.SillNumber)}, {5, name(n.Finishes, m->Window.SillFinish)}};
  } else if (click.ConnectingPiece) {
    listNumber = 271;
    fill = {{3, name(n.ConnectingPieces, m->ConnectingPiece)}};
  } else if (click.Frame) {
    listNumber = 33;
    fill = {{3, name(n.Extrusions, m->Window.FrameProfile)}, {5, name(n.Finishes, m->Window.FrameFinish)}};
  } else if (click.Category == '0' || click.Category == '1') {
    // The click holds a number, not a box, so the boxes are numbered afresh before the search.
    NumberBoxes(m->Boxes);
    WindowBox* b = FindBoxByNumber(m->Boxes, click.Category, click.Number);
    if (!b) return;
    const bool mullion = click.Category == '1';
    listNumber = mullion ? 802 : 803;
    int32_t profile = 0, finish = 0, startKind = 0, endKind = 0;
    double startAngle = 0, endAngle = 0, length = 0;
    // Only the length is used here; the other results are needed just to make the call. The
    // calculation mark is then taken off the boxes so that it doesn't carry into later work.
    CalcMullionTransomLength(m->Boxes, *b, m->Window, click.Category, 1, profile, finish, startKind, endKind,
                             startAngle, endAngle, length);
    ClearBoxMark(m->Boxes, MarkCalculated);
    // A bar is stored with the box before it: a mullion as that box's right profile, a transom as
    // its bottom one.
    fill = {{3, name(n.Extrusions, mullion ? b->Profiles.Right : b->Profiles.Bottom)},
            {5, name(n.Finishes, mullion ? b->RightProfileFinish : b->BottomProfileFinish)},
            {7, Whole(length)}};
  } else if (click.Category == '2' || click.Category == '3') {
    NumberBoxes(m->Boxes);
    WindowBox* b = FindBoxByNumber(m->Boxes, click.Category, click.Number);
    if (!b) return;
    // A box inside a sash frame is shown as the opener it belongs to.
    const bool opener = click.Category == '2' || b->Level != 0;
    const WindowBox* sash = b;
    BoxCursor cursor = m->Boxes.Nodes.begin();
    // Only the hinge test below looks at the enclosing frame; the values shown still come from the
    // clicked box. If no frame is found, the box stands for itself.
    if (b->Level != 0)
      if (const WindowBox* frame = FindInternalBox(m->Boxes, cursor, *b)) sash = frame;
    const bool automatic = b->Glazed != 0;
    // Openers that hang on hinges (a hinge choice, and for the second opener
    // group an opener option) have lists of their own.
    const bool hinged = sash->FurnitureType != 0 && (!IsOpenerGroup2(*sash) || TestBoxOptionBits(*sash));
    // Chosen by opener, hinges, rake and Glazed. A hinged opener that is not raked gives 34, or
    // 743 with Glazed set; raked, it gives 748 or 800.
    if (opener && hinged)
      listNumber = b->Raked ? (automatic ? 800 : 748) : (automatic ? 743 : 34);
    else if (opener)
      listNumber = b->Raked ? (automatic ? 805 : 804) : (automatic ? 742 : 360);
    else
      listNumber = b->Raked ? (automatic ? 801 : 749) : (automatic ? 741 : 35);
    const auto& d = b->GlassUnitDetails;
    const SideReals& sight = b->SightSizes;
    const bool memberSize = sight.Top != 0 || sight.Bottom != 0 || sight.Left != 0 || sight.Right != 0;
    if (memberSize)
      fill = {{9, name(n.Finishes, b->BeadFinish)}};
    else
      emptied.push_back(9);
    // In GlassUnitDetails each pattern comes before its glass (0 and 1, then 2 and 3), followed by
    // spacer 4 and style 5, while the dialog puts the glass first.
    fill.insert(fill.end(), {{11, name(n.GlassTypes, d[1])},
                             {13, name(n.GlassPatterns, d[0])},
                             {15, name(n.GlassTypes, d[3])},
                             {17, name(n.GlassPatterns, d[2])},
                             {19, name(n.UnitTypes, b->GlassUnit)},
                             {21, name(n.GlassStyles, d[5])},
                             {23, name(n.Spacers, d[4])}});
    if (opener) {
      fill.push_back({3, name(n.Extrusions, b->SashProfile)});
      fill.push_back({5, name(n.Finishes, b->SashFinish)});
      fill.push_back({27, name(n.Finishes, b->FurnitureFinish)});
      fill.push_back({29, name(n.Furniture, b->FurnitureNumber)});
      if (!b->Raked) {
        // Fills the Work corners read on the next line: LeftX 50 and RightX 650 show a width of
        // 600. Raked boxes get no width by height, for sash or glass.
        CalcBoxSashSize(*b);
        fill.push_back({7, Whole(b->Work.RightX - b->Work.LeftX) + " x " + Whole(b->Work.BottomY - b->Work.TopY)});
      }
    }
    if (!b->Raked) {
      CalcBoxGlassSize(*b);
      fill.push_back({25, Whole(b->GlassWidth) + " x " + Whole(b->GlassHeight)});
    }
  } else {
    // A click on none of these elements opens no box.
    return;
  }
  PickList lines = std::move(LoadResource(listNumber).TextList);
  for (const auto& [line, text] : fill) {
    std::string s = PickItemText(lines, line, "");
    // Only the first '#' is replaced, and a line without one gets the value at its end: "Length #
    // mm" with 1200 becomes "Length 1200 mm".
    const std::size_t hash = s.find('#');
    if (hash != std::string::npos)
      s.replace(hash, 1, text);
    else
      s += text;
    SetPickItemText(lines, line, s);
  }
  for (int line : emptied) SetPickItemText(lines, line, "");
  SetDialogTextLines(lines);
  FreeListNodes(lines);
  ShowPreparedBox();
}

}  // namespace kelvor

/*
 * Turns the current module into the rows of an input form and carries each edited row back into
 * the design. BuildDesignerForm decides the row order and records a code and a box number for each
 * row in DesignerForm; FillDesignerForm and HandleDesignerRow read a row's meaning from these
 * lists, so the form has to be built before it is filled or handled. HandleDesignerRow passes the
 * typed value to the handler of its kind, puts the old text back on a refusal, and rescales and
 * reprices a window item once its size has changed. Outer sizes of window items and house windows
 * are shown with the frame allowances added.
 */
#include "editors/window/designer_form.h"

#include <cmath>

#include "editors/window/bar_moves.h"
#include "editors/window/component_apply.h"
#include "editors/window/designer_layers.h"
#include "editors/window/designer_pricing.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/member_sizes.h"
#include "model/module_heights.h"
#include "model/module_sizing.h"
#include "model/quick_setup.h"
#include "model/rafter_placement.h"
#include "model/roof_queries.h"
#include "model/setup_lookups.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/spread_evenly.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

DesignerFormState DesignerForm;

namespace {

constexpr int32_t MinModuleWidth = 100;
constexpr int32_t MinBoxSize = 50;

uint8_t Mode() { return StructureTable.DesignMode; }
bool WindowItem() { return IsWindowMode(Mode()); }
bool SideModes() { return IsConservatoryMode(Mode()) || IsBayMode(Mode()); }

// Rounds to the nearest whole number, halves upward. The extra 0.0001 lifts a sum that lies a hair
// below its half: 69.49995 becomes 70.00005 before the floor and so gives 70, not 69.
int32_t RoundAllowance(double x) { return static_cast<int32_t>(std::floor(x + 0.0001 + 0.5)); }

// The resource form of the current module and its fixed rows' codes.
int32_t FormFor(const PlanSide& side, const WindowSpec& w, std::vector<uint8_t>& fixed) {
  // The codes in each list stand in the order of the resource form's lines, because
  // BuildDesignerForm pairs codes and lines by position alone.
  if (WindowItem()) {
    if (!w.Raked) {
      fixed = {FieldQuantity, FieldPrice, FieldWidth, FieldHeight, FieldSillLength};
      return FlatItemForm;
    }
    // A raked window without a flat part on either side gets no rake width row; one flat flag is
    // enough to add it.
    if (!w.FlatLeft && !w.FlatRight) {
      fixed = {FieldQuantity, FieldPrice, FieldWidth, FieldLeftHeight, FieldRightHeight, FieldSillLength};
      return RakedItemForm;
    }
    fixed = {FieldQuantity, FieldPrice, FieldWidth, FieldLeftHeight, FieldRightHeight, FieldRakeWidth,
             FieldSillLength};
    return RakeFlagItemForm;
  }
  if (IsHouseMode(Mode())) {
    fixed = {FieldPrice, FieldWallPosition, FieldGroundHeight, FieldWidth, FieldHeight};
    return HouseWindowForm;
  }
  // A lone module gets no width row: DealModuleWidthChange takes a width change out of the side's
  // other modules, and here there are none.
  if (side.ModuleCount <= 1) {
    fixed = {FieldModuleHeight};
    return OneModuleForm;
  }
  fixed = {FieldWidth, FieldModuleHeight};
  return ModulesForm;
}

// Codes and Numbers grow together, one entry each per form line, so that both can be indexed by
// row - 1. The line's row number is taken before the push, hence the + 1. Number is 0 for rows
// that do not belong to a box.
void AddRow(FormLineList& form, const FormLine& source, uint8_t code, int16_t number) {
  FormLine& line = AppendFormLine(form, source);
  SetFormLineRow(line, static_cast<int>(DesignerForm.Codes.size()) + 1);
  DesignerForm.Codes.push_back(code);
  DesignerForm.Numbers.push_back(number);
}

FormLine* Row(FormLineList& form, int32_t n) { return GetListNode(form, n); }

void PutRow(FormLineList& form, int32_t n, double x) {
  if (FormLine* line = Row(form, n)) PutRealLine(*line, x, true);
}

// The box list's size of box row N of Code.
int32_t BoxRowValue(BoxList& boxes, uint8_t code, int16_t n) {
  const WindowBox* b = FindBoxByNumber(boxes, code == FieldBoxHeight ? '0' : '1', n);
  if (!b) return 0;
  if (code == FieldBoxWidth) return b->RightX - b->LeftX;
  // A raked box's height counts from coordinate 0 down to its bottom, so TopY plays no part in it;
  // other boxes use the distance between top and bottom.
  return b->Raked ? b->BottomY : b->BottomY - b->TopY;
}

double FrameMemberSize(int32_t profile, int member) {
  double size = 0;
  GetProfileSize(size, profile, member);
  return size;
}

// After a size change of a window item: the module rescaled and repriced.
void RescaleItem(PlanSide& side, Module& m, bool fromBoxes) {
  // Pricing comes last so that it works on the final sizes. With fromBoxes the window's size is
  // read back from the boxes, which is only useful after ScaleModule has fitted them.
  ScaleModule(side, side.CurrentModule, true);
  if (fromBoxes) SetWindowSizeFromBoxes(m.Boxes, m.Window);
  RepriceDesignerModule(side, m);
}

}  // namespace

// The width allowance is the sum of frame members 3 and 4; the height allowance is that of members
// 1 and 2 plus the sill's R1 if the window has a sill with a setup record. Each sum is rounded
// once as a whole: two members of 34.6 give 69.2 and so 69, where rounding them singly would give
// 70. Without a current module the former allowances stay.
void CalcFrameAllowances() {
  const Module* m = DesignerModule();
  if (!m) return;
  const WindowSpec& w = m->Window;
  Designer.WidthAllowance = RoundAllowance(FrameMemberSize(w.FrameProfile, 3) + FrameMemberSize(w.FrameProfile, 4));
  double height = FrameMemberSize(w.FrameProfile, 1) + FrameMemberSize(w.FrameProfile, 2);
  if (w.SillNumber > 0)
    if (const SetupRecord* sill = TableRecord(SetupTables.Sills, w.SillNumber)) height += GetRealField(*sill, SillRec::R1);
  Designer.HeightAllowance = RoundAllowance(height);
}

void BuildDesignerForm(FormLineList& form) {
  FreeFormLines(form);
  // The row lists are emptied together with the form. Both early returns below leave them empty,
  // so DesignerFieldCode answers 0 for every row instead of describing the rows of an earlier
  // module.
  DesignerForm = DesignerFormState{};
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  SetWindowSizeFromBoxes(m->Boxes, m->Window);
  // The boxes need fresh numbers before MaxBoxNumber is asked, since the highest number of each
  // category becomes its count of rows.
  NumberBoxes(m->Boxes);
  Designer.HeightRows = MaxBoxNumber(m->Boxes, '0');
  Designer.WidthRows = MaxBoxNumber(m->Boxes, '1');
  std::vector<uint8_t> fixed;
  ResourceItem resource = LoadResource(FormFor(*side, m->Window, fixed));
  std::vector<const FormLine*> templates;
  for (const FormLine& line : resource.FormLines.Nodes) templates.push_back(&line);
  // Besides the fixed rows the resource has to supply five lines: one pattern for the height rows,
  // one for the width rows, and the three texts.
  if (templates.size() < fixed.size() + 5) {
    LogNote("Form " + std::to_string(FormFor(*side, m->Window, fixed)) + " lacks lines of the window designer");
    return;
  }
  std::size_t t = 0;
  for (uint8_t code : fixed) AddRow(form, *templates[t++], code, 0);
  Designer.FixedRows = static_cast<int16_t>(fixed.size());
  const FormLine& heightRow = *templates[t++];
  const FormLine& widthRow = *templates[t++];
  // The two pattern lines are repeated once per box row and box column. With 2 fixed rows, 3
  // height rows and 2 width rows, the heights land on rows 3 to 5, the widths on 6 and 7 and the
  // texts on 8 to 10. MemberRow depends on this order.
  for (int16_t n = 1; n <= Designer.HeightRows; ++n) AddRow(form, heightRow, FieldBoxHeight, n);
  for (int16_t n = 1; n <= Designer.WidthRows; ++n) AddRow(form, widthRow, FieldBoxWidth, n);
  for (uint8_t code : {FieldText1, FieldText2, FieldText3}) AddRow(form, *templates[t++], code, 0);
  NumberMarkers(form);
}

void FillDesignerForm(FormLineList& form) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return;
  // The allowances are worked out anew before any row is filled, because the frame or sill may
  // differ from the last module's. Conservatory and bay modules show their width without them.
  if (WindowItem() || IsHouseMode(Mode())) CalcFrameAllowances();
  const WindowSpec& w = m->Window;
  NumberBoxes(m->Boxes);
  for (int32_t row = 1; row <= static_cast<int32_t>(DesignerForm.Codes.size()); ++row) {
    const uint8_t code = DesignerForm.Codes[static_cast<std::size_t>(row - 1)];
    const int16_t n = DesignerForm.Numbers[static_cast<std::size_t>(row - 1)];
    switch (code) {
      case FieldQuantity: PutRow(form, row, Designer.Quantity); break;
      case FieldPrice: PutRow(form, row, Designer.Price); break;
      case FieldWidth:
        PutRow(form, row, SideModes() ? w.Width : w.Width + Designer.WidthAllowance);
        break;
      case FieldHeight: PutRow(form, row, w.Height + Designer.HeightAllowance); break;
      // A head drop lowers one side below the full height: a Height of 1200 with an allowance of
      // 70 and a left drop of 300 shows 970 on the left.
      case FieldLeftHeight: PutRow(form, row, w.Height + Designer.HeightAllowance - w.HeadDropLeft); break;
      case FieldRightHeight: PutRow(form, row, w.Height + Designer.HeightAllowance - w.HeadDropRight); break;
      case FieldRakeWidth: PutRow(form, row, w.RakeWidth); break;
      case FieldSillLength: PutRow(form, row, w.SillLength); break;
      case FieldWallPosition: PutRow(form, row, m->Links[HousePositionLink]); break;
      case FieldGroundHeight: PutRow(form, row, m->Links[HouseHeightLink]); break;
      case FieldModuleHeight: PutRow(form, row, m->Height); break;
      case FieldBoxHeight:
      case FieldBoxWidth: PutRow(form, row, BoxRowValue(m->Boxes, code, n)); break;
      case FieldText1:
      case FieldText2:
      case FieldText3:
        // The three text codes are consecutive, so their distance from FieldText1 is the index
        // into Texts.
        if (FormLine* line = Row(form, row)) line->Text = m->Texts[static_cast<std::size_t>(code - FieldText1)].str();
        break;
      default: break;
    }
  }
}

uint8_t DesignerFieldCode(int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(DesignerForm.Codes.size())) return 0;
  return DesignerForm.Codes[static_cast<std::size_t>(row - 1)];
}

int16_t DesignerRowNumber(int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(DesignerForm.Numbers.size())) return 0;
  return DesignerForm.Numbers[static_cast<std::size_t>(row - 1)];
}

// Repeats the row order of BuildDesignerForm and has to change with it. With 2 fixed rows and 3
// height rows, transom 2 is on row 4 and mullion 1 on row 6.
int32_t MemberRow(char category, int32_t n) {
  if (category == '0') return Designer.FixedRows + n;
  if (category == '1') return Designer.FixedRows + Designer.HeightRows + n;
  return 0;
}

// Kind 1 sets the left height, 2 the right height and 4 the rake width; any other kind, such as
// the 8 passed for the height row, sets the whole height. Heights arrive with the frame allowance,
// which comes off before they are stored, while a rake width is taken as typed and must stay below
// the window's width.
bool SetWindowHeights(int32_t value, int kind) {
  Module* m = DesignerModule();
  if (!m) return false;
  if (value <= 0) {
    ErrorBeep();
    return false;
  }
  WindowSpec& w = m->Window;
  const int32_t v = kind == 4 ? value : value - Designer.HeightAllowance;
  switch (kind) {
    case 1:
    case 2: {
      int32_t& own = kind == 1 ? w.HeadDropLeft : w.HeadDropRight;
      int32_t& other = kind == 1 ? w.HeadDropRight : w.HeadDropLeft;
      // The side not being edited keeps its own height, and Height ends up as the taller of the
      // two. From Height 1200 and a left drop of 300, a left height of 1500 gives Height 1500 and
      // a right drop of 300. A left height of 1000 first gives a right drop of -200, which is
      // turned into a left drop of 200 with Height back at 1200.
      const int32_t kept = w.Height - other;
      w.Height = v;
      own = 0;
      other = w.Height - kept;
      if (other < 0) {
        // The other side is now the taller one: the drop moves over.
        own = -other;
        w.Height -= other;
        other = 0;
      }
      return true;
    }
    case 4:
      if (value >= w.Width) return false;
      w.RakeWidth = value;
      return true;
    default: w.Height = v; return true;
  }
}

bool SetHouseWindow(uint8_t code, int32_t value) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return false;
  // The form shows the sizes with the frame allowances: they come off
  // before the test and the store, as in a window item.
  if (code == FieldWidth) value -= Designer.WidthAllowance;
  if (code == FieldHeight) value -= Designer.HeightAllowance;
  // The new value is tried on local copies against the outline of the house wall. The module is
  // written only after all four corners have passed, so a refused value leaves it untouched.
  const std::vector<InsideDimPoint> wall = Dim4InsideHouse(*side);
  std::vector<Segment2D> outline;
  for (const InsideDimPoint& p : wall) outline.push_back({p.X1, p.Y1, p.X2, p.Y2});
  const WindowSpec& w = m->Window;
  double x = m->Links[HousePositionLink], y = m->Links[HouseHeightLink], width = w.Width;
  double dropLeft = w.HeadDropLeft, dropRight = w.HeadDropRight;
  switch (code) {
    case FieldWallPosition: x = value; break;
    case FieldGroundHeight: y = value; break;
    case FieldWidth: width = value; break;
    default: dropLeft = dropRight = value; break;
  }
  const double corners[4][2] = {{x, y}, {x + width, y}, {x + width, y + dropLeft}, {x, y + dropRight}};
  for (const auto& c : corners)
    if (!PointInPolygon(c[0], c[1], outline)) {
      ErrorBeep();
      return false;
    }
  switch (code) {
    case FieldWallPosition: m->Links[HousePositionLink] = value; break;
    case FieldGroundHeight: m->Links[HouseHeightLink] = value; break;
    case FieldWidth:
      m->Window.Width = value;
      ScaleModule(*side, side->CurrentModule, true);
      break;
    default:
      m->Window.Height = m->Window.HeadDropLeft = m->Window.HeadDropRight = value;
      ScaleModule(*side, side->CurrentModule, true);
      break;
  }
  // The drawn elevation no longer matches the module. Erasing it also clears its shown flag,
  // without which ShowDesignerElevation would do nothing.
  HideDesignerElevation();
  return true;
}

// A typed 0 returns the side to automatic widths and clears the marks of typed ones. A width above
// 100 is stored and marked, and the difference is shared among the other modules. Exactly 100 is
// refused as a typed width, though a neighbour may shrink to it.
bool DealModuleWidthChange(int32_t value, FormLineList& form, int32_t row, DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return false;
  if (value == 0) {
    CalcAutoModuleSize(*side, true);
    MarkFormField(form, row);
    MarkSideModules(*side, 0);
  } else if (value > MinModuleWidth) {
    // Widening a module from 800 to 900 makes delta 100; if two others are free and their parts
    // are 50 each, both become 50 narrower. A narrower module gives a negative delta, which widens
    // them.
    const int32_t delta = value - m->Window.Width;
    auto freeModules = [&] {
      std::vector<Module*> list;
      for (int32_t i = 1; i <= side->ModuleCount; ++i) {
        Module* other = SideModule(*side, i);
        if (other && other != m && !other->SideMark) list.push_back(other);
      }
      return list;
    };
    std::vector<Module*> free = freeModules();
    // Modules with SideMark set had their width typed and are spared at first. When no unmarked
    // module is left, the marks are cleared so that all the others can share the difference.
    if (free.empty()) {
      MarkSideModules(*side, 0);
      free = freeModules();
    }
    const int64_t n = static_cast<int64_t>(free.size());
    if (!ChargeBlock(static_cast<int64_t>(sizeof(int16_t)), n))
      FatalError("Out of memory in DealModuleWidthChange", "", static_cast<int32_t>(n));
    std::vector<int32_t> parts(free.size(), 0);
    SpreadEvenly(delta, side->Direction < 180, parts);
    ReleaseCharge(static_cast<int64_t>(sizeof(int16_t)) * n);
    // Every part is checked before a single width is stored, so that a refusal cannot leave the
    // side half changed.
    for (std::size_t k = 0; k < free.size(); ++k)
      if (free[k]->Window.Width - parts[k] < MinModuleWidth) {
        ShowMessageBox(ModuleWidthBox);
        return false;
      }
    for (std::size_t k = 0; k < free.size(); ++k) free[k]->Window.Width -= parts[k];
    m->SideMark = 1;
    m->Window.Width = value;
    // The heights are fitted and the boxes scaled only once all widths are in place, as both work
    // on the whole side.
    FitModuleHeights(*side);
    ScaleSideModules(*side, true);
  } else {
    ShowMessageBox(ModuleWidthBox);
    return false;
  }
  HideDesignerElevation();
  HideDesignerPlan();
  HideInfoLine();
  flags.Redraw = true;
  FillDesignerForm(form);
  // Filling the form has just rewritten this row with the calculated width, so the mark of an
  // automatic value is set again.
  if (value == 0) MarkFormField(form, row);
  return true;
}

bool DealMT(uint8_t code, int16_t n, int32_t value, int32_t previous, DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return false;
  if (value <= MinBoxSize) {
    ShowMessageBox(BoxTooSmallBox);
    return false;
  }
  NumberBoxes(m->Boxes);
  bool error = false;
  // MoveBar takes the change, not the new size: a row edited from 400 to 450 passes 50. The
  // numbers have just been renewed, so n means the same box as in the form.
  MoveBar(m->Boxes, code == FieldBoxHeight ? '0' : '1', n, value - previous, error);
  if (error) {
    ShowMessageBox(BoxTooSmallBox);
    return false;
  }
  HideBarDimension();
  HideDesignerElevation();
  flags.Redraw = true;
  if (IsConservatoryMode(Mode()) && code == FieldBoxWidth) SetSideRafters(*side);
  bool glazingError = false;
  SetWindowQuick(m->Boxes, m->Window, glazingError);
  if (glazingError) FatalError("Setup Error in DealMT", "", 0);
  if (WindowItem()) RepriceDesignerModule(*side, *m);
  return true;
}

bool RepriceWindow(double typed, FormLineList& form, int32_t row) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  if (!side || !m) return false;
  Designer.Price = typed;
  // The calculation is needed for a typed price too, since that price is compared with it below.
  const double calculated = CalcDesignerPrice(*side, *m);
  if (typed == 0) {
    Designer.PriceFixed = 0;
    Designer.Price = calculated;
    FillDesignerForm(form);
    MarkFormField(form, row);
    return true;
  }
  Designer.PriceFixed = 1;
  // The margin of 0.001 absorbs rounding in the real numbers: against a calculated 200, a typed
  // 199.9995 passes quietly while 199.99 brings up the box.
  if (typed < calculated - 0.001) {
    ShowMessageBox(PriceBelowCalculatedBox);
    Keyboard.CommandCode = 0;
  }
  return true;
}

bool HandleDesignerRow(FormLineList& form, const FormLineList& before, int32_t row, DesignerFlags& flags) {
  PlanSide* side = DesignerSide();
  Module* m = DesignerModule();
  const FormLine* line = Row(form, row);
  if (!side || !m || !line) return false;
  const uint8_t code = DesignerFieldCode(row);
  const std::string text = line->Text.str();
  const int32_t value = TextToLong(text);
  bool ok = true;
  // Set by the rows that resize a window item, so that scaling and repricing happen in one place
  // after the switch and only for an accepted value.
  bool itemResize = false;
  switch (code) {
    case FieldQuantity:
      ok = value > 0;
      if (ok)
        Designer.Quantity = static_cast<int16_t>(value);
      else
        ErrorBeep();
      break;
    case FieldPrice: ok = RepriceWindow(TextToReal(text), form, row); break;
    case FieldWidth:
      if (WindowItem()) {
        ok = value > 0 && value > m->Window.RakeWidth;
        if (!ok) {
          ErrorBeep();
          break;
        }
        m->Window.Width = value - Designer.WidthAllowance;
        CalcSillLength(m->Window);
        itemResize = true;
      } else if (IsHouseMode(Mode())) {
        ok = SetHouseWindow(code, value);
      } else {
        ok = DealModuleWidthChange(value, form, row, flags);
      }
      break;
    case FieldHeight:
      if (WindowItem()) {
        ok = SetWindowHeights(value, 8);
        itemResize = ok;
      } else {
        ok = SetHouseWindow(code, value);
      }
      break;
    case FieldLeftHeight:
    case FieldRightHeight:
    case FieldRakeWidth:
      ok = SetWindowHeights(value, code == FieldLeftHeight ? 1 : code == FieldRightHeight ? 2 : 4);
      itemResize = ok;
      break;
    case FieldWallPosition:
    case FieldGroundHeight: ok = SetHouseWindow(code, value); break;
    case FieldModuleHeight:
      // A module may be exactly as high as the structure's first overall height, but not higher.
      if (value > CurrentStructure().OverallHeights[0]) {
        ShowMessageBox(ModuleTooHighBox);
        ok = false;
        break;
      }
      {
        // The new height is stored first because the bay poles and connecting pieces are chosen
        // again from the design. If either choice reports a change, the caller learns of it
        // through JunctionsChanged.
        m->Height = value;
        bool poles = false, pieces = false;
        ChooseBayPoles(poles);
        ChooseConnectingPieces(*side, pieces);
        if (poles || pieces) flags.JunctionsChanged = true;
        ScalePlanModule(*side, true);
        flags.Redraw = true;
      }
      break;
    case FieldSillLength:
      if (m->Window.SillNumber <= 1) {
        ErrorBeep();
        ok = false;
        break;
      }
      m->Window.SillLength = value;
      if (WindowItem()) RepriceDesignerModule(*side, *m);
      break;
    case FieldText1:
    case FieldText2:
    case FieldText3: m->Texts[static_cast<std::size_t>(code - FieldText1)] = text; break;
    case FieldBoxHeight:
    case FieldBoxWidth: {
      // The row itself already holds the new text, so the size before the edit has to come from
      // the copy in before.
      const FormLine* old = GetListNode(before, row);
      const int32_t previous = old ? TextToLong(old->Text.str()) : 0;
      ok = DealMT(code, DesignerRowNumber(row), value, previous, flags);
      break;
    }
    default: break;
  }
  // A refused row gets its old text back, and the pending command is cleared so that it is not
  // carried out on a value that was not accepted.
  if (!ok) {
    if (FormLine* edited = Row(form, row))
      if (const FormLine* old = GetListNode(before, row)) edited->Text = old->Text;
    Keyboard.CommandCode = 0;
    return false;
  }
  // Left and right heights alter the head drops as well as the height, so for these two rows the
  // window's size is read back from the scaled boxes.
  if (itemResize && WindowItem())
    RescaleItem(*side, *m, code == FieldLeftHeight || code == FieldRightHeight);
  Designer.ModuleChanged = 1;
  return true;
}

}  // namespace kelvor

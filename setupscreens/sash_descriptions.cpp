/*
 * Describes the main screen of the sash descriptions and its two pages as tables, and opens them.
 * SashDescriptionSetups runs SashComponent, which ties the main form's lines to an Openers record;
 * its key 3 calls SashDescriptionPages, whose menu opens the beads and gaskets or the ranges and
 * cuts. InitSashDescription is the component's new-record step and fills fields that the main form
 * does not show. Lines are matched to the form by position, so moving one needs the same change in
 * the form and, where it picks a record, in the picker table.
 */
#include "setupscreens/sash_descriptions.h"

#include <array>
#include <span>

#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace O = OpenerRec;

constexpr int MainSlot = 38, PagesSlot = 11;
constexpr int16_t MainForm = 511, BeadGasketForm = 512, RangeCutForm = 513;
constexpr int16_t PagesMenu = 226;
// Stored as an ordinary end with no special case in the order checks: a start of 100000 against it
// is refused.
constexpr int32_t NoLimit = 99999;
constexpr int NewCut = 2;  // the second cut of the cut list
// Sizes the picker table and the new-record loop, but the lines Cut(1) to Cut(5) are written out,
// so another count means changing those too.
constexpr int Cuts = 5;

void PickFurniture(std::string& text, SetupScreenRec& rec) {
  PickGroupField(text, rec, SetupTables.Names.Furniture);
}

// Hinge numbers step by a 16-bit field and their flags by one byte: hinge 3 lies two fields after
// Hinge1, its flag two bytes after HingeFlag1.
constexpr ScreenLine Hinge(int k) { return ReferenceLine(O::Hinge1 + Int16Bytes * (k - 1), SetupList::Hinges); }
constexpr ScreenLine HingeNeeded(int k) { return FlagLine(O::HingeFlag1 + k - 1); }

const std::array<ScreenLine, 19> MainLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    ReferenceLine(O::SashExt, SetupList::Extrusions),
    {LineKind::Real, O::SashReal1, 0, true},
    {LineKind::Real, O::SashReal2, 0, true},
    ReferenceLine(O::LockType, SetupList::LockTypes),
    ReferenceLine(O::Furniture, SetupList::Furniture),
    Hinge(1),
    Hinge(2),
    HingeNeeded(2),
    Hinge(3),
    HingeNeeded(3),
    Hinge(4),
    HingeNeeded(4),
    Hinge(5),
    HingeNeeded(5),
    Hinge(6),
    HingeNeeded(6),
    {LineKind::Links, O::SashLinks1},
    {LineKind::Links, O::SashLinks2},
}};
const std::array<FieldPicker, 9> MainPickers = {PickAnyExtrusion, PickLockType, PickFurniture, PickHinge, PickHinge,
                                                PickHinge,        PickHinge,    PickHinge,     PickHinge};
const std::array<ComponentKey, 1> MainKeys = {{{3, SashDescriptionPages}}};

constexpr ScreenLine Bead(int k) { return ReferenceLine(O::SashBead1 + Int16Bytes * (k - 1), SetupList::Beads); }
const std::array<ScreenLine, 12> BeadGasketLines = {{
    Bead(1),
    Bead(2),
    Bead(3),
    Bead(4),
    Bead(5),
    Bead(6),
    Bead(7),
    Bead(8),
    ReferenceLine(O::SashGasket1, SetupList::Gaskets),
    ReferenceLine(O::SashGasket1 + Int16Bytes, SetupList::Gaskets),
    ReferenceLine(O::SashGasket3, SetupList::Gaskets),
    ReferenceLine(O::SashGasket3 + Int16Bytes, SetupList::Gaskets),
}};
const std::array<FieldPicker, 12> BeadGasketPickers = {PickBead, PickBead, PickBead,   PickBead,   PickBead,   PickBead,
                                                       PickBead, PickBead, PickGasket, PickGasket, PickGasket, PickGasket};

// A range's end below its start is refused at the end's line.
bool FirstRangeInOrder(const SetupScreenRec& rec, const std::string& text) { return TextToLong(text) >= LineLong(rec, 1); }
bool SecondRangeInOrder(const SetupScreenRec& rec, const std::string& text) {
  return TextToLong(text) >= LineLong(rec, 3);
}
constexpr ScreenLine Cut(int k) {
  return ChoiceLine(O::SashCut1 + k - 1, CutList, 1);
}
const std::array<ScreenLine, 10> RangeCutLines = {{
    {LineKind::Int32, O::Range1From, 0, true},
    {LineKind::Int32, O::Range1To, 0, true, SetupList::Openers, FirstRangeInOrder},
    {LineKind::Int32, O::Range2From, 0, true},
    {LineKind::Int32, O::Range2To, 0, true, SetupList::Openers, SecondRangeInOrder},
    Cut(1),
    Cut(2),
    Cut(3),
    Cut(4),
    Cut(5),
    {LineKind::Flag, O::SashFlag},
}};
const std::array<FieldPicker, Cuts> RangeCutPickers = {PickCut, PickCut, PickCut, PickCut, PickCut};

const SetupComponent SashComponent = {.Title = "SASH DESCRIPTION SETUPS",
                                      .GotoTitle = "SASH DESCRIPTION GOTO",
                                      .List = SetupList::Openers,
                                      .Form = MainForm,
                                      .InstallKeyBar = PagedRecordKeyBarInstall,
                                      .KeyBar = PagedRecordKeyBar,
                                      .Slot = MainSlot,
                                      .Lines = MainLines,
                                      .Pickers = MainPickers,
                                      .Keys = MainKeys,
                                      .Groups = true,
                                      .NewRecord = InitSashDescription};

// The pages, titled with the sash description's name.
constexpr SetupComponent Page(int16_t form, std::span<const ScreenLine> lines, std::span<const FieldPicker> pickers) {
  return RecordPage(SetupList::Openers, PageRecordName<SetupList::Openers>, form, 0, lines, pickers);
}
// OpenSetupPage takes the page itself as a template argument, so each page is a named object of
// static storage and not a temporary.
const SetupComponent BeadGasketPage = Page(BeadGasketForm, BeadGasketLines, BeadGasketPickers);
const SetupComponent RangeCutPage = Page(RangeCutForm, RangeCutLines, RangeCutPickers);

}  // namespace

bool SashDescriptionSetups() {
  RunSetupComponent(SashComponent);
  return false;
}

int16_t SashDescriptionPages(SetupScreenRec& rec) {
  static const std::array<MenuOp, 2> ops = {OpenSetupPage<BeadGasketPage>, OpenSetupPage<RangeCutPage>};
  RunPageMenu(rec, PagesMenu, PagesSlot, ops);
  return 0;
}

void InitSashDescription(SetupRecord& rec) {
  SetInt32Field(rec, O::Range1To, NoLimit);
  SetInt32Field(rec, O::Range2To, NoLimit);
  // The cuts are consecutive bytes, so k = 5 writes SashCut1 + 4.
  for (int k = 1; k <= Cuts; ++k) SetByteField(rec, O::SashCut1 + k - 1, NewCut);
  // The main form has needed lines for hinges 2 to 6 only, so the first hinge's flag is set here
  // and not by the user.
  SetFlagField(rec, O::HingeFlag1, true);
}

}  // namespace kelvor

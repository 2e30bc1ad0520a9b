/*
 * Four window component screens share the standard runner and differ in their line tables and a
 * few hooks. Gaskets and beads replace the standard goto with lists that add the size to the name,
 * both laid out by SizedGotoLine. Packers replace the load so that one form line stays blank. Each
 * screen function holds its component as a static built on the first call and then reused.
 */
#include "setupscreens/gasket_sill_setups.h"

#include <array>

#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

// No line here refers to another list, so the gasket screen has no pickers.
const std::array<ScreenLine, 3> GasketLines = {{
    {LineKind::Name},
    {LineKind::Int16, GasketRec::SizeMm, 0, true},
    {LineKind::Links, GasketRec::GasketLinks},
}};

const std::array<ScreenLine, 4> BeadLines = {{
    {LineKind::Name},
    {LineKind::Int16, BeadRec::SizeMm, 0, true},
    ReferenceLine(BeadRec::Finish, SetupList::Finishes, true),
    {LineKind::Links, BeadRec::BeadLinks},
}};

// The sill: description and name, finish and reinforcing, the height
// allowance and the two further measures, the horn, and five item-link
// lists.
const std::array<ScreenLine, 13> SillLines = {{
    {LineKind::Name},
    {LineKind::Key},
    ReferenceLine(SillRec::Finish, SetupList::Finishes, true),
    ReferenceLine(SillRec::Reinforcing, SetupList::Reinforcing),
    {LineKind::Real, SillRec::R1},
    {LineKind::Real, SillRec::R2},
    {LineKind::Real, SillRec::R3},
    {LineKind::Int32, SillRec::N2},
    {LineKind::Links, SillRec::L1},
    {LineKind::Links, SillRec::L2},
    {LineKind::Links, SillRec::L3},
    {LineKind::Links, SillRec::L4},
    {LineKind::Links, SillRec::L5},
}};

// The packer: its description, the name line (not kept), its size, its
// reinforcing and its item links.
const std::array<ScreenLine, 5> PackerLines = {{
    {LineKind::Name},
    {LineKind::Shown},
    {LineKind::Real, PackerRec::R1},
    ReferenceLine(PackerRec::Reinforcing, SetupList::Reinforcing),
    {LineKind::Links, PackerRec::L1},
}};
// Counted from 1, this is the place of the Shown line in PackerLines and must move with it.
constexpr int PackerNameLine = 2;

// The shared load runs first, so the blank replaces whatever it left on the name line. In the
// other order the load could fill the line again. A form without that line is left alone.
void LoadPacker(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  if (FormLine* line = GetListNode(rec.FormLines, PackerNameLine)) line->Text = "";
}

// N must be the number of an existing gasket, because the record is dereferenced without a test.
// GasketGoto takes its count from the gasket list itself for that reason.
std::string GasketGotoLine(int32_t n) {
  return SizedGotoLine(PickItemName(SetupTables.Names.Gaskets, n, ""),
                       GetInt16Field(*TableRecord(SetupTables.Gaskets, n), GasketRec::SizeMm));
}

// The same rule holds as for gaskets: n has to lie within the bead table.
std::string BeadGotoLine(int32_t n) {
  return SizedGotoLine(PickItemName(SetupTables.Names.Beads, n, ""),
                       GetInt16Field(*TableRecord(SetupTables.Beads, n), BeadRec::SizeMm));
}

// The title is given here, which is why the gasket component sets Goto but no GotoTitle. The bead
// screen works the same way.
int16_t GasketGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "GASKET GOTO", CountSetupRecords(SetupList::Gaskets), GasketGotoLine);
}

int16_t BeadGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "BEAD GOTO", CountSetupRecords(SetupList::Beads), BeadGotoLine);
}

const std::array<FieldPicker, 1> BeadPickers = {PickExtrusionFinish};
const std::array<FieldPicker, 2> SillPickers = {PickExtrusionFinish, PickReinforcing};
const std::array<FieldPicker, 1> PackerPickers = {PickReinforcing};

}  // namespace

// The size takes 3 characters after the padded name, so 24 gives a space, 24 and then the unit. A
// size of 0 leaves out the number and its padding but keeps the unit, which then stands three
// columns further left.
std::string SizedGotoLine(const std::string& name, int32_t sizeMm) {
  return PadRight(name, 20) + (sizeMm == 0 ? std::string() : RealToText(sizeMm, 3, 0)) + " mm";
}

// The static keeps the component alive between visits, and later calls run the same object.
bool GasketSetups() {
  static const SetupComponent gaskets{.Title = "GASKET SETUPS",
                                      .List = SetupList::Gaskets,
                                      .Form = 197,
                                      .Slot = GasketSlot,
                                      .Lines = GasketLines,
                                      .Groups = true,
                                      .Goto = GasketGoto};
  RunSetupComponent(gaskets);
  return false;
}

bool BeadSetups() {
  static const SetupComponent beads{.Title = "BEAD SETUPS",
                                    .List = SetupList::Beads,
                                    .Form = 199,
                                    .Slot = BeadSlot,
                                    .Lines = BeadLines,
                                    .Pickers = BeadPickers,
                                    .Groups = true,
                                    .Goto = BeadGoto};
  RunSetupComponent(beads);
  return false;
}

// Sills set no Goto of their own, so only a title is given for the standard one.
bool SillSetups() {
  static const SetupComponent sills{.Title = "SILL SETUPS",
                                    .GotoTitle = "SILL GOTO",
                                    .List = SetupList::Sills,
                                    .Form = 509,
                                    .Slot = SillSlot,
                                    .Lines = SillLines,
                                    .Pickers = SillPickers,
                                    .Groups = true};
  RunSetupComponent(sills);
  return false;
}

// Only the load is replaced; storing stays with the standard routine. Unlike the other three
// screens here, this one leaves Groups off.
bool PackerSetups() {
  static const SetupComponent packers{.Title = "PACKER SETUPS",
                                      .GotoTitle = "PACKER GOTO",
                                      .List = SetupList::Packers,
                                      .Form = 510,
                                      .Slot = PackerSlot,
                                      .Lines = PackerLines,
                                      .Pickers = PackerPickers,
                                      .Load = LoadPacker};
  RunSetupComponent(packers);
  return false;
}

}  // namespace kelvor

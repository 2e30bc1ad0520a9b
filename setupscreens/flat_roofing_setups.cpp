/*
 * The flat roofing form is a line table with extra checks that compare one line with another.
 * Storing goes through the shared StoreComponentRecord first and then rewrites the count as a
 * whole number. The goto list is built here too, so that records sharing a name can be told apart
 * by their ranges.
 */
#include "setupscreens/flat_roofing_setups.h"

#include <array>
#include <string>

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

namespace F = FlatRoofRec;

constexpr int16_t FlatRoofForm = 629;
// Place of the count in FlatRoofLines, counted from 1. The checks below use fixed places as well,
// so inserting a line means renumbering all of them.
constexpr int CountLine = 5;

// Only zero is refused; a negative size passes.
bool NotZeroSize(const SetupScreenRec&, const std::string& text) { return TextToReal(text) != 0; }
bool NotBelowLine6(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 6));
}
bool NotBelowLine8(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 8));
}

// The name, sizes 1 to 3, the count, the two ranges and four lists.
constexpr std::array<ScreenLine, 13> FlatRoofLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(F::F5),
    {.Kind = LineKind::Real, .Offset = F::F4, .Check = NotZeroSize},
    {.Kind = LineKind::Real, .Offset = F::F3, .Check = NotZeroSize},
    RealLine(F::F2),
    RealLine(F::F6),
    {.Kind = LineKind::Real, .Offset = F::F9, .Check = NotBelowLine6},
    RealLine(F::F7),
    {.Kind = LineKind::Real, .Offset = F::F8, .Check = NotBelowLine8},
    LinksLine(F::L1),
    LinksLine(F::L2),
    LinksLine(F::L3),
    LinksLine(F::L4),
}};

// The count is a whole number: what is typed after the point is dropped.
int StoreFlatRoofForm(SetupScreenRec& rec) {
  // A refused form or a check-only pass must end here, before the record is written below.
  int bad = StoreComponentRecord(rec);
  if (bad != 0 || rec.CheckOnly) return bad;
  if (SetupRecord* flatRoof = TableRecord(SetupTables.FlatRoofs, rec.CurrentRecord))
    SetRealField(*flatRoof, F::Count, LineLong(rec, CountLine));
  return 0;
}

constexpr SetupComponent FlatRoofScreen{.Title = "FLAT ROOFING SETUPS",
                                        .GotoTitle = "FLAT ROOFING GOTO",
                                        .List = SetupList::FlatRoofs,
                                        .Form = FlatRoofForm,
                                        .Slot = FlatRoofSlot,
                                        .Lines = FlatRoofLines,
                                        .Groups = true,
                                        .Goto = FlatRoofGoto,
                                        .Store = StoreFlatRoofForm};

// "NAME                   1000mm to   2000mm    500mm to   1500mm": record
// N's name padded to 20 characters and its ranges.
std::string FlatRoofGotoText(int32_t n) {
  // The resize also cuts a longer name to 20 characters, which keeps the ranges in line. Without a
  // record, only this name part is returned.
  std::string line = PickItemName(SetupTables.Names.FlatRoofs, n, "");
  line.resize(20, ' ');
  const SetupRecord* rec = TableRecord(SetupTables.FlatRoofs, n);
  if (!rec) return line;
  // Whole millimetres, right-aligned in 7 characters: 500 becomes four spaces and 500.
  auto mm = [rec](int at) { return RealToText(GetRealField(*rec, at), 7, 0); };
  return line + mm(F::F6) + "mm to" + mm(F::F9) + "mm" + mm(F::F7) + "mm to" + mm(F::F8) + "mm";
}

}  // namespace

bool FlatRoofSetups() {
  RunSetupComponent(FlatRoofScreen);
  return false;
}

const SetupComponent& FlatRoofComponent() { return FlatRoofScreen; }

int16_t FlatRoofGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "FLAT ROOFING GOTO", CountTableRecords(SetupTables.FlatRoofs), FlatRoofGotoText);
}

}  // namespace kelvor

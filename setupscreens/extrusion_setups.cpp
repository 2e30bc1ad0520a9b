/*
 * One flag in the extrusion record splits a single table between two screens. Each screen's
 * component carries a filter on that flag, and ExtrusionKindRecord numbers records through the
 * same filters, so its numbers agree with what the screens show. The main forms are line tables
 * with pickers for their reference lines. Key 3 leads from a main form to a page menu, whose items
 * open further forms holding the flags and dimensions.
 */
#include "setupscreens/extrusion_setups.h"

#include <array>
#include <span>

#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace X = ExtrusionRec;

constexpr int SingleSlot = 30, CompoundSlot = 32, SinglePagesSlot = 10, CompoundPagesSlot = 9;
constexpr int16_t SingleForm = 505, SingleFlagsForm = 506, DimensionsForm = 507, CompoundForm = 508,
                  CompoundFlagsForm = 543;
constexpr int16_t SinglePagesMenu = 225, CompoundPagesMenu = 240;

// The two filters are exact opposites, so a record belongs to one screen or the other and never to
// both. A record whose flag is clear counts as compound.
bool IsSingle(const SetupRecord& rec) { return GetFlagField(rec, X::SingleFlag); }
bool IsCompound(const SetupRecord& rec) { return !GetFlagField(rec, X::SingleFlag); }
// Without this a record added on the single screen could fail IsSingle and turn up among the
// compound ones. The compound screen has no such hook and relies on the flag being clear in a new
// record.
void NewSingle(SetupRecord& rec) { SetFlagField(rec, X::SingleFlag, true); }

constexpr ScreenLine Description() { return {.Kind = LineKind::Name, .Check = NotEmpty}; }
constexpr ScreenLine ShortName() { return {.Kind = LineKind::Key, .Check = NotEmpty}; }
// The finish is referred to by its key, unlike the reinforcing and member lines, which leave ByKey
// off.
constexpr ScreenLine FinishLine() {
  return {.Kind = LineKind::Reference, .Offset = X::Finish, .Of = SetupList::Finishes, .ByKey = true};
}
// The members are adjacent 16-bit fields and k counts from 1: Member(1) is Component1 itself, and
// Member(3) lies 2 * Int16Bytes after it. The compound form uses 1 to 4.
constexpr ScreenLine Member(int k) {
  return {LineKind::Reference, X::Component1 + Int16Bytes * (k - 1), 0, false, SetupList::Extrusions};
}

const std::array<ScreenLine, 8> SingleLines = {{
    Description(),
    ShortName(),
    {LineKind::Text, X::ExtCode1, 12},
    {LineKind::Text, X::ExtCode2, 12},
    FinishLine(),
    {LineKind::Reference, X::Reinforcing1, 0, false, SetupList::Reinforcing},
    {LineKind::Reference, X::Reinforcing2, 0, false, SetupList::Reinforcing},
    {LineKind::Links, X::ExtrusionLinks},
}};
const std::array<FieldPicker, 3> SinglePickers = {PickExtrusionFinish, PickReinforcing, PickReinforcing};
const std::array<ComponentKey, 1> SingleKeys = {{{3, SingleExtrusionPages}}};

// The order is that of the form, so the three role flags sit between ExtFlag2 and ExtFlag3.
// Swapping two entries would make a form line edit the wrong flag.
const std::array<ScreenLine, 11> SingleFlagLines = {{
    FlagLine(X::ExtFlag1),
    FlagLine(X::ExtFlag2),
    FlagLine(X::UseRole1),
    FlagLine(X::UseRole2),
    FlagLine(X::UseRole3),
    FlagLine(X::ExtFlag3),
    FlagLine(X::ExtFlag4),
    FlagLine(X::ExtFlag5),
    FlagLine(X::ExtFlag6),
    FlagLine(X::ExtFlag7),
    FlagLine(X::ExtFlag8),
}};
const std::array<ScreenLine, 15> DimensionLines = {{
    RealLine(X::ProfileReal12),
    RealLine(X::ProfileReal13),
    RealLine(X::ProfileReal14),
    RealLine(X::ProfileReal5),
    RealLine(X::ProfileReal6),
    RealLine(X::ProfileReal7),
    RealLine(X::ProfileSize),
    RealLine(X::ProfileReal9),
    RealLine(X::ProfileReal8),
    RealLine(X::ProfileReal10),
    RealLine(X::ProfileReal11),
    RealLine(X::ProfileReal4),
    RealLine(X::ProfileReal2),
    RealLine(X::ProfileReal3),
    RealLine(X::ProfileReal15),
}};

// A compound extrusion: its members are single extrusions, shown by their
// descriptions.
const std::array<ScreenLine, 8> CompoundLines = {{
    Description(),
    ShortName(),
    {LineKind::Text, X::ExtCode1, 12, false, SetupList::Extrusions, NotEmpty},
    FinishLine(),
    Member(1),
    Member(2),
    Member(3),
    Member(4),
}};
const std::array<FieldPicker, 5> CompoundPickers = {PickExtrusionFinish, PickSingleExtrusion, PickSingleExtrusion,
                                                    PickSingleExtrusion, PickSingleExtrusion};
const std::array<ComponentKey, 1> CompoundKeys = {{{3, CompoundExtrusionPages}}};
// These are the same record fields as on the single flags page, but only three of them. UseRole2,
// for one, cannot be changed from the compound page.
const std::array<ScreenLine, 3> CompoundFlagLines = {{FlagLine(X::ExtFlag1), FlagLine(X::UseRole1), FlagLine(X::UseRole3)}};

// Shows and NewRecord belong together here: what NewSingle sets is what IsSingle tests.
const SetupComponent SingleComponent = {.Title = "SINGLE EXTRUSION SETUPS",
                                        .GotoTitle = "SINGLE EXTRUSION GOTO",
                                        .List = SetupList::Extrusions,
                                        .Form = SingleForm,
                                        .InstallKeyBar = PagedRecordKeyBarInstall,
                                        .KeyBar = PagedRecordKeyBar,
                                        .Slot = SingleSlot,
                                        .Lines = SingleLines,
                                        .Pickers = SinglePickers,
                                        .Keys = SingleKeys,
                                        .Groups = true,
                                        .Shows = IsSingle,
                                        .NewRecord = NewSingle};
const SetupComponent CompoundComponent = {.Title = "COMPOUND EXTRUSION SETUPS",
                                          .GotoTitle = "COMPOUND EXTRUSION GOTO",
                                          .List = SetupList::Extrusions,
                                          .Form = CompoundForm,
                                          .InstallKeyBar = PagedRecordKeyBarInstall,
                                          .KeyBar = PagedRecordKeyBar,
                                          .Slot = CompoundSlot,
                                          .Lines = CompoundLines,
                                          .Pickers = CompoundPickers,
                                          .Keys = CompoundKeys,
                                          .Groups = true,
                                          .Shows = IsCompound};

// The pages of an extrusion, titled with its description.
constexpr SetupComponent Page(int16_t form, std::span<const ScreenLine> lines) {
  return RecordPage(SetupList::Extrusions, PageRecordName<SetupList::Extrusions>, form, 0, lines);
}
// The pages get spans of the line tables, not copies, so those tables must live as long as the
// pages do. As constants at namespace scope, both last for the whole run.
const SetupComponent SingleFlagsPage = Page(SingleFlagsForm, SingleFlagLines);
const SetupComponent DimensionsPage = Page(DimensionsForm, DimensionLines);
const SetupComponent CompoundFlagsPage = Page(CompoundFlagsForm, CompoundFlagLines);

}  // namespace

bool SingleExtrusionSetups() {
  RunSetupComponent(SingleComponent);
  return false;
}

bool CompoundExtrusionSetups() {
  RunSetupComponent(CompoundComponent);
  return false;
}

// M counts only records that pass the filter, while the result is a place in the full table. If
// the table holds single, compound, single, then the second single gives 3, the first compound
// gives 2 and a second compound gives 0.
int32_t ExtrusionKindRecord(int32_t m, bool single) {
  return ShownTableRecord(SetupList::Extrusions, single ? IsSingle : IsCompound, m);
}

// The order of ops must match the items of the page menu: the first opens the flags, the second
// the dimensions. Each page is a template argument, which gives every item a function of its own.
int16_t SingleExtrusionPages(SetupScreenRec& rec) {
  static const std::array<MenuOp, 2> ops = {OpenSetupPage<SingleFlagsPage>, OpenSetupPage<DimensionsPage>};
  RunPageMenu(rec, SinglePagesMenu, SinglePagesSlot, ops);
  return 0;
}

// The compound menu has the flags page alone, so a new page needs an entry here as well as an item
// in its menu.
int16_t CompoundExtrusionPages(SetupScreenRec& rec) {
  static const std::array<MenuOp, 1> ops = {OpenSetupPage<CompoundFlagsPage>};
  RunPageMenu(rec, CompoundPagesMenu, CompoundPagesSlot, ops);
  return 0;
}

}  // namespace kelvor

/*
 * Describes the window system screens as tables and hands them to the shared screen engine. Each
 * table lists a form's lines in order, with the record offset, value kind and check of each; a
 * component joins a table with its form, title and pickers. The main component runs over the list
 * of systems, and its key 3 opens a menu whose operations run the pages over the record held in
 * SetupPages.SetupPageRecord. The sash pages share one form and take their set from
 * WindowSystemScreens.SashSetNo, which must be stored before SashDescriptionsPage runs. Only the
 * wedge choice needs its own load and store, because it spans two flags.
 */
#include "setupscreens/window_systems.h"

#include <array>
#include <utility>

#include "foundation/pick_lists.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"
#include "ui/resource_file.h"

namespace kelvor {

// RunSashPage writes this just before the page opens and SashDescriptionsPage reads it back. It
// carries the set number because the page routine takes no argument.
WindowSystemScreensState WindowSystemScreens;

namespace {

namespace R = PLSystemRec;

constexpr int MainSlot = 41, PagesSlot = 46;
constexpr int16_t PagesMenu = 230;
constexpr int16_t MainForm = 514, LabourForm = 519, StandardsForm = 521, ExtrusionsForm = 517, SashForm = 518,
                  HingeForm = 772, GasketBeadForm = 523, GlassForm = 516, CutForm = 515, MiscForm = 520,
                  OtherForm = 522;
// Text lists of the pages: the equal division of new designs, the crossing
// choices, the wedge set-up.
constexpr int16_t InitialSetupList = 228, CrossingList = 229, WedgeList = 686;

// A stored cut kind of a new system: the bar ends and the corners.
constexpr int NewBarCut = 3, NewCornerCut = 2;
// Default for upper limits in a new system, so that they do not bite until the user types a real
// one. It also goes into a real field, where it is converted.
constexpr int32_t NoLimit = 99999;

// The pickers of the pages.
void PickChainHead(std::string& text, SetupScreenRec& rec) {
  PickGroupField(text, rec, SetupTables.Names.Extrusions);
}
void PickSashDescription(std::string& text, SetupScreenRec& rec) {
  PickGroupField(text, rec, SetupTables.Names.Openers);
}
void PickSill(std::string& text, SetupScreenRec& rec) {
  PickList items;
  CopyPickList(items, SetupTables.Names.Sills);
  PickListField(text, rec, "SELECT SILL", items, false, false);
}
// Shared by the pickers whose choices are a text list in the resource file. The list is moved into
// a local that lives only while the pick runs, so it is loaded again for each pick.
void PickFromTextList(std::string& text, SetupScreenRec& rec, const std::string& title, int16_t list) {
  PickList items = std::move(LoadResource(list).TextList);
  PickListField(text, rec, title, items, false, false);
}
void PickInitialSetup(std::string& text, SetupScreenRec& rec) {
  PickFromTextList(text, rec, "INITIAL SETUP", InitialSetupList);
}
void PickCrossing(std::string& text, SetupScreenRec& rec) {
  PickFromTextList(text, rec, "MULLION/TRANSOM CONSTRUCTION", CrossingList);
}
void PickWedge(std::string& text, SetupScreenRec& rec) { PickFromTextList(text, rec, "WEDGE SETUP", WedgeList); }

// Checks of EXTRUSION DETAILS: a line names an extrusion or a sill by its
// description; the first two side profiles are given together or not at all.
bool NamesExtrusion(const std::string& text) {
  // Empty text is ruled out before the search, so an empty line never counts as an extrusion.
  // Found items have positions from 1, hence the test for more than 0.
  return !text.empty() && FindPickItem(text, SetupTables.Names.Extrusions, true) > 0;
}
// Adapts NamesExtrusion to the signature of a line check; the record is not needed because the
// line is judged on its own text.
bool ExtrusionGiven(const SetupScreenRec&, const std::string& text) { return NamesExtrusion(text); }
bool SillGiven(const SetupScreenRec&, const std::string& text) {
  return !text.empty() && FindPickItem(text, SetupTables.Names.Sills, true) > 0;
}
// Places of SideExt1 and SideExt2 in ExtrusionLines, counted from 1. The two checks below read
// each other's line by these numbers, so they must change if lines are inserted above or
// reordered.
constexpr int FirstSideLine = 3, SecondSideLine = 4;
bool FirstSideNotAlone(const SetupScreenRec& rec, const std::string& text) {
  return NamesExtrusion(text) || !NamesExtrusion(LineText(rec, SecondSideLine));
}
bool SecondSideNotAlone(const SetupScreenRec& rec, const std::string& text) {
  return NamesExtrusion(text) || !NamesExtrusion(LineText(rec, FirstSideLine));
}

// The six link lists lie one pointer apart in the record, counted from 1: Links(5) is four
// pointers past StockLinks1.
constexpr ScreenLine Links(int k) { return LinksLine(PLSystemRec::StockLinks1 + PointerBytes * (k - 1)); }
// Offset of rate k, counted from 1, in a run of adjacent reals: LabourRate(9) is eight reals past
// LabourRate1.
constexpr int LabourRate(int k) { return PLSystemRec::LabourRate1 + RealBytes * (k - 1); }

// The entries follow the lines of the form, not the layout of the record, which is why links 5 and
// 6 come before 1 to 4. Moving an entry ties a different field to the line on screen.
const std::array<ScreenLine, 16> MainLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    {.Kind = LineKind::Key, .Check = NotEmpty},
    {.Kind = LineKind::Text, .Offset = R::CommentName, .Size = 12, .Check = PlainFileName, .Reload = true},
    FlagLine(R::ChoiceGroupFlag),
    FlagLine(R::AllowLeftLower),
    FlagLine(R::AllowRightLower),
    FlagLine(R::AllowLevelHeads),
    {LineKind::Int16, R::ChoiceOrder},
    {LineKind::Text, R::StyleMask, 12},
    ReferenceLine(R::ProfileChainHead, SetupList::Extrusions, true),
    Links(5),
    Links(6),
    Links(1),
    Links(2),
    Links(3),
    Links(4),
}};
// One picker for sixteen lines: it serves the profile chain, the table's only reference line. The
// other lines have no entry here.
const std::array<FieldPicker, 1> MainPickers = {PickChainHead};

const std::array<ScreenLine, 13> LabourLines = {{
    RealLine(R::MarkupPercent),
    RealLine(R::ExtraLabour),
    RealLine(LabourRate(9)),
    RealLine(R::FixedLabour),
    RealLine(LabourRate(1)),
    RealLine(LabourRate(2)),
    RealLine(LabourRate(3)),
    RealLine(LabourRate(6)),
    RealLine(LabourRate(7)),
    RealLine(LabourRate(8)),
    RealLine(LabourRate(4)),
    RealLine(LabourRate(5)),
    ReferenceLine(R::PrepList, SetupList::PrepTimes),
}};
const std::array<FieldPicker, 1> LabourPickers = {PickPrepTime};

const std::array<ScreenLine, 4> StandardsLines = {{
    {LineKind::Int32, R::StandardRange1Low, 0, true},
    {LineKind::Int32, R::StandardRange1High, 0, true},
    {LineKind::Int32, R::StandardRange2Low, 0, true},
    {LineKind::Int32, R::StandardRange2High, 0, true},
}};

// The four frame and sill lines must be filled, the two side lines depend on each other, and the
// remaining five may stay empty. SideExt4 stands before SideExt3 because the order is that of the
// form.
const std::array<ScreenLine, 11> ExtrusionLines = {{
    {.Kind = LineKind::Reference, .Offset = R::FrameExt1, .Of = SetupList::Extrusions, .Check = ExtrusionGiven},
    {.Kind = LineKind::Reference, .Offset = R::FrameExt2, .Of = SetupList::Extrusions, .Check = ExtrusionGiven},
    {.Kind = LineKind::Reference, .Offset = R::SideExt1, .Of = SetupList::Extrusions, .Check = FirstSideNotAlone},
    {.Kind = LineKind::Reference, .Offset = R::SideExt2, .Of = SetupList::Extrusions, .Check = SecondSideNotAlone},
    ReferenceLine(R::SideExt4, SetupList::Extrusions),
    ReferenceLine(R::SideExt3, SetupList::Extrusions),
    ReferenceLine(R::SideExt5, SetupList::Extrusions),
    ReferenceLine(R::SideKind4Ext, SetupList::Extrusions),
    ReferenceLine(R::SideKind5Ext, SetupList::Extrusions),
    {.Kind = LineKind::Reference, .Offset = R::DefaultSill, .Of = SetupList::Sills, .Check = SillGiven},
    {.Kind = LineKind::Reference, .Offset = R::AlternativeSill, .Of = SetupList::Sills, .Check = SillGiven},
}};
// Here each line has a picker, so the two arrays run in step. The frame lines use
// PickAnyExtrusion; the side lines use the picker that also offers none, matching their optional
// checks.
const std::array<FieldPicker, 11> ExtrusionPickers = {
    PickAnyExtrusion,          PickAnyExtrusion,          PickSingleExtrusionOrNone, PickSingleExtrusionOrNone,
    PickSingleExtrusionOrNone, PickSingleExtrusionOrNone, PickSingleExtrusionOrNone, PickSingleExtrusionOrNone,
    PickSingleExtrusionOrNone, PickSill,                  PickSill};

// SASH DESCRIPTIONS #s: line g holds the sash description of opener-code
// group g in set s.
constexpr int SashSets = 4;
constexpr std::array<ScreenLine, R::SashGroups> SashLinesOf(int set) {
  std::array<ScreenLine, R::SashGroups> lines{};
  for (int g = 1; g <= R::SashGroups; ++g) lines[g - 1] = ReferenceLine(R::SashDescription(g, set), SetupList::Openers);
  return lines;
}
// Kept at namespace scope because a page receives its lines as a span, which does not own them; a
// table built inside SashDescriptionsPage would have to outlive the running page.
constexpr std::array<std::array<ScreenLine, R::SashGroups>, SashSets> SashLines = {
    SashLinesOf(1), SashLinesOf(2), SashLinesOf(3), SashLinesOf(4)};
constexpr std::array<const char*, SashSets> SashTitles = {" SASH DESCRIPTIONS #1", " SASH DESCRIPTIONS #2",
                                                          " SASH DESCRIPTIONS #3", " SASH DESCRIPTIONS #4"};
// Ten entries for R::SashGroups lines. If the group count grows, this list must grow too: the
// missing entries would be empty pickers, with no compile error.
const std::array<FieldPicker, R::SashGroups> SashPickers = {
    PickSashDescription, PickSashDescription, PickSashDescription, PickSashDescription, PickSashDescription,
    PickSashDescription, PickSashDescription, PickSashDescription, PickSashDescription, PickSashDescription};

const std::array<ScreenLine, 1> HingeLines = {{ReferenceLine(R::HingeGroup, SetupList::Hinges)}};
const std::array<FieldPicker, 1> HingePickers = {PickHinge};

constexpr ScreenLine Bead(int k) { return ReferenceLine(R::Bead1 + Int16Bytes * (k - 1), SetupList::Beads); }
const std::array<ScreenLine, 10> GasketBeadLines = {{
    Bead(1),
    Bead(2),
    Bead(3),
    Bead(4),
    Bead(5),
    Bead(6),
    Bead(7),
    Bead(8),
    ReferenceLine(R::Gasket1, SetupList::Gaskets),
    ReferenceLine(R::Gasket2, SetupList::Gaskets),
}};
const std::array<FieldPicker, 10> GasketBeadPickers = {PickBead, PickBead, PickBead, PickBead,   PickBead,
                                                       PickBead, PickBead, PickBead, PickGasket, PickGasket};

const std::array<ScreenLine, 7> GlassLines = {{
    ReferenceLine(R::UnitType, SetupList::UnitTypes, true),
    ReferenceLine(R::GlassType, SetupList::GlassTypes, true),
    {LineKind::Int32, R::GlassSizeLimit, 0, true},
    FlagLine(R::GlassLimitBothSides),
    RealLine(R::GlassAreaLimit, true),
    ReferenceLine(R::LargeUnitType, SetupList::UnitTypes, true),
    ReferenceLine(R::LargeGlassType, SetupList::GlassTypes, true),
}};
const std::array<FieldPicker, 4> GlassPickers = {PickUnitType, PickGlassType, PickUnitType, PickGlassType};

// The cut kinds are single bytes side by side, so cut k lies k - 1 bytes past CutKind1.
// InitWindowSystem fills them by the same formula.
constexpr ScreenLine Cut(int k) { return ChoiceLine(R::CutKind1 + k - 1, CutList, 1); }
const std::array<ScreenLine, 9> CutLines = {{
    Cut(1),
    Cut(2),
    Cut(3),
    Cut(4),
    Cut(5),
    Cut(6),
    Cut(7),
    Cut(8),
    FlagLine(R::CutFlag),
}};
const std::array<FieldPicker, 8> CutPickers = {PickCut, PickCut, PickCut, PickCut, PickCut, PickCut, PickCut, PickCut};

// The crossing choices are kept from 0: item n + 1 of their list.
const std::array<ScreenLine, 13> MiscLines = {{
    ChoiceLine(R::InitialSetup, InitialSetupList),
    ChoiceLine(R::BarConstruction1, CrossingList, 1, 1),
    ChoiceLine(R::BarConstruction2, CrossingList, 1, 1),
    RealLine(R::MiscReal, true),
    FlagLine(R::MiscFlag5),
    FlagLine(R::MiscFlag6),
    FlagLine(R::MiscFlag7),
    FlagLine(R::OpenerFlagRule),
    FlagLine(R::MiscFlag9),
    FlagLine(R::MiscFlag10),
    FlagLine(R::MiscFlag11),
    FlagLine(R::MiscFlag12),
    FlagLine(R::MiscFlag13),
}};
const std::array<FieldPicker, 3> MiscPickers = {PickInitialSetup, PickCrossing, PickCrossing};

// OTHER DETAILS line 4: the wedge set-up, one of three choices over two
// flags, stored from the pick value (the text typed there is not read).
constexpr int WedgeLine = 4;
// Items of the wedge list, counted from 1. The first sets WedgeChoice1, the third sets
// WedgeChoice3, and the second is stored as both flags off.
constexpr int WedgeFirst = 1, WedgeNone = 2, WedgeThird = 3;
const std::array<ScreenLine, 7> OtherLines = {{
    FlagLine(R::OtherDetailsFlag1),
    {LineKind::Int16, R::OtherDetailsInt, 0, true},
    RealLine(R::OtherDetailsReal1, true),
    {LineKind::Shown},
    RealLine(R::OtherDetailsReal2, true),
    FlagLine(R::SillByDefault),
    FlagLine(R::OtherDetailsFlag2),
}};
const std::array<FieldPicker, 1> OtherPickers = {PickWedge};

// Looked up anew on each call from the current page record. It may be used only while that number
// names a record of the table, since the result is dereferenced at once.
SetupRecord& PageSystem() { return *TableRecord(SetupTables.PLSystems, SetupPages.SetupPageRecord); }

void LoadOtherDetails(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  const SetupRecord& system = PageSystem();
  int choice = GetFlagField(system, R::WedgeChoice1)   ? WedgeFirst
               : GetFlagField(system, R::WedgeChoice3) ? WedgeThird
                                                       : WedgeNone;
  ShowChoice(rec, WedgeLine, WedgeList, choice);
}

int StoreOtherDetails(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  // A bad line or a check-only pass ends here, so the wedge flags change only in a real store that
  // succeeded.
  if (bad > 0 || rec.CheckOnly) return bad;
  int32_t choice = LinePickValue(rec, WedgeLine);
  // A pick value outside 1 to 3 leaves the flags as they were and still counts as a good store.
  if (choice < WedgeFirst || choice > WedgeThird) return 0;
  SetupRecord& system = PageSystem();
  // Both flags are written each time, so the old choice is cleared. Going from item 1 to item 3
  // turns WedgeChoice1 off and WedgeChoice3 on; item 2 turns both off.
  SetFlagField(system, R::WedgeChoice1, choice == WedgeFirst);
  SetFlagField(system, R::WedgeChoice3, choice == WedgeThird);
  return 0;
}

// Common form of the pages: a component over the window system list with its title added. The
// pickers may be left out, as for the industry standards. The spans must point to tables that
// outlive the component.
constexpr SetupComponent Page(const char* title, int16_t form, std::span<const ScreenLine> lines,
                              std::span<const FieldPicker> pickers = {}) {
  SetupComponent page = RecordPage(SetupList::PLSystems, PageRecordName<SetupList::PLSystems>, form, 0, lines, pickers);
  page.Title = title;
  return page;
}

const std::array<ComponentKey, 1> MainKeys = {{{3, WindowSystemPages}}};

const SetupComponent WindowSystemComponent = {.Title = "WINDOW SYSTEM SETUPS",
                                              .GotoTitle = "WINDOW SYSTEM GOTO",
                                              .List = SetupList::PLSystems,
                                              .Form = MainForm,
                                              .InstallKeyBar = PagedRecordKeyBarInstall,
                                              .KeyBar = PagedRecordKeyBar,
                                              .Slot = MainSlot,
                                              .Lines = MainLines,
                                              .Pickers = MainPickers,
                                              .Keys = MainKeys,
                                              .NewRecord = InitWindowSystem};

const SetupComponent LabourPage = Page(" LABOUR DETAILS", LabourForm, LabourLines, LabourPickers);
const SetupComponent StandardsPage = Page(" INDUSTRY STANDARDS", StandardsForm, StandardsLines);
const SetupComponent ExtrusionsPage = Page(" EXTRUSION DETAILS", ExtrusionsForm, ExtrusionLines, ExtrusionPickers);
const SetupComponent HingePage = Page(" OUTERFRAME HINGE GROUP (KITS)", HingeForm, HingeLines, HingePickers);
const SetupComponent GasketBeadPage =
    Page(" GASKET AND BEAD DETAILS", GasketBeadForm, GasketBeadLines, GasketBeadPickers);
const SetupComponent GlassPage = Page(" GLASS DETAILS", GlassForm, GlassLines, GlassPickers);
const SetupComponent CutPage = Page(" CUT DETAILS", CutForm, CutLines, CutPickers);
const SetupComponent MiscPage = Page(" MISCELLANEOUS CONSTRUCTION", MiscForm, MiscLines, MiscPickers);
// Built as an ordinary page, then given its own load and store. Both call the standard component
// routines first, so the other lines behave as on the other pages.
const SetupComponent OtherPage = [] {
  SetupComponent page = Page(" OTHER DETAILS", OtherForm, OtherLines, OtherPickers);
  page.Load = LoadOtherDetails;
  page.Store = StoreOtherDetails;
  return page;
}();

bool RunSashPage(int16_t set) {
  WindowSystemScreens.SashSetNo = set;
  SashDescriptionsPage();
  return false;
}

}  // namespace

bool WindowSystemSetups() {
  RunSetupComponent(WindowSystemComponent);
  return false;
}

int16_t WindowSystemPages(SetupScreenRec& rec) {
  // The position in this array is the menu item: item 4 opens sash set 1 and item 13 the other
  // details. It must keep the order of menu 230.
  static const std::array<MenuOp, 13> ops = {
      SystemLabourPage,      IndustryStandardsPage, SystemExtrusionsPage,  SashDescriptionsPage1, SashDescriptionsPage2,
      SashDescriptionsPage3, SashDescriptionsPage4, HingeGroupPage,        GasketBeadDetailsPage, SystemGlassPage,
      CutDetailsPage,        MiscConstructionPage,  OtherDetailsPage,
  };
  RunPageMenu(rec, PagesMenu, PagesSlot, ops);
  return 0;
}

bool SystemLabourPage() { return OpenSetupPage<LabourPage>(); }
bool IndustryStandardsPage() { return OpenSetupPage<StandardsPage>(); }
bool SystemExtrusionsPage() { return OpenSetupPage<ExtrusionsPage>(); }
bool SashDescriptionsPage1() { return RunSashPage(1); }
bool SashDescriptionsPage2() { return RunSashPage(2); }
bool SashDescriptionsPage3() { return RunSashPage(3); }
bool SashDescriptionsPage4() { return RunSashPage(4); }
bool HingeGroupPage() { return OpenSetupPage<HingePage>(); }
bool GasketBeadDetailsPage() { return OpenSetupPage<GasketBeadPage>(); }
bool SystemGlassPage() { return OpenSetupPage<GlassPage>(); }
bool CutDetailsPage() { return OpenSetupPage<CutPage>(); }
bool MiscConstructionPage() { return OpenSetupPage<MiscPage>(); }
bool OtherDetailsPage() { return OpenSetupPage<OtherPage>(); }

void SashDescriptionsPage() {
  int set = WindowSystemScreens.SashSetNo;
  // A set number outside 1 to 4 opens nothing, which keeps the two array accesses below within
  // their bounds.
  if (set < 1 || set > SashSets) return;
  RunSetupPage(Page(SashTitles[set - 1], SashForm, SashLines[set - 1], SashPickers));
}

// Runs as the NewRecord step of the main component. Fields not named here, such as the lower ends
// of the standard ranges, keep what the record already holds.
void InitWindowSystem(SetupRecord& rec) {
  SetInt16Field(rec, R::InitialSetup, 1);
  // Both sill lines refuse an empty name, so a new system starts with the first sill in each.
  SetInt16Field(rec, R::DefaultSill, 1);
  SetInt16Field(rec, R::AlternativeSill, 1);
  SetInt32Field(rec, R::StandardRange1High, NoLimit);
  SetInt32Field(rec, R::StandardRange2High, NoLimit);
  SetInt32Field(rec, R::GlassSizeLimit, NoLimit);
  SetRealField(rec, R::GlassAreaLimit, NoLimit);
  SetFlagField(rec, R::GlassLimitBothSides, true);
  // With k counted from 1, cuts 1 to 3 get kind 3 and the later ones kind 2.
  for (int k = 1; k <= R::CutKindCount; ++k) SetByteField(rec, R::CutKind1 + k - 1, k <= 3 ? NewBarCut : NewCornerCut);
  SetFlagField(rec, R::OpenerFlagRule, true);
  SetFlagField(rec, R::MiscFlag9, true);
  // The crossing choices count from 0, so this 1 selects the second item of their list.
  // BarConstruction1 is not set here.
  SetByteField(rec, R::BarConstruction2, 1);
  // The comment texts of the systems are read with the setup.
  SetupFile.SetupReloadNeeded = true;
}

}  // namespace kelvor

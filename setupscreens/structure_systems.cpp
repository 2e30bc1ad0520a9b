/*
 * Runs three record screens over one table of structure systems, split by the sign of each
 * record's shape number. Each kind's form lines, pickers, keys, filter and load and store routines
 * are bound into a constant component, which the shared record-screen code runs. A screen numbers
 * its records within its own kind, and FindSystemOfKind turns that number into a table position.
 * The same call notes the position in SetupPages.SetupPageRecord, which the detail pages opened
 * from the F3 menus work on. A load therefore has to come before those pages are opened, or they
 * would act on a record noted earlier.
 */
#include "setupscreens/structure_systems.h"

#include <array>

#include "foundation/pick_lists.h"
#include "model/system_filters.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/structure_system_pages.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace C = ConsSystemRec;

constexpr int16_t ConservatoryForm = 524, BayForm = 525, HouseForm = 791;
constexpr int16_t ConservatoryPagesMenu = 232, BayPagesMenu = 660, HousePagesMenu = 688;

// The three tests split the shape numbers without gap or overlap, so a record belongs to exactly
// one screen. Changing a record's sign would move it to another screen and renumber the later
// records of both kinds.
bool IsHouseSystem(const SetupRecord& rec) { return GetInt16Field(rec, C::ShapeNumber) < 0; }
bool IsConservatorySystem(const SetupRecord& rec) { return GetInt16Field(rec, C::ShapeNumber) > 0; }
bool IsBaySystem(const SetupRecord& rec) { return GetInt16Field(rec, C::ShapeNumber) == 0; }

// A type line names a line of its kind's type list.
bool IsConservatoryType(const SetupScreenRec&, const std::string& text) {
  // Positions count from 1, so a text that is not in the type list gives no positive position and
  // fails the check.
  return PositionInList(ConservatoryTypeList, text) > 0;
}
bool IsHouseType(const SetupScreenRec&, const std::string& text) { return PositionInList(HouseTypeList, text) > 0; }

// The pickers of the three forms.
void PickConsType(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "SELECT TYPE", ConservatoryTypeList, false);
}
void PickHouseType(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "SELECT TYPE", HouseTypeList, false);
}
void PickRoofSystemChoice(std::string& text, SetupScreenRec& rec) {
  PickList choices;
  ListRoofSystemChoices(choices);
  if (choices.Nodes.empty()) return;  // no roof systems: nothing to offer, not even the empty item
  PickListField(text, rec, "ROOF SYSTEM", choices, true, false);
}
void PickSillExtrusion(std::string& text, SetupScreenRec& rec) {
  PickList sills;
  // The picker works on a copy, so the table's own list of names is not handed to it.
  CopyPickList(sills, SetupTables.Names.Sills);
  PickListField(text, rec, "SILL EXTRUSION", sills, false, false);
}
void PickConnectingPiece(std::string& text, SetupScreenRec& rec) {
  PickGroupField(text, rec, SetupTables.Names.ConnectingPieces);
}
void PickBayPole(std::string& text, SetupScreenRec& rec) { PickGroupField(text, rec, SetupTables.Names.BayPoles); }

// The lines every form shares: the description first, the short name last.
// The short name names the type's comments file, which the setup load reads.
constexpr ScreenLine DescriptionLine{.Kind = LineKind::Name, .Check = NotEmpty};
constexpr ScreenLine ShortNameLine{
    .Kind = LineKind::Text, .Offset = C::CommentName, .Size = 12, .Check = ScriptFileName, .Reload = true};
constexpr ScreenLine RoofLine = SystemChoiceLine(C::RoofSystemChoice, SetupList::RoofSystems);
constexpr ScreenLine SillLine = ReferenceLine(C::SillNo, SetupList::Sills);
constexpr ScreenLine ConnectingPieceLine = ReferenceLine(C::ConnectingPieceNo, SetupList::ConnectingPieces, true);
constexpr ScreenLine BayPoleALine = ReferenceLine(C::BayPoleA, SetupList::BayPoles, true);
constexpr ScreenLine BayPoleBLine = ReferenceLine(C::BayPoleB, SetupList::BayPoles, true);

// The lines are in the order of the form, and the pickers below follow the same order.
constexpr std::array<ScreenLine, 8> ConservatoryLines = {{
    DescriptionLine,
    {.Kind = LineKind::Choice, .Offset = C::ShapeNumber, .Size = 2, .Check = IsConservatoryType,
     .TextList = ConservatoryTypeList},
    RoofLine,
    SillLine,
    ConnectingPieceLine,
    BayPoleALine,
    BayPoleBLine,
    ShortNameLine,
}};
// A bay has no type line: its shape number stays at the 0 that NewBaySystem gave it, and nothing
// on this form writes that field. It has no roof line either.
constexpr std::array<ScreenLine, 6> BayLines = {{
    DescriptionLine,
    SillLine,
    ConnectingPieceLine,
    BayPoleALine,
    BayPoleBLine,
    ShortNameLine,
}};
// The type is stored negated, which keeps the record a house: the third house type is stored as
// -3, where the third conservatory type is 3.
constexpr std::array<ScreenLine, 5> HouseLines = {{
    DescriptionLine,
    {.Kind = LineKind::Choice, .Offset = C::ShapeNumber, .Size = 2, .Check = IsHouseType, .TextList = HouseTypeList,
     .Negated = true},
    RoofLine,
    SillLine,
    ShortNameLine,
}};

// One picker for each line except the description and the short name, in line order: six for the
// eight conservatory lines, four for the six bay lines, three for the five house lines. A line
// added to or moved in a form needs the same change here.
constexpr std::array<FieldPicker, 6> ConservatoryPickers = {PickConsType,        PickRoofSystemChoice, PickSillExtrusion,
                                                            PickConnectingPiece, PickBayPole,          PickBayPole};
constexpr std::array<FieldPicker, 4> BayPickers = {PickSillExtrusion, PickConnectingPiece, PickBayPole, PickBayPole};
constexpr std::array<FieldPicker, 3> HousePickers = {PickHouseType, PickRoofSystemChoice, PickSillExtrusion};

// The load and store of each kind, on the record of its kind shown. A new
// record's check-only store comes before the record exists: it only checks.
template <SystemKind Kind, const auto& Lines>
void LoadSystemForm(SetupScreenRec& rec) {
  // CurrentRecord counts within the kind, while the lines are read from a table position. Finding
  // the position also points the detail pages at the record being shown.
  LoadScreenLines(rec, Lines, SetupList::ConsSystems, FindSystemOfKind(Kind, rec.CurrentRecord));
}
template <SystemKind Kind, const auto& Lines>
int StoreSystemForm(SetupScreenRec& rec) {
  // A check-only store skips the search, so the pages' record is not moved by a record that does
  // not exist yet.
  int32_t n = rec.CheckOnly ? 0 : FindSystemOfKind(Kind, rec.CurrentRecord);
  return StoreScreenLines(rec, Lines, SetupList::ConsSystems, n);
}
// Each pair must name the same kind and lines. A store with another kind's lines would write the
// form's values to the wrong fields.
constexpr auto LoadConservatorySystemForm = LoadSystemForm<SystemKind::Conservatory, ConservatoryLines>;
constexpr auto StoreConservatorySystemForm = StoreSystemForm<SystemKind::Conservatory, ConservatoryLines>;
constexpr auto LoadBaySystemForm = LoadSystemForm<SystemKind::Bay, BayLines>;
constexpr auto StoreBaySystemForm = StoreSystemForm<SystemKind::Bay, BayLines>;
constexpr auto LoadHouseSystemForm = LoadSystemForm<SystemKind::House, HouseLines>;
constexpr auto StoreHouseSystemForm = StoreSystemForm<SystemKind::House, HouseLines>;

// New systems: a conservatory of type 1, a bay, a house of type 1.
void NewConservatorySystem(SetupRecord& rec) { InitConsSystem(rec, 1); }
// The shape number passed must satisfy the screen's own Shows test, or the new record would not
// belong to the screen that made it.
void NewBaySystem(SetupRecord& rec) { InitConsSystem(rec, 0); }
void NewHouseSystem(SetupRecord& rec) { InitConsSystem(rec, -1); }

// The page menus (F3).
int16_t ConsSystemPagesMenu(SetupScreenRec& rec) {
  // The entries stand in the order of the menu's items, so a page added to the menu needs its
  // routine at the same place here.
  static constexpr std::array<MenuOp, 13> ops = {
      StructureLabourPage, StructureAdditionalPage, StructureDimensionsPage, StructurePackersPage,
      StructureTogglesPage, StructureGroup1,        StructureGroup2,         StructureGroup3,
      StructureGroup4,      StructureGroup5,        StructureGroup6,         StructureGroup7,
      StructureGroup8,
  };
  RunPageMenu(rec, ConservatoryPagesMenu, ConsBayPagesSlot, ops);
  return 0;
}
int16_t BaySystemPagesMenu(SetupScreenRec& rec) {
  // A bay has no additional information page, so from the second entry on each page stands one
  // place earlier than in the conservatory menu.
  static constexpr std::array<MenuOp, 12> ops = {
      StructureLabourPage, StructureDimensionsPage, StructurePackersPage, StructureTogglesPage,
      StructureGroup1,     StructureGroup2,         StructureGroup3,      StructureGroup4,
      StructureGroup5,     StructureGroup6,         StructureGroup7,      StructureGroup8,
  };
  RunPageMenu(rec, BayPagesMenu, ConsBayPagesSlot, ops);
  return 0;
}
int16_t HouseSystemPagesMenu(SetupScreenRec& rec) {
  // A house has only the eight groups, and its menu keeps its highlighted item in a slot of its
  // own.
  static constexpr std::array<MenuOp, 8> ops = {
      StructureGroup1, StructureGroup2, StructureGroup3, StructureGroup4,
      StructureGroup5, StructureGroup6, StructureGroup7, StructureGroup8,
  };
  RunPageMenu(rec, HousePagesMenu, HousePagesSlot, ops);
  return 0;
}
constexpr std::array<ComponentKey, 1> ConservatoryKeys = {{{3, ConsSystemPagesMenu}}};
constexpr std::array<ComponentKey, 1> BayKeys = {{{3, BaySystemPagesMenu}}};
constexpr std::array<ComponentKey, 1> HouseKeys = {{{3, HouseSystemPagesMenu}}};

// The main screen of a kind: its settings beside those the three share.
struct KindScreen {
  const char* Title;
  const char* GotoTitle;
  int16_t Form;
  int Slot;
  std::span<const FieldPicker> Pickers;
  std::span<const ComponentKey> Keys;
  // Shows picks the kind's records out of the shared table. It has to agree with NewRecord and
  // with the Kind that Load and Store were built for.
  bool (*Shows)(const SetupRecord& rec);
  void (*NewRecord)(SetupRecord& rec);
  SetupLoadProc Load;
  SetupStoreProc Store;
};
// Adds what the kinds have in common, the table and the paged key bar. It runs at compile time, so
// the finished screens are constants.
constexpr SetupComponent SystemScreen(const KindScreen& k) {
  return {.Title = k.Title,
          .GotoTitle = k.GotoTitle,
          .List = SetupList::ConsSystems,
          .Form = k.Form,
          .InstallKeyBar = PagedRecordKeyBarInstall,
          .KeyBar = PagedRecordKeyBar,
          .Slot = k.Slot,
          .Pickers = k.Pickers,
          .Keys = k.Keys,
          .Shows = k.Shows,
          .NewRecord = k.NewRecord,
          .Load = k.Load,
          .Store = k.Store};
}
// The values fill KindScreen by position, so a field added or moved there must be added or moved
// in all three screens.
constexpr SetupComponent HouseScreen = SystemScreen({"HOUSE SYSTEM SETUPS", "HOUSE SYSTEM GOTO", HouseForm,
                                                     HouseSystemSlot, HousePickers, HouseKeys, IsHouseSystem,
                                                     NewHouseSystem, LoadHouseSystemForm, StoreHouseSystemForm});
constexpr SetupComponent ConservatoryScreen = SystemScreen(
    {"CONSERVATORY SYSTEM SETUPS", "CONSERVATORY SYSTEM GOTO", ConservatoryForm, ConservatorySystemSlot,
     ConservatoryPickers, ConservatoryKeys, IsConservatorySystem, NewConservatorySystem, LoadConservatorySystemForm,
     StoreConservatorySystemForm});
constexpr SetupComponent BayScreen =
    SystemScreen({"BAY SYSTEM SETUPS", "BAY SYSTEM GOTO", BayForm, BaySystemSlot, BayPickers, BayKeys, IsBaySystem,
                  NewBaySystem, LoadBaySystemForm, StoreBaySystemForm});

}  // namespace

// The screens are constants that last as long as the program, so the reference stays valid. Any
// value other than House or Bay gives the conservatory screen.
const SetupComponent& SystemComponent(SystemKind kind) {
  switch (kind) {
    case SystemKind::House: return HouseScreen;
    case SystemKind::Bay: return BayScreen;
    default: return ConservatoryScreen;
  }
}

bool HouseSystemSetups() {
  RunSetupComponent(HouseScreen);
  return false;
}
bool ConservatorySystemSetups() {
  RunSetupComponent(ConservatoryScreen);
  return false;
}
bool BaySystemSetups() {
  RunSetupComponent(BayScreen);
  return false;
}

// Counts through the kind's component, so the total is the range that FindSystemOfKind can find.
int16_t CountSystemsOfKind(SystemKind kind) {
  return static_cast<int16_t>(CountComponentRecords(SystemComponent(kind)));
}

// With shape numbers 1, 0, -1 and 2 in the table, conservatory 2 is at position 4, while bay 1 is
// at position 2.
int32_t FindSystemOfKind(SystemKind kind, int32_t n) {
  int32_t position = ComponentRecord(SystemComponent(kind), n);
  // Only a record that was found moves the pages' record; a failed search returns 0 and leaves the
  // last one in place.
  if (position > 0) SetupPages.SetupPageRecord = static_cast<int16_t>(position);
  return position;
}

// Follows SetupPageRecord, so the title names whichever system was last found.
std::string ConsSystemTitle() { return PageRecordName<SetupList::ConsSystems>(); }

// Only the sign of shapeNo settles the kind; its size is the type, so 1 and -1 are both type 1.
void InitConsSystem(SetupRecord& rec, int16_t shapeNo) {
  SetInt16Field(rec, C::ShapeNumber, shapeNo);
  // Flags count from 1, so flag 5 is at Toggles + 4. Flag 5 can be changed on the dimensions page
  // and flags 9 and 12 on the toggles page; the house menu offers neither page, so a house keeps
  // these settings.
  for (int flag : {5, 9, 12}) SetFlagField(rec, C::Toggles + flag - 1, true);
}

}  // namespace kelvor

/*
 * Runs the main screen of the roof systems and the menu that leads to their pages. The screen is a
 * table of lines over the record, with procedures of its own for adding and deleting a record.
 * Deleting keeps the table, its pick list and the references from other setups in step, which
 * depends on the order of the calls. F3 opens a menu of fifteen operations, twelve of them single
 * pages and three menus of their own.
 */
#include "setupscreens/roof_system_setups.h"

#include <array>

#include "foundation/pick_lists.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_references.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/roof_system_pages.h"
#include "setupscreens/roof_system_sides.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace R = RoofSystemRec;

constexpr int16_t RoofSystemMainForm = 610;
constexpr int16_t RoofSystemPagesMenuRes = 248;
// Skips 64 list pointers, so this is the sixty-fifth from Lists.
constexpr int SystemLinks = R::Lists + 64 * PointerBytes;

// The main screen: the long and the short name, the question script and
// the comments file (names of files in the setup directory), two roof
// values, the unit type, glass type and finish, the over-hang, the eaves
// pivot and the items bought once a roof.
constexpr std::array<ScreenLine, 14> RoofSystemLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    {.Kind = LineKind::Key, .Check = NotEmpty},
    {.Kind = LineKind::Text, .Offset = R::ScriptName, .Size = 12, .Check = ScriptFileName, .Reload = true},
    {.Kind = LineKind::Text, .Offset = R::CommentName, .Size = 12, .Check = ScriptFileName, .Reload = true},
    RealLine(R::MainValues, true),
    RealLine(R::MainValues + RealBytes, true),
    ReferenceLine(R::UnitType, SetupList::UnitTypes, true),
    ReferenceLine(R::GlassType, SetupList::GlassTypes, true),
    ReferenceLine(R::Finish, SetupList::Finishes, true),
    RealLine(R::MainValues2),
    RealLine(R::MainValues2 + RealBytes),
    ChoiceLine(R::MainChoice, OverhangTypeList),
    ReferenceLine(R::Pivot, SetupList::Pivots),
    LinksLine(SystemLinks),
}};
// In the order of the lines that take a choice: unit type, glass type, finish, over-hang, pivot.
// The name, key, text, real and item-list lines between them have no entry.
constexpr std::array<FieldPicker, 5> RoofSystemPickers = {PickUnitType, PickGlassType, PickItemFinish,
                                                          PickOverhangType, PickPivot};
constexpr std::array<ComponentKey, 1> RoofSystemKeys = {{{3, RoofSystemPagesMenu}}};

constexpr SetupComponent RoofSystemScreen{.Title = "ROOF SYSTEM SETUPS",
                                          .GotoTitle = "ROOF SYSTEM GOTO",
                                          .List = SetupList::RoofSystems,
                                          .Form = RoofSystemMainForm,
                                          .InstallKeyBar = PagedRecordKeyBarInstall,
                                          .KeyBar = PagedRecordKeyBar,
                                          .Slot = RoofSystemSlot,
                                          .Lines = RoofSystemLines,
                                          .Pickers = RoofSystemPickers,
                                          .Keys = RoofSystemKeys,
                                          .New = NewRoofSystem,
                                          .Delete = DeleteRoofSystemKey};

}  // namespace

bool RoofSystemSetups() {
  RunSetupComponent(RoofSystemScreen);
  return false;
}

const SetupComponent& RoofSystemComponent() { return RoofSystemScreen; }

// Needs nothing from the screen shown. The new record must still get a long and a short name,
// since both lines are checked with NotEmpty.
int16_t NewRoofSystem(SetupScreenRec&) {
  AppendRoofSystem("");
  return 0;
}

int16_t DeleteRoofSystemKey(SetupScreenRec& rec) {
  // Kept before anything changes, because the last step needs the number the record had.
  const int32_t n = rec.CurrentRecord;
  // Must come first: a record still in use is refused with 1 and nothing has been altered by then.
  if (!RecordFreeToDelete(SetupList::RoofSystems, n)) return 1;
  DeleteRoofSystem(n);
  // With record 3 of 5 deleted, the old 4 and 5 become 3 and 4. The pick list is brought into line
  // first, then the references held by other setups, so that one to the old 5 names 4.
  RenumberPickList(SetupTables.Names.RoofSystems);
  RenumberSetupReferences(SetupList::RoofSystems, n);
  return 0;
}

int16_t RoofSystemPagesMenu(SetupScreenRec& rec) {
  // The position is the menu item, so the order must match menu 248. Items 6 to 8 open further
  // menus; the others open a page directly.
  static constexpr std::array<MenuOp, 15> ops = {
      LabourPage,      ExtraRealPage, SpacingPageB,  SpacingPageA,    OptionsPage,
      RidgeMenu,       WallPlateMenu, SplayMenu,     ValleyPage,      EavesBeamPage,
      BoxGutterPage,   DentilRailPage, RoofLightsPage, FlatRoofingPage, GutterDownpipePage,
  };
  RunPageMenu(rec, RoofSystemPagesMenuRes, RoofSystemPagesSlot, ops);
  return 0;
}

// Follows SetupPageRecord, not the record on the screen, so that number must be set before a page
// asks for its title.
std::string RoofSystemTitle() { return PickItemText(SetupTables.Names.RoofSystems, SetupPages.SetupPageRecord, ""); }

}  // namespace kelvor

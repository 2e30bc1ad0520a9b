#include "setupscreens/structure_system_pages.h"

#include <array>

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "model/system_filters.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "setupscreens/structure_systems.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace C = ConsSystemRec;

constexpr int16_t AdditionalForm = 526, DimensionsForm = 527, LabourForm = 528, PackersForm = 529,
                  TogglesForm = 530, GroupForm = 531;

// Flag N (from 1) of the system's twenty yes/no switches.
constexpr int Flag(int n) { return C::Toggles + n - 1; }
// Packer word K (from 1) of the fifteen.
constexpr int PackerWord(int k) { return C::Packers + Int16Bytes * (k - 1); }

// A page of system SetupPageRecord, titled with its description and Suffix.
constexpr SetupComponent SystemPage(const char* suffix, int16_t form, std::span<const ScreenLine> lines,
                                    std::span<const FieldPicker> pickers = {}) {
  SetupComponent page = RecordPage(SetupList::ConsSystems, ConsSystemTitle, form, 0, lines, pickers);
  page.Title = suffix;
  return page;
}

SetupRecord* PageSystem() { return TableRecord(SetupTables.ConsSystems, SetupPages.SetupPageRecord); }

void PickWindowSystemChoice(std::string& text, SetupScreenRec& rec) {
  PickList choices;
  ListWindowSystemChoices(choices);
  if (choices.Nodes.empty()) return;
  PickListField(text, rec, "WINDOW SYSTEM", choices, true, false);
}
void PickPackerType(std::string& text, SetupScreenRec& rec) {
  PickList packers;
  CopyPickList(packers, SetupTables.Names.Packers);
  if (packers.Nodes.empty()) return;
  PickListField(text, rec, "PACKER TYPE", packers, true, false);
}

// LABOUR COSTS: the side junctions' labour, markup and rate, then the
// common items' and the base's labour and markup, each group with its
// preparation-times list.
constexpr std::array<ScreenLine, 10> LabourLines = {{
    RealLine(C::Labour1),
    RealLine(C::Labour1 + 2 * RealBytes),
    RealLine(C::Labour1 + RealBytes),
    ReferenceLine(C::SidePrepItem, SetupList::PrepTimes),
    RealLine(C::Labour2 + RealBytes),
    RealLine(C::Labour2),
    ReferenceLine(C::CommonPrepItem, SetupList::PrepTimes),
    RealLine(C::Labour3 + RealBytes),
    RealLine(C::Labour3),
    ReferenceLine(C::BasePrepItem, SetupList::PrepTimes),
}};
constexpr std::array<FieldPicker, 3> LabourPickers = {PickPrepTime, PickPrepTime, PickPrepTime};
constexpr SetupComponent LabourPage = SystemPage(" LABOUR COSTS", LabourForm, LabourLines, LabourPickers);

// ADDITONAL SETUP INFO: a number, then a choice of three on lines 2 to 4:
// flag 13, neither, or flag 14 alone. Line 3 is shown, never stored.
constexpr std::array<ScreenLine, 4> AdditionalLines = {{
    {.Kind = LineKind::Int16, .Offset = C::IntegerSize},
    FlagLine(Flag(13)),
    {.Kind = LineKind::Shown},
    FlagLine(Flag(14)),
}};
void LoadStructureAdditionalPage(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  const SetupRecord* system = PageSystem();
  if (!system) return;
  const bool flag13 = GetFlagField(*system, Flag(13)), flag14 = GetFlagField(*system, Flag(14));
  SetLine(rec, 3, BoolToYN(!flag13 && !flag14));
  SetLine(rec, 4, BoolToYN(flag14 && !flag13));
}
constexpr SetupComponent AdditionalPageOf() {
  SetupComponent page = SystemPage(" ADDITONAL SETUP INFO", AdditionalForm, AdditionalLines);
  page.Load = LoadStructureAdditionalPage;
  return page;
}
constexpr SetupComponent AdditionalPage = AdditionalPageOf();

// DIMENSIONS: dimension A with four switches, then dimensions B and C; a
// dimension of 0 shows as 0.
constexpr std::array<ScreenLine, 7> DimensionsLines = {{
    RealLine(C::Sizes + RealBytes, true),
    FlagLine(Flag(5)),
    FlagLine(Flag(6)),
    FlagLine(Flag(8)),
    FlagLine(Flag(7)),
    RealLine(C::Sizes, true),
    RealLine(C::SizeValue, true),
}};
constexpr SetupComponent DimensionsPage = SystemPage(" DIMENSIONS", DimensionsForm, DimensionsLines);

// PACKERS: packers 1 to 6, 8 to 13 and 15. Packers 7 and 14 are the model's
// packers for opener codes 18 and 19 and always equal 6 and 13. A line
// stores the packer last picked or loaded on it, whatever its text.
constexpr std::array<int, 13> PackerOfLine = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15};
constexpr std::array<ScreenLine, 13> PackerLinesOf() {
  std::array<ScreenLine, 13> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = ReferenceLine(PackerWord(PackerOfLine[i]), SetupList::Packers);
  return lines;
}
constexpr std::array<ScreenLine, 13> PackerLines = PackerLinesOf();
constexpr std::array<FieldPicker, 13> PackerPickersOf() {
  std::array<FieldPicker, 13> pickers{};
  pickers.fill(PickPackerType);
  return pickers;
}
constexpr std::array<FieldPicker, 13> PackerPickers = PackerPickersOf();
int StoreStructurePackersPage(SetupScreenRec& rec) {
  SetupRecord* system = PageSystem();
  if (rec.CheckOnly || !system) return 0;
  int line = 0;
  for (int k : PackerOfLine) SetInt16Field(*system, PackerWord(k), LinePickValue(rec, ++line));
  SetInt16Field(*system, PackerWord(7), GetInt16Field(*system, PackerWord(6)));
  SetInt16Field(*system, PackerWord(14), GetInt16Field(*system, PackerWord(13)));
  return 0;
}
constexpr SetupComponent PackersPageOf() {
  SetupComponent page = SystemPage(" PACKERS", PackersForm, PackerLines, PackerPickers);
  page.Store = StoreStructurePackersPage;
  return page;
}
constexpr SetupComponent PackersPage = PackersPageOf();

// TOGGLES: fourteen of the switches, in the page's order.
constexpr std::array<int, 14> FlagOfToggle = {2, 3, 1, 9, 10, 11, 12, 20, 4, 15, 17, 16, 18, 19};
constexpr std::array<ScreenLine, 14> ToggleLinesOf() {
  std::array<ScreenLine, 14> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = FlagLine(Flag(FlagOfToggle[i]));
  return lines;
}
constexpr std::array<ScreenLine, 14> ToggleLines = ToggleLinesOf();
constexpr SetupComponent TogglesPage = SystemPage(" TOGGLES", TogglesForm, ToggleLines);

// GROUP SETUPS of group G: the twelve window-system choices, lines 1 to 9
// on words 1 to 9, lines 10, 11 and 12 on words 11, 12 and 10.
constexpr std::array<int, 12> WordOfGroupLine = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 10};
template <int G>
constexpr std::array<ScreenLine, 12> GroupLinesOf() {
  std::array<ScreenLine, 12> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] = SystemChoiceLine(C::Groups + C::GroupRowBytes * (G - 1) + Int16Bytes * (WordOfGroupLine[i] - 1),
                                SetupList::PLSystems);
  return lines;
}
template <int G>
constexpr std::array<ScreenLine, 12> GroupLines = GroupLinesOf<G>();
constexpr std::array<FieldPicker, 12> GroupPickersOf() {
  std::array<FieldPicker, 12> pickers{};
  pickers.fill(PickWindowSystemChoice);
  return pickers;
}
constexpr std::array<FieldPicker, 12> GroupPickers = GroupPickersOf();
template <int G>
constexpr SetupComponent GroupPage = SystemPage(" GROUP SETUPS", GroupForm, GroupLines<G>, GroupPickers);

}  // namespace

bool StructureLabourPage() { return OpenSetupPage<LabourPage>(); }
bool StructureAdditionalPage() { return OpenSetupPage<AdditionalPage>(); }
bool StructureDimensionsPage() { return OpenSetupPage<DimensionsPage>(); }
bool StructurePackersPage() { return OpenSetupPage<PackersPage>(); }
bool StructureTogglesPage() { return OpenSetupPage<TogglesPage>(); }
bool StructureGroup1() { return OpenSetupPage<GroupPage<1>>(); }
bool StructureGroup2() { return OpenSetupPage<GroupPage<2>>(); }
bool StructureGroup3() { return OpenSetupPage<GroupPage<3>>(); }
bool StructureGroup4() { return OpenSetupPage<GroupPage<4>>(); }
bool StructureGroup5() { return OpenSetupPage<GroupPage<5>>(); }
bool StructureGroup6() { return OpenSetupPage<GroupPage<6>>(); }
bool StructureGroup7() { return OpenSetupPage<GroupPage<7>>(); }
bool StructureGroup8() { return OpenSetupPage<GroupPage<8>>(); }

}  // namespace kelvor

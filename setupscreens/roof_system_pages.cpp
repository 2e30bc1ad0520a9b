/*
 * Edits the single-record pages of a roof system. Ten pages are plain tables that tie form lines
 * to record offsets, with a picker for each line that refers to another list. The two
 * rafter-spacing pages instead have load and store procedures of their own, which pass the fields
 * through a RafterSpacingValues to a form shared with the rafter editor and back. Both spacing
 * pages use the same two switches and the same variant switch and length, so a change to these on
 * one page shows on the other. The public functions at the end open the pages and fill the
 * pickers.
 */
#include "setupscreens/roof_system_pages.h"

#include <array>

#include "editors/roof/rafter_spacing_form.h"
#include "foundation/error_log.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/roof_system_setups.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace R = RoofSystemRec;

// k counts from 1: Rate(1) is at RateSegment itself and Rate(13) lies twelve reals further on.
constexpr int Rate(int k) { return R::RateSegment + RealBytes * (k - 1); }
// Also counted from 1, but one byte a switch, so Option(2) is at Options + 1.
constexpr int Option(int k) { return R::Options + k - 1; }

// The markup, the labour rate an hour, the minutes of the thirteen labour
// counts of the roof (in the page's order of its rates) and the
// preparation-times list.
constexpr std::array<ScreenLine, 16> LabourLines = {{
    RealLine(R::LabourMarkup),
    RealLine(R::LabourValue0),
    RealLine(Rate(1)),
    RealLine(Rate(2)),
    RealLine(Rate(8)),
    RealLine(Rate(7)),
    RealLine(Rate(10)),
    RealLine(Rate(9)),
    RealLine(Rate(3)),
    RealLine(Rate(6)),
    RealLine(Rate(4)),
    RealLine(Rate(5)),
    RealLine(Rate(13)),
    RealLine(Rate(11)),
    RealLine(Rate(12)),
    ReferenceLine(R::PrepTimes, SetupList::PrepTimes),
}};
// One picker serves sixteen lines, because only the preparation-times line refers to a list; the
// real lines are passed over when pickers are matched.
constexpr std::array<FieldPicker, 1> LabourPickers = {PickPrepTime};
constexpr SetupComponent Labour = RoofSystemPage(611, 0, LabourLines, LabourPickers);

constexpr std::array<ScreenLine, 1> ExtraRealLines = {{RealLine(R::HeightAdd)}};
constexpr SetupComponent ExtraReal = RoofSystemPage(783, 0, ExtraRealLines);

constexpr std::array<ScreenLine, 9> OptionLines = {{
    FlagLine(Option(2)),
    FlagLine(Option(4)),
    FlagLine(Option(5)),
    FlagLine(Option(3)),
    FlagLine(Option(6)),
    FlagLine(Option(7)),
    FlagLine(Option(8)),
    FlagLine(Option(9)),
    FlagLine(Option(1)),
}};
// The form starts with option 2 and ends with option 1, and option 3 comes fourth. Options 10 and
// 11 of the same run of bytes are edited on the gutter page, so an option added here must not take
// their places.
constexpr SetupComponent Options = RoofSystemPage(616, 0, OptionLines);

// The valley, its three pivots, its top cut and its four lists.
constexpr std::array<ScreenLine, 9> ValleyLines = {{
    ReferenceLine(R::Valley, SetupList::Valleys),
    ReferenceLine(R::ValleyPivots, SetupList::Pivots),
    ReferenceLine(R::ValleyPivots + Int16Bytes, SetupList::Pivots),
    ReferenceLine(R::ValleyPivots + 2 * Int16Bytes, SetupList::Pivots),
    ChoiceLine(R::ValleyChoice, TopCutList),
    LinksLine(RoofSystemList(61)),
    LinksLine(RoofSystemList(62)),
    LinksLine(RoofSystemList(63)),
    LinksLine(RoofSystemList(64)),
}};
// The three pivot lines take the same picker but store into three neighbouring 16-bit fields. The
// last picker belongs to the top cut; the four item lists take none.
constexpr std::array<FieldPicker, 5> ValleyPickers = {PickValley, PickPivot, PickPivot, PickPivot, PickTopCut};
constexpr SetupComponent Valley = RoofSystemPage(649, 0, ValleyLines, ValleyPickers);

// An eaves item of the roof: the item, its four switches and its value.
constexpr std::array<ScreenLine, 6> EavesItemLines(int item, SetupList of, int flags, int value) {
  // The four switches are neighbouring bytes from flags on. The eaves beam, the box gutter and the
  // dentil rail all use this table, so their three forms must keep the same order of six lines.
  return {{ReferenceLine(item, of), FlagLine(flags), FlagLine(flags + 1), FlagLine(flags + 2), FlagLine(flags + 3),
           RealLine(value)}};
}
constexpr std::array<ScreenLine, 6> EavesBeamLines =
    EavesItemLines(R::EavesBeam, SetupList::EavesBeams, R::EavesBeamFlags, R::EavesBeamValue);
constexpr std::array<FieldPicker, 1> EavesBeamPickers = {PickEavesBeam};
constexpr SetupComponent EavesBeam = RoofSystemPage(620, 0, EavesBeamLines, EavesBeamPickers);

// The reference is into the eaves-beam list, but its number, switches and value have fields of
// their own, so a roof can name one record as its eaves beam and another as its box gutter.
constexpr std::array<ScreenLine, 6> BoxGutterLines =
    EavesItemLines(R::BoxGutter, SetupList::EavesBeams, R::BoxGutterFlags, R::BoxGutterValue);
constexpr std::array<FieldPicker, 1> BoxGutterPickers = {PickBoxGutter};
constexpr SetupComponent BoxGutter = RoofSystemPage(752, 0, BoxGutterLines, BoxGutterPickers);

constexpr std::array<ScreenLine, 6> DentilRailLines =
    EavesItemLines(R::DentilRail, SetupList::DentilRails, R::DentilRailFlags, R::DentilRailValue);
constexpr std::array<FieldPicker, 1> DentilRailPickers = {PickDentilRail};
constexpr SetupComponent DentilRail = RoofSystemPage(621, 0, DentilRailLines, DentilRailPickers);

// The two roof lights, then the second value and the first.
constexpr std::array<ScreenLine, 4> RoofLightLines = {{
    ReferenceLine(R::RoofLights, SetupList::RoofLights),
    ReferenceLine(R::RoofLights + Int16Bytes, SetupList::RoofLights),
    RealLine(R::RoofLightValues + RealBytes),
    RealLine(R::RoofLightValues),
}};
constexpr std::array<FieldPicker, 2> RoofLightPickers = {PickRoofLight, PickRoofLight};
constexpr SetupComponent RoofLights = RoofSystemPage(624, 0, RoofLightLines, RoofLightPickers);

constexpr std::array<ScreenLine, 1> FlatRoofingLines = {{ReferenceLine(R::FlatRoof, SetupList::FlatRoofs)}};
constexpr std::array<FieldPicker, 1> FlatRoofingPickers = {PickFlatRoofing};
constexpr SetupComponent FlatRoofing = RoofSystemPage(794, 0, FlatRoofingLines, FlatRoofingPickers);

// The gutter with its switches and value, the gutter corner, the two
// downpipes and their switches.
constexpr std::array<ScreenLine, 11> GutterLines = {{
    ReferenceLine(R::Gutter, SetupList::Gutters),
    FlagLine(R::GutterFlags),
    FlagLine(R::GutterFlags + 1),
    FlagLine(R::GutterFlags + 2),
    FlagLine(R::GutterFlags + 3),
    RealLine(R::GutterValue),
    ReferenceLine(R::GutterCorner, SetupList::GutterCorners),
    ReferenceLine(R::DownPipes, SetupList::DownPipes),
    ReferenceLine(R::DownPipes + Int16Bytes, SetupList::DownPipes),
    FlagLine(Option(10)),
    FlagLine(Option(11)),
}};
// The switches and the value between the gutter and its corner take no picker, so the corner's
// picker is second here although its line is the seventh.
constexpr std::array<FieldPicker, 4> GutterPickers = {PickGutter, PickGutterCorner, PickDownpipe, PickDownpipe};
constexpr SetupComponent Gutter = RoofSystemPage(622, 0, GutterLines, GutterPickers);

// The rafter-spacing pages show the form the rafter editor also uses: page
// A as for an ordinary facet (its second length is the middle-rafter
// length), page B as for a bell-end facet with the variant's switch and
// length, which are the third switch and the second length of its set.
struct SpacingPage {
  // The two options choose the variant of the shared form. Load and store must pass the same pair,
  // or the values would be read back from a form laid out differently; keeping them in one
  // constant ensures that.
  bool FacetOption;
  bool ExtraOption;
  int Lengths;  // the first of the page's fourteen lengths
};
constexpr SpacingPage PageA{true, false, R::Spacing};
// Starts one real before DistributionAllowance, so that the page's second length, Lengths[1],
// falls exactly on that field.
constexpr SpacingPage PageB{false, true, R::DistributionAllowance - RealBytes};

// Only the lengths depend on the page; the four fields before them are read from the same places
// for both.
RafterSpacingValues SpacingValues(const SetupRecord& roof, const SpacingPage& page) {
  RafterSpacingValues v;
  v.RaftersUnderJoints = GetFlagField(roof, R::SpacingFlags);
  v.AutomaticDistance = GetFlagField(roof, R::SpacingFlags + 1);
  v.VariantSwitch = GetFlagField(roof, R::AddDistributionAllowance);
  v.VariantLength = GetRealField(roof, R::DistributionAllowance);
  for (std::size_t k = 0; k < v.Lengths.size(); ++k)
    v.Lengths[k] = GetRealField(roof, page.Lengths + RealBytes * static_cast<int>(k));
  return v;
}

// Writes back what SpacingValues reads, with the variant's switch and length after the lengths.
void PutSpacingValues(SetupRecord& roof, const SpacingPage& page, const RafterSpacingValues& v) {
  SetFlagField(roof, R::SpacingFlags, v.RaftersUnderJoints);
  SetFlagField(roof, R::SpacingFlags + 1, v.AutomaticDistance);
  for (std::size_t k = 0; k < v.Lengths.size(); ++k)
    SetRealField(roof, page.Lengths + RealBytes * static_cast<int>(k), v.Lengths[k]);
  // Page B's variant length is its set's second length, which its form
  // shows in place of the middle-rafter length: it is written last.
  SetFlagField(roof, R::AddDistributionAllowance, v.VariantSwitch);
  // Suppose the loop's Lengths[1] still holds the loaded 10 and the variant length entered is 25:
  // on page B the loop puts 10 into this field and this line replaces it with 25. In the reverse
  // order the entry would be lost.
  SetRealField(roof, R::DistributionAllowance, v.VariantLength);
}

// Looks the record up again at each load and store, so no pointer is kept while records may move.
// A number with no record ends in FatalError, and the dereference below depends on that call not
// returning.
SetupRecord& PageRoofSystem() {
  SetupRecord* roof = TableRecord(SetupTables.RoofSystems, SetupPages.SetupPageRecord);
  if (!roof) FatalError("Error in setup screen", RoofSystemTitle(), SetupPages.SetupPageRecord);
  return *roof;
}

// The page is a template argument because a load procedure receives the screen record and nothing
// else; each page thus gets a function of its own.
template <const SpacingPage& Page>
void LoadSpacingPage(SetupScreenRec& rec) {
  LoadRafterSpacingForm(Page.FacetOption, Page.ExtraOption, rec.FormLines, SpacingValues(PageRoofSystem(), Page));
}

// Returns the form's result, where 0 means accepted. With any other result, or when the screen is
// only checking, the roof record stays as it was.
template <const SpacingPage& Page>
int StoreSpacingPage(SetupScreenRec& rec) {
  SetupRecord& roof = PageRoofSystem();
  // Starts from the values now stored, so a field that the form leaves alone is written back
  // unchanged.
  RafterSpacingValues v = SpacingValues(roof, Page);
  int bad = StoreRafterSpacingForm(Page.FacetOption, Page.ExtraOption, rec.FormLines, v);
  if (bad == 0 && !rec.CheckOnly) PutSpacingValues(roof, Page, v);
  return bad;
}

// The line table is empty because the two procedures deal with the form's lines themselves; the
// rest comes from the ordinary roof system page.
constexpr SetupComponent SpacingPageOf(int16_t form, int16_t text, SetupLoadProc load, SetupStoreProc store) {
  SetupComponent page = RoofSystemPage(form, text, {});
  page.Load = load;
  page.Store = store;
  return page;
}
constexpr SetupComponent SpacingA = SpacingPageOf(751, 731, LoadSpacingPage<PageA>, StoreSpacingPage<PageA>);
constexpr SetupComponent SpacingB = SpacingPageOf(750, 732, LoadSpacingPage<PageB>, StoreSpacingPage<PageB>);

}  // namespace

// This function and those after it give the pages plain names for the menu table of the roof
// system screen, while the page constants stay private here.
bool LabourPage() { return OpenSetupPage<Labour>(); }
bool ExtraRealPage() { return OpenSetupPage<ExtraReal>(); }
bool SpacingPageB() { return OpenSetupPage<SpacingB>(); }
bool SpacingPageA() { return OpenSetupPage<SpacingA>(); }
bool OptionsPage() { return OpenSetupPage<Options>(); }
bool ValleyPage() { return OpenSetupPage<Valley>(); }
bool EavesBeamPage() { return OpenSetupPage<EavesBeam>(); }
bool BoxGutterPage() { return OpenSetupPage<BoxGutter>(); }
bool DentilRailPage() { return OpenSetupPage<DentilRail>(); }
bool RoofLightsPage() { return OpenSetupPage<RoofLights>(); }
bool FlatRoofingPage() { return OpenSetupPage<FlatRoofing>(); }
bool GutterDownpipePage() { return OpenSetupPage<Gutter>(); }

// The names offered must come from the list that the page's line refers to, here Valleys, or a
// chosen name would not match a record of that list. The same holds for the pickers below.
void PickValley(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "VALLEY", SetupTables.Names.Valleys, true, true);
}
void PickEavesBeam(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "EAVES BEAM", SetupTables.Names.EavesBeams, true, true);
}
// Differs from the eaves-beam picker in its title only, in keeping with the box gutter line, which
// refers to the same list.
void PickBoxGutter(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "BOX-GUTTER", SetupTables.Names.EavesBeams, true, true);
}
void PickDentilRail(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "DENTIL RAIL", SetupTables.Names.DentilRails, true, true);
}
void PickRoofLight(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "ROOF-LIGHTS", SetupTables.Names.RoofLights, true, true);
}
void PickGutter(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "GUTTER", SetupTables.Names.Gutters, true, true);
}
void PickDownpipe(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "DOWNPIPE", SetupTables.Names.DownPipes, true, true);
}
// Gutter corners and flat roofing have several records under one name, so this picker and the next
// go through the group picker and pass no title.
void PickGutterCorner(std::string& text, SetupScreenRec& rec) { PickGroupOf(text, rec, SetupTables.Names.GutterCorners); }
void PickFlatRoofing(std::string& text, SetupScreenRec& rec) { PickGroupOf(text, rec, SetupTables.Names.FlatRoofs); }

}  // namespace kelvor

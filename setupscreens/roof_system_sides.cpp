/*
 * Builds the form pages behind three menus of a roof system and runs those menus. Small constexpr
 * helpers turn record offsets into tables of lines, RoofSystemPage makes a page of each table, and
 * each menu function hands its pages to RunSideMenu as a table of operations. The pages are titled
 * from roof system SetupPageRecord, which must be chosen before a menu runs, and the lines of a
 * pair reach the left or the right element by SetupPages.SetupPageSide. A line's position in its
 * table ties it to a line of the form, so the order of a table matters as much as its offsets.
 */
#include "setupscreens/roof_system_sides.h"

#include <array>

#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/roof_system_setups.h"
#include "shell/session_vars.h"
#include "ui/field_pickers.h"
#include "ui/menus.h"

namespace kelvor {

namespace {

namespace R = RoofSystemRec;

constexpr int16_t RidgeMenuRes = 654, WallPlateMenuRes = 655, SplayMenuRes = 656;
// The shared item-link forms of eleven, two and one lines.
constexpr int16_t ElevenLinksForm = 617, TwoLinksForm = 618, OneLinkForm = 619;

// The two elements of a pair lie side by side: left, then right.
constexpr int PairStride = Int16Bytes;
// P counts from 1 and a pair fills two 16-bit fields, so pair 3 begins 2 * 2 = 4 fields after
// First. The result is the left element's offset; the right one lies one stride further.
constexpr int Pair(int first, int p) { return first + 2 * PairStride * (p - 1); }

// With the default stride of 0 the side being edited has no effect on the offset, as (side - 1) *
// 0 adds nothing. The two rafters of a main page use this, being stored once and not per side.
constexpr ScreenLine RafterOf(int offset, int sideStride = 0) {
  return ReferenceLine(offset, SetupList::Rafters, false, sideStride);
}
// One line serves both sides: it carries the left offset, and the stride is added only while side
// 2 is edited. For pair 3 that gives field 4 from First on the left and field 5 on the right,
// counted from 0.
constexpr ScreenLine SideRafter(int first, int p) { return RafterOf(Pair(first, p), PairStride); }

// Item-link lines of the roof system's lists First to First + Count - 1.
template <std::size_t Count>
constexpr std::array<ScreenLine, Count> ListLines(int first) {
  std::array<ScreenLine, Count> lines{};
  // Line k + 1 of the form takes list First + k, so ListLines<11>(25) covers lists 25 to 35. The
  // ranges of successive pages must join without gap or overlap, or a list would have no line or
  // two.
  for (std::size_t k = 0; k < Count; ++k) lines[k] = LinksLine(RoofSystemList(first + static_cast<int>(k)));
  return lines;
}

// Real lines of the values at Offsets.
template <std::size_t Count>
constexpr std::array<ScreenLine, Count> RealLines(const std::array<int, Count>& offsets) {
  std::array<ScreenLine, Count> lines{};
  for (std::size_t k = 0; k < Count; ++k) lines[k] = RealLine(offsets[k]);
  return lines;
}

// A zone's ten rafter lines, showing its pairs in the page's order.
constexpr std::array<ScreenLine, 10> RafterLines(int first, const std::array<int, 10>& pairs) {
  std::array<ScreenLine, 10> lines{};
  // The pairs must name each of the ten once: one left out could not be edited on the page, and
  // for one named twice the later line would overwrite what the earlier had stored.
  for (std::size_t k = 0; k < pairs.size(); ++k) lines[k] = SideRafter(first, pairs[k]);
  return lines;
}

constexpr std::array<FieldPicker, 10> TenRafterPickers = {PickRafter, PickRafter, PickRafter, PickRafter, PickRafter,
                                                         PickRafter, PickRafter, PickRafter, PickRafter, PickRafter};
// Shared by the main pages of the ridge and the wall plate, so both line tables must keep the
// family first and the two rafters after it.
constexpr std::array<FieldPicker, 3> MainPagePickers = {PickRidgeWallPlate, PickRafter, PickRafter};

// The ridge: its family and two rafters; the rafters of each position; its
// values (the corner allowances at a gable and at a wall, then the eaves
// glass, bead and second glass lines); its 24 lists.
constexpr std::array<ScreenLine, 3> RidgeMainLines = {
    {ReferenceLine(R::RidgeRWP, SetupList::RidgeWallPlates), RafterOf(R::RidgeRafterA), RafterOf(R::RidgeRafterB)}};
constexpr SetupComponent RidgeMain = RoofSystemPage(777, 0, RidgeMainLines, MainPagePickers);
constexpr std::array<ScreenLine, 10> RidgeRafterLines = RafterLines(R::RidgeRafters, {1, 2, 3, 4, 5, 7, 8, 9, 10, 6});
constexpr SetupComponent RidgeRafters = RoofSystemPage(613, 0, RidgeRafterLines, TenRafterPickers);
constexpr auto RidgeValueLines = RealLines<5>({R::RidgeValues + 4 * RealBytes, R::RidgeValues + 3 * RealBytes,
                                               R::RidgeValues, R::RidgeValues + RealBytes,
                                               R::RidgeValues + 2 * RealBytes});
constexpr SetupComponent RidgeValues = RoofSystemPage(635, 0, RidgeValueLines);
constexpr auto RidgeLinks1Lines = ListLines<11>(1);
// Link pages with the same number of lines share a form and are told apart by their text number;
// the pages with a form of their own pass 0.
constexpr SetupComponent RidgeLinks1 = RoofSystemPage(ElevenLinksForm, 717, RidgeLinks1Lines);
// The ridge's 22nd list leads its second page.
constexpr std::array<ScreenLine, 11> RidgeLinks2Lines = {{LinksLine(RoofSystemList(22)), LinksLine(RoofSystemList(12)),
                                                         LinksLine(RoofSystemList(13)), LinksLine(RoofSystemList(14)),
                                                         LinksLine(RoofSystemList(15)), LinksLine(RoofSystemList(16)),
                                                         LinksLine(RoofSystemList(17)), LinksLine(RoofSystemList(18)),
                                                         LinksLine(RoofSystemList(19)), LinksLine(RoofSystemList(20)),
                                                         LinksLine(RoofSystemList(21))}};
constexpr SetupComponent RidgeLinks2 = RoofSystemPage(ElevenLinksForm, 718, RidgeLinks2Lines);
// Completes the ridge's 24 lists: 11 on the first page, 11 on the second (22, then 12 to 21) and 2
// here.
constexpr auto RidgeLinks3Lines = ListLines<2>(23);
constexpr SetupComponent RidgeLinks3 = RoofSystemPage(TwoLinksForm, 719, RidgeLinks3Lines);

// The wall plate, the same as the ridge with its pairs in an order of its own.
constexpr std::array<ScreenLine, 3> WallPlateMainLines = {{ReferenceLine(R::WallPlateRWP, SetupList::RidgeWallPlates),
                                                          RafterOf(R::WallPlateRafterA),
                                                          RafterOf(R::WallPlateRafterB)}};
constexpr SetupComponent WallPlateMain = RoofSystemPage(778, 0, WallPlateMainLines, MainPagePickers);
constexpr std::array<ScreenLine, 10> WallPlateRafterLines =
    RafterLines(R::WallPlateRafters, {4, 5, 6, 2, 3, 7, 8, 9, 10, 1});
constexpr SetupComponent WallPlateRafters = RoofSystemPage(614, 0, WallPlateRafterLines, TenRafterPickers);
constexpr auto WallPlateValueLines =
    RealLines<5>({R::WallPlateValues + 4 * RealBytes, R::WallPlateValues + 3 * RealBytes, R::WallPlateValues,
                  R::WallPlateValues + RealBytes, R::WallPlateValues + 2 * RealBytes});
constexpr SetupComponent WallPlateValues = RoofSystemPage(636, 0, WallPlateValueLines);
constexpr auto WallPlateLinks1Lines = ListLines<11>(25);
constexpr SetupComponent WallPlateLinks1 = RoofSystemPage(ElevenLinksForm, 720, WallPlateLinks1Lines);
constexpr auto WallPlateLinks2Lines = ListLines<11>(36);
constexpr SetupComponent WallPlateLinks2 = RoofSystemPage(ElevenLinksForm, 721, WallPlateLinks2Lines);
constexpr auto WallPlateLinks3Lines = ListLines<2>(47);
constexpr SetupComponent WallPlateLinks3 = RoofSystemPage(TwoLinksForm, 722, WallPlateLinks3Lines);

// The splay: its bell end; on each side its hip and the rafters of seven
// positions; its three values; its twelve lists.
constexpr std::array<ScreenLine, 1> SplayMainLines = {{ReferenceLine(R::BellEnd, SetupList::BellEnds, true)}};
constexpr std::array<FieldPicker, 1> SplayMainPickers = {PickSplayBellEnd};
constexpr SetupComponent SplayMain = RoofSystemPage(779, 0, SplayMainLines, SplayMainPickers);
// The hip line has the same stride as the rafters, so the hip and its seven rafters change sides
// together.
constexpr std::array<ScreenLine, 8> SplaySideLines = {
    {ReferenceLine(R::Hips, SetupList::Hips, false, PairStride), SideRafter(R::SplayRafters, 1),
     SideRafter(R::SplayRafters, 2), SideRafter(R::SplayRafters, 3), SideRafter(R::SplayRafters, 4),
     SideRafter(R::SplayRafters, 5), SideRafter(R::SplayRafters, 6), SideRafter(R::SplayRafters, 7)}};
constexpr std::array<FieldPicker, 8> SplaySidePickers = {PickHip,    PickRafter, PickRafter, PickRafter,
                                                         PickRafter, PickRafter, PickRafter, PickRafter};
constexpr SetupComponent SplaySide = RoofSystemPage(615, 0, SplaySideLines, SplaySidePickers);
constexpr auto SplayValueLines =
    RealLines<3>({R::SplayValues, R::SplayValues + RealBytes, R::SplayValues + 2 * RealBytes});
constexpr SetupComponent SplayValues = RoofSystemPage(637, 0, SplayValueLines);
constexpr auto SplayLinks1Lines = ListLines<11>(49);
constexpr SetupComponent SplayLinks1 = RoofSystemPage(ElevenLinksForm, 723, SplayLinks1Lines);
// The splay has one list more than the eleven-line form holds, so list 60 gets a page to itself.
constexpr auto SplayLinks2Lines = ListLines<1>(60);
constexpr SetupComponent SplayLinks2 = RoofSystemPage(OneLinkForm, 724, SplayLinks2Lines);

void RunSideMenu(const char* suffix, int16_t menu, int slot, MenuOpsTable ops) {
  // Slots count from 1, so slot 67 is element 66; a slot of 0 would wrap to a huge index. The
  // reference binds to the session's own element, so a change made through it outlasts the menu.
  int16_t& choice = SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(slot - 1)];
  RunMenu(RoofSystemTitle() + suffix, menu, ops, choice);
}

}  // namespace

bool RidgeMenu() {
  // The order must match the entries of the menu. Entries 2 and 3 open one page for side 1 and
  // side 2; swapping them would edit the opposite side's rafters.
  static constexpr std::array<MenuOp, 7> ops = {
      OpenSetupPage<RidgeMain>,   OpenSetupPage<RidgeRafters, 1>, OpenSetupPage<RidgeRafters, 2>,
      OpenSetupPage<RidgeValues>, OpenSetupPage<RidgeLinks1>,     OpenSetupPage<RidgeLinks2>,
      OpenSetupPage<RidgeLinks3>,
  };
  RunSideMenu(" RIDGE", RidgeMenuRes, RidgeMenuSlot, ops);
  return false;
}

bool WallPlateMenu() {
  static constexpr std::array<MenuOp, 7> ops = {
      OpenSetupPage<WallPlateMain>,   OpenSetupPage<WallPlateRafters, 1>, OpenSetupPage<WallPlateRafters, 2>,
      OpenSetupPage<WallPlateValues>, OpenSetupPage<WallPlateLinks1>,     OpenSetupPage<WallPlateLinks2>,
      OpenSetupPage<WallPlateLinks3>,
  };
  RunSideMenu(" WALL-PLATE", WallPlateMenuRes, WallPlateMenuSlot, ops);
  return false;
}

bool SplayMenu() {
  // One entry fewer than the other two menus, since the splay's lists fit on two pages instead of
  // three.
  static constexpr std::array<MenuOp, 6> ops = {
      OpenSetupPage<SplayMain>,   OpenSetupPage<SplaySide, 1>, OpenSetupPage<SplaySide, 2>,
      OpenSetupPage<SplayValues>, OpenSetupPage<SplayLinks1>,  OpenSetupPage<SplayLinks2>,
  };
  RunSideMenu(" SPLAY", SplayMenuRes, SplayMenuSlot, ops);
  return false;
}

// The page tables above can name this picker and the next before their bodies because the header
// declares both.
void PickRidgeWallPlate(std::string& text, SetupScreenRec& rec) {
  PickGroupOf(text, rec, SetupTables.Names.RidgeWallPlates);
}
void PickSplayBellEnd(std::string& text, SetupScreenRec& rec) { PickGroupOf(text, rec, SetupTables.Names.BellEnds); }

}  // namespace kelvor

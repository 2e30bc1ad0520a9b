/*
 * Describes the hip, valley and rafter screens and three further rafter pages as constant tables,
 * and runs them through the shared component engine. Each table of lines has a picker list whose
 * entries go, in order, with the lines that name another record or a cut. The public functions
 * hand a table to RunSetupComponent or return a reference to it. From the rafter screen, F3
 * reaches RafterPagesMenu, whose operations open the pages.
 */
#include "setupscreens/hip_valley_rafter_setups.h"

#include <array>

#include "foundation/text_convert.h"
#include "setupdata/roof_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace H = HipRec;
namespace V = ValleyRec;
namespace A = RafterRec;

constexpr int16_t HipForm = 546, ValleyForm = 648, RafterForm = 547;
constexpr int16_t RafterPagesMenuRes = 683;

// These helpers are constexpr so that the line tables and the screens built on them can be
// constants too. Pivots, beads and gaskets refer to records of another setup list, the cuts to a
// list of choices.
constexpr ScreenLine PivotLine(int offset) { return ReferenceLine(offset, SetupList::Pivots); }
constexpr ScreenLine BeadLine(int offset) { return ReferenceLine(offset, SetupList::Beads); }
constexpr ScreenLine GasketLine(int offset) { return ReferenceLine(offset, SetupList::Gaskets); }
constexpr ScreenLine TopCutLine(int offset) { return ChoiceLine(offset, TopCutList); }
constexpr ScreenLine BottomCutLine(int offset) { return ChoiceLine(offset, BottomCutList); }

bool NotBelowRangeFrom(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 2));
}

// The name, the range (zero shown), pivots 1 to 3, the bottom cut, pivot
// 4, the top cut, the beads, gaskets 1 and 2 and the two lists.
constexpr std::array<ScreenLine, 15> HipLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(H::H2, true),
    {.Kind = LineKind::Real, .Offset = H::H3, .ShowZero = true, .Check = NotBelowRangeFrom},
    PivotLine(H::H8),
    PivotLine(H::H7),
    PivotLine(H::H4),
    BottomCutLine(H::H9),
    PivotLine(H::H5),
    TopCutLine(H::H6),
    BeadLine(H::H10),
    BeadLine(H::H11),
    GasketLine(H::H13),
    GasketLine(H::H12),
    LinksLine(H::L1),
    LinksLine(H::L2),
}};
constexpr std::array<FieldPicker, 10> HipPickers = {PickPivot, PickPivot, PickPivot, PickBottomCut, PickPivot,
                                                    PickTopCut, PickBead, PickBead, PickGasket, PickGasket};

// Has its own Goto because hips of one name could not be told apart in a list without their
// ranges.
constexpr SetupComponent HipScreen{.Title = "HIP SETUPS",
                                   .GotoTitle = "HIP GOTO",
                                   .List = SetupList::Hips,
                                   .Form = HipForm,
                                   .Slot = HipSlot,
                                   .Lines = HipLines,
                                   .Pickers = HipPickers,
                                   .Groups = true,
                                   .Goto = HipGoto};

// The name, pivots 1 to 3, the bottom cut, pivot 4, the top cut and the
// three lists.
constexpr std::array<ScreenLine, 10> ValleyLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    PivotLine(V::V5),
    PivotLine(V::V4),
    PivotLine(V::V1),
    BottomCutLine(V::V6),
    PivotLine(V::V2),
    TopCutLine(V::V3),
    LinksLine(V::L1),
    LinksLine(V::L2),
    LinksLine(V::L3),
}};
constexpr std::array<FieldPicker, 6> ValleyPickers = {PickPivot,     PickPivot, PickPivot,
                                                      PickBottomCut, PickPivot, PickTopCut};

// Neither Groups nor Goto is set, as a valley has no link to hold a ring and no range to list.
constexpr SetupComponent ValleyScreen{.Title = "VALLEY SETUPS",
                                      .GotoTitle = "VALLEY GOTO",
                                      .List = SetupList::Valleys,
                                      .Form = ValleyForm,
                                      .Slot = ValleySlot,
                                      .Lines = ValleyLines,
                                      .Pickers = ValleyPickers};

// The name, the two bottom cuts and the two lists.
constexpr std::array<ScreenLine, 5> RafterLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    BottomCutLine(A::A1),
    BottomCutLine(A::A2),
    LinksLine(A::L1),
    LinksLine(A::L2),
}};
constexpr std::array<FieldPicker, 2> RafterPickers = {PickBottomCut, PickBottomCut};
// The number is the function key, so 3 puts the page menu on F3.
constexpr std::array<ComponentKey, 1> RafterKeys = {{{3, RafterPagesMenu}}};

constexpr SetupComponent RafterScreen{.Title = "RAFTER",
                                      .GotoTitle = "RAFTER GOTO",
                                      .List = SetupList::Rafters,
                                      .Form = RafterForm,
                                      .InstallKeyBar = PagedRecordKeyBarInstall,
                                      .KeyBar = PagedRecordKeyBar,
                                      .Slot = RafterSlot,
                                      .Lines = RafterLines,
                                      .Pickers = RafterPickers,
                                      .Keys = RafterKeys};

// Takes the general record page for rafters and adds the title. Spans do not own their entries, so
// lines and pickers must be arrays that live as long as the page, as the tables here do.
constexpr SetupComponent RafterPage(const char* title, int16_t form, std::span<const ScreenLine> lines,
                                    std::span<const FieldPicker> pickers = {}) {
  SetupComponent page = RecordPage(SetupList::Rafters, PageRecordName<SetupList::Rafters>, form, 0, lines, pickers);
  page.Title = title;
  return page;
}

// Deductions 1 to 9.
constexpr std::array<ScreenLine, 9> DeductionLines = {{RealLine(A::A12), RealLine(A::A13), RealLine(A::A14),
                                                       RealLine(A::A15), RealLine(A::A17), RealLine(A::A16),
                                                       RealLine(A::A18), RealLine(A::A10), RealLine(A::A11)}};
// The lines follow the deduction numbers, not the field names: deductions 5 and 6 are at A17 and
// A16, 8 and 9 at A10 and A11. Sorting the table by field would put values on the wrong lines.
constexpr SetupComponent DeductionsPage = RafterPage("RAFTER DEDUCTIONS", 785, DeductionLines);

// Beads 1 and 2, gaskets 1 and 2.
constexpr std::array<ScreenLine, 4> BeadGasketLines = {
    {BeadLine(A::A3), BeadLine(A::A4), GasketLine(A::A6), GasketLine(A::A5)}};
constexpr std::array<FieldPicker, 4> BeadGasketPickers = {PickBead, PickBead, PickGasket, PickGasket};
constexpr SetupComponent BeadGasketPage = RafterPage(" RAFTER BEAD & GASKET", 786, BeadGasketLines, BeadGasketPickers);

// The three wind and snow loading values.
constexpr std::array<ScreenLine, 3> LoadingLines = {{RealLine(A::A7), RealLine(A::A8), RealLine(A::A9)}};
constexpr SetupComponent LoadingPage = RafterPage(" RAFTER WIND & SNOW LOADING", 787, LoadingLines);

}  // namespace

bool HipSetups() {
  RunSetupComponent(HipScreen);
  return false;
}

bool ValleySetups() {
  RunSetupComponent(ValleyScreen);
  return false;
}

bool RafterSetups() {
  RunSetupComponent(RafterScreen);
  return false;
}

const SetupComponent& HipComponent() { return HipScreen; }
const SetupComponent& ValleyComponent() { return ValleyScreen; }
const SetupComponent& RafterComponent() { return RafterScreen; }

int16_t HipGoto(SetupScreenRec& rec) { return RangeGoto(rec, "HIP GOTO", SetupList::Hips, H::H2, H::H3); }

// The operations must stand in the order of the menu's items. Each page is a template argument, so
// it has to be a constant and cannot be built here at run time.
int16_t RafterPagesMenu(SetupScreenRec& rec) {
  static constexpr std::array<MenuOp, 3> ops = {OpenSetupPage<DeductionsPage>, OpenSetupPage<BeadGasketPage>,
                                                OpenSetupPage<LoadingPage>};
  RunPageMenu(rec, RafterPagesMenuRes, RafterPagesSlot, ops);
  return 0;
}

}  // namespace kelvor

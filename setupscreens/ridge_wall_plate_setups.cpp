#include "setupscreens/ridge_wall_plate_setups.h"

#include <array>

#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"
#include "shell/startup_data.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace W = RidgeWallPlateRec;

constexpr int16_t MainForm = 545;
constexpr int16_t PagesMenuRes = 245;
// A new record's angle range.
constexpr double NewAngleHigh = 89;

// The six pivots and the six cuts of each of the two sets (A the main
// piece, B the second piece of a member), and the further lists.
constexpr int PivotA(int k) { return W::W10 + Int16Bytes * (k - 1); }
constexpr int PivotB(int k) { return W::W16 + Int16Bytes * (k - 1); }
constexpr int CutA(int k) { return W::W26 + Int16Bytes * (k - 1); }
constexpr int CutB(int k) { return W::W32 + Int16Bytes * (k - 1); }
constexpr int EndPivot(int k) { return W::W22 + Int16Bytes * (k - 1); }
constexpr int RwpList(int n) { return W::W43 + PointerBytes * (n - 1); }

bool NotBelowAngleLow(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 2));
}

bool NotAboveLengthTo(const SetupScreenRec& rec, const std::string& text) {
  return TextToLong(LineText(rec, 4)) >= TextToLong(text);
}

// The name, the angle range, the allowed bell ends, the end cuts, the
// switch, the cresting design and three lists.
constexpr std::array<ScreenLine, 12> MainLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(W::W2),
    {.Kind = LineKind::Real, .Offset = W::W3, .Check = NotBelowAngleLow},
    ReferenceLine(W::W6, SetupList::BellEnds),
    ReferenceLine(W::W7, SetupList::BellEnds),
    ChoiceLine(W::W9, TopCutList),
    ChoiceLine(W::W8, TopCutList),
    FlagLine(W::W41),
    {.Kind = LineKind::Design, .Offset = W::W42},
    LinksLine(RwpList(1)),
    LinksLine(RwpList(2)),
    LinksLine(RwpList(3)),
}};
constexpr std::array<FieldPicker, 5> MainPickers = {PickAllowedBellEnd, PickAllowedBellEnd, PickTopCut, PickTopCut,
                                                    PickFinialDesign};
constexpr std::array<ComponentKey, 1> MainKeys = {{{3, PivotsCuttingMenu}}};

// A new record starts with the angle range 0 to 89; its other fields take
// the texts last shown.
void ShowNewRidgeWallPlate(SetupScreenRec& rec) {
  if (FormLine* low = GetListNode(rec.FormLines, 2)) PutRealLine(*low, 0, false);
  if (FormLine* high = GetListNode(rec.FormLines, 3)) PutRealLine(*high, NewAngleHigh, false);
}

constexpr SetupComponent RidgeWallPlateScreen{.Title = "RIDGE & WALL-PLATE SETUPS",
                                              .GotoTitle = "RIDGE & WALL-PLATE GOTO",
                                              .List = SetupList::RidgeWallPlates,
                                              .Form = MainForm,
                                              .InstallKeyBar = PagedRecordKeyBarInstall,
                                              .KeyBar = PagedRecordKeyBar,
                                              .Slot = RidgeWallPlateSlot,
                                              .Lines = MainLines,
                                              .Pickers = MainPickers,
                                              .Keys = MainKeys,
                                              .Groups = true,
                                              .ShowNew = ShowNewRidgeWallPlate};

constexpr SetupComponent RwpPage(int16_t form, int16_t text, std::span<const ScreenLine> lines,
                                 std::span<const FieldPicker> pickers = {}) {
  return RecordPage(SetupList::RidgeWallPlates, RidgeWallPlateName, form, text, lines, pickers);
}

constexpr ScreenLine PivotLine(int offset) { return ReferenceLine(offset, SetupList::Pivots); }
constexpr ScreenLine CutLine(int offset) { return ChoiceLine(offset, TopCutList); }

// Page 1: the bead, the two gaskets and the four end pivots.
constexpr std::array<ScreenLine, 7> BeadLines = {{ReferenceLine(W::W38, SetupList::Beads),
                                                 ReferenceLine(W::W39, SetupList::Gaskets),
                                                 ReferenceLine(W::W40, SetupList::Gaskets), PivotLine(EndPivot(3)),
                                                 PivotLine(EndPivot(4)), PivotLine(EndPivot(1)),
                                                 PivotLine(EndPivot(2))}};
constexpr std::array<FieldPicker, 7> BeadPickers = {PickBead,  PickGasket, PickGasket, PickPivot,
                                                    PickPivot, PickPivot,  PickPivot};
constexpr SetupComponent BeadPage = RwpPage(606, 0, BeadLines, BeadPickers);

// The pages of one member that meets the profile: the pivot and cut of its
// main piece (set A) and of its second piece (set B).
constexpr std::array<ScreenLine, 4> MemberLines(int k) {
  return {{PivotLine(PivotA(k)), CutLine(CutA(k)), PivotLine(PivotB(k)), CutLine(CutB(k))}};
}
constexpr std::array<FieldPicker, 4> MemberPickers = {PickPivot, PickTopCut, PickPivot, PickTopCut};
constexpr auto DisplacedHipLines = MemberLines(5);
constexpr SetupComponent DisplacedHipPage = RwpPage(605, 572, DisplacedHipLines, MemberPickers);
constexpr auto ValleyRafterLines = MemberLines(4);
constexpr SetupComponent ValleyRafterPage = RwpPage(605, 571, ValleyRafterLines, MemberPickers);
constexpr auto RightEndLines = MemberLines(2);
constexpr SetupComponent RightEndPage = RwpPage(605, 570, RightEndLines, MemberPickers);
constexpr auto CommonRafterLines = MemberLines(3);
constexpr SetupComponent CommonRafterPage = RwpPage(605, 585, CommonRafterLines, MemberPickers);
constexpr auto LeftEndLines = MemberLines(1);
constexpr SetupComponent LeftEndPage = RwpPage(605, 710, LeftEndLines, MemberPickers);

// Page 3: the close rafter's pivots and cuts around the length range of
// the rafters the record serves; a range that ends below its start is
// refused at its start.
constexpr std::array<ScreenLine, 6> CloseRafterLines = {{
    PivotLine(PivotA(6)),
    CutLine(CutA(6)),
    {.Kind = LineKind::Int32, .Offset = W::W4, .Check = NotAboveLengthTo},
    {.Kind = LineKind::Int32, .Offset = W::W5},
    PivotLine(PivotB(6)),
    CutLine(CutB(6)),
}};
constexpr SetupComponent CloseRafterPage = RwpPage(768, 832, CloseRafterLines, MemberPickers);

// Page 8: the ten further lists.
constexpr std::array<ScreenLine, 10> FurtherListLines = {
    {LinksLine(RwpList(4)), LinksLine(RwpList(5)), LinksLine(RwpList(6)), LinksLine(RwpList(7)),
     LinksLine(RwpList(8)), LinksLine(RwpList(9)), LinksLine(RwpList(10)), LinksLine(RwpList(11)),
     LinksLine(RwpList(12)), LinksLine(RwpList(13))}};
constexpr SetupComponent FurtherListsPage = RwpPage(638, 0, FurtherListLines);

}  // namespace

bool RidgeWallPlateSetups() {
  RunSetupComponent(RidgeWallPlateScreen);
  return false;
}

const SetupComponent& RidgeWallPlateComponent() { return RidgeWallPlateScreen; }

int16_t PivotsCuttingMenu(SetupScreenRec& rec) {
  static constexpr std::array<MenuOp, 8> ops = {
      OpenSetupPage<BeadPage>,     OpenSetupPage<DisplacedHipPage>, OpenSetupPage<CloseRafterPage>,
      OpenSetupPage<ValleyRafterPage>, OpenSetupPage<RightEndPage>, OpenSetupPage<CommonRafterPage>,
      OpenSetupPage<LeftEndPage>,  OpenSetupPage<FurtherListsPage>,
  };
  RunPageMenu(rec, PagesMenuRes, RidgeWallPlatePagesSlot, ops, " PIVOTS & CUTTING");
  return 0;
}

void PickAllowedBellEnd(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "ALLOWED BELL-END", SetupTables.Names.BellEnds, false, false);
}

void PickFinialDesign(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "FINIAL/CRESTING DESIGN", StartupData.FinialDesignNames, false, false);
}

std::string RidgeWallPlateName() {
  return PickItemName(SetupTables.Names.RidgeWallPlates, SetupPages.SetupPageRecord, "");
}

}  // namespace kelvor

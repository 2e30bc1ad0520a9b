/*
 * Edits bell-end records through one main screen and a tree of menus that lead to pages over
 * single rows of a record. Each row page function builds the lines for the row it is given and
 * hands them to RunRowPage, which notes the row and the kind of copy in BellEndPage before the
 * page runs. CopyBellEndRow, started by a key of that page, reads the note to know what to copy.
 * The record and the side come from the shared SetupPages, so the side has to be set before a
 * rafters page opens.
 */
#include "setupscreens/bell_end_setups.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/menus.h"

namespace kelvor {

namespace {

namespace B = BellEndRec;
namespace R = BellEndRow;

constexpr int16_t MainForm = 607, GeneralForm = 798;
constexpr int16_t PagesMenuRes = 650, LimitsMenuRes = 246, DimsMenuRes = 652, PivotsMenuRes = 249,
                  CutsMenuRes = 651, RaftersMenuRes = 675, RaftersRow10MenuRes = 1025;
constexpr int16_t CopyKeyBar = 348;
constexpr int CopyBox = 236;
constexpr int16_t FirstRowText = 573;  // the text of row r is FirstRowText + r
constexpr int LastRow = B::RowCount - 1;

// Pivots 1 to 10 and cuts 1 to 8 of a row, from the row's start: the two
// kinds lie mixed after pivots A and B.
constexpr std::array<int, 10> PivotAt = {R::K(1), R::K(2),  R::K(4),  R::K(6),  R::K(7),
                                         R::K(10), R::K(12), R::K(14), R::K(15), R::K(18)};
// Element k - 1 holds cut k: cut 2 is CutAt[1], which is R::K(5). Together with PivotAt the table
// uses K(1) to K(18) once each, so no number may stand in both.
constexpr std::array<int, 8> CutAt = {R::K(3), R::K(5), R::K(8), R::K(9), R::K(11), R::K(13), R::K(16), R::K(17)};
constexpr int DimsCount = 10;
// The hip of side s, and rafter k (1 to 7) of side s: pairs of bytes, side
// 1 first.
constexpr int HipAt = R::Hips;
// Rafter 3 gives R::Rafters + 4 for side 1; side 2 lies SideStride further on, at + 5.
constexpr int RafterAt(int k) { return R::Rafters + 2 * (k - 1); }
constexpr int SideStride = 1;

int32_t CountLimit(const std::string& text) {
  // Text that reads as 0 counts as no limit already in the check, so a range of 5 to 0 passes as 5
  // to 99. Without this an open range above a lower count of 1 or more would be refused.
  int32_t n = TextToLong(text);
  return n == 0 ? NoCountLimit : n;
}

bool NotBelowLine1(const SetupScreenRec& rec, const std::string& text) {
  // Lines are numbered from 1 within the page that uses the check. Equal values pass.
  return TextToReal(text) >= TextToReal(LineText(rec, 1));
}
bool NotBelowLine3(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 3));
}
bool NotBelowCountFrom(const SetupScreenRec& rec, const std::string& text) {
  return CountLimit(text) >= LineLong(rec, 5);
}

// The description, the name, the range, the facet counts, the most fixed
// rafters, the three rafter switches, two values and the items.
constexpr std::array<ScreenLine, 13> MainLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    {.Kind = LineKind::Key, .Check = NotEmpty},
    RealLine(B::B10),
    {.Kind = LineKind::Real, .Offset = B::B11, .Check = NotBelowLine3},
    {.Kind = LineKind::Byte, .Offset = B::B2},
    {.Kind = LineKind::Byte, .Offset = B::B3, .Check = NotBelowCountFrom},
    {.Kind = LineKind::Byte, .Offset = B::B4},
    FlagLine(B::B5),
    FlagLine(B::B6),
    FlagLine(B::B7),
    RealLine(B::B13),
    RealLine(B::B14),
    LinksLine(B::B16),
}};
constexpr std::array<ComponentKey, 1> MainKeys = {{{3, BellEndPagesMenu}}};

// A new bell-end's rows: cutting details 1 to 4 at the first top cut, the
// rest of every row 0.
void NewBellEnd(SetupRecord& rec) {
  // Elements 0 to 3 of CutAt are cuts 1 to 4. Row 10 gets the value in cut 2 as well, although its
  // page does not show that cut.
  for (int r = 0; r <= LastRow; ++r)
    for (int k = 0; k < 4; ++k) SetByteField(rec, B::Row(r) + CutAt[static_cast<std::size_t>(k)], 1);
}

// An upper count of 0 is kept as no limit at once, as the setup file's
// reader would read it back.
int StoreBellEndForm(SetupScreenRec& rec) {
  // The general store comes first: a refused line is handed on as it came back, and with CheckOnly
  // set this routine changes nothing itself.
  int bad = StoreComponentRecord(rec);
  if (bad != 0 || rec.CheckOnly) return bad;
  SetupRecord* bellEnd = TableRecord(SetupTables.BellEnds, rec.CurrentRecord);
  if (bellEnd && GetByteField(*bellEnd, B::B3) == 0) SetByteField(*bellEnd, B::B3, NoCountLimit);
  return 0;
}

constexpr SetupComponent BellEndScreen{.Title = "BELL-END SETUPS",
                                       .GotoTitle = "BELL-END",
                                       .List = SetupList::BellEnds,
                                       .Form = MainForm,
                                       .InstallKeyBar = PagedRecordKeyBarInstall,
                                       .KeyBar = PagedRecordKeyBar,
                                       .Slot = BellEndSlot,
                                       .Lines = MainLines,
                                       .Keys = MainKeys,
                                       .Groups = true,
                                       .NewRecord = NewBellEnd,
                                       .Store = StoreBellEndForm};

// The general page: the two switches, the value and the top cut.
constexpr std::array<ScreenLine, 4> GeneralLines = {
    {FlagLine(B::B8), FlagLine(B::B9), RealLine(B::B12), ChoiceLine(B::B15, TopCutList, 1)}};
// One picker for each line chosen from a list; the top cut is the only such line here.
constexpr std::array<FieldPicker, 1> GeneralPickers = {PickTopCut};

// What F1 of a row page copies.
enum class RowCopy { None, Dims, Pivots, Cuts };

// The row and copy of the row page open.
struct BellEndPageState {
  int Row = 0;
  RowCopy Copy = RowCopy::None;
};
// Describes the row page opened last; RunRowPage sets it and CopyBellEndRow reads it.
BellEndPageState BellEndPage;

// A row page: Lines over row Row of the page record.
void RunRowPage(int row, int16_t form, const std::vector<ScreenLine>& lines, const std::vector<FieldPicker>& pickers,
                RowCopy copy) {
  static constexpr std::array<ComponentKey, 1> copyKey = {{{1, CopyBellEndRow}}};
  // Noted before the page runs, because the copy key can be pressed while it is open.
  BellEndPage = {row, copy};
  // The text of the row is found by adding: row 3 takes text 576 (573 + 3).
  SetupComponent page = RecordPage(SetupList::BellEnds, BellEndTitle, form,
                                   static_cast<int16_t>(FirstRowText + row), lines, pickers);
  // The key bar and the key go together, so a page without a copy neither shows the key nor
  // answers it.
  if (copy != RowCopy::None) {
    page.PageKeys = CopyKeyBar;
    page.Keys = copyKey;
  }
  RunSetupPage(page);
}

// Lines of row Row's fields.
ScreenLine RowReal(int row, int at) { return RealLine(B::Row(row) + at); }
ScreenLine RowPivot(int row, int at) { return ByteReferenceLine(B::Row(row) + at, SetupList::Pivots); }
ScreenLine PivotNo(int row, int k) { return RowPivot(row, PivotAt[static_cast<std::size_t>(k - 1)]); }
ScreenLine CutNo(int row, int k) {
  return ChoiceLine(B::Row(row) + CutAt[static_cast<std::size_t>(k - 1)], TopCutList, 1);
}
ScreenLine Dim(int row, int k) { return RowReal(row, R::M(k)); }
// The limits follow the ten dimensions among the row's reals: limit 1 is R::M(11) and limit 4 is
// R::M(14).
ScreenLine Limit(int row, int k) { return RowReal(row, R::M(DimsCount + k)); }

// The menus of the row pages: item n opens row First + n - 1.
template <void (*Page)(int), int Row>
bool OpenRowPage() {
  // A menu operation takes no arguments, so the row is built into the function as a template
  // argument.
  Page(Row);
  return false;
}
template <void (*Page)(int), int First, int... K>
constexpr std::array<MenuOp, sizeof...(K)> RowPages(std::integer_sequence<int, K...>) {
  // With First = 1 and K running from 0 to 9, the first item opens row 1 and the tenth opens row
  // 10.
  return {OpenRowPage<Page, First + K>...};
}

// Slots are numbered from 1, so slot 51 is element 50.
int16_t& MenuSlot(int slot) { return SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(slot - 1)]; }

bool BellEndLimitsMenu() {
  static constexpr auto ops = RowPages<BellEndLimitsPage, 1>(std::make_integer_sequence<int, 10>());
  RunMenu(BellEndTitle(), LimitsMenuRes, ops, MenuSlot(BellEndLimitsSlot));
  return false;
}

bool BellEndDimsMenu() {
  static constexpr auto ops = RowPages<BellEndDimsPage, 1>(std::make_integer_sequence<int, 10>());
  RunMenu(BellEndTitle(), DimsMenuRes, ops, MenuSlot(BellEndDimsSlot));
  return false;
}

bool BellEndPivotsMenu() {
  // This menu starts at row 0, so it has eleven items and each item number is one more than its
  // row.
  static constexpr auto ops = RowPages<BellEndPivotsPage, 0>(std::make_integer_sequence<int, 11>());
  RunMenu(BellEndTitle(), PivotsMenuRes, ops, MenuSlot(BellEndPivotsSlot));
  return false;
}

bool BellEndCutsMenu() {
  static constexpr auto ops = RowPages<BellEndCutsPage, 1>(std::make_integer_sequence<int, 10>());
  RunMenu(BellEndTitle(), CutsMenuRes, ops, MenuSlot(BellEndCutsSlot));
  return false;
}

template <int16_t Side>
bool Row10RaftersOfSide() {
  // Set before the page opens, since the page shows the side held here. It replaces the side
  // picked in the pages menu.
  SetupPages.SetupPageSide = Side;
  BellEndRaftersPage(LastRow);
  return false;
}

bool BellEndRaftersRow10Menu() {
  static constexpr std::array<MenuOp, 2> ops = {Row10RaftersOfSide<1>, Row10RaftersOfSide<2>};
  RunMenu(BellEndTitle(), RaftersRow10MenuRes, ops, MenuSlot(BellEndRaftersRow10Slot));
  return false;
}

bool BellEndRaftersMenu() {
  static constexpr auto rows = RowPages<BellEndRaftersPage, 1>(std::make_integer_sequence<int, 9>());
  // The first nine items come from the row table, and the tenth opens a further menu that asks for
  // the side. A plain table of ten rows would open row 10 without asking.
  static const std::array<MenuOp, 10> ops = [] {
    std::array<MenuOp, 10> all{};
    std::copy(rows.begin(), rows.end(), all.begin());
    all[9] = BellEndRaftersRow10Menu;
    return all;
  }();
  RunMenu(BellEndTitle(), RaftersMenuRes, ops, MenuSlot(BellEndRaftersSlot));
  return false;
}

template <int16_t Side>
bool RaftersOfSide() {
  SetupPages.SetupPageSide = Side;
  return BellEndRaftersMenu();
}

}  // namespace

bool BellEndSetups() {
  RunSetupComponent(BellEndScreen);
  return false;
}

const SetupComponent& BellEndComponent() { return BellEndScreen; }

std::string BellEndTitle() { return PickItemText(SetupTables.Names.BellEnds, SetupPages.SetupPageRecord, ""); }

int16_t BellEndPagesMenu(SetupScreenRec& rec) {
  // Items 6 and 7 lead to the same rafters menu, the one for side 1 and the other for side 2.
  static constexpr std::array<MenuOp, 7> ops = {BellEndGeneralPage, BellEndLimitsMenu, BellEndDimsMenu,
                                                BellEndPivotsMenu,  BellEndCutsMenu,   RaftersOfSide<1>,
                                                RaftersOfSide<2>};
  RunPageMenu(rec, PagesMenuRes, BellEndPagesSlot, ops);
  return 0;
}

bool BellEndGeneralPage() {
  // The 0 stands where a row page passes the text of its row, as this page belongs to no row.
  SetupComponent page = RecordPage(SetupList::BellEnds, BellEndTitle, GeneralForm, 0, GeneralLines, GeneralPickers);
  page.PageKeys = Env.InstallerMode ? PagedRecordKeyBarInstall : PagedRecordKeyBar;
  RunSetupPage(page);
  return false;
}

// Row 1 has no first pair of limits: its form shows limits 3 and 4 alone.
void BellEndLimitsPage(int row) {
  std::vector<ScreenLine> lines = {Limit(row, 1), Limit(row, 2), Limit(row, 3), Limit(row, 4)};
  lines[1].Check = NotBelowLine1;
  lines[3].Check = NotBelowLine3;
  if (row == 1) {
    lines = {Limit(row, 3), Limit(row, 4)};
    lines[1].Check = NotBelowLine1;
  }
  RunRowPage(row, row == 1 ? 641 : row == LastRow ? 609 : 608, lines, {}, RowCopy::None);
}

void BellEndDimsPage(int row) {
  if (row == LastRow) {
    // One picker is enough, as PivotB is the only pivot line of this form; the longer form has
    // two.
    RunRowPage(row, 639, {RowPivot(row, R::PivotB), Dim(row, 3), Dim(row, 4), Dim(row, 5), Dim(row, 6)}, {PickPivot},
               RowCopy::None);
    return;
  }
  RunRowPage(row, 630,
             {Dim(row, 1), Dim(row, 2), RowPivot(row, R::PivotB), Dim(row, 3), Dim(row, 4), Dim(row, 5), Dim(row, 6),
              RowPivot(row, R::PivotA), Dim(row, 7), Dim(row, 8), Dim(row, 9), Dim(row, 10)},
             {PickPivot, PickPivot}, RowCopy::Dims);
}

// Row 0 has pivots 1 and 2 alone; row 10 has no pivots 4 and 8.
void BellEndPivotsPage(int row) {
  // The numbers stand in line order for the form, so pivots 1 and 2 come last. PivotNo turns each
  // into its place in the row.
  std::vector<int> shown = {3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
  int16_t form = 625;
  if (row == 0) {
    shown = {1, 2};
    form = 769;
  } else if (row == LastRow) {
    shown = {3, 5, 6, 7, 9, 10, 1, 2};
    form = 626;
  }
  std::vector<ScreenLine> lines;
  for (int k : shown) lines.push_back(PivotNo(row, k));
  RunRowPage(row, form, lines, std::vector<FieldPicker>(lines.size(), PickPivot), RowCopy::Pivots);
}

// Row 10 has no cuts 2 and 6, and no copy.
void BellEndCutsPage(int row) {
  std::vector<int> shown = {1, 2, 3, 4, 5, 6, 7, 8};
  if (row == LastRow) shown = {1, 3, 4, 5, 7, 8};
  std::vector<ScreenLine> lines;
  for (int k : shown) lines.push_back(CutNo(row, k));
  // The pickers are counted from the lines, so they stay in step when a row shows fewer cuts.
  RunRowPage(row, row == LastRow ? 628 : 627, lines, std::vector<FieldPicker>(lines.size(), PickTopCut),
             row == LastRow ? RowCopy::None : RowCopy::Cuts);
}

// Row 10 has rafters 4 to 7 alone.
void BellEndRaftersPage(int row) {
  std::vector<ScreenLine> lines = {ByteReferenceLine(B::Row(row) + HipAt, SetupList::Hips, SideStride)};
  // Row 10 ends up with five lines, the hip and four rafters; the other rows have eight.
  for (int k = row == LastRow ? 4 : 1; k <= 7; ++k)
    lines.push_back(ByteReferenceLine(B::Row(row) + RafterAt(k), SetupList::Rafters, SideStride));
  std::vector<FieldPicker> pickers(lines.size(), PickRafter);
  pickers[0] = PickHip;
  RunRowPage(row, row == LastRow ? 764 : 763, lines, pickers, RowCopy::None);
}

int16_t CopyBellEndRow(SetupScreenRec& rec) {
  ShowMessageBox(CopyBox);
  // The answer is read before the command code is cleared. Clearing it keeps the answer to the box
  // from staying behind as a command for the page.
  bool accepted = Keyboard.CommandCode == CmdAccept;
  Keyboard.CommandCode = CmdNone;
  SetupRecord* bellEnd = TableRecord(SetupTables.BellEnds, SetupPages.SetupPageRecord);
  if (!accepted || !bellEnd) return 0;
  std::vector<std::pair<int, int>> fields;  // offset in the row, bytes
  switch (BellEndPage.Copy) {
    case RowCopy::Dims:
      // The ten dimensions lie in one run and are copied as one block; the two bytes from PivotA
      // on are a second block.
      fields = {{R::M(1), DimsCount * RealBytes}, {R::PivotA, 2}};
      break;
    case RowCopy::Pivots:
      for (int at : PivotAt) fields.push_back({at, 1});
      break;
    case RowCopy::Cuts:
      for (int at : CutAt) fields.push_back({at, 1});
      break;
    case RowCopy::None: return 0;
  }
  // The copy changes bytes in place and never resizes the image, so this iterator stays valid
  // through the loop.
  const auto from = bellEnd->Image.begin() + B::Row(BellEndPage.Row);
  // Goes over all eleven rows, rows 0 and 10 included, whichever row the page shows.
  for (int r = 0; r <= LastRow; ++r) {
    if (r == BellEndPage.Row) continue;
    for (auto [at, bytes] : fields) std::copy_n(from + at, bytes, bellEnd->Image.begin() + B::Row(r) + at);
  }
  // The bytes were changed without going through the page's lines, so the record is marked as
  // changed here.
  rec.RecordChanged = true;
  KeyClick();
  return 0;
}

}  // namespace kelvor

/*
 * Builds the boxed totals of a structure and prints the current drawing as a one-page snap. The
 * page is first composed as text lines with box marks, then printed together with the drawing, so
 * composing has to come before the raster call. The total is read from the order item's totals at
 * composing time. The printer, the page buffer and the channel's page counters are shared state,
 * taken and released within PrintDrawingSnap.
 */
#include "documents/structure_detail.h"

#include <algorithm>

#include "calc/partslist/total_sets.h"
#include "drawing/hidden_lines.h"
#include "drawing/raster_output.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/text_convert.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

constexpr int PrinterNotStartedBox = 246;
constexpr int BoxLeft = 50, BoxRule = 68, BoxRight = 79;
constexpr int LabelAt = 51, ValueAt = 69;
constexpr int OrderItemSet = 3;
constexpr int SellLevel = 2;

// The drawing's area on the page, in fractions of the page across and
// down; the TOTAL box takes the bottom tenth.
constexpr double DrawingLeft = 0.1, DrawingTop = 0.1, DrawingRight = 0.9, DrawingBottom = 0.9;
// Must leave room for the three TOTAL lines that ComposeDrawingSnapPage puts under the box, so
// change the two together.
constexpr double DrawingBottomAboveTotal = 0.8;

// Page line N (from 1) := Text; lines outside the buffer are not kept.
void PutPageLine(PageBuffer& page, int n, const std::string& text) {
  if (n >= 1 && n <= static_cast<int>(page.Lines.size())) page.Lines[static_cast<std::size_t>(n - 1)] = text;
}

}  // namespace

double ItemTypeSell(int32_t itemType) {
  // LevelTotalValue gives the index of the sell value inside the totals array of that item type.
  return ItemTypeTotals(itemType, OrderItemSet)[static_cast<std::size_t>(LevelTotalValue(itemType, SellLevel))];
}

double StructureTotal() {
  // Item types 1, 2, 4, 8 and 16: windows, roof, side junctions, common
  // parts and base.
  double total = 0;
  for (int32_t type = 1; type <= 16; type *= 2) total += ItemTypeSell(type);
  return total;
}

std::string TotalBoxLine(int style, char left, char rule, char right, bool horizontal) {
  // At least 79 columns wide even on a narrower line, so that the right edge has a place to go.
  std::string s = MakeSpaces(std::max(Channel.LineWidth, BoxRight));
  // The 28 characters fill columns 51 to 78; the rule is written afterwards because it replaces
  // the one at 68.
  if (horizontal) OverwriteAt(HorizontalLine(style, 28), s, LabelAt);
  OverwriteAt(std::string(1, left), s, BoxLeft);
  OverwriteAt(std::string(1, rule), s, BoxRule);
  OverwriteAt(std::string(1, right), s, BoxRight);
  return s;
}

std::string TotalBoxRow(int style, const std::string& label, double value) {
  const char v = BoxLines(style).Vertical;
  std::string middle = TotalBoxLine(style, v, v, v, false);
  // Written over the finished row, so a label may have at most 17 characters (columns 51 to 67)
  // before it covers the rule at 68.
  OverwriteAt(label, middle, LabelAt);
  OverwriteAt(RealToTextOrEmpty(value, 9, 2), middle, ValueAt);
  return middle;
}

void TotalBoxLines(int style, const std::string& label, double value, std::string& top, std::string& middle,
                   std::string& bottom) {
  const BoxLineCharacters& c = BoxLines(style);
  top = TotalBoxLine(style, c.TopLeft, c.JunctionDown, c.TopRight, true);
  middle = TotalBoxRow(style, label, value);
  bottom = TotalBoxLine(style, c.BottomLeft, c.JunctionUp, c.BottomRight, true);
}

void ComposeDrawingSnapPage(PageBuffer& page, bool totalBox, const std::string& firstTitle,
                            const std::string& secondTitle) {
  ClearPageBuffer(page);
  // With 60 page lines and a TOTAL box, last is 57: sides on 6 to 53, bottom mark on 54, TOTAL on
  // 55 to 57, second title on 58. Without it last is 59: sides to 55, bottom mark on 56, title on
  // 57.
  const int last = Channel.PageLines - (totalBox ? 3 : 1);
  PutPageLine(page, 3, CentreText(firstTitle));
  PutPageLine(page, 5, "!");
  for (int n = 6; n <= last - 4; ++n) PutPageLine(page, n, "@");
  int row = last - 3;
  PutPageLine(page, row, "#");
  if (totalBox) {
    std::string top, middle, bottom;
    TotalBoxLines(SessionVars.Settings.JobOutputBoxLines, "TOTAL", StructureTotal(), top, middle, bottom);
    PutPageLine(page, ++row, top);
    PutPageLine(page, ++row, middle);
    PutPageLine(page, ++row, bottom);
  }
  PutPageLine(page, row + 1, CentreText(secondTitle));
}

// After true the caller owes an EndPrinter; after false the operator has already been told.
bool StartStructureReport(int kind) {
  bool failed = false;
  StartReport(kind, SessionVars.Settings.ReportDraft, failed);
  if (failed) ShowMessageBox(PrinterNotStartedBox);
  return !failed;
}

// Aborted is only ever set to true here, so the caller clears it first. A printer that does not
// start leaves it unchanged.
void PrintDrawingSnap(bool& aborted) {
  const SessionSettings& s = SessionVars.Settings;
  bool failed = false;
  if (StartStructureReport(SnapReportKind)) {
    PageBuffer page;
    NewPageBuffer(page, failed);
    if (failed) {
      aborted = true;
    } else {
      Channel.PageNumber = 1;
      Channel.PageCount = 1;
      ComposeDrawingSnapPage(page, s.DrawingSnapTotal, s.JobOutputTexts[1].str(), s.JobOutputTexts[2].str());
      const double bottom = s.DrawingSnapTotal ? DrawingBottomAboveTotal : DrawingBottom;
      PrintDrawingRaster(HiddenLine.MainDisplayList, DrawingLeft, DrawingTop, DrawingRight, bottom,
                         s.JobOutputBoxLines, 0, &page, failed);
      if (failed) aborted = true;
      FreePageBuffer(page);
    }
    // Reached after a buffer or raster failure too, so a started report is ended on each path.
    EndPrinter();
  }
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor

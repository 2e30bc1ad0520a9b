/*
 * Composes the title block in a page buffer first and prints it or hands it on afterwards.
 * WPCPTitle and TitledPicturePage both obtain a buffer and call ComposeTitleBlock, which fills ten
 * candidate lines and puts only those in use into the box. Composer numbers the lines, and its
 * final row is the first line below the box. Order, design mode, custom fields and line style come
 * from shared state, so they must be current before the call.
 */
#include "documents/title_block.h"

#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "editors/views/window_titles.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "model/module_groups.h"
#include "model/structure_walks.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/report_toggles.h"

namespace kelvor {

namespace {

// A left label has columns 2 to 15 and a right one 42 to 52. The value is written after its label,
// so it covers whatever part of a longer label reaches its column.
constexpr int LeftLabel = 2, LeftValue = 16, RightLabel = 42, RightValue = 53;

struct Composer {
  PageBuffer& Buffer;
  int Row = 3;
  void Put(const std::string& line) {
    // A line past the buffer is dropped but still counted, so Row can end beyond the buffer; the
    // print loop in WPCPTitle tests both limits for that reason.
    if (Row >= 1 && Row <= static_cast<int>(Buffer.Lines.size())) Buffer.Lines[static_cast<std::size_t>(Row - 1)] = line;
    ++Row;
  }
};

// One candidate line: kept when either part applies.
struct TitleLine {
  std::string Line = BlankBoxLine(ReportOptions.OuterLineStyle);
  bool Kept = false;
  void Left(const std::string& label, const std::string& value) { Part(label, value, LeftLabel, LeftValue); }
  void Right(const std::string& label, const std::string& value) { Part(label, value, RightLabel, RightValue); }
  void Part(const std::string& label, const std::string& value, int labelAt, int valueAt) {
    OverwriteAt(label, Line, labelAt);
    OverwriteAt(": " + value, Line, valueAt);
    // An empty value keeps the line too, which then shows the label and a colon.
    Kept = true;
  }
};


std::string CustomFieldValue(int n) {
  // Fields count from 1, the array from 0. Without custom texts the shown fields keep their names
  // and get empty values.
  return JobStore.HasCustomTexts ? JobStore.CustomTexts.Text[static_cast<std::size_t>(n - 1)].str() : "";
}

void CustomFieldPart(TitleLine& line, int n, bool left) {
  // A hidden field leaves the line untouched, so two hidden neighbours give no line at all.
  if (!IsCustomFieldShown(n)) return;
  const std::string name = FixedBlocks.Custom.Fields[static_cast<std::size_t>(n - 1)].Name.str();
  if (left)
    line.Left(name, CustomFieldValue(n));
  else
    line.Right(name, CustomFieldValue(n));
}

// One line per module of the window step's group of identical modules,
// from the step's module on over every plan side.
void ModuleLines(Composer& out, const TitleValues& v) {
  double direction = 0;
  PlanSide* side = GetPlanThetap_p(v.Side, direction);
  int32_t index = v.Module;
  const Module* first = side ? SideModule(*side, index) : nullptr;
  if (!first) return;
  const int32_t firstSerial = first->GroupSerial;
  const bool grouped = first->Group > 0;
  while (side) {
    // NextModuleInGroup moves both side and index; the loop ends when there is no side left or no
    // module at that index.
    const Module* m = SideModule(*side, index);
    if (!m) break;
    TitleLine line;
    // Item numbers follow the serials in the group: with item 7 at serial 2, the module at serial
    // 4 is item 9.
    const int32_t itemNo = v.ItemNo + m->GroupSerial - firstSerial;
    if (itemNo > 0) line.Left("ITEM NO.", std::to_string(itemNo));
    line.Right("SIDE", std::to_string(side->OwnNumber));
    if (side->ModuleCount >= 2)
      OverwriteAt("MODULE : " + std::to_string(index) + " OF " + std::to_string(side->ModuleCount), line.Line, 63);
    out.Put(line.Line);
    if (!grouped) break;
    NextModuleInGroup(side, index);
  }
}

void ComposeTitleBlock(PageBuffer& buffer, const TitleValues& v, int& row) {
  ClearPageBuffer(buffer);
  Composer out{buffer};
  out.Put(PageHeadingText(v.Title));
  out.Put(BoxTopText(ReportOptions.OuterLineStyle, 0));
  const OrderRecord& order = JobStore.Order;
  const bool batchLayout = (v.Mode & (TitleBatchCost | TitleBatchDemand)) != 0;
  const bool windowStep = (v.Flags & StepWindow) != 0;
  const bool orderTotals = (v.Flags & StepOrderTotals) != 0;
  // Each slot has a fixed place and can take a left and a right part under separate conditions.
  // Unused slots leave no gap, as only kept ones are put out.
  TitleLine lines[10];
  if (!batchLayout) {
    lines[0].Left("ORDER NUMBER", PrefixJobNo(order.OrderNo));
    lines[1].Left("CLIENT REF.", order.ClientRef.str());
    lines[2].Left("DATE REQUIRED", order.OrderDateRequired.str());
    lines[3].Left("QUANTITY", RealToTextOrEmpty(v.Quantity, 0, 0));
    lines[0].Right("ORDER DATE", order.OrderDate.str());
    lines[1].Right("ORDER TIME", order.OrderTime.str());
  } else {
    lines[0].Right("BATCH DATE", v.BatchDate);
    lines[1].Right("BATCH TIME", v.BatchTime);
  }
  if (windowStep) {
    lines[2].Right("STYLE", GetStyleShortTitle(v.StyleName.str(), v.Window));
    lines[3].Right("SIZE", GetSizeText(v.Window));
  }
  if (v.BatchNo > 0) {
    lines[4].Left("BATCH NO.", SixDigitText(v.BatchNo));
    if (v.FirstBin > 0) lines[4].Right("BIN NO.", RangeText(v.FirstBin, v.LastBin));
  }
  if (!v.ItemStyleName.empty() && !orderTotals) {
    lines[5].Left(StructureKindName(), v.ItemStyleName.str());
    if ((v.Mode & TitleWorksOrder) && windowStep && !NoSizesLine())
      lines[5].Right("SIZES", v.Window.Options[0] ? "SHORT-LEG" : "LONG-LEG");
  }
  // Outside window mode a window step leaves its item numbers to the module lines below.
  if (v.ItemNo > 0 && (!windowStep || IsWindowMode(StructureTable.DesignMode)))
    lines[6].Left("ITEM NO.", std::to_string(v.ItemNo));
  if (!orderTotals && (v.Mode & (TitleCustomReport | TitleBatchCost | TitleBatchDemand)) == 0)
    lines[6].Right("VIEW", v.View ? "INTERNAL" : "EXTERNAL");
  // Odd fields go left and even ones right: 1 and 2 share slot 7, 3 and 4 share slot 8, and 5
  // stands in slot 9.
  for (int n = 1; n <= 5; ++n) CustomFieldPart(lines[7 + (n - 1) / 2], n, n % 2 == 1);
  for (const TitleLine& line : lines)
    if (line.Kept) out.Put(line.Line);
  if (windowStep && v.Side > 0) ModuleLines(out, v);
  out.Put(BoxBottomText(ReportOptions.OuterLineStyle, 0));
  row = out.Row;
}

}  // namespace

std::string RangeText(int32_t first, int32_t last) {
  std::string text = RealToTextOrEmpty(first, 2, 0);
  // 3 and 7 give " 3 to 7"; equal ends give just " 3".
  if (last != first) text += " to " + RealToTextOrEmpty(last, 0, 0);
  return text;
}

void WPCPTitle(const TitleValues& values, int& row, bool printing) {
  PageBuffer buffer;
  bool failed = false;
  NewPageBuffer(buffer, failed);
  if (failed) FatalError("Out of Memory in WPCPTitle", "", 0);
  // Composed even when nothing is printed, so that a pass that only counts lines gets the same
  // row.
  ComposeTitleBlock(buffer, values, row);
  if (printing)
    for (int n = 1; n < row && n <= static_cast<int>(buffer.Lines.size()); ++n)
      OutLine(buffer.Lines[static_cast<std::size_t>(n - 1)].str());
  FreePageBuffer(buffer);
}

std::string StructureKindName() {
  const uint8_t mode = StructureTable.DesignMode;
  if (mode >= 2 && mode <= 4) return "HOUSE";
  if (mode >= 5 && mode <= 7) return "CONSERVATORY";
  // Modes 0, 1 and those above 7 end here too.
  return "BAY";
}

void TitledPicturePage(PageBuffer& buffer, const TitleValues& values, bool& failed) {
  // On success the buffer stays allocated for the caller, who has to free it; WPCPTitle frees its
  // own.
  NewPageBuffer(buffer, failed);
  if (failed) return;
  // The caller's values are constant, so a copy is changed. In the batch layout the two labels
  // stay, with nothing after the colon.
  TitleValues v = values;
  v.BatchDate.clear();
  v.BatchTime.clear();
  int row = 0;
  ComposeTitleBlock(buffer, v, row);
  const auto mark = [&](int n, const char* text) {
    if (n >= 1 && n <= static_cast<int>(buffer.Lines.size())) buffer.Lines[static_cast<std::size_t>(n - 1)] = text;
  };
  mark(row, "!");
  for (int n = row + 1; n <= Channel.PageLines - 3; ++n) mark(n, "@");
  mark(Channel.PageLines - 2, "#");
}

}  // namespace kelvor

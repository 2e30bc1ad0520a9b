/*
 * Prints the order's totals in a box at the lower right of the page, with an optional box of
 * template text at its left. The height depends on the rows the order needs, so TotalsBlockTop
 * works backwards from the page end and TotalsBlock feeds blank lines down to it. From there each
 * line goes through one print step, which adds the template's part for the current row and moves
 * row on. The amounts are read from shared order totals, which must be worked out before the call.
 */
#include "documents/totals_block.h"

#include <cmath>
#include <vector>

#include "calc/structure/order_totals.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"

namespace kelvor {

namespace {

constexpr int LeftEdge = 50, MiddleRule = 68, RightEdge = 79;
constexpr int LabelAt = 51, AmountAt = 69;
// The inside of the template box runs from column 3 to 48, which makes the 46 characters of its
// width.
constexpr int TemplateLeft = 2, TemplateRight = 49, TemplateWidth = 46;
// The first two lines of a template are its heading.
constexpr std::size_t TemplateHeadingLines = 2;

bool NonZero(double x) { return !RealEqual(x, 0); }

// The rows of the totals that vary from order to order.
int VariableRows() {
  int v = 0;
  for (double total : {OrderGoods.Houses, OrderGoods.Conservatories, OrderGoods.Bays, OrderGoods.Windows})
    if (NonZero(total)) ++v;
  // Extras count by the flag, not by the amount, as in the row list of TotalsBlock.
  if (JobStore.HasExtras) ++v;
  return v;
}

int BlockGrowth() {
  // Each row takes two lines, itself and a separator. More than one variable row brings in a
  // sub-total, which takes two more. A new kind of row in TotalsBlock has to be counted here too,
  // or the box would end lower on the page.
  const int v = VariableRows();
  return 2 * v + (NonZero(JobStore.Order.DiscountPercent) ? 2 : 0) + (v > 1 ? 2 : 0);
}

std::string OneDecimal(double x) { return RealEqual(x, 0) ? "" : RealToText(x, 0, 1); }

// The lines of the template after its heading, or none when it cannot be
// read.
bool ReadTemplate(const std::string& name, std::vector<std::string>& lines) {
  if (name.empty() || !IsPlainFileName(name)) return false;
  if (platform::ReadTextLines(platform::ResolvePath(Env.SetupDirectory, name), lines) != 0) return false;
  // A file no longer than its heading leaves no lines but still counts as a template, so its box
  // stays empty.
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(lines.size(), TemplateHeadingLines)));
  return true;
}

struct BlockRow {
  std::string Label;
  double Amount = 0;
  bool Shown = false;
  bool Nil = false;  // "NIL" in place of the amount
};

}  // namespace

// Without growth the box has 7 lines: top, carriage, VAT and grand total with two separators, and
// bottom. On a page of 66 lines it runs from 58 to 64; a house total and a discount add 4 and move
// the top to 54.
int TotalsBlockTop() { return Channel.PageLines - 8 - BlockGrowth(); }
// Seven text lines fit between this line and the box bottom on line PageLines - 2.
int TemplateBoxTop() { return Channel.PageLines - 10; }

void TotalsBlock(int style, const std::string& templateFile, int& row) {
  // When row is already past the top, nothing is fed and the box starts where row stands.
  while (row < TotalsBlockTop()) {
    OutLine("");
    ++row;
  }
  std::vector<std::string> templ;
  const bool hasTemplate = ReadTemplate(templateFile, templ);
  std::size_t nextTemplateLine = 0;

  const ItemTypeRow& totals = OrderTotalsRecord();
  const OrderRecord& order = JobStore.Order;
  const double vat = FixedBlocks.Company.TaxRate;
  // The even rows 2 to 20: each with the separator after it when shown.
  std::vector<BlockRow> rows = {
      {"HOUSE TOTAL", OrderGoods.Houses, NonZero(OrderGoods.Houses)},
      {"CONS. TOTAL", OrderGoods.Conservatories, NonZero(OrderGoods.Conservatories)},
      {"BAY TOTAL", OrderGoods.Bays, NonZero(OrderGoods.Bays)},
      {"WINDOW TOTAL", OrderGoods.Windows, OrderGoods.Windows > 0 && NonZero(OrderGoods.Windows)},
      {"EXTRAS TOTAL", OrderGoods.Extras, JobStore.HasExtras},
  };
  int printed = 0;
  for (const BlockRow& r : rows)
    if (r.Shown) ++printed;
  // The count was taken before this row is added, so it covers only the five totals above.
  rows.push_back({"SUB-TOTAL", OrderGoods.Goods, printed >= 2});
  // The amount is a difference: goods of 1000 and a net of 900 print as -100.00.
  rows.push_back({OneDecimal(order.DiscountPercent) + "% DISCOUNT", totals[OrderNet] - OrderGoods.Goods,
                  NonZero(order.DiscountPercent)});
  // An amount that would round to 0.00 prints as NIL.
  rows.push_back({"CARRIAGE", order.Carriage, true, std::fabs(order.Carriage) < 0.005});
  // The rate appears only in the label; the amount is the difference between two totals of the
  // record.
  rows.push_back({"VAT @ " + OneDecimal(vat) + "%", totals[OrderGross] - totals[OrderWithCarriage], true});
  rows.push_back({"GRAND TOTAL", totals[OrderGross], true});

  const BoxLineCharacters& c = BoxLines(style);
  const auto blockLine = [&](char left, char middle, char right, bool rule) {
    std::string line = MakeSpaces(Channel.LineWidth);
    // The rule fills columns 51 to 78 and must come before the junctions, as it would cover the
    // one at column 68.
    if (rule) OverwriteAt(HorizontalLine(style, 28), line, LabelAt);
    OverwriteAt(std::string(1, left), line, LeftEdge);
    OverwriteAt(std::string(1, middle), line, MiddleRule);
    OverwriteAt(std::string(1, right), line, RightEdge);
    return line;
  };
  const auto print = [&](std::string line) {
    if (hasTemplate) {
      const BoxLineCharacters& t = BoxLines(style);
      if (row == TemplateBoxTop()) {
        OverwriteAt(t.TopLeft + HorizontalLine(style, TemplateWidth) + t.TopRight, line, TemplateLeft);
      } else if (row == Channel.PageLines - 2) {
        OverwriteAt(t.BottomLeft + HorizontalLine(style, TemplateWidth) + t.BottomRight, line, TemplateLeft);
      } else if (row > TemplateBoxTop() && row < Channel.PageLines - 2) {
        // Template lines are used up one per row. When they run out the box goes on empty; those
        // left over at the bottom are not printed.
        std::string text = nextTemplateLine < templ.size() ? templ[nextTemplateLine++] : "";
        text.resize(std::min<std::size_t>(text.size(), TemplateWidth));
        OverwriteAt(std::string(1, t.Vertical), line, TemplateLeft);
        OverwriteAt(text, line, TemplateLeft + 1);
        OverwriteAt(std::string(1, t.Vertical), line, TemplateRight);
      }
    }
    OutLine(line);
    ++row;
  };

  print(blockLine(c.TopLeft, c.JunctionDown, c.TopRight, true));
  bool first = true;
  for (const BlockRow& r : rows) {
    if (!r.Shown) continue;
    // The separator goes before each row but the first, so none stands directly above the bottom.
    if (!first) print(blockLine(c.JunctionRight, c.Crossing, c.JunctionLeft, true));
    first = false;
    std::string line = blockLine(c.Vertical, c.Vertical, c.Vertical, false);
    OverwriteAt(r.Label, line, LabelAt);
    // NIL is padded to nine characters so that it ends in the same column as the amounts.
    OverwriteAt(r.Nil ? "      NIL" : RealToTextOrEmpty(r.Amount, 9, 2), line, AmountAt);
    print(line);
  }
  print(blockLine(c.BottomLeft, c.JunctionUp, c.BottomRight, true));
}

}  // namespace kelvor

/*
 * Works out the totals of the working order and shows them in a box. ShowOrderTotals runs the
 * calculation, and OrderTotalsLines then reads the shared results and fills them into a display
 * resource by line number. The resource layouts and the line numbers in the code must therefore be
 * changed together.
 */
#include "jobs/order_totals_box.h"

#include "calc/structure/order_totals.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

constexpr int16_t TotalsDisplay = 251;
constexpr int16_t CostTotalsDisplay = 252;
constexpr int16_t NegativeMarginDisplay = 367;
constexpr int TotalsFailedBox = 201;
constexpr int NegativeMarginBox = 106;
constexpr int CostFiguresLevelLimit = 30;

}  // namespace

// A lower level means more rights: level 29 sees the figures, level 30 does not.
bool CostFiguresShown() { return Users.Level < CostFiguresLevelLimit; }

// Calculates no totals itself, so OrderTotals must have run successfully beforehand.
DisplayLineList OrderTotalsLines(bool costFigures) {
  const ItemTypeRow& totals = OrderTotalsRecord();
  const double margin = totals[OrderMargin];
  // A margin of exactly 0 still takes the ordinary cost display.
  const int16_t display = !costFigures ? TotalsDisplay : margin < 0 ? NegativeMarginDisplay : CostTotalsDisplay;
  DisplayLineList lines = std::move(LoadResource(display).DisplayLines);
  const double subTotal = OrderGoods.Goods;
  const double net = totals[OrderNet];
  const double withCarriage = totals[OrderWithCarriage];
  const double gross = totals[OrderGross];
  int n = 0;
  for (DisplayLine& line : lines.Nodes) {
    ++n;
    std::string text = line.Text.str();
    // An amount replaces the whole text of its line, whereas a percentage only fills the
    // placeholder within the caption.
    auto value = [&](double v) { text = RealToText(v, 10, 2); };
    auto percent = [&](double v) { ReplaceHash(text, RealToText(v, 4, 1)); };
    switch (n) {
      case 3: value(OrderGoods.Houses); break;
      case 5: value(OrderGoods.Conservatories); break;
      case 7: value(OrderGoods.Bays); break;
      case 9: value(OrderGoods.Windows); break;
      case 11: value(OrderGoods.Extras); break;
      case 13: value(subTotal); break;
      case 14: percent(JobStore.Order.DiscountPercent); break;
      // Shown as a difference, so a reduction comes out negative: goods of 1000 and a net of 900
      // give -100.00.
      case 15: value(net - subTotal); break;
      case 17: value(JobStore.Order.Carriage); break;
      case 19: value(withCarriage); break;
      case 20: percent(FixedBlocks.Company.TaxRate); break;
      case 21: value(gross - withCarriage); break;
      case 23: value(gross); break;
      case 24: percent(display == NegativeMarginDisplay ? -totals[OrderMarginPercent] : totals[OrderMarginPercent]); break;
      case 25: value(margin); break;
      // This continues the for loop, leaving the resource's own text on the line.
      default: continue;
    }
    // Done after the switch because value() would overwrite the prefix.
    if (n == 21 || n == 23) {
      text = "\x15" + text;
      line.Coded = 1;
    }
    line.Text = text;
  }
  return lines;
}

void ShowOrderTotals(bool costFigures, bool warn) {
  SetMouseShape(MouseBusy);
  uint8_t error = 0;
  OrderTotals(error);
  SetMouseShape(MouseArrow);
  if (error) {
    ShowMessageBox(TotalsFailedBox);
    return;
  }
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = OrderTotalsLines(costFigures);
  ShowPreparedBox();
  if (warn && OrderTotalsRecord()[OrderMargin] < 0) ShowMessageBox(NegativeMarginBox);
}

}  // namespace kelvor

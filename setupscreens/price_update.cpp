#include "setupscreens/price_update.h"

#include <string>

#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

// Dialog 144: the percentage, raise or lower, the second price follows,
// every supplier or this one. Lines 3 and 6 only show the other half of
// their pair.
constexpr int PercentField = 1;
constexpr int RaiseField = 2;
constexpr int LowerField = 3;
constexpr int UpdateFollowsField = 4;
constexpr int AllSuppliersField = 5;
constexpr int ThisSupplierField = 6;
// Dialog 211: the second price follows, every code or this one.
constexpr int DiscountFollowsField = 1;
constexpr int AllCodesField = 2;
constexpr int ThisCodeField = 3;

constexpr double Hundred = 100;

void SetField(int n, const std::string& text) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) line->Text = text;
}

void SetFlagFields(int n, bool on) {
  SetField(n, BoolToYN(on));
  SetField(n + 1, BoolToYN(!on));
}

std::string FieldText(int n) { return FormLineText(Dialogs.FormLines, n, ""); }
bool FieldOn(int n) { return YNToBool(FieldText(n)); }

// What the price update multiplies a price by, in percent.
double UpdateFactor(const SessionSettings& s) {
  return s.IncreasePrices ? Hundred + s.UpdatePercent : Hundred - s.UpdatePercent;
}

// One stock item under a tool, with the record the screen shows (the
// supplier or the discount code); true when the item changed.
using ItemChange = bool (*)(SetupRecord& item, int32_t shown);

bool UpdateItemPrice(SetupRecord& item, int32_t supplier) {
  const SessionSettings& s = SessionVars.Settings;
  if (!s.AllSuppliers && GetInt16Field(item, StockItemRec::Supplier) != supplier) return false;
  double price = UpdateFactor(s) * GetRealField(item, StockItemRec::Price1) / Hundred;
  SetRealField(item, StockItemRec::Price1, price);
  if (s.SecondPriceFollows) SetRealField(item, StockItemRec::Price2, price);
  return true;
}

// Each item takes its own code's percentage, and only once.
bool ApplyItemDiscount(SetupRecord& item, int32_t shownCode) {
  const SessionSettings& s = SessionVars.Settings;
  int32_t code = GetInt16Field(item, StockItemRec::DiscountCode);
  if (code != shownCode && !s.AllDiscountCodes) return false;
  bool changed = false;
  const SetupRecord* discount = code > 0 ? TableRecord(SetupTables.DiscountCodes, code) : nullptr;
  if (discount && !GetFlagField(item, StockItemRec::DiscountApplied)) {
    double percent = GetRealField(*discount, DiscountCodeRec::DiscountPercent);
    SetRealField(item, StockItemRec::Price1, (Hundred - percent) * GetRealField(item, StockItemRec::Price1) / Hundred);
    SetFlagField(item, StockItemRec::DiscountApplied, true);
    changed = true;
  }
  if (s.SecondPriceFollows) {
    SetRealField(item, StockItemRec::Price2, GetRealField(item, StockItemRec::Price1));
    changed = true;
  }
  return changed;
}

// A tool: its dialog and the confirmation, both accepted, then every stock
// item in item order; a change reaches the screen's changed flag, with a
// click. The command code is cleared.
int16_t RunPriceTool(SetupScreenRec& rec, int dialog, DialogProc init, DialogProc check, ItemChange change) {
  DialogCall call;
  call.Number = static_cast<int16_t>(dialog);
  call.Init = init;
  call.Check = check;
  RunDialog(call);
  if (Keyboard.CommandCode == CmdAccept) ShowMessageBox(PriceChangeBox);
  if (Keyboard.CommandCode == CmdAccept) {
    bool changed = false;
    for (int32_t i = 1; i <= SetupTables.StockItemCount; ++i)
      if (change(*TableRecord(SetupTables.StockItems, i), rec.CurrentRecord)) changed = true;
    if (changed) {
      rec.RecordChanged = true;
      KeyClick();
    }
  }
  Keyboard.CommandCode = CmdNone;
  return 0;
}

}  // namespace

int InitPriceUpdateDialog() {
  const SessionSettings& s = SessionVars.Settings;
  if (FormLine* line = GetListNode(Dialogs.FormLines, PercentField)) PutRealLine(*line, s.UpdatePercent, false);
  SetFlagFields(RaiseField, s.IncreasePrices);
  SetField(UpdateFollowsField, BoolToYN(s.SecondPriceFollows));
  SetFlagFields(AllSuppliersField, s.AllSuppliers);
  static_assert(LowerField == RaiseField + 1 && ThisSupplierField == AllSuppliersField + 1);
  return 0;
}

// A percentage that would take a price to 0 or below (a decrease of 100 or
// more, a raise of -100 or less) is refused at its line.
int CheckPriceUpdateDialog() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  SessionSettings& s = SessionVars.Settings;
  s.UpdatePercent = TextToReal(FieldText(PercentField));
  s.IncreasePrices = FieldOn(RaiseField);
  double factor = UpdateFactor(s);
  if (factor <= 0 || RealEqual(factor, 0)) return PercentField;
  s.SecondPriceFollows = FieldOn(UpdateFollowsField);
  s.AllSuppliers = FieldOn(AllSuppliersField);
  return 0;
}

int InitApplyDiscountDialog() {
  const SessionSettings& s = SessionVars.Settings;
  SetField(DiscountFollowsField, BoolToYN(s.SecondPriceFollows));
  SetFlagFields(AllCodesField, s.AllDiscountCodes);
  static_assert(ThisCodeField == AllCodesField + 1);
  return 0;
}

int CheckApplyDiscountDialog() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  SessionSettings& s = SessionVars.Settings;
  s.SecondPriceFollows = FieldOn(DiscountFollowsField);
  s.AllDiscountCodes = FieldOn(AllCodesField);
  return 0;
}

int16_t UpdateSupplierPrices(SetupScreenRec& rec) {
  return RunPriceTool(rec, PriceUpdateDialog, InitPriceUpdateDialog, CheckPriceUpdateDialog, UpdateItemPrice);
}

int16_t ApplyDiscountCode(SetupScreenRec& rec) {
  return RunPriceTool(rec, ApplyDiscountDialog, InitApplyDiscountDialog, CheckApplyDiscountDialog, ApplyItemDiscount);
}

void InitPriceUpdateDefaults() {
  SessionSettings& s = SessionVars.Settings;
  s.AllDiscountCodes = false;
  s.AllSuppliers = false;
  s.SecondPriceFollows = true;
  s.IncreasePrices = true;
  s.UpdatePercent = 0;
}

}  // namespace kelvor

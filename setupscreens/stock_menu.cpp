/*
 * Runs the stock and supplier menu and the five list screens behind it: finishes, suppliers, cost
 * analysis codes, discount codes and setup-by names. Each screen is a fixed description of its
 * list, form, slot and lines, handed to RunSetupComponent. The finishes and the suppliers each
 * have a second list drawn from their names, which is built again as soon as the screen returns.
 */
#include "setupscreens/stock_menu.h"

#include <array>
#include <string>

#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "setupscreens/price_update.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/session_vars.h"
#include "ui/menus.h"

namespace kelvor {

namespace {

// Forms and the key bars of the four lists after the finishes (the
// finishes have the usual pair): F1 their tool where they have one.
constexpr int16_t FinishForm = 163;
constexpr int16_t SupplierForm = 157;
constexpr int16_t CostAnalysisCodeForm = 753;
constexpr int16_t DiscountCodeForm = 642;
constexpr int16_t SetupByForm = 790;
constexpr int16_t CodeKeyBarInstall = 326;
constexpr int16_t CodeKeyBar = 327;
// The screens' slots; the cost analysis codes and the setup-by names share
// one.
constexpr int FinishSlot = 12, SupplierSlot = 13, DiscountCodeSlot = 73, CodeSlot = 77;

// The limit itself is allowed: 100 passes and takes off the whole price, 100.5 does not.
constexpr double MostDiscount = 100;

// The name and key entries give no record field, as their line kind alone says what they show;
// only the flag needs one.
const std::array<ScreenLine, 3> FinishLines = {{
    {LineKind::Name},
    {LineKind::Key},
    {LineKind::Flag, FinishRec::G1},
}};

// The order is that of the form, not of the record: the first detail line stands above the name,
// and the other five follow it. Moving an entry moves its text to another form line. The numbers
// are the lengths of the texts, 30 for the numbered details, 15 and 25 for the two after them.
const std::array<ScreenLine, 10> SupplierLines = {{
    {LineKind::Text, SupplierRec::DetailLine(1), 30},
    {LineKind::Name},
    {LineKind::Text, SupplierRec::DetailLine(2), 30},
    {LineKind::Text, SupplierRec::DetailLine(3), 30},
    {LineKind::Text, SupplierRec::DetailLine(4), 30},
    {LineKind::Text, SupplierRec::DetailLine(5), 30},
    {LineKind::Text, SupplierRec::DetailLine(6), 30},
    {LineKind::Text, SupplierRec::ShortDetail, 15},
    {LineKind::Text, SupplierRec::LongDetail, 25},
    {LineKind::Flag, SupplierRec::GlassSupplierFlag},
}};
const std::array<ComponentKey, 1> SupplierKeys = {{{1, UpdateSupplierPrices}}};

// Shared by the cost analysis codes and the setup-by names, which have nothing but a name to edit.
// A line added here would appear on both screens.
const std::array<ScreenLine, 1> CodeLines = {{{LineKind::Name}}};

// A discount above 100 percent would make the prices it is taken off
// negative.
bool DiscountAllowed(const SetupScreenRec&, const std::string& text) { return TextToReal(text) <= MostDiscount; }

// SetupList::Suppliers has no part in the percentage; it fills the place before the check, because
// the values are given by position.
const std::array<ScreenLine, 2> DiscountCodeLines = {{
    {LineKind::Name},
    {LineKind::Real, DiscountCodeRec::DiscountPercent, 0, true, SetupList::Suppliers, DiscountAllowed},
}};
const std::array<ComponentKey, 1> DiscountCodeKeys = {{{1, ApplyDiscountCode}}};

}  // namespace

bool StockMenu() {
  // The order must match the items of the menu resource, since an entry is found by its place.
  static const std::array<MenuOp, 5> ops = {FinishSetups, SuppliersEntry, CostAnalysisCodeSetups, DiscountCodeSetups,
                                            SetupBySetups};
  // Slots are numbered from 1 and the array from 0. The element itself is handed over, not a copy,
  // so that the menu can remember its choice there.
  RunMenu("", StockMenuRes, ops, SessionVars.Settings.SetupScreenSlots[StockMenuSlot - 1]);
  return false;
}

bool FinishSetups() {
  // Built at the first call and kept. It names no key bars and no keys, unlike the four screens
  // below.
  static const SetupComponent finishes{.Title = "FINISH SETUPS",
                                       .GotoTitle = "FINISH GOTO",
                                       .List = SetupList::Finishes,
                                       .Form = FinishForm,
                                       .Slot = FinishSlot,
                                       .Lines = FinishLines};
  RunSetupComponent(finishes);
  // Has to follow the screen, because finishes may have been added, renamed or removed there and
  // the sub-list would still show the old ones. It runs even when nothing was changed.
  BuildFinishSubList(SetupTables.Names.Finishes, InFinishSubList);
  return false;
}

bool SuppliersEntry() {
  static const SetupComponent suppliers{.Title = "SUPPLIERS ENTRY",
                                        .GotoTitle = "SUPPLIER GOTO",
                                        .List = SetupList::Suppliers,
                                        .Form = SupplierForm,
                                        .InstallKeyBar = CodeKeyBarInstall,
                                        .KeyBar = CodeKeyBar,
                                        .Slot = SupplierSlot,
                                        .Lines = SupplierLines,
                                        .Keys = SupplierKeys};
  RunSetupComponent(suppliers);
  // The glass suppliers are picked out of the names again, since the last line of the form is the
  // flag for them and may just have been switched. Built before the screen, the list would miss
  // that change.
  BuildGlassSupplierList(SetupTables.Names.Suppliers, IsGlassSupplier);
  return false;
}

bool CostAnalysisCodeSetups() {
  // The slot is shared with SetupBySetups, so the place left in one list is what the other finds.
  // It may be a number that means nothing there, such as 12 when the other list has 4 names.
  static const SetupComponent codes{.Title = "COST ANALYSIS CODE SETUPS",
                                    .GotoTitle = "COST ANALYSIS CODE GOTO",
                                    .List = SetupList::AnalysisCodes,
                                    .Form = CostAnalysisCodeForm,
                                    .InstallKeyBar = CodeKeyBarInstall,
                                    .KeyBar = CodeKeyBar,
                                    .Slot = CodeSlot,
                                    .Lines = CodeLines};
  RunSetupComponent(codes);
  return false;
}

bool DiscountCodeSetups() {
  // Differs from the two plain code screens by its percentage line, its own slot and a tool on key
  // 1, ApplyDiscountCode.
  static const SetupComponent codes{.Title = "DISCOUNT CODE SETUPS",
                                    .GotoTitle = "DISCOUNT CODE GOTO",
                                    .List = SetupList::DiscountCodes,
                                    .Form = DiscountCodeForm,
                                    .InstallKeyBar = CodeKeyBarInstall,
                                    .KeyBar = CodeKeyBar,
                                    .Slot = DiscountCodeSlot,
                                    .Lines = DiscountCodeLines,
                                    .Keys = DiscountCodeKeys};
  RunSetupComponent(codes);
  return false;
}

bool SetupBySetups() {
  // Uses the same lines, key bars and slot as the cost analysis codes; the list, the form and the
  // titles set the two apart.
  static const SetupComponent names{.Title = "SETUP BY SETUPS",
                                    .GotoTitle = "SETUP BY GOTO",
                                    .List = SetupList::SetupBy,
                                    .Form = SetupByForm,
                                    .InstallKeyBar = CodeKeyBarInstall,
                                    .KeyBar = CodeKeyBar,
                                    .Slot = CodeSlot,
                                    .Lines = CodeLines};
  RunSetupComponent(names);
  return false;
}

}  // namespace kelvor

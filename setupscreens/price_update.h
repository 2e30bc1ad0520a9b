#pragma once
// The two bulk tools of the stock prices. The price update (F1 on SUPPLIERS
// ENTRY) raises or lowers by a percentage the first price of every stock
// item of the supplier shown, or of every item; the discount application
// (F1 on DISCOUNT CODE SETUPS) takes a discount code's percentage off the
// first price of every item with that code (or with any code, each by its
// own), once: the item is marked as having had it. Either can make the
// second price follow the new first price. Their options last from run to
// run in the working settings; the prices changed are setup changes like
// any other, kept when the setups are saved.
#include <cstdint>

#include "ui/setup_screen_engine.h"

namespace kelvor {

// Dialogs and the confirmation box.
constexpr int PriceUpdateDialog = 144;
constexpr int PriceChangeBox = 145;
constexpr int ApplyDiscountDialog = 211;

// The F1 handlers; the current record is the supplier, or the discount
// code, shown. Result 0.
int16_t UpdateSupplierPrices(SetupScreenRec& rec);
int16_t ApplyDiscountCode(SetupScreenRec& rec);

// The dialogs' procedures. The checks write the options as they read them
// and keep them written whatever follows; the price update's refuses, at
// the percentage, one that would take a price to 0 or below.
int InitPriceUpdateDialog();
int CheckPriceUpdateDialog();
int InitApplyDiscountDialog();
int CheckApplyDiscountDialog();

// The unit initialisation, before the working settings are read: raise the
// prices, the second price follows, by 0 percent, this supplier and this
// code only.
void InitPriceUpdateDefaults();

}  // namespace kelvor

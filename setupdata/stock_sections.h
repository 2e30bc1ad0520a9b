#pragma once
// The stock sections of the setup file: suppliers, the stock list of items,
// stock groups, discount codes, cost-analysis codes and the setup-by names.
#include "foundation/pick_lists.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

void ReadSupplierDetails(SetupReader& in);
void WriteSupplierDetails(SetupWriter& out);
void ReadStockListDetails(SetupReader& in);
void WriteStockListDetails(SetupWriter& out);
void ReadStockGroupDetails(SetupReader& in);
void WriteStockGroupDetails(SetupWriter& out);
void DiscountCodeDetails(SetupReader& in);
void WriteDiscountCodeDetails(SetupWriter& out);
void AnalysisCodeDetails(SetupReader& in);
void WriteAnalysisCodeDetails(SetupWriter& out);
void ReadSetupBy(SetupReader& in);
void WriteSetupBy(SetupWriter& out);

// Copies every stock item's two list prices into its two saved prices.
void CopyStockPrices();
// Whether the supplier of a supplier name-list node supplies glass.
bool IsGlassSupplier(const PickListNode& node);

}  // namespace kelvor

#include "setupdata/stock_sections.h"

#include "setupdata/unbuilt_sections.h"

namespace kelvor {

void ReadSupplierDetails(SetupReader& in) { RefuseSectionRecords(in, 1); }
void WriteSupplierDetails(SetupWriter& out) { WriteNoRecords(out, 1); }
void ReadStockListDetails(SetupReader& in) { RefuseSectionRecords(in, 2); }
void WriteStockListDetails(SetupWriter& out) { WriteNoRecords(out, 2); }
void ReadStockGroupDetails(SetupReader& in) { RefuseSectionRecords(in, 3); }
void WriteStockGroupDetails(SetupWriter& out) { WriteNoRecords(out, 3); }
void DiscountCodeDetails(SetupReader& in) { RefuseSectionRecords(in, 4); }
void WriteDiscountCodeDetails(SetupWriter& out) { WriteNoRecords(out, 4); }
void AnalysisCodeDetails(SetupReader& in) { RefuseSectionRecords(in, 5); }
void WriteAnalysisCodeDetails(SetupWriter& out) { WriteNoRecords(out, 5); }
void ReadSetupBy(SetupReader& in) { RefuseSectionRecords(in, 6); }
void WriteSetupBy(SetupWriter& out) { WriteNoRecords(out, 6); }
void CopyStockPrices() {}
bool IsGlassSupplier(const PickListNode&) { return false; }

}  // namespace kelvor

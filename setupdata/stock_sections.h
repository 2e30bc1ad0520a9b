#pragma once
// The stock sections of the setup file: suppliers, the stock list of items,
// stock groups, discount codes, cost-analysis codes and the setup-by names.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The records of the stock sections. The stock item has no next link: the
// stock list is an array of items, and an item's number is its place there.
extern const RecordLayout SupplierLayout;
extern const RecordLayout StockItemLayout;
extern const RecordLayout StockGroupLayout;
extern const RecordLayout DiscountCodeLayout;

// Supplier (233 bytes): the texts of the supplier details page, and whether
// the supplier supplies glass.
namespace SupplierRec {
constexpr int T1 = 4;  // T1 to T6: Text30
constexpr int T2 = 35;
constexpr int T3 = 66;
constexpr int T4 = 97;
constexpr int T5 = 128;
constexpr int T6 = 159;
constexpr int T7 = 190;  // Text15
constexpr int T8 = 206;  // Text25
constexpr int G1 = 232;  // Flag: glass supplier
// The fields by meaning: detail line N (1 to 6), the short and the long
// detail, the glass-supplier flag.
constexpr int DetailLine(int n) { return T1 + (n - 1) * 31; }
constexpr int ShortDetail = T7, LongDetail = T8, GlassSupplierFlag = G1;
}  // namespace SupplierRec

// Stock item (293 bytes).
namespace StockItemRec {
constexpr int I1 = 0;  // I1 to I8: Int16 values
constexpr int I2 = 2;
constexpr int I3 = 4;
constexpr int I4 = 6;
constexpr int I5 = 8;
constexpr int I6 = 10;
constexpr int I7 = 12;
constexpr int I8 = 14;
constexpr int I9 = 16;   // set up by: position in the setup-by names
constexpr int I10 = 18;  // analysis code number
constexpr int I11 = 20;  // discount code number
constexpr int I12 = 22;  // finish number
constexpr int I13 = 24;  // supplier number
constexpr int I14 = 26;  // Int32 value
constexpr int P1 = 30;   // P1, P2: percentages held as fractions
constexpr int P2 = 36;
constexpr int P3 = 42;
constexpr int P4 = 48;  // P4, P5: the two list prices
constexpr int P5 = 54;
constexpr int P6 = 60;  // P6, P7: the saved prices, copies of P4 and P5; not in the file
constexpr int P7 = 66;
constexpr int F1 = 72;  // F1 to F8: flags
constexpr int F2 = 73;
constexpr int F3 = 74;
constexpr int F4 = 75;
constexpr int F5 = 76;
constexpr int F6 = 77;
constexpr int F7 = 78;
constexpr int F8 = 79;
constexpr int C1 = 80;   // Text20: second code
constexpr int C2 = 101;  // Text20: item code
constexpr int D = 122;   // Text50: description
constexpr int W = 173;   // 120 further bytes, not in the file
constexpr int WBytes = 120;
// The fields the calculation reads by meaning.
constexpr int StockLength = I14;   // mm, or the box size; 0 none
constexpr int MatchLengths = F3;   // nearly equal cut lengths are given one length
constexpr int PerMetre = F6;       // priced per metre
constexpr int PerSquareMetre = F7;  // priced per square metre
constexpr int WastageGeneral = P1;       // wastage fraction of every design but conservatories
constexpr int WastageConservatory = P2;  // wastage fraction in the conservatory design modes
constexpr int LabourPerUnit = P3;        // labour minutes per unit of quantity
constexpr int Price1 = P4;               // unit price of level 1 (cost)
constexpr int Price2 = P5;               // unit price of level 2 (sell)
constexpr int SavedPrice1 = P6;
constexpr int SavedPrice2 = P7;
constexpr int AnalysisCode = I10;  // 0: the calculation takes code 3
constexpr int DiscountCode = I11;
constexpr int Optimise = F5;   // cut from stock bars by the batch bar optimisation
constexpr int PrepTimes = F8;  // cut to length: its cut ends carry preparation times
constexpr int SecondCode = C1;
constexpr int SetupBy = I9, ItemFinish = I12, Supplier = I13, StockCode = C2, Description = D;
// The names the stock list screen gives them: the two mark-ups are the
// wastage fractions, the preparation time per unit the labour minutes; the
// item is cut to length, its discount has been taken off its first price;
// value N (1 to 8) and switch N (1 or 2) are the calculation's own.
constexpr int MarkUp1 = P1, MarkUp2 = P2, PrepTimePerUnit = P3, AltCode = C1;
constexpr int CutItem = F8, DiscountApplied = F4;
// The labels: the item's label code, whether its parts take labels, and
// the switch that suppresses them; the item's code on custom report N (1
// to 5, below 1: not on that report).
constexpr int LabelCode = I1, TakesLabels = F8, NoLabels = F1;
constexpr int CustomReportCodeAt(int n) { return I4 + (n - 1) * 2; }
constexpr int ItemValue(int n) { return I1 + (n - 1) * 2; }
constexpr int ItemSwitch(int n) { return F1 + (n - 1); }
// The calculation's totals of the item in W: for price level 1 and 2 and
// total sets 1 to 5, the priced quantity (k 0) and the wastage quantity (k 1).
constexpr int Total(int level, int set, int k) { return W + (((level - 1) * 5 + set - 1) * 2 + k) * 6; }
}  // namespace StockItemRec

// Stock group (74 bytes); the calculation reads its fields by offset.
namespace StockGroupRec {
constexpr int Next = 0;
constexpr int GroupName = 4;     // Text50
constexpr int GroupValues = 55;  // three Int32: 55, 59, 63
constexpr int GroupFlag = 67;
constexpr int GroupType = 68;   // Int16, 1 to 18
constexpr int GroupItems = 70;  // the member item links
// GroupValues by meaning: the range the optimisation's count must lie in,
// and the pack size; GroupFlag: the group's parts are common items.
constexpr int RangeMinimum = 55, RangeMaximum = 59, PackSize = 63;
constexpr int CommonItem = GroupFlag;
// The names the stock group screen gives them.
constexpr int GroupLow = RangeMinimum, GroupHigh = RangeMaximum, GroupStep = PackSize, Members = GroupItems;
}  // namespace StockGroupRec

// Discount code (10 bytes).
namespace DiscountCodeRec {
constexpr int R1 = 4;  // the discount
constexpr int DiscountPercent = R1;
}  // namespace DiscountCodeRec

// What one cost-analysis code's record of totals takes from the heap.
constexpr int64_t AnalysisCodeBytes = 120;

// Gives the calculation's per-code cost totals room for Count codes, the
// totals of the codes kept cleared for a new code, charged to the heap
// budget; the program ends with Message when the budget refuses them.
void SizeAnalysisTotals(int32_t count, const char* message);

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
// Stock item N and stock group N (from 1); nullptr for a number that is
// not in the table.
const SetupRecord* StockItemRecord(int32_t n);
const SetupRecord* StockGroupRecord(int32_t n);
const ItemLinkList& StockGroupMembers(const SetupRecord& group);

// The number of the stock item whose item code is Code (blanks at the end
// of either ignored); 0 when there is none.
int32_t FindStockItem(const std::string& code);

struct SectionForm;
// The forms of the record sections of this file, in section order: suppliers,
// stock items, stock groups, discount codes.
std::vector<const SectionForm*> StockSectionForms();

}  // namespace kelvor

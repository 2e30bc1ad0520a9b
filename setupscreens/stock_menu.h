#pragma once
// The stock and supplier menu (659, item 1 of the setups menu): the five
// small lists the stock items refer to, each a record screen of its own.
// FINISH SETUPS edits the finishes (a name, a key and whether the finish is
// in the finish sub-list, rebuilt when the screen closes); SUPPLIERS ENTRY
// the suppliers with their details and glass-supplier flag (the glass
// suppliers' list rebuilt when it closes) and, on F1, the price update;
// COST ANALYSIS CODE SETUPS, DISCOUNT CODE SETUPS (a code's percentage, at
// most 100, and on F1 the discount taken off its items) and SETUP BY
// SETUPS edit lists of codes. Stock items keep their numbers: one that
// named a later entry of a list names the same entry after a deletion.
namespace kelvor {

constexpr int StockMenuRes = 659, StockMenuSlot = 75;

// The menu and its screens (menu operations: the result is ignored).
bool StockMenu();
bool FinishSetups();
bool SuppliersEntry();
bool CostAnalysisCodeSetups();
bool DiscountCodeSetups();
bool SetupBySetups();

}  // namespace kelvor

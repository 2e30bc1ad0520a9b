#pragma once
// The accounts link: before an invoice is made, the customer's account
// reference is looked up in the accounts package's sales ledger SALES.DTA
// and the nominal code in its nominal ledger NOMINAL.DTA (in the accounts
// data directory of ACCOUNTS DETAILS); new customers are appended to
// SALES.CSV and every invoice to TRANS.CSV in the export directory, which
// the package imports. Which link is in use is the setup's
// AccountsLinkKind: each kind has a row of five operations, and a slot that
// holds NoHook is not in use.
//
// The operations read the working customer and order of the job store and
// the order totals as the last OrderTotals left them.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/error_log.h"

namespace kelvor {

struct AccountsLinkRow {
  HookProc CheckNominalCode = NoHook;
  HookProc CheckAccountRef = NoHook;
  HookProc ExportCustomer = NoHook;
  HookProc ExportInvoice = NoHook;
  HookProc OfferDeleteExports = NoHook;
};

struct AccountsLinkState {
  std::array<AccountsLinkRow, 3> AccountsLinkOps;  // link kinds 1 to 3
  // Set by a check whose ledger file could not be opened (the operator has
  // been told which); cleared by every check.
  bool LedgerFault = false;
};
extern AccountsLinkState AccountsLink;

// The package's record sizes and the place of the code in a record.
constexpr int SalesRecordSize = 230;
constexpr int NominalRecordSize143 = 143;
constexpr int NominalRecordSize141 = 141;
constexpr int SalesCodeAt = 220;
constexpr int NominalCodeAt = 38;
constexpr int LedgerCodeLength = 6;

// True when SALES.DTA holds the working customer's account reference.
bool CheckAccountRef();
// True when NOMINAL.DTA (records of 143 or 141 bytes) holds the working
// customer's nominal code.
bool CheckNominalCode143();
bool CheckNominalCode141();
// Whether the ledger file Path, of records of RecordSize bytes, holds Code
// in the six characters from CodeAt of a record, blanks taken out. A file
// that cannot be opened is told in a message box and sets LedgerFault.
bool LedgerHoldsCode(const std::string& path, int recordSize, int codeAt, const std::string& code);

// The lines appended to SALES.CSV and TRANS.CSV for the working customer and
// order (without their line end), and the two appends.
std::string SalesExportLine();
std::string TransactionExportLine();
bool ExportCustomer();
bool ExportInvoice();
// For SALES.CSV and then TRANS.CSV, when there: boxes 252 and 253 ask
// whether to delete it.
bool OfferDeleteExports();

// The row of the link in use: kinds other than 2 and 3 have no link.
const AccountsLinkRow& AccountsLinkInUse();
// The table filled, no fault.
void InitAccountsLink();

}  // namespace kelvor

/*
 * Checks a job's account and nominal codes against ledger files of an accounts package, and
 * appends the customer and the invoice to comma-separated export files. The company's link kind
 * picks a row of functions through AccountsLinkInUse, so InitAccountsLink has to fill the table
 * first. The ledger checks all end in LedgerHoldsCode, and the exports build a line from JobStore
 * before appending it.
 */
#include "setupscreens/accounts_link.h"

#include <cmath>
#include <vector>

#include "calc/structure/order_totals.h"
#include "foundation/lists.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

AccountsLinkState AccountsLink;

namespace {

constexpr int DeleteSalesExportBox = 252;
constexpr int DeleteTransExportBox = 253;

constexpr const char* SalesLedgerName = "SALES.DTA";
constexpr const char* NominalLedgerName = "NOMINAL.DTA";
constexpr const char* SalesExportName = "SALES.CSV";
constexpr const char* TransExportName = "TRANS.CSV";

// The first of the company's two link paths is where the ledgers are read; the second, used by
// ExportDirFile, is where the exports go.
std::string DataDirFile(const char* name) {
  return platform::ResolvePath(FixedBlocks.Company.AccountsLink[0].str(), name);
}
std::string ExportDirFile(const char* name) {
  return platform::ResolvePath(FixedBlocks.Company.AccountsLink[1].str(), name);
}

void ShowLedgerFault(const std::string& path, int rc) {
  // Drops lines left by an earlier box, which would otherwise show with this one.
  FreeDisplayLines(Dialogs.TextLines);
  DisplayLine& line = GetNewLink(Dialogs.TextLines);
  line.Row = 1;
  line.Column = 2;
  line.Text = "Error with File " + path + " (" + std::to_string(rc) + ")";
  ShowPreparedBox();
}

// A text the package reads between double quotes: an inner quote doubled,
// so that it cannot end the field.
std::string Quoted(const std::string& s) {
  // For example, 12" sill becomes "12"" sill".
  std::string out = "\"";
  for (char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}
// A text written without quotes, unless it holds a comma or a quote, which
// would split or shift the line's fields: that one is quoted.
std::string Plain(const std::string& s) {
  return s.find_first_of(",\"") == std::string::npos ? s : Quoted(s);
}

// Two decimals, no blanks; an amount below 0.001 in size is an empty field.
std::string Amount(double x) { return std::fabs(x) < 0.001 ? std::string() : RealToText(x, 0, 2); }

bool AppendExport(const char* name, const std::string& line) {
  if (int rc = platform::AppendTextLines(ExportDirFile(name), {line})) RunTimeError(rc);
  return true;
}

bool CheckNominalCode(int recordSize) {
  return LedgerHoldsCode(DataDirFile(NominalLedgerName), recordSize, NominalCodeAt, JobStore.Header.NominalCode);
}

}  // namespace

// False has two meanings: the code is not there, or the file could not be opened or sized.
// LedgerFault, cleared at the start, tells them apart. The code field, codeAt plus
// LedgerCodeLength, must lie within recordSize, which must not be zero.
bool LedgerHoldsCode(const std::string& path, int recordSize, int codeAt, const std::string& code) {
  AccountsLink.LedgerFault = false;
  platform::DosFile f;
  int64_t size = 0;
  int rc = platform::OpenFile(f, path, platform::FileMode::ReadOnly);
  if (rc == 0) rc = platform::FileSize(f, size);
  if (rc != 0) {
    platform::CloseFile(f);
    AccountsLink.LedgerFault = true;
    ShowLedgerFault(path, rc);
    return false;
  }
  // Whole records only, as many as the size holds: a file cut short ends
  // the search at its last whole record.
  const int64_t records = size / recordSize;
  std::vector<char> record(static_cast<std::size_t>(recordSize));
  bool found = false;
  for (int64_t n = 0; n < records && !found; ++n) {
    if (platform::ReadAt(f, n * recordSize, record.data(), record.size()) != 0) break;
    // Blanks are stripped from the file's field only, so the code passed in must come without
    // padding.
    found = StripBlanks(std::string(record.data() + codeAt, LedgerCodeLength)) == code;
  }
  platform::CloseFile(f);
  return found;
}

bool CheckAccountRef() {
  return LedgerHoldsCode(DataDirFile(SalesLedgerName), SalesRecordSize, SalesCodeAt, JobStore.Header.AccountCode);
}
// Link kinds 2 and 3 differ just in this record size; with the wrong one, every record after the
// first would be read from a shifted position.
bool CheckNominalCode143() { return CheckNominalCode(NominalRecordSize143); }
bool CheckNominalCode141() { return CheckNominalCode(NominalRecordSize141); }

std::string SalesExportLine() {
  const JobHeader& h = JobStore.Header;
  const std::string person = h.FirstName.str() + " " + h.Surname.str();
  std::string name = h.Company;
  // The joining blank means person is never empty, so person[0] is valid. Without a first name the
  // leading blank is cut; without either name only the blank was there, and "No Details" is used.
  if (name.empty()) name = person[0] == ' ' ? person.substr(1) : person;
  if (name.empty()) name = "No Details";
  std::string line = Plain(h.AccountCode) + "," + Quoted(name);
  for (int i = 0; i < 4; ++i) line += "," + Quoted(h.Address[static_cast<std::size_t>(i)]);
  // Fields count by position, so the doubled commas keep empty fields in place.
  line += "," + Plain(h.Telephone) + "," + Quoted(person) + ",,";
  line += "," + RealToText(TextToReal(h.AccountsFigure), 0, 0) + ",,";
  return line;
}

std::string TransactionExportLine() {
  const JobHeader& h = JobStore.Header;
  const std::string& date = JobStore.Order.InvoiceDate;
  // Takes the digit pairs at 0, 3 and 6, skipping separators: 12/34/56 gives 123456. A date too
  // short gives empty text, where substr alone would throw.
  auto two = [&date](std::size_t at) { return at < date.size() ? date.substr(at, 2) : std::string(); };
  const ItemTypeRow& totals = OrderTotalsRecord();
  const double net = totals[OrderWithCarriage];
  const double gross = totals[OrderGross];
  // The last field is the difference: net 100 and gross 117.5 give 100.00 and 17.50, and equal
  // amounts leave it empty.
  return "SI," + Plain(h.AccountCode) + "," + Plain(h.NominalCode) + "," + Plain(FixedBlocks.Company.Department) +
         "," + two(0) + two(3) + two(6) + ",IMPORT," + Quoted("INVOICE NO " + JobStore.Order.InvoiceNo.str()) + "," +
         Amount(net) + ",T1," + Amount(gross - net);
}

bool ExportCustomer() { return AppendExport(SalesExportName, SalesExportLine()); }
bool ExportInvoice() { return AppendExport(TransExportName, TransactionExportLine()); }

// Asks separately for each export that exists and erases it only on acceptance; the result is
// false whatever the answers.
bool OfferDeleteExports() {
  const std::pair<const char*, int> exports[] = {{SalesExportName, DeleteSalesExportBox},
                                                 {TransExportName, DeleteTransExportBox}};
  for (auto [name, box] : exports) {
    const std::string path = ExportDirFile(name);
    if (!platform::FileExists(path)) continue;
    ShowMessageBox(box);
    if (Keyboard.CommandCode == CmdAccept) platform::EraseFile(path);
  }
  return false;
}

const AccountsLinkRow& AccountsLinkInUse() {
  static const AccountsLinkRow none;
  const int32_t kind = FixedBlocks.Company.AccountsLinkKind;
  // Kinds count from 1, so kind 2 is element 1; a kind outside 1 to 3 gets the default row.
  return kind >= 1 && kind <= 3 ? AccountsLink.AccountsLinkOps[static_cast<std::size_t>(kind - 1)] : none;
}

void InitAccountsLink() {
  AccountsLink = AccountsLinkState{};
  AccountsLinkRow& kind2 = AccountsLink.AccountsLinkOps[1];
  kind2 = {CheckNominalCode143, CheckAccountRef, ExportCustomer, ExportInvoice, OfferDeleteExports};
  // Copied after kind 2 is filled, then given its own nominal check.
  AccountsLink.AccountsLinkOps[2] = kind2;
  AccountsLink.AccountsLinkOps[2].CheckNominalCode = CheckNominalCode141;
}

}  // namespace kelvor

// The accounts link on the demo setup: the package's ledgers written by
// hand in a temporary accounts directory, the exports read back through
// Python's csv module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/structure/order_totals.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/accounts_link.h"
#include "tests/setupscreens/accounts_ledgers.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

struct AccountsLinkTest : SetupsFixture {
  std::string Accounts;
  void SetUp() override {
    SetupsFixture::SetUp();
    InitAccountsLink();
    JobStoreInit();
    Accounts = Dir / "ACCOUNTS";
    std::filesystem::create_directory(Accounts);
    FixedBlocks.Company.AccountsLink[0] = Accounts;
    FixedBlocks.Company.AccountsLink[1] = Accounts;
    FixedBlocks.Company.AccountsLinkKind = 2;
  }
  std::string At(const char* name) const { return Accounts + "/" + name; }
};

TEST_F(AccountsLinkTest, LedgerCodesMatchWithTheirBlanksTakenOut) {
  WriteLedger(At("SALES.DTA"), 230, 220, {"XY99  ", "HG 01 ", "AB 12 "});
  struct Case {
    const char* Account;
    bool Found;
  } cases[] = {{"HG01", true}, {"AB12", true}, {"XY99", true}, {"hg01", false}, {"HG0", false}, {"", false}};
  for (const Case& c : cases) {
    JobStore.Header.AccountCode = c.Account;
    EXPECT_EQ(CheckAccountRef(), c.Found) << c.Account;
    EXPECT_FALSE(AccountsLink.LedgerFault);
  }
  // Kind 2 reads records of 143 bytes, kind 3 of 141: the same code is
  // found only at the record size of its kind.
  // Read as records of 141 bytes, the third record's code field of a file
  // of 143-byte records holds four blanks and "40".
  WriteLedger(At("NOMINAL.DTA"), 143, 38, {"4000  ", "4020  ", "4010  "});
  JobStore.Header.NominalCode = "4010";
  EXPECT_TRUE(AccountsLinkInUse().CheckNominalCode());
  EXPECT_FALSE(CheckNominalCode141());
  WriteLedger(At("NOMINAL.DTA"), 141, 38, {"4000  ", "4020  ", "4010  "});
  FixedBlocks.Company.AccountsLinkKind = 3;
  EXPECT_TRUE(AccountsLinkInUse().CheckNominalCode());
}

TEST_F(AccountsLinkTest, ALedgerCutShortIsReadOnlyToItsLastWholeRecord) {
  // The second record stops 4 bytes into its code field: "HG01" lies in
  // the file but in no whole record.
  WriteLedger(At("SALES.DTA"), 230, 220, {"AB12  "});
  {
    std::ofstream out(At("SALES.DTA"), std::ios::binary | std::ios::app);
    out << std::string(220, ' ') << "HG01";
  }
  JobStore.Header.AccountCode = "HG01";
  EXPECT_FALSE(CheckAccountRef());
  JobStore.Header.AccountCode = "AB12";
  EXPECT_TRUE(CheckAccountRef());
  WriteLedger(At("SALES.DTA"), 230, 220, {});
  EXPECT_FALSE(CheckAccountRef());
}

TEST_F(AccountsLinkTest, ALedgerThatCannotBeOpenedIsToldAndTheProgramGoesOn) {
  JobStore.Header.NominalCode = "4000";
  Dialogs.Current = 0;
  PushEnter();  // the box is read and closed
  EXPECT_FALSE(CheckNominalCode143());
  EXPECT_TRUE(AccountsLink.LedgerFault);
  // The prepared box that names the file.
  EXPECT_EQ(Dialogs.Current, 259);
  WriteLedger(At("NOMINAL.DTA"), 143, 38, {"4000"});
  EXPECT_TRUE(CheckNominalCode143());
  EXPECT_FALSE(AccountsLink.LedgerFault);
}

TEST_F(AccountsLinkTest, SalesLinesNameTheCustomerAndReadBackAsTyped) {
  struct Case {
    const char* Company;
    const char* First;
    const char* Surname;
    const char* Name;    // field 2
    const char* Person;  // field 8
  } cases[] = {
      {"HOLLOWAY FARMS", "MARGARET", "HOLLOWAY", "HOLLOWAY FARMS", "MARGARET HOLLOWAY"},
      {"", "MARGARET", "HOLLOWAY", "MARGARET HOLLOWAY", "MARGARET HOLLOWAY"},
      {"", "", "SMITH", "SMITH", " SMITH"},
      {"", "", "", "No Details", " "},
      {"SMITH \"A\" LTD", "", "SMITH", "SMITH \"A\" LTD", " SMITH"},
  };
  for (const Case& c : cases) {
    JobStore.Header = JobHeader{};
    JobStore.Header.Company = c.Company;
    JobStore.Header.FirstName = c.First;
    JobStore.Header.Surname = c.Surname;
    JobStore.Header.AccountCode = "HG01";
    JobStore.Header.Address[0] = "14 BROADWAY";
    JobStore.Header.Address[3] = "NORTHANTS";
    JobStore.Header.Address[4] = "NOT EXPORTED";
    JobStore.Header.Telephone = "01536 400100, ext 2";
    JobStore.Header.AccountsFigure = "2500.6";
    ExportCustomer();
  }
  const auto rows = CsvRows(At("SALES.CSV"));
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(rows[i], (std::vector<std::string>{"HG01", c.Name, "14 BROADWAY", "", "", "NORTHANTS",
                                                 "01536 400100, ext 2", c.Person, "", "", "2501", "", ""}))
        << i;
  }
  // A line without such texts is written as the package has always read
  // it: only the texts in quotes, nothing padded, ended with CR LF.
  JobStore.Header = JobHeader{};
  JobStore.Header.Surname = "SMITH";
  JobStore.Header.AccountCode = "SM01";
  JobStore.Header.Telephone = "01536 400100";
  JobStore.Header.AccountsFigure = "0";
  EXPECT_EQ(SalesExportLine(), "SM01,\"SMITH\",\"\",\"\",\"\",\"\",01536 400100,\" SMITH\",,,0,,");
  const std::string file = ReadWholeFile(At("SALES.CSV"));
  EXPECT_TRUE(file.ends_with(",,\r\n"));
}

TEST_F(AccountsLinkTest, TransactionLinesCarryTheInvoiceDateNumberAndAmounts) {
  JobStore.Header.AccountCode = "HG01";
  JobStore.Header.NominalCode = "4000";
  FixedBlocks.Company.Department = "SALES";
  JobStore.Order.InvoiceNo = "000123";
  JobStore.Order.InvoiceDate = "05/04/97";
  ItemTypeRow& totals = OrderTotalsRecord();
  // Net 100.00 with VAT 17.5 %: gross 117.50, the tax 17.50.
  totals[OrderWithCarriage] = 100;
  totals[OrderGross] = 117.5;
  EXPECT_EQ(TransactionExportLine(), "SI,HG01,4000,SALES,050497,IMPORT,\"INVOICE NO 000123\",100.00,T1,17.50");
  ExportInvoice();
  // Zero-rated: the tax field is empty; nothing is an empty net.
  totals[OrderGross] = 100;
  JobStore.Order.InvoiceDate = "27:12:26";
  EXPECT_EQ(TransactionExportLine(), "SI,HG01,4000,SALES,271226,IMPORT,\"INVOICE NO 000123\",100.00,T1,");
  totals[OrderWithCarriage] = 0.0004;
  totals[OrderGross] = 0.0004;
  EXPECT_EQ(TransactionExportLine(), "SI,HG01,4000,SALES,271226,IMPORT,\"INVOICE NO 000123\",,T1,");
  const auto rows = CsvRows(At("TRANS.CSV"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"SI", "HG01", "4000", "SALES", "050497", "IMPORT",
                                               "INVOICE NO 000123", "100.00", "T1", "17.50"}));
}

TEST_F(AccountsLinkTest, WithoutALinkNothingIsInUse) {
  for (int kind : {0, 1, 4}) {
    FixedBlocks.Company.AccountsLinkKind = kind;
    const AccountsLinkRow& row = AccountsLinkInUse();
    for (HookProc slot :
         {row.CheckNominalCode, row.CheckAccountRef, row.ExportCustomer, row.ExportInvoice, row.OfferDeleteExports})
      EXPECT_EQ(slot, NoHook) << kind;
  }
  FixedBlocks.Company.AccountsLinkKind = 2;
  EXPECT_EQ(AccountsLinkInUse().ExportInvoice, ExportInvoice);
}

TEST_F(AccountsLinkTest, TheExportsAreDeletedOnlyWhereTheOperatorSaysYes) {
  std::ofstream(At("SALES.CSV")) << "x\r\n";
  std::ofstream(At("TRANS.CSV")) << "y\r\n";
  PushEnter();  // box 252: yes
  PushEsc();    // box 253: no
  OfferDeleteExports();
  EXPECT_FALSE(std::filesystem::exists(At("SALES.CSV")));
  EXPECT_TRUE(std::filesystem::exists(At("TRANS.CSV")));
  // Only a file that is there is asked about: the one answer goes to 253.
  PushEnter();
  OfferDeleteExports();
  EXPECT_FALSE(std::filesystem::exists(At("TRANS.CSV")));
}

}  // namespace
}  // namespace kelvor

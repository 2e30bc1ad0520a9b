// The company setups on the demo setup: the name and address texts, the
// accounts link picked from its list and the two tax percentages, the
// miscellaneous numbers refused when they do not fit their fields and its
// switches, and the custom fields reached through their menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/structure/order_totals.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "setupdata/setup_file.h"
#include "setupscreens/company_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using CompanySetupTest = SetupsFixture;

// Line 1 of COMPANY DETAILS is the company name: the saved file carries it
// on its first line and, blanks as "_", as the company block's fifth line.
TEST_F(CompanySetupTest, TheCompanyNameIsSavedInBothItsPlaces) {
  PushCtrlY();
  PushText("HARTWELL WINDOWS LTD");
  PushDown(5);
  PushCtrlY();
  PushText("Corby");
  PushF(10);
  CompanyDetailsSetup();
  EXPECT_EQ(FixedBlocks.Company.Name.str(), "HARTWELL WINDOWS LTD");
  EXPECT_EQ(FixedBlocks.Company.Address[4].str(), "Corby");
  EXPECT_EQ(FixedBlocks.Company.Address[3].str(), "Northamptonshire");

  ASSERT_EQ(TrySaveSetupFile(), 0);
  std::vector<std::string> saved = SplitLines(ReadWholeFile(SetupPath()));
  std::vector<std::string> original = SplitLines(Original);
  ASSERT_EQ(saved.size(), original.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != original[i]) changed.push_back(i);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_TRUE(saved[0].ends_with("1.0 HARTWELL WINDOWS LTD")) << saved[0];
  EXPECT_EQ(saved[changed[1]], "HARTWELL_WINDOWS_LTD");
  EXPECT_EQ(original[changed[1]], "HARTWELL_GLAZING_LTD");
  EXPECT_EQ(saved[changed[2]], "Corby");
  EXPECT_EQ(original[changed[2]], "NN15_6XY");
}

// Line 4 picks from list 685: its second item stores link kind 2. Line 5
// is the percentage the extras include, line 6 the VAT.
TEST_F(CompanySetupTest, AccountsDetailsStoreTheLinkAndTheRates) {
  PushDown(3);
  PushEnter();  // the list, highlighted at item 1 of the demo
  PushDown();
  PushEnter();  // and on to line 5
  PushCtrlY();
  PushText("5");
  PushDown();
  PushCtrlY();
  PushText("17.5");
  PushF(10);
  AccountsDetailsSetup();
  EXPECT_EQ(FixedBlocks.Company.AccountsLinkKind, 2);
  EXPECT_DOUBLE_EQ(FixedBlocks.Company.SecondRate, 5);
  EXPECT_DOUBLE_EQ(FixedBlocks.Company.TaxRate, 17.5);
  EXPECT_EQ(FixedBlocks.Company.AccountsLink[0].str(), "/srv/accounts/data");
  EXPECT_EQ(FixedBlocks.Company.Department.str(), "SALES");

  // The saved file holds the VAT after the catalogue text and the included
  // tax after the glass order texts.
  ASSERT_EQ(TrySaveSetupFile(), 0);
  std::string saved = ReadWholeFile(SetupPath());
  EXPECT_NE(saved.find("\r\nsetup\r\n     17.50\r\nSALES"), std::string::npos);
  EXPECT_NE(saved.find("Order_by_2pm_for_next_day\r\n      5.00\r\n"), std::string::npos);
}

// The link's list opens at the link in use: Enter takes it unchanged.
TEST_F(CompanySetupTest, TheAccountsLinkListOpensAtTheLinkInUse) {
  FixedBlocks.Company.AccountsLinkKind = 3;
  PushDown(3);
  PushEnter();
  PushEnter();
  PushF(10);
  AccountsDetailsSetup();
  EXPECT_EQ(FixedBlocks.Company.AccountsLinkKind, 3);
}

// VAT typed as 17.5 on line 6 is what the next order's totals add: an
// order of four extras at 50.00 (goods 200.00, no discount or carriage)
// comes to 200.00 x 117.5 / 100 = 235.00.
TEST_F(CompanySetupTest, ATypedVatIsAddedToTheNextOrdersTotals) {
  PushDown(5);
  PushCtrlY();
  PushText("17.5");
  PushF(10);
  AccountsDetailsSetup();
  OrderFilesInit();
  JobStoreInit();
  ASSERT_EQ(CreateJobStore(Dir.Dir()), 0);
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 4;
  JobStore.Extras.UnitPrice[0] = 50.00;
  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(OrderTotalsRecord()[OrderWithCarriage], 200.00, 1e-9);
  EXPECT_NEAR(OrderTotalsRecord()[OrderGross], 235.00, 1e-9);
  OrderFilesInit();
  JobStoreInit();
}

// A number that does not fit its field keeps the screen at its line with
// nothing stored; F9 then leaves. Lines 5 to 8 are the switches: line 8 is
// the lock of printed orders, toggle 40.
TEST_F(CompanySetupTest, MiscellaneousRefusesNumbersThatDoNotFit) {
  struct Case {
    int Line;
    const char* Typed;
  };
  const Case cases[] = {{2, "256"}, {2, "-1"}, {3, "32768"}, {4, "-32769"}, {4, "999999"}};
  const std::string before = SetupInMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    int beeps = Beeps();
    PushCtrlY();
    PushText("CHANGED");
    PushDown(c.Line - 1);
    PushCtrlY();
    PushText(c.Typed);
    PushF(10);  // refused
    PushF(9);
    PushEnter();  // leave without storing
    MiscellaneousSetup();
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(SetupInMemory(), before);
  }

  PushDown(1);
  PushCtrlY();
  PushText("255");
  PushDown(2);
  PushCtrlY();
  PushText("-32768");
  PushDown(4);
  PushChar(' ');
  PushF(10);
  FixedBlocks.Toggles40[39] = false;
  MiscellaneousSetup();
  EXPECT_EQ(FixedBlocks.Company.CatalogueIndent, 255);
  EXPECT_EQ(FixedBlocks.Company.MiscNumber, -32768);
  EXPECT_EQ(FixedBlocks.Company.PriceGridStep, 100);
  EXPECT_TRUE(FixedBlocks.Toggles40[39]);
  EXPECT_TRUE(ReportToggle(10, 4));
}

// Item 2 of the custom fields menu edits the second field; renamed BLANK
// it is out of use, and a name of 25 characters is kept whole.
TEST_F(CompanySetupTest, ACustomFieldRenamedBlankIsOutOfUse) {
  FixedBlocks.Custom.Fields[1].Name = "SURVEYOR";
  FixedBlocks.Custom.Fields[1].Flag = true;
  ASSERT_TRUE(IsCustomFieldShown(2));
  Setups.Screen = [] { CustomFieldsMenu(); };
  PushDown();
  PushEnter();  // custom field 2
  PushNote();
  PushCtrlY();
  PushText("BLANK");
  PushF(10);
  PushDown(2);
  PushEnter();  // custom field 4
  PushCtrlY();
  PushText("ABCDEFGHIJKLMNOPQRSTUVWXY");
  PushF(10);
  PushEsc();
  RunTestScreen();
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Joined(Setups.Notes[0].Over).find("SURVEYOR"), std::string::npos);
  EXPECT_EQ(FixedBlocks.Custom.Fields[1].Name.str(), "BLANK");
  EXPECT_FALSE(IsCustomFieldUsed(2));
  EXPECT_FALSE(IsCustomFieldShown(2));
  EXPECT_EQ(FixedBlocks.Custom.Fields[3].Name.str(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

}  // namespace
}  // namespace kelvor

// The numbers and texts of a job: counters shared by stations, printed
// numbers with their prefix, the audit log, the customer's whole discount,
// quantities, the printed mark and the custom fields.
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "platform/clock.h"
#include "tests/jobs/job_store_support.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/station_process.h"

namespace kelvor {
namespace {

using JobNumbersTest = test::JobStoreTest;

TEST_F(JobNumbersTest, PrintedNumbersTakeTheFirstCharacterOfThePrefix) {
  // The printed number is one character longer than the number itself. With an empty prefix that
  // character is a 0, so "" and 000042 give 0000042, while HG gives H000042 and the G is dropped.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"HG", "000042", "H000042"}, {"", "000042", "0000042"}, {"K9", "000123", "K000123"}, {"", "000123", "0000123"}};
  for (const auto& [prefix, number, printed] : cases) {
    JobStore.Header.NumberPrefix = prefix;
    EXPECT_EQ(PrefixJobNo(number), printed) << "prefix \"" << prefix << "\"";
  }
}

TEST_F(JobNumbersTest, ACustomersDiscountIsStoredWholeAnOrdersWithItsDecimals) {
  const int32_t customer = NewCustomer("HOLLOWAY", "", "");
  JobStore.Header.DiscountPercent = CustomerDiscountFromText("7.5");
  {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
  }
  // The changed header goes back into the customer's own record, not into a second one.
  ASSERT_EQ(JobStore.CurrentHeaderRec, customer);
  const int32_t order = NewQuote("000001", "");
  JobStore.Order.DiscountPercent = TextToReal("7.5");
  ASSERT_TRUE(WriteWorkingOrder());
  // The working copy is started afresh, so the values compared below come from the files.
  // ReadStoredOrder reads only the order by name, but ReadOrder also brings in its customer's
  // header, which is why the header's discount can be checked here.
  JobStoreInit();
  ASSERT_TRUE(ReadStoredOrder(order));
  EXPECT_EQ(JobStore.Header.DiscountPercent, 7.0);
  EXPECT_EQ(JobStore.Order.DiscountPercent, 7.5);
  // The decimals are cut off towards zero, not rounded down: -3.9 gives -3, where rounding down
  // would give -4.
  EXPECT_EQ(CustomerDiscountFromText("12.5"), 12);
  EXPECT_EQ(CustomerDiscountFromText("-3.9"), -3);
}

TEST_F(JobNumbersTest, QuantitiesAreRefusedBeyondSixteenBits) {
  // The range has to be checked before the value is narrowed: 65538 cut to sixteen bits would pass
  // as 2, and -40000 as 25536. Decimals are cut off, and an empty text counts as 0.
  const std::vector<std::tuple<std::string, bool, int16_t>> cases = {
      {"2", true, 2},         {"32767", true, 32767}, {"32768", false, 99}, {"-32768", true, -32768},
      {"-40000", false, 99}, {"65538", false, 99},    {"12.9", true, 12},   {"", true, 0}};
  for (const auto& [typed, accepted, stored] : cases) {
    // The 99 is a marker: after a refusal it must still be there, so the caller keeps its earlier
    // quantity.
    int16_t quantity = 99;
    EXPECT_EQ(QuantityFromText(typed, quantity), accepted) << typed;
    EXPECT_EQ(quantity, stored) << typed;
  }
}

TEST_F(JobNumbersTest, TheAuditLogIsCreatedWhenMissingAndAppendedOtherwise) {
  {
    // The variable has to be set before ClockInit runs. Both log lines below carry this time
    // although the scope has ended by then.
    test::ScopedEnv today("TQTODAY", "27:12:2026 10:30");
    platform::ClockInit();
  }
  WriteAudit("CREATED INVOICE NO. 000009");
  // The stamp shortens the year to two digits, and the line ends in CR LF.
  EXPECT_EQ(File("KVRAUDIT.DAT"), "27:12:26 10:30 CREATED INVOICE NO. 000009\r\n");
  WriteAudit("ABORTED INVOICE NO. 000010");
  EXPECT_EQ(File("KVRAUDIT.DAT"),
            "27:12:26 10:30 CREATED INVOICE NO. 000009\r\n27:12:26 10:30 ABORTED INVOICE NO. 000010\r\n");
  // A log that cannot be written ends the program through the run-time
  // error; it is never emptied.
  std::filesystem::remove(Dir / "KVRAUDIT.DAT");
  // A directory under the log's name makes opening it for writing fail.
  std::filesystem::create_directory(Dir / "KVRAUDIT.DAT");
  EXPECT_THROW(WriteAudit("LOST"), FatalExit);
  platform::SetFixedClock("");
}

TEST_F(JobNumbersTest, OnlyARunThatPrintedMarksTheOrderAndOnlyThenMayItBeLocked) {
  NewCustomer("HOLLOWAY", "", "");
  const int32_t order = NewQuote("000042", "");
  // This toggle switches locking on. IsOrderLocked needs both the toggle and the printed mark, so
  // switching it off below frees an order that is still marked.
  FixedBlocks.Toggles40[39] = true;
  MarkOrderPrinted(false);  // refused, cancelled, or failed to start
  ASSERT_TRUE(ReadStoredOrder(order));
  EXPECT_EQ(JobStore.Order.Printed, 0);
  EXPECT_FALSE(IsOrderLocked());
  MarkOrderPrinted(true);
  // Clearing the mark in the working copy proves that the 1 read next was stored in the file.
  JobStore.Order.Printed = 0;
  ASSERT_TRUE(ReadStoredOrder(order));
  EXPECT_EQ(JobStore.Order.Printed, 1);
  EXPECT_TRUE(IsOrderLocked());
  FixedBlocks.Toggles40[39] = false;
  EXPECT_FALSE(IsOrderLocked());
  // An order not stored yet is not written.
  JobStore.CurrentOrderRec = 0;
  const std::string data = File("KVROP.DAT");
  MarkOrderPrinted(true);
  EXPECT_EQ(File("KVROP.DAT"), data);
}

TEST_F(JobNumbersTest, CustomFieldsAreUsedWhenNamedAndShownWhenFlagged) {
  const std::vector<std::pair<std::string, bool>> fields = {
      {"COLOUR", true}, {"BLANK", true}, {"", true}, {"HANDLES", false}, {"blank", true}};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    FixedBlocks.Custom.Fields[i].Name = fields[i].first;
    FixedBlocks.Custom.Fields[i].Flag = fields[i].second;
  }
  // Each pair is used, then shown. The name BLANK in capitals counts as unused but "blank" does
  // not, and a flag cannot show an unused field: the second field is flagged, yet gives false
  // twice.
  const std::vector<std::pair<bool, bool>> expected = {{true, true}, {false, false}, {false, false},
                                                       {true, false}, {true, true}};
  // Fields are numbered from 1 here but indexed from 0 in the block; 0 and 6 lie outside and
  // answer false.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(IsCustomFieldUsed(n), expected[static_cast<std::size_t>(n - 1)].first) << n;
    EXPECT_EQ(IsCustomFieldShown(n), expected[static_cast<std::size_t>(n - 1)].second) << n;
  }
  EXPECT_FALSE(IsCustomFieldUsed(0));
  EXPECT_FALSE(IsCustomFieldShown(6));
}

// A station that draws quote numbers: "quotes N" answers N numbers.
std::string DrawQuotes(const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  int n = 0;
  in >> verb >> n;
  std::string numbers;
  for (int i = 0; i < n; ++i) {
    CountedText<12> number;
    GetNextNumber(QuoteCounter, number);
    // The blank after each number lets the test split the reply with >>.
    numbers += number.str() + " ";
  }
  return numbers;
}

TEST_F(JobNumbersTest, TenStationsDrawingQuoteNumbersNeverGetTheSameOne) {
  test::WriteWholeFile(Dir / "KELVOR.MU", "");
  // The length 4 is needed because the text holds zero bytes and would otherwise end after the
  // first one. The file keeps the last number drawn, low byte first, so the first draw gives 42.
  test::WriteWholeFile(Dir / "KVRQUOTE.NUM", std::string("\x29\x00\x00\x00", 4));  // 41
  std::vector<std::unique_ptr<test::StationProcess>> stations;
  for (int s = 0; s < 10; ++s) {
    stations.push_back(std::make_unique<test::StationProcess>(Dir.Path.string(), DrawQuotes));
    ASSERT_EQ(stations.back()->Ready(), "ready multi");
  }
  // Every station gets its command before any reply is read, so that they draw at the same time.
  // Waiting for each reply in turn would let them draw one after another and prove nothing.
  for (auto& s : stations) s->Send("quotes 200");
  std::set<std::string> numbers;
  int taken = 0;
  for (auto& s : stations) {
    std::istringstream reply(s->Reply(120000));
    // taken counts repeats and the set does not, so a number drawn twice would make the two totals
    // differ.
    for (std::string number; reply >> number; ++taken) {
      EXPECT_EQ(number.size(), 6u);
      numbers.insert(number);
    }
  }
  EXPECT_EQ(taken, 2000);
  EXPECT_EQ(numbers.size(), 2000u);
  // Numbers padded to six digits sort as text in numeric order, so the ends of the set are the
  // lowest and highest. 2000 different numbers from 42 to 2041 leave no gap.
  EXPECT_EQ(*numbers.begin(), "000042");
  EXPECT_EQ(*numbers.rbegin(), "002041");
  EXPECT_EQ(File("KVRQUOTE.NUM"), std::string("\xF9\x07\x00\x00", 4));  // 41 + 2000 = 2041
}

}  // namespace
}  // namespace kelvor

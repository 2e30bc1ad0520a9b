// The invoice run in the real program on a fresh demo installation: reached
// from the jobs menu, an order ticked and run, and the run waiting behind
// another station's customer records without holding the invoice-run lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/multi_user.h"
#include "tests/e2e/other_station.h"
#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
// Main menu entry 5, then its third entry.
const std::string InvoiceRunKeys = Downs(4) + "key Enter\n" + Downs(2) + "key Enter\n";

struct InvoiceRunE2eTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
    Settings.push_back("TQLPT1=" + (Top / "printer.prn"));
    WriteWholeFile(Top / "printer.prn", "");
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  bool Shows(const std::string& text) { return ImageShowsText(ReadPng(Top / "shot.png"), text, Black); }
  std::vector<std::string> Audit() { return SplitLines(ReadWholeFile(Top / "data/KVRAUDIT.DAT")); }
};

// The demo installation keeps the accounts link off. The first page starts
// at the first order not invoiced, and F3 on its ticked order invoices it:
// the next invoice number taken, logged in the audit log, and the invoice
// printed on LPT1 with its heading and the order's grand total. The
// order's Victorian takes 7 lines (its picture of 5 and a line above and
// below) and each window 5 after the heading's 26: the fourth window would
// reach line 53 of the 66-line page's last 54, so it starts page 2, and the
// first page ends with its sheet total.
TEST_F(InvoiceRunE2eTest, ATickedOrderIsNumberedLoggedAndPrinted) {
  // The next key comes after the printing, which reads and drops a key
  // pressed meanwhile.
  MakeEventFile("INV", "wait 0.3\n" + LoginKeys + InvoiceRunKeys +
                           "type \" \"\nkey F3\nkey Enter\nwait 5\nkey F10\nkey Esc\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "INV"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(ReadWholeFile(Top / "data/KVRINV.NUM"), std::string("\x01\0\0\0", 4));
  const std::vector<std::string> audit = Audit();
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_NE(audit[0].find("CREATED INVOICE NO. 000001"), std::string::npos) << audit[0];
  const std::string printed = ReadWholeFile(Top / "printer.prn");
  EXPECT_NE(printed.find("INVOICE   PAGE 1 OF 2"), std::string::npos);
  EXPECT_NE(printed.find("INVOICE   PAGE 2 OF 2"), std::string::npos);
  EXPECT_NE(printed.find("SHEET TOTAL"), std::string::npos);
  EXPECT_NE(printed.find("GRAND TOTAL"), std::string::npos);
}

// The page lists the orders with their references, and F10 leaves it.
TEST_F(InvoiceRunE2eTest, ThePageShowsTheOrdersFromTheFirstNotInvoiced) {
  MakeEventFile("PAGE", "wait 0.3\n" + LoginKeys + InvoiceRunKeys);
  ProgramRun run = Run({"/P", "PAGE"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_TRUE(Shows("000001"));
  EXPECT_TRUE(Shows("REAR CONSERVATORY"));
  EXPECT_TRUE(Shows("FRONT ELEVATION"));
  EXPECT_EQ(DataLog(), "");
}

// Another station on the customer records (activity group 1) for 2.5 s:
// at 1.5 s it finds the invoice-run lock free, since the waiting run gives
// back what each of its tests took.
void OnCustomerRecords(int report) {
  EnterActivity(1);
  usleep(1500 * 1000);
  bool busy = true;
  TestResource(ResourceInvoiceRun, busy);
  const char waiting = busy ? 'b' : 'f';
  usleep(1000 * 1000);
  LeaveActivity(1);
  if (write(report, &waiting, 1) != 1) _exit(1);
}

TEST_F(InvoiceRunE2eTest, TheRunWaitsBehindAnotherStationsCustomerRecordsAndStartsWhenItLeaves) {
  WriteWholeFile(Top / "KELVOR.MU", "");
  // The script ends on the run's page: it is what the screen shows last.
  MakeEventFile("WAIT", LoginKeys + InvoiceRunKeys + "wait 5\nkey Down\n");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t other = StartStation(Top.Path.string(), pipeEnds, OnCustomerRecords);
  ProgramRun run = Run({"/P", "WAIT"});
  const double elapsed = SecondsSince(start);
  char waiting = 0;
  EXPECT_EQ(read(pipeEnds[0], &waiting, 1), 1);
  waitpid(other, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_GE(elapsed, 2.4);  // not before the other station left the records
  EXPECT_EQ(waiting, 'f');  // nothing held while waiting
  EXPECT_TRUE(Shows("FRONT ELEVATION"));
  EXPECT_EQ(DataLog(), "");
}

}  // namespace
}  // namespace kelvor

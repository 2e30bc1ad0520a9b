// The batch screen's wait beside other stations, each a process of its own
// on one lock file: it starts only while no station is on the customer
// records or runs invoices, and a test that fails gives back the lock it
// took, so that a waiting batch screen never keeps the invoice run or the
// customer records out.
#include <gtest/gtest.h>

#include <string>

#include "foundation/multi_user.h"
#include "jobs/batch_screen.h"
#include "jobs/invoice_run.h"
#include "tests/support/station_process.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

std::string RunStationCommand(const std::string& line) {
  if (line == "customers in") EnterActivity(1);
  if (line == "customers out") LeaveActivity(1);
  if (line == "invoices try") return InvoiceRunMayStart() ? "started" : "waits";
  if (line == "invoices end") UnlockResource(ResourceInvoiceRun);
  if (line == "batches try") return BatchScreenMayStart() ? "started" : "waits";
  if (line == "batches end") UnlockResource(ResourceBatches);
  if (line == "batches test") {
    bool busy = false;
    TestResource(ResourceBatches, busy);
    return busy ? "busy" : "free";
  }
  return "ok";
}

TEST(BatchScreenStations, TheScreenStartsOnlyBesideNoCustomerRecordsOrInvoicesAndAWaitHoldsNothing) {
  test::TempDir dir;
  test::WriteWholeFile(dir / "KELVOR.MU", "");
  test::StationProcess a(dir.Path.string(), RunStationCommand);
  test::StationProcess b(dir.Path.string(), RunStationCommand);
  ASSERT_EQ(a.Ready(), "ready multi");
  ASSERT_EQ(b.Ready(), "ready multi");

  EXPECT_EQ(a.Ask("customers in"), "ok");
  EXPECT_EQ(b.Ask("batches try"), "waits");
  EXPECT_EQ(a.Ask("batches test"), "free");  // the failed test gave the lock back
  EXPECT_EQ(a.Ask("customers out"), "ok");

  EXPECT_EQ(a.Ask("invoices try"), "started");
  EXPECT_EQ(b.Ask("batches try"), "waits");
  EXPECT_EQ(a.Ask("batches test"), "free");
  EXPECT_EQ(a.Ask("invoices end"), "ok");

  EXPECT_EQ(b.Ask("batches try"), "started");
  EXPECT_EQ(a.Ask("batches test"), "busy");
  EXPECT_EQ(a.Ask("batches try"), "waits");  // one station on the batch screen at a time
  EXPECT_EQ(a.Ask("invoices try"), "waits");
  EXPECT_EQ(b.Ask("batches end"), "ok");
  EXPECT_EQ(a.Ask("batches test"), "free");
}

}  // namespace
}  // namespace kelvor

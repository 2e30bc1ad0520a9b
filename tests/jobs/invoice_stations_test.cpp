// The waits of the invoice run and of the batch screen beside other
// stations, each a process of its own on one lock file: each starts only
// while no station is on the customer records or the other, and a test
// that fails gives back the lock it took, so that the other screens are
// never kept out by a waiting one.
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
  bool flag = false;
  if (line == "customers in") EnterActivity(1);
  if (line == "customers out") LeaveActivity(1);
  if (line == "batches in") TryLockResource(ResourceBatches, flag);
  if (line == "batches out") UnlockResource(ResourceBatches);
  if (line == "batches try") return BatchScreenMayStart() ? "started" : "waits";
  if (line == "batches test") {
    TestResource(ResourceBatches, flag);
    return flag ? "busy" : "free";
  }
  if (line == "run end") UnlockResource(ResourceInvoiceRun);
  if (line == "run try") return InvoiceRunMayStart() ? "started" : "waits";
  if (line == "run test") {
    TestResource(ResourceInvoiceRun, flag);
    return flag ? "busy" : "free";
  }
  return flag ? "refused" : "ok";
}

TEST(InvoiceRunStations, TheRunStartsOnlyBesideNoCustomerRecordsOrBatchesAndAWaitHoldsNothing) {
  test::TempDir dir;
  test::WriteWholeFile(dir / "KELVOR.MU", "");
  test::StationProcess a(dir.Path.string(), RunStationCommand);
  test::StationProcess b(dir.Path.string(), RunStationCommand);
  ASSERT_EQ(a.Ready(), "ready multi");
  ASSERT_EQ(b.Ready(), "ready multi");

  EXPECT_EQ(a.Ask("customers in"), "ok");
  EXPECT_EQ(b.Ask("run try"), "waits");
  EXPECT_EQ(a.Ask("run test"), "free");  // the failed test gave the lock back
  EXPECT_EQ(b.Ask("run test"), "free");
  EXPECT_EQ(a.Ask("customers out"), "ok");
  EXPECT_EQ(b.Ask("run try"), "started");
  EXPECT_EQ(a.Ask("run test"), "busy");
  EXPECT_EQ(a.Ask("run try"), "waits");  // one station runs invoices at a time
  EXPECT_EQ(b.Ask("run end"), "ok");

  EXPECT_EQ(a.Ask("batches in"), "ok");
  EXPECT_EQ(b.Ask("run try"), "waits");
  EXPECT_EQ(a.Ask("run test"), "free");
  EXPECT_EQ(a.Ask("batches out"), "ok");
  EXPECT_EQ(b.Ask("run try"), "started");
  EXPECT_EQ(b.Ask("run end"), "ok");
  EXPECT_EQ(a.Ask("run test"), "free");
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

  EXPECT_EQ(a.Ask("run try"), "started");
  EXPECT_EQ(b.Ask("batches try"), "waits");
  EXPECT_EQ(a.Ask("batches test"), "free");
  EXPECT_EQ(a.Ask("run end"), "ok");

  EXPECT_EQ(b.Ask("batches try"), "started");
  EXPECT_EQ(a.Ask("batches test"), "busy");
  EXPECT_EQ(a.Ask("batches try"), "waits");  // one station on the batch screen at a time
  EXPECT_EQ(a.Ask("run try"), "waits");
  EXPECT_EQ(b.Ask("batches out"), "ok");
  EXPECT_EQ(a.Ask("batches test"), "free");
}

}  // namespace
}  // namespace kelvor

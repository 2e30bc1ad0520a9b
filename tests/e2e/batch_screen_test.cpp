// Production batches in the real program on a fresh demo installation, the
// report printer LPT1 a file: one window of order 000002 ticked in the view
// by unit and put into a new batch, the view by order showing the order's
// mixed batches, the bar optimisation printed for the batch, and the batch
// deleted again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "jobs/job_store.h"
#include "jobs/job_store_check.h"
#include "jobs/order_files.h"
#include "model/design_batches.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/e2e/setups_keys.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
// Main menu entry 5, then its second entry.
const std::string BatchScreenKeys = Downs(4) + "key Enter\n" + Downs(1) + "key Enter\n";
// In the view by unit (F5), order 000002's first window is the twelfth row,
// after order 000001's eleven units; Space ticks it, F6 and Enter make the
// batch, F5 goes back to the view by order.
const std::string NewBatchKeys = "key F5\n" + Downs(11) + "type \" \"\nkey F6\nkey Enter\nkey F5\n";

struct BatchScreenE2eTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
    Settings.push_back("TQLPT1=" + (Top / "printer.prn"));
    WriteWholeFile(Top / "printer.prn", "");
  }
  void TearDown() override {
    OrderFilesInit();
    JobStoreInit();
    InstalledProgramTest::TearDown();
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  bool Shows(const std::string& text) { return ImageShowsText(ReadPng(Top / "shot.png"), text, Black); }
  int32_t BatchCounter() {
    const std::string bytes = ReadWholeFile(Top / "data/KVRBATCH.NUM");
    int32_t n = 0;
    for (int i = 3; i >= 0 && bytes.size() == 4; --i)
      n = n << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return n;
  }
  // The installed job store, read after the run.
  struct Store {
    std::vector<BatchUnit> Units;  // of order 000002
    std::map<std::string, std::set<int32_t>> Batches, Unbatched;
    int32_t Order = 0;
  };
  Store ReadStore() {
    Env.DataDirectory = Top / "data/";
    OrderFilesInit();
    JobStoreInit();
    Store s;
    OrderFilesOpen open;
    s.Batches = IndexTreeEntries(OrderFiles.Index, BatchNoTree);
    s.Unbatched = IndexTreeEntries(OrderFiles.Index, UnbatchedTree);
    s.Order = *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at("000002").begin();
    EXPECT_TRUE(ReadOrder(OrderFiles.Data, s.Order));
    s.Units = OrderBatchUnits(JobStore.Order.FirstItem);
    return s;
  }
};

TEST_F(BatchScreenE2eTest, AWindowIsBatchedItsBarsOptimisedAndTheBatchDeleted) {
  const int32_t before = BatchCounter();
  const std::string batch = SixDigitText(before + 1);
  // F3: the batch number is the new batch's, Enter takes it; the first
  // report, Bar Optimisation, and the printer's Start.
  MakeEventFile("NEW", "wait 0.3\n" + LoginKeys + BatchScreenKeys + NewBatchKeys +
                           "key F3\nkey Enter\nkey Enter\nkey Enter\nwait 5\nkey Down\n");
  ProgramRun run = Run({"/P", "NEW"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(BatchCounter(), before + 1);
  // Back in the view by order (its headings): order 000002 has one unit
  // batched and two not.
  EXPECT_TRUE(Shows("CLIENT REFERENCE"));
  EXPECT_TRUE(Shows("FRONT ELEVATION"));
  EXPECT_TRUE(Shows("******"));

  {
    const Store s = ReadStore();
    ASSERT_EQ(s.Units.size(), 3u);
    EXPECT_EQ(s.Units[0].Batch, before + 1);
    EXPECT_EQ(s.Units[0].FirstBin, 1);
    EXPECT_EQ(s.Units[0].LastBin, 1);  // the demo numbers no bin per piece: one bin
    EXPECT_EQ(s.Units[1].Batch, 0);
    EXPECT_EQ(s.Units[2].Batch, 0);
    EXPECT_EQ(s.Batches.at(batch), std::set<int32_t>{s.Order});
    EXPECT_EQ(s.Unbatched.count("000002"), 1u);
  }

  const PrintedPage printed = DecodePageDescription(ReadWholeFile(Top / "printer.prn"));
  std::string text;
  for (const auto& [n, line] : printed.Lines) text += line + "\n";
  EXPECT_NE(text.find("BAR OPTIMISATION"), std::string::npos) << text;
  EXPECT_NE(text.find("BATCH NUMBER  : " + batch), std::string::npos);
  EXPECT_NE(text.find("000002"), std::string::npos);
  EXPECT_NE(text.find("CASEMENT"), std::string::npos);
  EXPECT_NE(text.find("CUTTING LIST FOR "), std::string::npos);
  EXPECT_NE(text.find("BAR SUMMARY"), std::string::npos);

  // F8 and the batch's number: the batch is deleted.
  MakeEventFile("DEL", "wait 0.3\n" + LoginKeys + BatchScreenKeys + "key F8\ntype \"" + std::to_string(before + 1) +
                           "\"\nkey Enter\nkey Down\n");
  run = Run({"/P", "DEL"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(BatchCounter(), before + 1);  // batch numbers are never used again
  EXPECT_FALSE(Shows("******"));
  const Store s = ReadStore();
  for (const BatchUnit& u : s.Units) {
    EXPECT_EQ(u.Batch, 0);
    EXPECT_EQ(u.FirstBin, 0);
    EXPECT_EQ(u.LastBin, 0);
  }
  EXPECT_EQ(s.Batches.count(batch), 0u);
  EXPECT_EQ(s.Unbatched.count("000002"), 1u);
}

}  // namespace
}  // namespace kelvor

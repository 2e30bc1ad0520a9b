// The batch screen over the demo job store: order 000001 of HOLLOWAY (a
// Victorian conservatory, then four windows) and 000002 of PATEL (three
// windows), put into batches, their units given bins by the bin mode, and
// the batches deleted again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/batch/batch_reports.h"
#include "drivers/output_channel.h"
#include "foundation/index_tree.h"
#include "foundation/text_convert.h"
#include "jobs/batch_screen.h"
#include "jobs/job_numbers.h"
#include "jobs/order_files.h"
#include "shell/session_vars.h"
#include "tests/documents/document_test_support.h"
#include "tests/jobs/page_rows.h"
#include "tests/support/scripted_input.h"
#include "tests/ui/setup_screen_fixture.h"
#include "foundation/multi_user.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using namespace test;

// One batch report printed from the reports list's batch number: how the
// run ended and the printed lines.
struct BatchReportRun {
  bool Printed = false, Errors = false, Aborted = false;
  std::vector<std::string> Lines;
};

class BatchScreenTest : public DocumentTest {
 protected:
  // Report Kind of the batch named in the reports list, printed.
  BatchReportRun PrintBatchReport(uint8_t kind) {
    BatchReportRun run;
    run.Lines = PrintedLines(Printed([&] {
      Channel.OutputOn = true;
      RunBatchReport(kind, 0, run.Printed, run.Errors, run.Aborted);
    }));
    return run;
  }
  void SetUp() override {
    DocumentTest::SetUp();
    CopyDemoJobStore(Top);
    Env.DataDirectory = Top.Dir();
    Env.OptimisationDirectory = Top.Dir();
    Env.CuttingListDirectory = Top.Dir();
    Env.LowMemoryMode = false;
    StartScript();
  }

  static std::map<std::string, std::set<int32_t>> Tree(int32_t holder) {
    OrderFilesOpen open;
    return IndexTreeEntries(OrderFiles.Index, holder);
  }
  // The units of the order of that number as the store holds them.
  static std::vector<BatchUnit> Units(int32_t number) {
    const std::string key = SixDigitText(number);
    OrderFilesOpen open;
    const int32_t rec = *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at(key).begin();
    EXPECT_TRUE(ReadOrder(OrderFiles.Data, rec));
    return OrderBatchUnits(JobStore.Order.FirstItem);
  }
  static int32_t OrderRecordOf(int32_t number) { return *Tree(OrderNoTree).at(SixDigitText(number)).begin(); }
  // A new batch of Selection, box 235 accepted.
  static void Batch(const OrderSelection& selection) {
    TypeKeys("\n");
    CreateBatch(selection);
  }


 public:
  // The next batch number: the counter's value one up.
  int32_t NextBatch() const { return static_cast<int32_t>(CounterFileValue(Top / "KVRBATCH.NUM")) + 1; }

  struct Bins {
    int16_t First;
    int16_t Last;
    bool operator==(const Bins&) const = default;
  };
  static std::vector<Bins> BinsOf(const std::vector<BatchUnit>& units) {
    std::vector<Bins> bins;
    for (const BatchUnit& u : units) bins.push_back({u.FirstBin, u.LastBin});
    return bins;
  }
  // Order 000002's first two windows given quantities 2 and 4.
  static void SetPatelQuantities() {
    const std::vector<BatchUnit> units = Units(2);
    OrderFilesOpen open;
    for (std::size_t n = 0; n < 2; ++n) {
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, units[n].ItemRecord));
      JobStore.Item.Quantity = n == 0 ? 2 : 4;
      WriteOrderItem(OrderFiles.Items, units[n].ItemRecord);
    }
  }
};

std::ostream& operator<<(std::ostream& os, const BatchScreenTest::Bins& b) { return os << b.First << "-" << b.Last; }

TEST_F(BatchScreenTest, TwoWindowsOfTwoAndFourGetTheirBinsByTheBinMode) {
  struct Case {
    int32_t mode;
    std::vector<Bins> bins;
  };
  // Mode 4 counts a bin for each piece: 2 pieces in 1-2, then 4 in 3-6.
  for (const Case& c : {Case{4, {{1, 2}, {3, 6}}}, Case{3, {{1, 1}, {2, 2}}}, Case{2, {{1, 1}, {2, 2}}},
                        Case{1, {{1, 1}, {1, 1}}}}) {
    SCOPED_TRACE(c.mode);
    CopyDemoJobStore(Top);
    SetPatelQuantities();
    FixedBlocks.Misc.OptimisationNumber = c.mode;
    const int32_t batch = NextBatch();
    Batch({{2, 1}, {2, 2}});
    const std::vector<BatchUnit> units = Units(2);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(BinsOf({units[0], units[1]}), c.bins);
    EXPECT_EQ(units[0].Batch, batch);
    EXPECT_EQ(units[1].Batch, batch);
    EXPECT_EQ(units[2].Batch, 0);  // the porch window was not ticked
    EXPECT_EQ(CounterFileValue(Top / "KVRBATCH.NUM"), static_cast<uint32_t>(batch));
    EXPECT_EQ(SessionVars.Settings.BatchName.str(), SixDigitText(batch));
    EXPECT_EQ(Tree(BatchNoTree).at(SixDigitText(batch)), std::set<int32_t>{OrderRecordOf(2)});
    EXPECT_EQ(Tree(UnbatchedTree).count("000002"), 1u);  // a unit is left to batch
  }
}

TEST_F(BatchScreenTest, AConservatoryIsOneBinByItemOrOneBinEachByUnit) {
  // Order 000001: the conservatory's miscellaneous parts, its five windowed
  // modules (its sixth module is blank) and its roof, then four windows.
  const std::vector<BatchUnit> before = Units(1);
  ASSERT_EQ(before.size(), 11u);
  EXPECT_EQ(UnitDescription(before[0]), "CON : MISCELLANEOUS");
  EXPECT_EQ(UnitDescription(before[1]).substr(0, 16), "CON : VICTORIAN ");
  EXPECT_EQ(UnitDescription(before[6]), "CON : ROOF");
  EXPECT_EQ(UnitDescription(before[7]).substr(0, 15), "WIN : CASEMENT ");
  for (int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    CopyDemoJobStore(Top);
    FixedBlocks.Misc.OptimisationNumber = mode;
    Batch({{1, 0}});
    std::vector<Bins> expected;
    for (int16_t n = 1; n <= 11; ++n) {
      // Mode 2: bin 1 for the conservatory's seven units, then a bin a
      // window (2 to 5); mode 3: a bin a unit.
      const int16_t bin = mode == 3 ? n : n <= 7 ? 1 : static_cast<int16_t>(n - 6);
      expected.push_back({bin, bin});
    }
    EXPECT_EQ(BinsOf(Units(1)), expected);
    EXPECT_EQ(Tree(UnbatchedTree).count("000001"), 0u);  // every unit batched
  }
}

TEST_F(BatchScreenTest, OnlyUnitTwoSelectedIsBatchedAndTheOrderRowShowsAsterisks) {
  FixedBlocks.Misc.OptimisationNumber = 3;
  const int32_t batch = NextBatch();
  const std::vector<BatchUnit> before = Units(2);
  EXPECT_EQ(OrderRowText("000002", "FRONT ELEVATION", before),
            " 000002    FRONT ELEVATION" + std::string(7 + 3 + 6 + 2, ' '));
  Batch({{2, 2}});
  const std::vector<BatchUnit> units = Units(2);
  EXPECT_EQ(units[0].Batch, 0);
  EXPECT_EQ(units[1].Batch, batch);
  EXPECT_EQ(units[2].Batch, 0);
  EXPECT_EQ(Tree(UnbatchedTree).count("000002"), 1u);
  EXPECT_EQ(OrderRowText("000002", "FRONT ELEVATION", units), " 000002    FRONT ELEVATION          ******  ");
  // The row by unit: quantity 2 in width 3, the description cut to 30, the
  // batch, ten blanks and the bin range (the first bin in width 2), padded
  // to the tick.
  EXPECT_EQ(UnitRowText("000002", units[1]),
            " 000002    2   WIN : SIDEHUNG EUROFRAME 70MM   " + SixDigitText(batch) + "           1" +
                std::string(74 - 65, ' '));
  // The rest of the order in a second batch: every unit now has a batch,
  // but not one batch.
  Batch({{2, 0}});
  EXPECT_EQ(Tree(UnbatchedTree).count("000002"), 0u);
  EXPECT_EQ(OrderRowText("000002", "X", Units(2)), " 000002    X                        ******  ");
}

TEST_F(BatchScreenTest, ASecondBatchOverAWhollyBatchedOrderEntersItAndChangesNoUnit) {
  FixedBlocks.Misc.OptimisationNumber = 4;
  const int32_t first = NextBatch();
  Batch({{2, 0}});
  const std::vector<Bins> bins = BinsOf(Units(2));
  const int32_t second = NextBatch();
  Batch({{2, 0}});
  EXPECT_EQ(BinsOf(Units(2)), bins);
  for (const BatchUnit& u : Units(2)) EXPECT_EQ(u.Batch, first);
  EXPECT_EQ(Tree(BatchNoTree).at(SixDigitText(second)), std::set<int32_t>{OrderRecordOf(2)});
  EXPECT_EQ(OrderRowText("000002", "X", Units(2)), " 000002    X                        " + SixDigitText(first) + "  ");
}

TEST_F(BatchScreenTest, AnOrderOutOfTheUnbatchedTreeWithANewUnitIsBatchedWithoutAFatalError) {
  FixedBlocks.Misc.OptimisationNumber = 3;
  Batch({{2, 0}});
  ASSERT_EQ(Tree(UnbatchedTree).count("000002"), 0u);
  // A unit without a batch in an order that has left tree 11, as an item
  // added after its units were all batched leaves it.
  {
    const std::vector<BatchUnit> units = Units(2);
    OrderFilesOpen open;
    SetUnitBatch(units[2], 0, 0, 0);
  }
  const int32_t batch = NextBatch();
  EXPECT_NO_THROW(Batch({{2, 3}}));
  EXPECT_EQ(Units(2)[2].Batch, batch);
  EXPECT_EQ(Tree(UnbatchedTree).count("000002"), 0u);
}

TEST_F(BatchScreenTest, ABatchIsNotCreatedWhenTheQuestionIsDeclined) {
  const uint32_t counter = CounterFileValue(Top / "KVRBATCH.NUM");
  TypeKeys("\x1b");
  CreateBatch({{2, 0}});
  EXPECT_EQ(CounterFileValue(Top / "KVRBATCH.NUM"), counter);
  for (const BatchUnit& u : Units(2)) EXPECT_EQ(u.Batch, 0);
}

TEST_F(BatchScreenTest, ADeletedBatchPutsItsOrdersBackAndTheirOtherBatchesStay) {
  FixedBlocks.Misc.OptimisationNumber = 3;
  const int32_t kept = NextBatch();
  Batch({{2, 1}});
  const int32_t deleted = NextBatch();
  Batch({{1, 0}, {2, 0}});
  ASSERT_EQ(Tree(UnbatchedTree).count("000001"), 0u);
  ASSERT_EQ(Tree(UnbatchedTree).count("000002"), 0u);
  // A batch that does not exist is refused (box 224) and asked again; each
  // answer waits for the box it answers.
  TypeKeys("999\n");
  Script.push_back(MouseAt(0, 0, false));
  TypeKeys("\n");
  Script.push_back(MouseAt(0, 0, false));
  TypeKeys(std::to_string(deleted) + "\n");
  DeleteBatch();
  for (const BatchUnit& u : Units(1)) EXPECT_EQ(u.Batch, 0);
  for (const BatchUnit& u : Units(1)) EXPECT_EQ(Bins({u.FirstBin, u.LastBin}), Bins({0, 0}));
  const std::vector<BatchUnit> patel = Units(2);
  EXPECT_EQ(patel[0].Batch, kept);
  EXPECT_EQ(Bins({patel[0].FirstBin, patel[0].LastBin}), Bins({1, 1}));
  EXPECT_EQ(patel[1].Batch, 0);
  EXPECT_EQ(patel[2].Batch, 0);
  const auto unbatched = Tree(UnbatchedTree);
  EXPECT_EQ(unbatched.count("000001"), 1u);
  EXPECT_EQ(unbatched.count("000002"), 1u);
  const auto batches = Tree(BatchNoTree);
  EXPECT_EQ(batches.count(SixDigitText(deleted)), 0u);
  EXPECT_EQ(batches.at(SixDigitText(kept)), std::set<int32_t>{OrderRecordOf(2)});
}


bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(BatchScreenTest, TheBarOptimisationOfABatchHoldsItsUnitsOnly) {
  FixedBlocks.Misc.OptimisationNumber = 2;
  Batch({{2, 1}});
  const int32_t batch = NextBatch();
  Batch({{2, 2}});
  SessionVars.Settings.BatchName = SixDigitText(batch);
  const BatchReportRun run = PrintBatchReport(ReportBarOptimisation);
  const std::vector<std::string>& lines = run.Lines;
  EXPECT_TRUE(run.Printed);
  EXPECT_FALSE(run.Errors);
  EXPECT_FALSE(run.Aborted);
  EXPECT_TRUE(Has(lines, "BAR OPTIMISATION"));
  EXPECT_TRUE(Has(lines, "BATCH NUMBER  : " + SixDigitText(batch)));
  // The stairs window of quantity 2 in its bin 2 (by order item), and not
  // the bedroom window of the other batch.
  EXPECT_TRUE(Has(lines, "2 * WINDOW SIDEHUNG"));
  EXPECT_FALSE(Has(lines, "CASEMENT"));
  EXPECT_TRUE(Has(lines, "CUTTING LIST FOR "));
  EXPECT_TRUE(Has(lines, "BAR SUMMARY"));
  EXPECT_FALSE(std::filesystem::exists(Top / "OPTIM.$$$"));
}

TEST_F(BatchScreenTest, AJobDocumentOfABatchIsPrintedForEachOrderRestrictedToTheBatch) {
  FixedBlocks.Misc.OptimisationNumber = 3;
  for (int32_t number : {1, 2}) {
    Units(number);
    ASSERT_FALSE(JobStore.Order.Printed) << number;
  }
  const int32_t batch = NextBatch();
  Batch({{1, 0}, {2, 3}});
  SessionVars.Settings.BatchName = SixDigitText(batch);
  ReportHooks.Documents[ReportWorksOrder] = RecordCall;
  EXPECT_TRUE(PrintBatchReport(ReportWorksOrder).Printed);
  std::set<int32_t> batches;
  std::multiset<std::string> windows;
  for (const RecordedCall& c : Calls) {
    batches.insert(c.BatchNumber);
    if (c.PrintingPass && c.HasBoxes && c.Side == 0) windows.insert(c.StyleName);
  }
  // The steps carry the batch (the order's closing calls carry none).
  EXPECT_EQ(batches, (std::set<int32_t>{0, batch}));
  // Order 000001's four windows and order 000002's porch window only.
  EXPECT_EQ(windows, (std::multiset<std::string>{"CASEMENT", "FIXED", "FIXED", "SIDEHUNG", "TOPHUNG"}));
  // Both orders were printed: each one's printed mark is set.
  for (int32_t number : {1, 2}) {
    Units(number);
    EXPECT_TRUE(JobStore.Order.Printed) << number;
  }
}

TEST_F(BatchScreenTest, TheCostBreakdownOfABatchIsPrintedFromItsPieces) {
  FixedBlocks.Misc.OptimisationNumber = 2;
  const int32_t batch = NextBatch();
  Batch({{2, 0}});
  SessionVars.Settings.BatchName = SixDigitText(batch);
  const BatchReportRun run = PrintBatchReport(ReportBatchCostBreakdown);
  const std::vector<std::string>& lines = run.Lines;
  EXPECT_TRUE(run.Printed);
  EXPECT_FALSE(run.Errors);
  EXPECT_TRUE(Has(lines, "COST BREAKDOWN"));
  EXPECT_TRUE(Has(lines, SixDigitText(batch)));
  EXPECT_FALSE(std::filesystem::exists(Top / "OPTIM.$$$"));
}

TEST_F(BatchScreenTest, TheMaterialsDemandOfABatchCountsItsBars) {
  FixedBlocks.Misc.OptimisationNumber = 2;
  const int32_t batch = NextBatch();
  Batch({{2, 0}});
  SessionVars.Settings.BatchName = SixDigitText(batch);
  const BatchReportRun run = PrintBatchReport(ReportBatchDemand);
  const std::vector<std::string>& lines = run.Lines;
  EXPECT_TRUE(run.Printed);
  EXPECT_FALSE(run.Errors);
  EXPECT_TRUE(Has(lines, "BATCH MATERIALS DEMAND"));
  // The outer frame of the three windows: 2 x 4 pieces of 1200, 2 x 2 of
  // 600 and 2 x 2 of 1000, and 4 of 600 (18,400 mm) need at least three
  // bars of 6500; it is listed first, in whole bars.
  const auto frame = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find("EF70-101W") != std::string::npos; });
  ASSERT_NE(frame, lines.end());
  EXPECT_EQ(Columns(*frame, 2, 4), "  1");
  EXPECT_EQ(Columns(*frame, 76, 78), "BAR");
  EXPECT_GE(TextToLong(TrimBoth(Columns(*frame, 67, 71))), 3);
}

TEST_F(BatchScreenTest, ThePagesByUnitTurnOverFifteenUnitsAndBackAgain) {
  // Orders 000003 to 000005: copies of PATEL's order of three windows,
  // sharing its items; with order 000001's eleven units and 000002's three,
  // 23 units.
  for (int n = 3; n <= 5; ++n) {
    Units(2);
    const std::string number = SixDigitText(n);
    JobStore.Order.OrderNo = number;
    JobStore.Order.QuoteNo = "9" + number.substr(1);
    JobStore.CurrentOrderRec = 0;
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
  SessionVars.Settings.BatchSwitches[0] = false;
  Pages.clear();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NotePage;
  const ScriptStep note = Key(90);  // Shift-F7
  Script.clear();
  for (uint8_t scan : {uint8_t{63}, ScanPgDn, ScanPgDn, ScanPgUp, ScanPgUp}) {  // F5, then the pages
    Script.push_back(note);
    Script.push_back(Key(scan));
  }
  Script.push_back(note);
  Script.push_back(Key(ScanF10));
  BatchScreen();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NoHook;
  SessionVars.Settings.BatchSwitches[0] = false;
  const std::vector<int> first = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3};
  const std::vector<int> second = {3, 3, 4, 4, 4, 5, 5, 5};
  ASSERT_EQ(Pages.size(), 6u);
  EXPECT_EQ(Pages[0], (std::vector<int>{1, 2, 3, 4, 5}));  // by order
  EXPECT_EQ(Pages[1], first);                             // by unit, 15 rows
  EXPECT_EQ(Pages[2], second);                            // from order 000003's second unit
  EXPECT_EQ(Pages[3], second);                            // no page after it: it stays
  EXPECT_EQ(Pages[4], first);                             // back over 15 units
  EXPECT_EQ(Pages[5], first);                             // nothing before the first unit
  bool busy = true;
  TestResource(ResourceBatches, busy);
  EXPECT_FALSE(busy);  // the screen gave back its lock
}
}  // namespace
}  // namespace kelvor

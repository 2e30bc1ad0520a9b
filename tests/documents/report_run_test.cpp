// The report run on the demo installation's job store, with a document
// routine in one kind's slot that records every call: the Victorian's order
// in step mode (a call after every calculation step, item by item, each item
// counted then printed) and in item mode (one call per item, the extras, the
// closing call), identical modules grouped, a step whose calculation fails,
// the items the operator marks, and a batch run.
#include <gtest/gtest.h>

#include "calc/partslist/parts_list.h"
#include "documents/report_jobs.h"
#include "model/design_chains.h"
#include "model/design_library.h"
#include "model/structure_lists.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "tests/documents/document_test_support.h"
#include "tests/ui/screen_text.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using test::Calls;
using test::RecordedCall;

// The calls of one pass (counting or printing) in order.
std::vector<RecordedCall> PassCalls(bool printing) {
  std::vector<RecordedCall> calls;
  for (const RecordedCall& c : Calls)
    if (c.PrintingPass == printing) calls.push_back(c);
  return calls;
}

std::vector<std::string> Subtitles(const std::vector<RecordedCall>& calls) {
  std::vector<std::string> s;
  for (const RecordedCall& c : calls) s.push_back(c.Subtitle);
  return s;
}

// The works order's grouping setting: report-toggles 6.1, the 17th of the
// forty.
void SetWorksOrderGrouping(bool on) { FixedBlocks.Toggles40[16] = on; }

class ReportRunTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    // Every module its own call unless a test groups them.
    SetWorksOrderGrouping(false);
    UseDemoOrder("000001");
  }

  // The Victorian of the order (its first item) loaded, changed by Edit and
  // stored again as the item's design.
  template <typename Edit>
  void ChangeVictorian(Edit edit) {
    OrderItem item;
    {
      OrderFilesOpen open;
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
      item = JobStore.Item;
    }
    ASSERT_EQ(item.ItemKind, ItemConservatory);
    StructureTable.DesignMode = 7;
    ASSERT_TRUE(LoadJobCons(item.DesignStart)) << DesignLibrary.Fault;
    edit(CurrentStructure());
    OrderFilesOpen open;
    ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, item.DesignStart, "VICTORIAN"));
    JobStore.Item = item;
    WriteOrderItem(OrderFiles.Items, JobStore.Order.FirstItem);
    FreeStructure();
  }
};

TEST_F(ReportRunTest, StepModeCallsAfterEveryStepOfEachItemCountedThenPrinted) {
  bool printed = false, errors = true;
  RunRecorded(ReportWorksOrder, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(printed);
  EXPECT_FALSE(errors);
  // The conservatory: its steps on the counting pass, its closing call,
  // then the same on the printing pass; then each window the same way.
  const std::vector<std::string> victorian = {"BASE",
                                              "MISCELLANEOUS",
                                              "STYLE :  SIDE :  2 MODULE :  1",
                                              "STYLE :  SIDE :  3 MODULE :  1",
                                              "STYLE :  SIDE :  4 MODULE :  1",
                                              "STYLE :  SIDE :  5 MODULE :  1",
                                              "STYLE :  SIDE :  6 MODULE :  1",
                                              "ROOF",
                                              "COMMON PARTS",
                                              ""};
  ASSERT_EQ(Calls.size(), 2 * victorian.size() + 4 * 2 * 2);
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t at = pass * victorian.size();
    for (std::size_t i = 0; i < victorian.size(); ++i) {
      const RecordedCall& c = Calls[at + i];
      SCOPED_TRACE("call " + std::to_string(at + i));
      EXPECT_EQ(c.Subtitle, victorian[i]);
      EXPECT_EQ(c.PrintingPass, pass == 1);
      EXPECT_EQ(c.PrintNow, pass == 1);
      EXPECT_EQ(c.ItemStyleName, "VICTORIAN");
      EXPECT_EQ(c.Quantity, 1);
      EXPECT_EQ(c.PageNumber, 1);
      // Both passes take the running counter from the same place.
      EXPECT_EQ(c.Counter, static_cast<int16_t>(i + 1));
      const bool closing = i + 1 == victorian.size();
      EXPECT_EQ(c.Title, closing ? "" : "CONSERVATORY : VICTORIAN");
      // The module's own style name (empty: the type's default window) and
      // its boxes; the other steps take the item's.
      const bool module = i >= 2 && i <= 6;
      EXPECT_EQ(c.StyleName, module || closing ? "" : "VICTORIAN");
      EXPECT_EQ(c.HasBoxes, module);
      EXPECT_EQ(c.Side, module ? static_cast<int16_t>(i) : 0);
      EXPECT_EQ(c.Module, module ? 1 : 0);
      // Steps 1 to 8, raised after the base, the junctions, each module and
      // the roof; 0 for the common parts and the closing call.
      EXPECT_EQ(c.StepNumber, i < 8 ? static_cast<int16_t>(i + 1) : 0);
    }
    const std::vector<uint16_t> flags = {StepFirst | StepBase, StepJunctions, StepWindow, StepWindow, StepWindow,
                                         StepWindow,           StepWindow,    StepRoof,   StepCommon, StepClosing};
    for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(Calls[at + i].Flags, flags[i]) << "call " << at + i;
  }
  // The windows: one step each (the window's own bit with the first output
  // of the item), the closing call, on both passes; the step number runs on
  // from the conservatory's.
  const char* windows[] = {"CASEMENT", "SIDEHUNG", "FIXED", "TOPHUNG"};
  for (int w = 0; w < 4; ++w) {
    const std::size_t at = 2 * victorian.size() + 4 * static_cast<std::size_t>(w);
    for (int pass = 0; pass < 2; ++pass) {
      const RecordedCall& step = Calls[at + 2 * static_cast<std::size_t>(pass)];
      const RecordedCall& closing = Calls[at + 2 * static_cast<std::size_t>(pass) + 1];
      EXPECT_EQ(step.Title, std::string("WINDOW : ") + windows[w]);
      EXPECT_EQ(step.Subtitle, "");
      EXPECT_EQ(step.ItemStyleName, "");
      EXPECT_EQ(step.StyleName, windows[w]);
      EXPECT_EQ(step.Flags, StepFirst | StepWindow);
      EXPECT_TRUE(step.HasBoxes);
      EXPECT_EQ(step.StepNumber, 9 + w);
      EXPECT_EQ(step.PrintingPass, pass == 1);
      EXPECT_EQ(step.Counter, 11 + 2 * w);
      EXPECT_EQ(closing.Flags, StepClosing);
      EXPECT_EQ(closing.Title, "");
    }
  }
}

TEST_F(ReportRunTest, ItemModeCallsOncePerItemThenTheExtrasAndTheClosingCall) {
  bool printed = false, errors = true;
  RunRecorded(ReportQuote, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(printed);
  EXPECT_FALSE(errors);
  for (bool pass : {false, true}) {
    const std::vector<RecordedCall> calls = PassCalls(pass);
    ASSERT_EQ(calls.size(), 7u);
    // The conservatory printed whole, with no calculation: its stored price
    // serves; its first output carries the first bit of the document.
    EXPECT_EQ(calls[0].Title, "CONSERVATORY : VICTORIAN");
    EXPECT_EQ(calls[0].Flags, StepFirst | StepWhole);
    EXPECT_FALSE(calls[0].HasBoxes);
    EXPECT_EQ(calls[0].StepNumber, 0);
    const char* windows[] = {"CASEMENT", "SIDEHUNG", "FIXED", "TOPHUNG"};
    for (int w = 0; w < 4; ++w) {
      EXPECT_EQ(calls[static_cast<std::size_t>(1 + w)].Title, std::string("WINDOW : ") + windows[w]);
      EXPECT_EQ(calls[static_cast<std::size_t>(1 + w)].Flags, StepWindow);
      EXPECT_EQ(calls[static_cast<std::size_t>(1 + w)].StepNumber, 1 + w);
    }
    EXPECT_EQ(calls[5].Title, "EXTRAS");
    EXPECT_EQ(calls[5].Flags, StepExtras);
    EXPECT_EQ(calls[5].Quantity, 1);
    EXPECT_EQ(calls[5].StyleName, "");
    EXPECT_EQ(calls[6].Title, "");
    EXPECT_EQ(calls[6].Flags, StepClosing);
    for (const RecordedCall& c : calls) EXPECT_EQ(c.PrintNow, pass);
  }
  // The order's totals were worked out before the run.
  EXPECT_GT(OrderGoods.Conservatories, 1000);
  EXPECT_NEAR(OrderGoods.Extras, 45.00, 1e-9);
}

// A document that takes a page for every call: the printing pass knows
// from the counting pass how many pages there are.
void PageAfterEachCall(ReportRun& run, ReportStep& step, bool printNow) {
  test::RecordCall(run, step, printNow);
  ++Channel.PageNumber;
}

TEST_F(ReportRunTest, TheCountingPassGivesThePrintingPassItsPageCount) {
  ReportHooks.Documents[ReportQuote] = PageAfterEachCall;
  Channel.OutputOn = true;
  bool printed = false, errors = false, aborted = false;
  PrintJobReport(ReportQuote, nullptr, 1, 0, printed, errors, aborted);
  const std::vector<RecordedCall> counting = PassCalls(false), printing = PassCalls(true);
  ASSERT_EQ(counting.size(), 7u);
  ASSERT_EQ(printing.size(), 7u);
  // Pages 1 to 7 on each pass; the closing call's page is the eighth.
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(counting[i].PageNumber, static_cast<int16_t>(i + 1));
    EXPECT_EQ(printing[i].PageNumber, static_cast<int16_t>(i + 1));
    EXPECT_EQ(printing[i].PageCount, 8);
  }
  EXPECT_EQ(Channel.PageCount, 8);
}

TEST_F(ReportRunTest, AnOrderWithoutItemsPrintsItsExtrasInItemModeAndNothingInStepMode) {
  JobStoreInit();
  StoreQuote();
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 1;
  JobStore.Extras.UnitPrice[0] = 45.00;
  bool printed = false;
  RunRecorded(ReportConfirmation, nullptr, 0, &printed);
  ASSERT_EQ(Calls.size(), 4u);
  EXPECT_EQ(Calls[0].Flags, StepFirst | StepExtras);
  EXPECT_EQ(Calls[1].Flags, StepClosing);
  EXPECT_TRUE(printed);
  Calls.clear();
  RunRecorded(ReportWorksOrder, nullptr, 0, &printed);
  EXPECT_TRUE(Calls.empty());
  EXPECT_FALSE(printed);
}

// The bow's three facets have identical windows, and so have the two
// flanks: with grouping each group prints once, for all its windows; the
// step number still rises for every module.
TEST_F(ReportRunTest, IdenticalModulesPrintOnceForTheirGroupWithGrouping) {
  SetWorksOrderGrouping(true);
  RunRecorded(ReportWorksOrder);
  std::vector<RecordedCall> modules;
  for (const RecordedCall& c : PassCalls(false))
    if (c.Flags & StepWindow && c.Side > 0) modules.push_back(c);
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].Side, 2);  // with side 6
  EXPECT_EQ(modules[0].Quantity, 2);
  EXPECT_EQ(modules[0].StepNumber, 3);
  EXPECT_EQ(modules[1].Side, 3);  // with sides 4 and 5
  EXPECT_EQ(modules[1].Quantity, 3);
  EXPECT_EQ(modules[1].StepNumber, 4);
  const std::vector<RecordedCall> counting = PassCalls(false);
  const auto roof = std::find_if(counting.begin(), counting.end(), [](const RecordedCall& c) { return c.Subtitle == "ROOF"; });
  ASSERT_NE(roof, counting.end());
  EXPECT_EQ(roof->StepNumber, 8);
}

// Without the demo's brick bases the Victorian's base cannot be calculated:
// its step is left out as a calculation error, the rest prints; the quote
// is refused whole. In install mode both print.
TEST_F(ReportRunTest, AStepThatFailsIsLeftOutUnlessInstalling) {
  FreeSetupTable(SetupTables.Bricks);
  bool printed = false, errors = false;
  RunRecorded(ReportWorksOrder, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(errors);
  EXPECT_TRUE(printed);
  std::vector<std::string> counting = Subtitles(PassCalls(false));
  EXPECT_EQ(std::count(counting.begin(), counting.end(), "BASE"), 0);
  EXPECT_EQ(counting.front(), "MISCELLANEOUS");
  EXPECT_EQ(PassCalls(false).front().Flags, StepFirst | StepJunctions);

  Calls.clear();
  RunRecorded(ReportQuote, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(Calls.empty());
  EXPECT_TRUE(errors);
  EXPECT_FALSE(printed);

  // Install mode: the quote's totals still report the error (for which no
  // box is shown then), but the quote prints; the step prints.
  Env.InstallerMode = true;
  Calls.clear();
  RunRecorded(ReportQuote, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(errors);
  EXPECT_TRUE(printed);
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls.front().Title, "CONSERVATORY : VICTORIAN");
  EXPECT_EQ(Calls.front().Flags, StepFirst | StepWhole);
  Calls.clear();
  RunRecorded(ReportWorksOrder, nullptr, 0, &printed, &errors);
  EXPECT_FALSE(errors);
  EXPECT_TRUE(printed);
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls.front().Subtitle, "BASE");
}

// An item whose design cannot be read is left out and counts as an error;
// the others print.
TEST_F(ReportRunTest, AnItemWhoseDesignCannotBeReadIsLeftOut) {
  {
    OrderFilesOpen open;
    ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
    JobStore.Item.DesignStart = 99999;
    WriteOrderItem(OrderFiles.Items, JobStore.Order.FirstItem);
  }
  bool printed = false, errors = false;
  RunRecorded(ReportWorksOrder, nullptr, 0, &printed, &errors);
  EXPECT_TRUE(errors);
  EXPECT_TRUE(printed);
  const std::vector<RecordedCall> counting = PassCalls(false);
  ASSERT_EQ(counting.size(), 4u * 2u);
  EXPECT_EQ(counting[0].Title, "WINDOW : CASEMENT");
  EXPECT_EQ(counting[0].StepNumber, 1);
  EXPECT_NE(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG"), "");
}

// What box 130 showed in its second and third rows each time it was up, as
// the operator answered it.
std::vector<std::string> ConfirmBoxesSeen;
void AnswerAndNoteBox() {
  if (Dialogs.Current == 130 && !test::Script.empty() && test::Script.front().IsKey) {
    std::string rows;
    for (int row = 2; row <= 3; ++row) {
      std::string text = test::WindowRowText(Dialogs.Window, row);
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
      text.erase(text.find_last_not_of(' ') + 1);
      rows += (row > 2 ? "|" : "") + text;
    }
    ConfirmBoxesSeen.push_back(rows);
  }
  test::TakeScriptStep();
}

// One answer to box 130: a key, then a step that only lets time pass, so
// that the next key waits for the next box.
void Answer(char key) {
  test::Script.push_back(test::Char(key));
  test::Script.push_back(test::MouseAt(0, 0, false));
}

// The operator marks the Victorian alone: the windows' steps are neither
// counted nor printed; each of the Victorian's steps asks on the printing
// pass, with its title and part, and prints or not as answered.
TEST_F(ReportRunTest, OnlyTheMarkedItemsPrintEachStepAskedFirst) {
  PickList selection;
  for (int item = 1; item <= 5; ++item) AddPickItem("ITEM", selection, item, true);
  selection.Nodes.front().Mark = 1;
  ConfirmBoxesSeen.clear();
  platform::InputExhaustedHook = AnswerAndNoteBox;
  for (char key : std::string("YYNYYYYYY")) Answer(key);
  RunRecorded(ReportWorksOrder, &selection);
  ASSERT_EQ(ConfirmBoxesSeen.size(), 9u);
  EXPECT_EQ(ConfirmBoxesSeen[0], "CONSERVATORY : VICTORIAN|BASE");
  EXPECT_EQ(ConfirmBoxesSeen[2], "CONSERVATORY : VICTORIAN|STYLE :  SIDE :  2 MODULE :  1");
  EXPECT_EQ(ConfirmBoxesSeen[8], "CONSERVATORY : VICTORIAN|COMMON PARTS");
  const std::vector<RecordedCall> printing = PassCalls(true);
  // The Victorian's nine steps and closing call; each unmarked window only
  // its closing call, which has nothing to ask.
  ASSERT_EQ(printing.size(), 10u + 4u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(printing[i].PrintNow, i != 2) << i;
  for (std::size_t i = 9; i < printing.size(); ++i) EXPECT_EQ(printing[i].Flags, StepClosing);
  for (const RecordedCall& c : Calls) EXPECT_EQ(c.Title.rfind("WINDOW", 0), std::string::npos);
  EXPECT_EQ(PassCalls(false).size(), 10u + 4u);
  FreePickList(selection);
}

// Finish in box 130 stops the output: the run ends there.
TEST_F(ReportRunTest, FinishingAtAStepEndsTheRun) {
  PickList selection;
  for (int item = 1; item <= 5; ++item) AddPickItem("ITEM", selection, item, true);
  for (PickListNode& node : selection.Nodes) node.Mark = 1;
  Answer('Y');
  Answer('F');
  RunRecorded(ReportWorksOrder, &selection);
  const std::vector<RecordedCall> printing = PassCalls(true);
  ASSERT_EQ(printing.size(), 2u);
  EXPECT_TRUE(printing[0].PrintNow);
  EXPECT_FALSE(printing[1].PrintNow);
  EXPECT_FALSE(Channel.OutputOn);
  FreePickList(selection);
}

// The Victorian's base and junctions are in batch 7, its windows and the
// window items in no batch: a run of every batch (0) prints them all, the
// base and junction steps carrying their batch; a run of batch 7 only
// those.
TEST_F(ReportRunTest, ABatchOfTheBaseLeavesARunOfEveryBatchUnrestricted) {
  ChangeVictorian([](Structure& s) {
    s.BatchNumbers[0] = 7;
    s.BatchBins[0] = 3;
    s.BatchBins[1] = 4;
  });
  RunRecorded(ReportWorksOrder);
  std::vector<RecordedCall> counting = PassCalls(false);
  ASSERT_EQ(counting.size(), 10u + 4u * 2u);
  EXPECT_EQ(counting[0].BatchNumber, 7);
  EXPECT_EQ(counting[1].BatchNumber, 7);
  EXPECT_EQ(counting[2].BatchNumber, 0);
  EXPECT_EQ(counting[10].Title, "WINDOW : CASEMENT");
  EXPECT_EQ(counting[10].BatchNumber, 0);

  Calls.clear();
  RunRecorded(ReportWorksOrder, nullptr, 7);
  EXPECT_EQ(Subtitles(PassCalls(false)), (std::vector<std::string>{"BASE", "MISCELLANEOUS", "COMMON PARTS", ""}));
}

// The cost breakdown's order totals come after the items of a job run, not
// of a batch run.
TEST_F(ReportRunTest, TheCostBreakdownEndsAJobWithTheOrderTotals) {
  RunRecorded(ReportCostBreakdown);
  ASSERT_GE(Calls.size(), 2u);
  const RecordedCall& last = Calls.back();
  EXPECT_EQ(last.Title, "ORDER ITEM TOTALS");
  EXPECT_EQ(last.Flags, StepFirst | StepOrderTotals);
  EXPECT_TRUE(last.PrintingPass);
  EXPECT_EQ(Calls[Calls.size() - 2].Title, "ORDER ITEM TOTALS");
  EXPECT_FALSE(Calls[Calls.size() - 2].PrintingPass);
  // Each structure step's item totals follow its common parts.
  const std::vector<std::string> counting = Subtitles(PassCalls(false));
  const auto common = std::find(counting.begin(), counting.end(), "COMMON PARTS");
  ASSERT_NE(common, counting.end());
  EXPECT_EQ(*std::next(common), "ITEM ITEM TOTALS");

  Calls.clear();
  RunRecorded(ReportCostBreakdown, nullptr, 9);
  for (const RecordedCall& c : Calls) EXPECT_NE(c.Title, "ORDER ITEM TOTALS");
}

}  // namespace
}  // namespace kelvor

/*
 * Runs the batch collection over the demo order and reads back the files it leaves: OPTIM.$$$,
 * with 257-byte records of contents lines and bar pieces, and BCLL.$$$, with label texts. The
 * window tests give the casement a quantity, batch and bins, work out one unit's pieces
 * separately, then compare these with the records. The structure tests skip the batch-wide entry
 * point, prepare the shared BatchRun state themselves and watch its bin counter. StartBatchRun
 * comes before a collection, and settings such as the bin mode are made before it.
 */
#include "calc/batch/batch_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/batch/batch_files.h"
#include "calc/partslist/pricing.h"
#include "calc/windows/window_parts.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "tests/documents/document_test_support.h"
#include "tests/support/scripted_input.h"

namespace kelvor {
namespace {

using Record = std::string;  // 257 bytes of OPTIM.$$$

// Reads a 16-bit value, low byte first, at an offset counted from 0. The casts to uint8_t stop a
// byte above 127 from sign-extending over the other half. Bytes 44 and 1 give 44 + 256 = 300, and
// 255 and 255 give -1.
int16_t Word(const Record& r, int at) {
  return static_cast<int16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}
// Works from the highest byte down, shifting in an unsigned value so that the top bit causes no
// trouble. Bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513.
int32_t Long(const Record& r, int at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(r[at + i]);
  return static_cast<int32_t>(v);
}
// The byte at the offset holds the length and the characters follow it. The cast keeps lengths
// over 127 from turning negative.
std::string Counted(const Record& r, int at) { return r.substr(at + 1, static_cast<uint8_t>(r[at])); }

// One bar piece the window's own calculation lists, per unit.
struct UnitPiece {
  // Above 0 in every piece from UnitPieces, which passes over entries with no stock item number.
  int16_t Item;
  int32_t Quantity;
};

class BatchPiecesTest : public test::DocumentTest {
 protected:
  // Both output directories point into the test's own directory, where Records and the label test
  // look for the files. The line width of 80 is the length the contents lines are checked against.
  void SetUp() override {
    test::DocumentTest::SetUp();
    Env.OptimisationDirectory = Top.Dir();
    Env.CuttingListDirectory = Top.Dir();
    Channel.LineWidth = 80;
    UseDemoOrder("000001");
  }
  // The run state and the bin mode are global, so a cancelled run or mode 4 would otherwise carry
  // over into the next test.
  void TearDown() override {
    BatchRun = BatchRunState{};
    FixedBlocks.Misc.OptimisationNumber = 2;
    test::DocumentTest::TearDown();
  }

  // The order's casement window (1200 by 1200) given Quantity, batch 5 and
  // bins First and First + 1.
  static OrderItem SetCasement(int16_t quantity, int32_t batch, int16_t first) {
    OrderFilesOpen open;
    std::vector<int32_t> items;
    EXPECT_TRUE(OrderItemRecords(OrderFiles.Items, items));
    for (int32_t rec : items) {
      // Each read replaces the global JobStore.Item, so the edits below apply to the item just
      // read and have to be written back under the same record number.
      EXPECT_TRUE(ReadOrderItem(OrderFiles.Items, rec));
      if (JobStore.Item.StyleName.str() != "CASEMENT") continue;
      JobStore.Item.Quantity = quantity;
      JobStore.Item.Window.BatchNumber = batch;
      JobStore.Item.Window.Bin1 = first;
      JobStore.Item.Window.Bin2 = static_cast<int16_t>(first + 1);
      WriteOrderItem(OrderFiles.Items, rec);
      return JobStore.Item;
    }
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and an empty item returned.
    ADD_FAILURE() << "no casement";
    return {};
  }

  // The bar pieces of one unit of the item, in the order calculated.
  static std::vector<UnitPiece> UnitPieces(const OrderItem& item) {
    BoxList boxes;
    WindowSpec window;
    StyleIndexRecord style;
    ReadWindowItemDesign(item, boxes, window, style);
    DoWindowBD(1, boxes, window, style, -1, 0, true, true);
    std::vector<UnitPiece> pieces;
    // Keeps only the entries the optimisation deals with, in list order, because the tests compare
    // records with pieces by position.
    for (const PartsListEntry& e : test::WalkBDList())
      if (e.Kind == EntryStockItem && e.StockItem > 0 && IsBarOptimisedItem(e.StockItem))
        pieces.push_back({e.StockItem, e.Quantity});
    // The parts list is global. The pieces are already copied, so it can be emptied before the
    // batch run makes its own calculation.
    ClearBDList();
    FreeListNodes(boxes);
    return pieces;
  }

  std::vector<Record> Records() const {
    const std::string bytes = test::ReadWholeFile(Top / "OPTIM.$$$");
    EXPECT_EQ(bytes.size() % 257, 0u);
    std::vector<Record> records;
    // The bound admits whole records only: 514 bytes give records at 0 and 257, and a partial tail
    // fails the check above without being read.
    for (std::size_t at = 0; at + 257 <= bytes.size(); at += 257) records.push_back(bytes.substr(at, 257));
    return records;
  }

  static void Collect(uint8_t kind, int32_t batch, bool& written, bool& error) {
    const bool stop = false;
    CollectBatchPieces(kind, batch, written, error, stop);
  }
};

TEST_F(BatchPiecesTest, AWindowOfTwoInBinFourByBinMode) {
  const OrderItem casement = SetCasement(2, 5, 4);
  const std::vector<UnitPiece> unit = UnitPieces(casement);
  ASSERT_FALSE(unit.empty()) << "the demo casement has bar pieces";
  struct Case {
    int32_t binMode;
    std::vector<std::string> bins;  // of the contents lines, columns 73 to 77
    bool multiplied;                // one set of pieces, quantities doubled
  };
  // Mode 2 puts both units in bin 4, with one contents line and doubled quantities. Mode 4 gives
  // each unit its own bin, 4 and then 5, with a contents line and a set of pieces for each.
  for (const Case& c : {Case{2, {"    4"}, true}, Case{4, {"    4", "    5"}, false}}) {
    SCOPED_TRACE(c.binMode);
    FixedBlocks.Misc.OptimisationNumber = c.binMode;
    ASSERT_TRUE(StartBatchRun());
    // Both flags start opposite to the expected result, so a collection that fails to set them is
    // noticed.
    bool written = false, error = true;
    Collect(19, 5, written, error);
    EXPECT_TRUE(written);
    EXPECT_FALSE(error);
    const std::vector<Record> records = Records();
    const std::size_t lines = c.bins.size();
    const std::size_t sets = c.multiplied ? 1 : 2;
    // With 6 pieces to a unit, mode 2 gives 1 + 6 = 7 records and mode 4 gives 2 + 2 * 6 = 14.
    ASSERT_EQ(records.size(), lines + sets * unit.size());
    for (std::size_t n = 0; n < lines; ++n) {
      const Record& r = records[n];
      EXPECT_EQ(r[0], 0);
      const std::string line = Counted(r, 1);
      ASSERT_EQ(line.size(), 80u);
      EXPECT_EQ(test::Columns(line, 2, 7), "000001");
      EXPECT_EQ(test::Columns(line, 10, 26), "REAR CONSERVATORY");
      const std::string item = c.multiplied ? "2 * WINDOW CASEMENT 1200" : "WINDOW CASEMENT 1200";
      EXPECT_EQ(test::Columns(line, 33, 32 + static_cast<int>(item.size())), item);
      EXPECT_EQ(test::Columns(line, 73, 77), c.bins[n]);
      // Columns count from 1 and string positions from 0, hence the subtraction.
      for (int column : {1, 9, 32, 72, 80}) EXPECT_EQ(line[column - 1], '\xB3') << column;
    }
    // All contents lines come before the first piece, and the sets then follow one another in unit
    // order.
    for (std::size_t set = 0; set < sets; ++set) {
      for (std::size_t k = 0; k < unit.size(); ++k) {
        const Record& r = records[lines + set * unit.size() + k];
        EXPECT_EQ(r[0], 1);
        EXPECT_EQ(Word(r, 1), unit[k].Item);
        EXPECT_EQ(Word(r, 3), c.multiplied ? 2 * unit[k].Quantity : unit[k].Quantity);
        EXPECT_EQ(Word(r, 43), 4 + static_cast<int>(set));
        EXPECT_EQ(Long(r, 140), 0);  // no labels on this report
        // These stretches must be zero filled, so that nothing left over from earlier records or
        // memory reaches the file.
        for (int at = 7; at < 19; ++at) EXPECT_EQ(r[at], 0) << at;
        for (int at = 144; at < 257; ++at) EXPECT_EQ(r[at], 0) << at;
        const SetupRecord* stock = StockItemRecord(unit[k].Item);
        EXPECT_EQ(Counted(r, 45), GetTextField(*stock, StockItemRec::SecondCode));
        EXPECT_EQ(Counted(r, 79), GetTextField(*stock, StockItemRec::Description));
      }
    }
  }
}

// The casement is in batch 5 and the collection asks for 6. The flag starts true, so the run
// itself has to clear it.
TEST_F(BatchPiecesTest, AnotherBatchWritesNothing) {
  SetCasement(2, 5, 4);
  ASSERT_TRUE(StartBatchRun());
  bool written = true, error = true;
  Collect(19, 6, written, error);
  EXPECT_FALSE(written);
  EXPECT_TRUE(Records().empty());
}

// Follows the label positions through the file: each labelled piece must point to where the
// previous label ended, and pieces of an item without labels hold 0.
TEST_F(BatchPiecesTest, BarLabelsGoToTheCuttingListWithTheirPositions) {
  // Label template lines: the piece's bin, then its item number field.
  LabelPrinterRecord& profile = FixedBlocks.Misc.ProfileLabels;
  profile.Geometry = {2, 3, 0, 0, 0, 20, 2, 2, 0, 0};
  profile.TemplateName = "PROFILE.DFT";
  profile.Device.Port = "LABELS.PRN";
  test::WriteWholeFile(Env.SetupDirectory + "PROFILE.DFT", "BAR LABELS\r\nTEST\r\nBIN <6 3>\r\nLONG <162 12>\r\n");
  bool failed = true;
  InitLabelPrinter(profile, failed);
  ASSERT_FALSE(failed);
  const OrderItem casement = SetCasement(1, 5, 4);
  const std::vector<UnitPiece> unit = UnitPieces(casement);
  ASSERT_GE(unit.size(), 2u);
  // The first bar item takes no labels.
  SetupRecord& noLabel = *TableRecord(SetupTables.StockItems, unit[0].Item);
  SetFlagField(noLabel, StockItemRec::NoLabels, true);
  ASSERT_TRUE(StartBatchRun());
  bool written = false, error = true;
  Collect(26, 5, written, error);
  EndLabelJob(true);
  const std::string bcll = test::ReadWholeFile(Top / "BCLL.$$$");
  const std::vector<Record> records = Records();
  ASSERT_EQ(records.size(), 1 + unit.size());
  int32_t expected = 1;
  for (std::size_t k = 0; k < unit.size(); ++k) {
    const int32_t position = Long(records[1 + k], 140);
    // The switch belongs to the stock item, so later pieces of the same item go without a label
    // too, and the expected position stays put.
    if (unit[k].Item == unit[0].Item) {
      EXPECT_EQ(position, 0) << k;
      continue;
    }
    ASSERT_EQ(position, expected) << k;
    // Two lines as length byte and characters, then 255.
    std::size_t at = static_cast<std::size_t>(position - 1);
    // Returns one line and moves on past it. For a label at position 1 whose bin line has 3
    // characters, the offset goes 0, 4, then 13 after CASEMENT; the 255 is at 13, so the next
    // label is at position 15.
    const auto take = [&]() {
      const std::size_t n = static_cast<uint8_t>(bcll.at(at));
      std::string s = bcll.substr(at + 1, n);
      at += 1 + n;
      return s;
    };
    EXPECT_EQ(TrimBoth(take()), "4");
    EXPECT_EQ(take(), "CASEMENT");
    ASSERT_EQ(static_cast<uint8_t>(bcll.at(at)), 255);
    expected = static_cast<int32_t>(at + 2);
  }
  // Positions count from 1, so one less than the next free position is the file's size. Bytes
  // after the last label would fail here.
  EXPECT_EQ(static_cast<std::size_t>(expected - 1), bcll.size());
  SetFlagField(noLabel, StockItemRec::NoLabels, false);
}

TEST_F(BatchPiecesTest, QuantitiesAndBinsBeyondSixteenBitsStopTheRun) {
  PartsListEntry entry;
  entry.Kind = EntryStockItem;
  entry.StockItem = 1;
  struct Case {
    int64_t quantity, bin;
    bool fits;
  };
  // 32767 is the largest signed 16-bit value. One more in either the quantity or the bin is
  // refused, and so is a negative quantity.
  for (const Case& c : {Case{32767, 32767, true}, Case{32768, 1, false}, Case{2, 32768, false}, Case{-1, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.quantity) + " in " + std::to_string(c.bin));
    // A refusal sets Cancelled and Fault, which would otherwise still be set in the next case.
    BatchRun = BatchRunState{};
    OptimisationPiece piece;
    EXPECT_EQ(MakePieceRecord(entry, c.quantity, c.bin, piece), c.fits);
    EXPECT_EQ(BatchRun.Cancelled, !c.fits);
    EXPECT_EQ(BatchRun.Fault.empty(), c.fits);
    if (c.fits) {
      EXPECT_EQ(piece.Quantity, 32767);
      EXPECT_EQ(piece.Bin, 32767);
    }
  }
  // The casement in bins 32767 and on, one bin per unit: the second unit's
  // bin would wrap, so the run stops before it writes a line.
  SetCasement(2, 5, 32767);
  FixedBlocks.Misc.OptimisationNumber = 4;
  ASSERT_TRUE(StartBatchRun());
  bool written = false, error = false;
  Collect(19, 5, written, error);
  EXPECT_TRUE(BatchRun.Cancelled);
  EXPECT_NE(BatchRun.Fault.find("32768"), std::string::npos);
  // Even the first unit, whose bin 32767 fits, leaves nothing behind.
  EXPECT_TRUE(Records().empty());
}

// Calls CollectStructurePieces directly, so SetUp has to open the optimisation file and fill in
// the report kind, batch, bin counter and quantity that it works from.
class BatchStructureTest : public BatchPiecesTest {
 protected:
  void SetUp() override {
    BatchPiecesTest::SetUp();
    LoadVictorian();
    ASSERT_TRUE(StartBatchRun());
    ASSERT_EQ(platform::OpenFile(BatchRun.Optimisation, OptimisationFilePath(), platform::FileMode::ReadWrite), 0);
    BatchRun.ReportKind = 19;
    BatchRun.BatchNumber = 5;
    BatchRun.BinCounter = 1;
    BatchRun.ItemQuantity = 1;
  }
  void TearDown() override {
    // Has to come before the base TearDown, which resets BatchRun and with it the open file.
    platform::CloseFile(BatchRun.Optimisation);
    BatchPiecesTest::TearDown();
  }
};

// Separates counting a bin from writing records. With 4 modules the counter goes from 1 to 1 + 2 +
// 4 + 1 = 8, although the first module, of batch 8, gets no contents line.
TEST_F(BatchStructureTest, ARoofOfAnotherBatchCountsNoBinAModuleOfAnotherDoes) {
  Structure& s = CurrentStructure();
  ASSERT_FALSE(s.Ridges.Nodes.empty());
  // The first number covers the base, junctions and common items, the second the roof.
  s.BatchNumbers = {5, 6};
  s.BatchBins = {2, 2, 3, 3};
  int32_t modules = 0;
  std::vector<std::string> expected = {"VICTORIAN : MISCELLANEOUS"};
  for (PlanSide& side : s.PlanSides.Nodes) {
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      if (!m || m->Blank) continue;
      ++modules;
      // The first module belongs to batch 8, the others to this one.
      m->Window.BatchNumber = modules == 1 ? 8 : 5;
      m->Window.Bin1 = m->Window.Bin2 = static_cast<int16_t>(3 + modules);
      if (modules > 1)
        expected.push_back(TrimTrailing("VICTORIAN : SIDE " + RealToText(side.OwnNumber, 2, 0) + " MODULE " +
                                        RealToText(i, 2, 0) + " : " + m->StyleName.str()));
    }
  }
  // One module is needed for the other batch and at least one for this batch, or the test would
  // not show the difference.
  ASSERT_GE(modules, 2);
  const OrderItem item = JobStore.Item;
  CollectStructurePieces(item);
  // Base, side junctions, every module and the common items count; the
  // roof of batch 6 does not.
  EXPECT_EQ(BatchRun.BinCounter, 1 + 2 + modules + 1);
  std::vector<std::string> texts;
  for (const Record& r : Records()) {
    if (r[0] != 0) continue;
    texts.push_back(TrimTrailing(test::Columns(Counted(r, 1), 33, 71)));
  }
  // Compares the order as well: the common items come first, then this batch's modules side by
  // side along the plan.
  EXPECT_EQ(texts, expected);
}

TEST_F(BatchStructureTest, ARoofOfThisBatchCountsItsBin) {
  Structure& s = CurrentStructure();
  s.BatchNumbers = {7, 5};
  s.BatchBins = {2, 2, 9, 9};
  CollectStructurePieces(JobStore.Item);
  // Base, junctions and common items are batch 7's but count; every module
  // (batch 0) counts; the roof is this batch's and counts.
  int32_t modules = 0;
  // Counts on a freshly loaded structure, so the number does not depend on the state the
  // collection left.
  LoadVictorian();
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (const Module* m = SideModule(side, i); m && !m->Blank) ++modules;
  // With 4 modules this is 1 + 2 + 4 + 1 + 1 = 9, one more than when the roof belongs to another
  // batch.
  EXPECT_EQ(BatchRun.BinCounter, 1 + 2 + modules + 1 + 1);
  const std::vector<Record> records = Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(TrimTrailing(test::Columns(Counted(records[0], 1), 33, 71)), "VICTORIAN : ROOF");
  EXPECT_EQ(test::Columns(Counted(records[0], 1), 73, 77), "    9");
  // After the roof's contents line there may be only pieces, each in the roof's bin 9; a second
  // contents line would mean another part was written.
  for (std::size_t n = 1; n < records.size(); ++n) {
    EXPECT_EQ(records[n][0], 1);
    EXPECT_EQ(Word(records[n], 43), 9);
  }
}

}  // namespace
}  // namespace kelvor

// Price lists and style index records in the style library's two-level
// trees, on real files: stored, read back, replaced and deleted one
// price-list number at a time; grids that cannot be stored refused.
#include "editors/styles/style_price_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_records.h"
#include "foundation/index_tree.h"
#include "tests/editors/price_grid_fixture.h"
#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

// The small grid with marks: a typed price, one that took the alternative
// glass, and one with both.
PriceGrid SmallGrid() {
  // The marks travel in the stored value itself: a typed price is stored negative and one with the
  // alternative glass has 1,000,000 added, so these three cells cover each mark alone and both
  // together.
  PriceGrid g = test::SmallGrid();
  g.Cells[1][2].HandEntered = true;
  g.Cells[2][1].AlternativeGlass = true;
  g.Cells[3][2].HandEntered = g.Cells[3][2].AlternativeGlass = true;
  return g;
}

// The choice is the price-list number that keys the list under its style. The other three fields
// go into the list's header, and the tests look for these values after reading.
WindowSpec SpecFor(int16_t choice) {
  WindowSpec descriptor;
  descriptor.SystemChoice = choice;
  descriptor.Markup = 20;
  descriptor.SillNumber = 2;
  descriptor.PriceFromGrid = 1;
  return descriptor;
}

// Each test works on library files in its own temporary directory. TearDown resets the library
// while that directory still exists, since Dir is destroyed with the fixture afterwards.
class StylePriceListTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override { test::StartStyleLibrary(Dir); }
  void TearDown() override { StyleLibraryInit(); }

  // Freed records still count, so this shows whether the file grew but not whether a list was
  // deleted.
  int64_t PriceRecords() { return test::RecordsIn(Dir, PriceListFileName, PriceListRecordSize); }
  // The style key's node in Tree and the target of Number under it.
  std::pair<int32_t, int32_t> SubKey(const std::string& name, int32_t number, int32_t tree) {
    // Opens the files for this call alone, so the tests call it after their own open blocks have
    // ended.
    StyleFilesOpen open;
    // A node of 0 means the style has no key in the tree. A node with a target of 0 means the
    // style has a key but nothing under this number.
    int32_t node = 0, target = 0;
    FindStyleSubKey(name, number, tree, node, target);
    return {node, target};
  }
};

TEST_F(StylePriceListTest, AGridIsStoredAndReadBackWithItsMarksHeaderAndSizes) {
  const PriceGrid grid = SmallGrid();
  ASSERT_TRUE(WritePriceGrid("SASH1", grid, SpecFor(1)));
  EXPECT_TRUE(PriceListExists("SASH1", SpecFor(1)));
  // Both parts of the key must match: first another number under the same style, then the same
  // number under another style.
  EXPECT_FALSE(PriceListExists("SASH1", SpecFor(2)));
  EXPECT_FALSE(PriceListExists("SASH2", SpecFor(1)));
  EXPECT_EQ(PriceRecords(), 2 + 1 + 3);  // the header and one record per column

  PriceGrid read;
  read.Cells[5][5].Value = 88;  // outside the list's rows and columns: kept
  WindowSpec descriptor;
  descriptor.SystemChoice = 1;  // the key record: only the price-list number
  ASSERT_TRUE(ReadPriceGrid("SASH1", read, descriptor));
  test::ExpectSameCells(read, grid);
  EXPECT_EQ(read.Cells[5][5].Value, 88);
  EXPECT_EQ(descriptor.Markup, 20);
  EXPECT_EQ(descriptor.SillNumber, 2);
  EXPECT_EQ(descriptor.PriceFromGrid, 1);
  // The six sizes from the headers: 600 to 1200 by 300, 500 to 1000 by 500.
  EXPECT_EQ(read.FirstWidth, 600);
  EXPECT_EQ(read.LastWidth, 1200);
  EXPECT_EQ(read.WidthStep, 300);
  EXPECT_EQ(read.FirstHeight, 500);
  EXPECT_EQ(read.LastHeight, 1000);
  EXPECT_EQ(read.HeightStep, 500);
  int32_t rowWidth = 0, columnHeight = 0;
  // 600 by 500 is the smallest width and height, so the price comes from row 1 and column 1, found
  // through the sizes just read.
  EXPECT_NEAR(LookupPriceGrid(600, 500, rowWidth, columnHeight, read), 301.20, 1e-6);

  // No list: nothing changes.
  PriceGrid untouched;
  untouched.Cells[1][1].Value = 7;
  WindowSpec other = SpecFor(2);
  // Differs from the 20 stored under number 1, so a header taken from the wrong list would show.
  other.Markup = 5;
  EXPECT_FALSE(ReadPriceGrid("SASH1", untouched, other));
  EXPECT_EQ(untouched.Cells[1][1].Value, 7);
  EXPECT_EQ(other.Markup, 5);
  EXPECT_EQ(CheckStyleLibrary(), "");
}

TEST_F(StylePriceListTest, SizesComeFromTheHeadersCutToWholeMillimetres) {
  PriceGrid grid;
  grid.LastRow = 1;
  grid.LastColumn = 1;
  // 750.7 tells cutting from rounding: it must come back as 750, not 751.
  grid.Cells[1][0].Value = 750.7;
  grid.Cells[0][1].Value = 1200.2;
  grid.Cells[1][1].Value = 99.5;
  ASSERT_TRUE(WritePriceGrid("FIXED", grid, SpecFor(3)));
  PriceGrid read;
  WindowSpec descriptor = SpecFor(3);
  ASSERT_TRUE(ReadPriceGrid("FIXED", read, descriptor));
  // One width and one height: the steps are 0.
  EXPECT_EQ(read.FirstWidth, 750);
  EXPECT_EQ(read.LastWidth, 750);
  EXPECT_EQ(read.WidthStep, 0);
  EXPECT_EQ(read.FirstHeight, 1200);
  EXPECT_EQ(read.LastHeight, 1200);
  EXPECT_EQ(read.HeightStep, 0);
}

TEST_F(StylePriceListTest, AFullGridTakesSeventyNineRecordsAndASavedAgainListIsANewChain) {
  PriceGrid grid;
  // Rows 0 to 25 make 26, which fill blocks of 9, 9 and 8, so the last block of each column is
  // only partly used.
  grid.LastRow = 25;
  grid.LastColumn = 25;
  for (int r = 1; r <= 25; ++r) grid.Cells[r][0].Value = 400 + 100 * r;
  for (int c = 1; c <= 25; ++c) grid.Cells[0][c].Value = 300 + 100 * c;
  // Each price names its own cell, row 9 and column 3 holding 9003.25, so a block put back in the
  // wrong place shows. The quarter is exact in binary and survives storage unrounded.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 25; ++c) grid.Cells[r][c].Value = r * 1000 + c + 0.25;
  ASSERT_TRUE(WritePriceGrid("BIG", grid, SpecFor(1)));
  // 26 columns of three blocks of nine rows, and the header.
  EXPECT_EQ(PriceRecords(), 2 + 26 * 3 + 1);
  PriceGrid read;
  WindowSpec descriptor = SpecFor(1);
  ASSERT_TRUE(ReadPriceGrid("BIG", read, descriptor));
  test::ExpectSameCells(read, grid);

  // Eight widths: one data record per column, written as a new chain; the
  // old chain's 79 records are freed.
  const int32_t oldFirst = SubKey("BIG", 1, PriceListTree).second;
  // Rows 0 to 8 are exactly nine, the most that one block per column can take; a ninth width would
  // need a second.
  grid.LastRow = 8;
  ASSERT_TRUE(WritePriceGrid("BIG", grid, SpecFor(1)));
  // The new chain is written before the old one is freed. In the other order it would reuse the
  // old records and the file would stay at 81 instead of growing by 27 to 108.
  EXPECT_NE(SubKey("BIG", 1, PriceListTree).second, oldFirst);
  EXPECT_EQ(PriceRecords(), 2 + 79 + 1 + 26);
  ASSERT_TRUE(ReadPriceGrid("BIG", read, descriptor));
  test::ExpectSameCells(read, grid);
  EXPECT_EQ(CheckStyleLibrary(), "");
  // The next save takes the freed records: the file does not grow.
  grid.LastRow = 25;
  // This list needs 79 records and exactly 79 are free, so the count stays at 108.
  ASSERT_TRUE(WritePriceGrid("BIG", grid, SpecFor(1)));
  EXPECT_EQ(PriceRecords(), 2 + 79 + 1 + 26);
  EXPECT_EQ(CheckStyleLibrary(), "");
}

TEST_F(StylePriceListTest, DeletingTheLastListOfAStyleRemovesItsKey) {
  ASSERT_TRUE(WritePriceGrid("SASH1", SmallGrid(), SpecFor(1)));
  ASSERT_TRUE(WritePriceGrid("SASH1", SmallGrid(), SpecFor(2)));
  // Shares number 1 with the first list of SASH1, to show that a delete stays within its style.
  ASSERT_TRUE(WritePriceGrid("SASH2", SmallGrid(), SpecFor(1)));
  {
    // The deletes work on files held open by this block, which closes them before SubKey opens
    // them again.
    StyleFilesOpen open;
    DeletePriceGrid("SASH1", SpecFor(1));
    DeletePriceGrid("SASH1", SpecFor(7));  // none: nothing happens
  }
  // One of two deleted: the style keeps its key.
  EXPECT_NE(SubKey("SASH1", 2, PriceListTree).first, 0);
  EXPECT_EQ(SubKey("SASH1", 1, PriceListTree).second, 0);
  EXPECT_EQ(CheckStyleLibrary(), "");
  {
    StyleFilesOpen open;
    DeletePriceGrid("SASH1", SpecFor(2));
  }
  EXPECT_EQ(SubKey("SASH1", 2, PriceListTree).first, 0);
  EXPECT_TRUE(PriceListExists("SASH2", SpecFor(1)));
  EXPECT_EQ(CheckStyleLibrary(), "");
}

TEST_F(StylePriceListTest, PriceListNumberZeroIsTheEmptyKey) {
  EXPECT_EQ(PriceListKey(0), "");
  EXPECT_EQ(PriceListKey(1), "1");
  EXPECT_EQ(PriceListKey(12), "12");
  ASSERT_TRUE(WritePriceGrid("SASH1", SmallGrid(), SpecFor(0)));
  EXPECT_TRUE(PriceListExists("SASH1", SpecFor(0)));
  EXPECT_FALSE(PriceListExists("SASH1", SpecFor(1)));
  // Stays open to the end of the test, because the index is read directly below.
  StyleFilesOpen open;
  int32_t node = 0, target = 0;
  FindStyleSubKey("SASH1", 0, PriceListTree, node, target);
  EXPECT_NE(target, 0);
  PickList numbers = LoadIndexList(StyleLibrary.Index, node);
  // Must stop the test on failure, since front() on an empty list is undefined. One entry with an
  // empty name shows that number 0 is stored as a real key.
  ASSERT_EQ(numbers.Nodes.size(), 1u);
  EXPECT_EQ(numbers.Nodes.front().Name.str(), "");
}

TEST_F(StylePriceListTest, AGridTheFileCannotHoldIsRefusedWithTheLibraryUnchanged) {
  // A list is already stored under the same number, so a refused save has something it could
  // wrongly delete or overwrite.
  ASSERT_TRUE(WritePriceGrid("SASH1", SmallGrid(), SpecFor(1)));
  const std::string before = test::LibraryBytes(Dir);
  struct Case {
    const char* What;
    void (*Change)(PriceGrid& g);
  };
  // The limits follow from how marks are stored: -1 would read back as a typed 1, and 1,000,000 as
  // a price of 0 with the alternative glass. Rows and columns must each number 1 to 25.
  const Case cases[] = {
      {"a negative price", [](PriceGrid& g) { g.Cells[2][2].Value = -1; }},
      {"a price of a million", [](PriceGrid& g) { g.Cells[1][1].Value = 1000000; }},
      {"a width of a million", [](PriceGrid& g) { g.Cells[3][0].Value = 1e6; }},
      {"26 widths", [](PriceGrid& g) { g.LastRow = 26; }},
      {"no height", [](PriceGrid& g) { g.LastColumn = 0; }},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, so that only one fault is tried at a time.
    PriceGrid g = SmallGrid();
    c.Change(g);
    EXPECT_FALSE(WritePriceGrid("SASH1", g, SpecFor(1))) << c.What;
    EXPECT_EQ(test::LibraryBytes(Dir), before) << c.What;
  }
}

TEST_F(StylePriceListTest, TheHeaderAloneIsReadOnOpenFiles) {
  ASSERT_TRUE(WritePriceGrid("SASH1", SmallGrid(), SpecFor(1)));
  // Called before the files are opened, the header read ends in a fatal error. It does not open
  // them itself, unlike ReadPriceGrid.
  EXPECT_EQ(test::FatalLines([] {
              WindowSpec descriptor;
              ReadPriceListHeader("SASH1", descriptor);
            }).first,
            "Error in ReadPriceListHeader");
  StyleFilesOpen open;
  WindowSpec descriptor;
  descriptor.SystemChoice = 1;
  ASSERT_TRUE(ReadPriceListHeader("SASH1", descriptor));
  EXPECT_EQ(descriptor.Markup, 20);
  EXPECT_EQ(descriptor.SillNumber, 2);
  EXPECT_EQ(descriptor.PriceFromGrid, 1);
  descriptor.SystemChoice = 2;
  descriptor.Markup = 3;
  EXPECT_FALSE(ReadPriceListHeader("SASH1", descriptor));
  EXPECT_EQ(descriptor.Markup, 3);
}

TEST_F(StylePriceListTest, StyleIndexRecordsAreStoredReplacedAndDeletedPerNumber) {
  StyleIndexRecord rec;
  ReadStyleIndexRec("SASH1", SpecFor(1), rec);
  EXPECT_EQ(rec.Present, 0);  // none stored: a cleared record
  // The flag is the one field that a cleared record does not hold as 0.
  EXPECT_EQ(rec.YesNo, 1);

  StyleIndexRecord stored;
  stored.MinWidth = 400;
  stored.MaxWidth = 1800;
  stored.MinHeight = 300;
  stored.MaxHeight = 2400;
  stored.MaxWidthPlusHeight = 2;
  // The opposite of the cleared value, so a read that left the default in place would show.
  stored.YesNo = 0;
  stored.Value = 12.5;
  WriteStyleIndexRec("SASH1", SpecFor(1), stored);
  // Present is 0 in both records passed in; writing sets it, so even an otherwise cleared record
  // counts as stored.
  WriteStyleIndexRec("SASH1", SpecFor(2), StyleIndexRecord{});
  ReadStyleIndexRec("SASH1", SpecFor(1), rec);
  EXPECT_EQ(rec.Present, 1);
  EXPECT_EQ(rec.MinWidth, 400);
  EXPECT_EQ(rec.MaxWidth, 1800);
  EXPECT_EQ(rec.MinHeight, 300);
  EXPECT_EQ(rec.MaxHeight, 2400);
  EXPECT_EQ(rec.MaxWidthPlusHeight, 2);
  EXPECT_EQ(rec.YesNo, 0);
  EXPECT_EQ(rec.Value, 12.5);
  EXPECT_EQ(test::RecordsIn(Dir, StyleIndexRecordFileName, StyleIndexRecordSize), 4);

  // Stored again in place: no new record.
  stored.MaxWidthPlusHeight = 9;
  // Unlike a price list, which gets a new chain at each save, an index record is overwritten where
  // it lies.
  WriteStyleIndexRec("SASH1", SpecFor(1), stored);
  ReadStyleIndexRec("SASH1", SpecFor(1), rec);
  EXPECT_EQ(rec.MaxWidthPlusHeight, 9);
  EXPECT_EQ(test::RecordsIn(Dir, StyleIndexRecordFileName, StyleIndexRecordSize), 4);
  EXPECT_EQ(CheckStyleLibrary(), "");

  {
    StyleFilesOpen open;
    DeleteStyleIndexRec("SASH1", SpecFor(1));
    // The Get and Delete calls need the files open, while the Read and Write calls above manage
    // without an open block.
    GetStyleIndexRec("SASH1", SpecFor(1), rec);
    EXPECT_EQ(rec.Present, 0);
    GetStyleIndexRec("SASH1", SpecFor(2), rec);
    EXPECT_EQ(rec.Present, 1);
    DeleteStyleIndexRec("SASH1", SpecFor(2));
  }
  // Number 2 was the last one under SASH1, so the style's key has left this tree too.
  EXPECT_EQ(SubKey("SASH1", 2, StyleIndexTree).first, 0);
  EXPECT_EQ(CheckStyleLibrary(), "");
  EXPECT_EQ(test::FatalLines([&] { GetStyleIndexRec("SASH1", SpecFor(1), rec); }).first, "Error in GetStyleIndexRec");
}

}  // namespace
}  // namespace kelvor

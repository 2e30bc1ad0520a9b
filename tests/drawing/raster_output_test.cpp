// Pages with pictures and drawings printed on raster printers through the
// real drivers, read back: the band buffer's size for each raster, a
// centred picture's offset and the page's line counter, a measuring turn
// that prints nothing, a drawing wider than tall filling the page's width
// and centred down it, a drawing of no extent in the middle at scale 1, a
// band the heap refuses, and output switched off.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/raster_output.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "tests/drivers/printer_cases.h"

namespace kelvor {
namespace {

using test::PrinterCases;

class RasterOutputTest : public test::PrinterTest {
 protected:
  DisplayListPtr List;
  void TearDown() override {
    FreeDisplayList(List);
    platform::SetHeapBudget(-1);
    PrinterTest::TearDown();
  }
  void Add(double x1, double y1, double x2, double y2) { AddDisplayEntity(List, x1, y1, x2, y2, 1, false, 0, ""); }
  // A heap with room for Bytes beyond the reserve.
  static void LeaveHeap(int64_t bytes) { platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + bytes); }
};

// One entry a dot column and entry 0 for the page raster, two a column for
// the drawing raster; four bytes an entry from the heap.
TEST_F(RasterOutputTest, TheBandHoldsAnEntryOrTwoForEveryDotColumn) {
  struct Case {
    int32_t Width;
    bool LowRes;
    std::size_t Entries;
  };
  for (const Case& k : std::vector<Case>{{720, true, 721}, {720, false, 1441}, {1, true, 2}, {0, false, 1}}) {
    const int64_t before = platform::HeapTaken();
    bool failed = true;
    AllocRasterBuffer(k.Width, k.LowRes, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(RasterBands.Band.Entries.size(), k.Entries) << k.Width << " " << k.LowRes;
    EXPECT_EQ(platform::HeapTaken() - before, 4 * static_cast<int64_t>(k.Entries));
    FreeRasterBuffer();
    EXPECT_EQ(platform::HeapTaken(), before);
    EXPECT_TRUE(RasterBands.Band.Entries.empty());
  }
}

// The 9-pin printer on 80 columns: 9 dots a column, 720 across. A picture
// from screen column 20 to 200 (180 dots) at indent 5: the room is 720 -
// 5 x 9 = 675 dots, and the picture stands Trunc((80 - 5) x (675 - 180) /
// 675 / 2) = Trunc(27.5) = 27 columns further in. Rows 100 to 171 are six
// bands of 12 rows: the line counter goes from 5 to 11.
TEST_F(RasterOutputTest, ACentredPictureStandsInTheMiddleOfTheRoomAndCountsItsLines) {
  StartOn(1);
  test::DrawTestPicture(20, 100, 200, 171);
  int32_t line = 5;
  bool failed = true;
  PrintPageRaster(20, 100, 200, 171, 0, 5, nullptr, true, true, line, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(line, 11);
  EXPECT_EQ(RasterBands.Picture.CentreOffset, 27);
  EXPECT_TRUE(RasterBands.Band.Entries.empty());
  EndPrinter();
  const std::string printed = Body(PrinterCases()[0], Printed(), 20);
  EXPECT_FALSE(test::DecodePrinted(test::Family::NinePin, printed).Dots.empty());

  // Not centred: no offset. An indent that leaves no room: no offset either.
  for (int32_t indent : {0, 80}) {
    StartOn(1);
    line = 0;
    PrintPageRaster(20, 100, 200, 171, 0, indent, nullptr, indent == 80, true, line, failed);
    EXPECT_EQ(RasterBands.Picture.CentreOffset, 0) << indent;
    EndPrinter();
  }
}

TEST_F(RasterOutputTest, AMeasuringTurnOnlyCountsItsLines) {
  StartOn(1);
  test::DrawTestPicture(20, 100, 200, 171);
  int32_t line = 1;
  bool failed = true;
  PrintPageRaster(20, 100, 200, 171, 0, 0, nullptr, false, false, line, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(line, 7);
  EndPrinter();
  EXPECT_EQ(Body(PrinterCases()[0], Printed(), 20), "");
}

// The LaserJet on 80 columns and 20 lines: 1200 x 500 drawing dots, 15 a
// column and 25 a line on a page of aspect 0.75, so a dot across is
// (1200 / 500) / 0.75 = 3.2 times as fine as one down. A rectangle of 2000
// x 1000 into the whole page: across 1200 / 2000 = 0.6 dots a unit, down
// 500 / (1000 / 3.2) = 1.6; the smaller, 0.6, across and 0.6 / 3.2 =
// 0.1875 down: 187.5 dots high, (500 - 187.5) / 2 = 156.25 from the top.
// Its dots run across the page's width (to column 1200) and from row 156
// to row 344, centred on row 250.
TEST_F(RasterOutputTest, ADrawingWiderThanTallFillsTheWidthAndIsCentredDown) {
  Add(0, 0, 2000, 0);
  Add(2000, 0, 2000, 1000);
  Add(2000, 1000, 0, 1000);
  Add(0, 1000, 0, 0);
  StartOn(6);
  ASSERT_EQ(Channel.Metrics.AreaWidth, 1200);
  ASSERT_EQ(Channel.Metrics.AreaHeight, 500);
  bool failed = true;
  PrintDrawingRaster(List, 0, 0, 1, 1, 0, 0, nullptr, failed);
  EXPECT_FALSE(failed);
  EXPECT_DOUBLE_EQ(RasterBands.Picture.ScaleX, 0.6);
  EXPECT_DOUBLE_EQ(RasterBands.Picture.ScaleY, 0.1875);
  EXPECT_DOUBLE_EQ(RasterBands.Picture.OffsetY, 156.25);
  EndPrinter();
  const test::PrintedPage page = test::DecodePrinted(test::Family::PageDescription, Body(PrinterCases()[5], Printed(), 20));
  ASSERT_FALSE(page.Dots.empty());
  int minRow = 1 << 30, maxRow = -1, maxColumn = -1;
  for (const auto& [x, y] : page.Dots) {
    minRow = std::min(minRow, y);
    maxRow = std::max(maxRow, y);
    maxColumn = std::max(maxColumn, x);
  }
  EXPECT_EQ(minRow, 156);
  EXPECT_EQ(maxRow, 344);
  EXPECT_EQ(maxColumn, 1200);
}

// No extent: scale 1 (1 / 3.2 down), in the middle of the area. A vertical
// line of 1000 into the left half (0 to 600 across, 0 to 500 down): only
// its height counts, 500 / (1000 / 3.2) = 1.6 across and 0.5 down.
TEST_F(RasterOutputTest, ADrawingOfNoExtentStandsInTheMiddleAtScaleOne) {
  StartOn(6);
  Add(300, 200, 300, 200);
  SetDrawingTransform(*List, 0, 0, 1, 1);
  const RasterPicture& p = RasterBands.Picture;
  EXPECT_DOUBLE_EQ(p.ScaleX, 1);
  EXPECT_DOUBLE_EQ(p.ScaleY, 1 / 3.2);
  EXPECT_DOUBLE_EQ(p.OffsetX, 600);
  EXPECT_DOUBLE_EQ(p.OffsetY, 250);
  FreeDisplayList(List);
  Add(0, 0, 0, 1000);
  SetDrawingTransform(*List, 0, 0, 0.5, 1);
  EXPECT_DOUBLE_EQ(p.ScaleX, 1.6);
  EXPECT_DOUBLE_EQ(p.ScaleY, 0.5);
  EXPECT_DOUBLE_EQ(p.OffsetX, 300);
  EXPECT_NEAR(p.OffsetY, 0, 1e-9);
  EndPrinter();
}

TEST_F(RasterOutputTest, ARefusedBandFailsAndPrintsNothing) {
  Add(0, 0, 2000, 1000);
  StartOn(6);
  test::DrawTestPicture(20, 100, 200, 171);
  LeaveHeap(100);
  bool failed = false;
  PrintDrawingRaster(List, 0, 0, 1, 1, 0, 0, nullptr, failed);
  EXPECT_TRUE(failed);
  failed = false;
  int32_t line = 3;
  PrintPageRaster(20, 100, 200, 171, 0, 0, nullptr, false, true, line, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(line, 3);
  platform::SetHeapBudget(-1);
  EndPrinter();
  EXPECT_EQ(Body(PrinterCases()[5], Printed(), 20), "");
}

TEST_F(RasterOutputTest, WithOutputOffBothReturnAtOnce) {
  Add(0, 0, 2000, 1000);
  StartOn(6);
  Channel.OutputOn = false;
  bool failed = false;
  int32_t line = 3;
  PrintDrawingRaster(List, 0, 0, 1, 1, 0, 0, nullptr, failed);
  PrintPageRaster(20, 100, 200, 171, 0, 0, nullptr, false, true, line, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(RasterBands.Picture.Drawing, nullptr);
  EXPECT_TRUE(RasterBands.Band.Entries.empty());
  // An empty list prints nothing either.
  Channel.OutputOn = true;
  DisplayListPtr empty;
  PrintDrawingRaster(empty, 0, 0, 1, 1, 0, 0, nullptr, failed);
  EXPECT_FALSE(failed);
  EndPrinter();
  EXPECT_EQ(Body(PrinterCases()[5], Printed(), 20), "");
}

}  // namespace
}  // namespace kelvor

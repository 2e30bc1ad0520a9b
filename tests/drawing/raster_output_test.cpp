// Pages with pictures and drawings printed on raster printers through the
// real drivers, read back: the band buffer's size for each raster, a
// centred picture's offset and the page's line counter, a measuring turn
// that prints nothing, a drawing wider than tall filling the page's width
// and centred down it, a drawing of no extent in the middle at scale 1, a
// band the heap refuses, and output switched off.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/raster_output.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "tests/drawing/printed_dots.h"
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
  // The test picture from screen column 20 to 200, rows 100 to 171, printed
  // on the 9-pin printer; the line counter as it comes back.
  int32_t PrintTestPicture(int32_t indent, bool centre, bool picture, int32_t line, bool& failed) {
    StartOn(1);
    test::DrawTestPicture(20, 100, 200, 171);
    PrintPageRaster(20, 100, 200, 171, 0, indent, nullptr, centre, picture, line, failed);
    return line;
  }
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
  bool failed = true;
  EXPECT_EQ(PrintTestPicture(5, true, true, 5, failed), 11);
  EXPECT_FALSE(failed);
  EXPECT_EQ(RasterBands.Picture.CentreOffset, 27);
  EXPECT_TRUE(RasterBands.Band.Entries.empty());
  EndPrinter();
  const std::string printed = Body(PrinterCases()[0], Printed(), 20);
  EXPECT_FALSE(test::DecodePrinted(test::Family::NinePin, printed).Dots.empty());

  // Not centred: no offset. An indent that leaves no room: no offset either.
  for (int32_t indent : {0, 80}) {
    PrintTestPicture(indent, indent == 80, true, 0, failed);
    EXPECT_EQ(RasterBands.Picture.CentreOffset, 0) << indent;
    EndPrinter();
  }
}

TEST_F(RasterOutputTest, AMeasuringTurnOnlyCountsItsLines) {
  bool failed = true;
  EXPECT_EQ(PrintTestPicture(0, false, false, 1, failed), 7);
  EXPECT_FALSE(failed);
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
  test::AddRectangle(List, 2000, 1000);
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
  const test::DotBounds b = test::BoundsOfDots(page);
  EXPECT_EQ(b.MinRow, 156);
  EXPECT_EQ(b.MaxRow, 344);
  EXPECT_EQ(b.MaxColumn, 1200);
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

// Square dots on a square area of 1000 x 1000: a drawing of 2000 x 1000
// takes 1000 / 2000 = 0.5 dots a unit both ways, across the whole width,
// (1000 - 500) / 2 = 250 from the top.
TEST_F(RasterOutputTest, IntoASquareAreaAWideDrawingFillsTheWidthCentredDown) {
  test::AddRectangle(List, 2000, 1000);
  Channel.Metrics.AreaWidth = Channel.Metrics.AreaHeight = 1000;
  Channel.Metrics.UnitRatio = 1;
  SetDrawingTransform(*List, 0, 0, 1, 1);
  const RasterPicture& p = RasterBands.Picture;
  EXPECT_EQ(std::vector<double>({p.ScaleX, p.ScaleY, p.OffsetX, p.OffsetY}), std::vector<double>({0.5, 0.5, 0, 250}));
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

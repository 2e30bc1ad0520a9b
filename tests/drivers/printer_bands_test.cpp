// Page bands: a band of the 9-pin printer worked by hand, the text rows of
// boxes and of pictures without a page, a text-only device, a picture that
// only counts its lines, a narrow report's wide picture, and picture ports.
#include <string>

#include "foundation/text_convert.h"
#include "tests/drivers/printer_cases.h"

namespace kelvor {
namespace {

using test::Bytes;
using test::Hex;
using test::PrinterCase;
using test::PrinterCases;

class PrinterBandsTest : public test::PrinterTest {
 protected:
  // A picture of colour 15 only, on the hidden page.
  static void DrawBlankPicture(int left, int top, int right, int bottom) {
    test::DrawTestPicture(left, top, right, bottom);
    platform::Bar(left, top, right, bottom);
  }
  // What the job sent between the start and end codes of printer Number.
  std::string JobBody(int number, int pageLines = 20, const std::string& port = "REPORT.PRN") {
    return Body(PrinterCases()[static_cast<std::size_t>(number - 1)], Printed(port), pageLines);
  }
};

TEST_F(PrinterBandsTest, ANinePinBandSendsItsTopEightRowsThenTheRestAfterTheBlanksOfItsCell) {
  struct Case {
    int row;  // of the dot at screen column 27, in the band of rows 100 to 111
    const char* passes;
  };
  // Column 27 is in cell 3 (27 / 9): three blanks, then one column from dot
  // 27. Its top row is bit 7 of the first pass; its bottom row bit 0 of the
  // band, (1 mod 16) x 16 = 10h in the second.
  const Case cases[] = {
      {100, "20 20 20 1B 2A 06 01 00 80 1B 4A 18 0D 20 20 20 1B 2A 06 01 00 00 1B 4A 0C 0D"},
      {111, "20 20 20 1B 2A 06 01 00 00 1B 4A 18 0D 20 20 20 1B 2A 06 01 00 10 1B 4A 0C 0D"},
  };
  for (const Case& c : cases) {
    StartOn(1);
    DrawBlankPicture(20, 100, 40, 123);
    platform::PutPixel(27, c.row, 0);
    // Two bands: the second, rows 112 to 123, has no dot and is a line feed.
    SetPagePicture(20, 100, 40, 123, nullptr);
    RasterBands.Picture.LinesPrinted = 5;
    CurrentPrinter().PrinterPageRaster();
    EXPECT_EQ(RasterBands.Picture.LinesPrinted, 7);
    EndPrinter();
    EXPECT_EQ(Hex(JobBody(1)), Hex(Bytes(c.passes) + "\r\n")) << c.row;
  }
}

TEST_F(PrinterBandsTest, PageLinesMarkedAsBoxLinesPrintAsTheBoxWithTheirTextFromColumnTwo) {
  StartOn(1);
  DrawBlankPicture(20, 100, 40, 171);  // 72 rows: six bands without dots
  PageBuffer page;
  bool failed = true;
  NewPageBuffer(page, failed);
  ASSERT_FALSE(failed);
  const char* lines[] = {"!TOP", "@SIDE", "#BOTTOM", "PLAIN", ""};
  for (std::size_t i = 0; i < 5; ++i) page.Lines[i] = lines[i];
  page.Lines[5] = "!" + std::string(100, 'X');
  SetPagePicture(20, 100, 40, 171, &page, 0, 0, 1);
  CurrentPrinter().PrinterPageRaster();
  EndPrinter();
  // The single style's corners, sides and rules on an 80-column line.
  std::string top = "\xDA" "TOP" + std::string(75, '\xC4') + "\xBF";
  std::string side = "\xB3" "SIDE" + std::string(74, ' ') + "\xB3";
  std::string bottom = "\xC0" "BOTTOM" + std::string(72, '\xC4') + "\xD9";
  std::string plain = "PLAIN" + std::string(75, ' ');
  std::string cut = "\xDA" + std::string(78, 'X') + "\xBF";  // the text is cut before the corner
  std::string expected;
  for (const std::string& row : {top, side, bottom, plain}) expected += row + "\r\r\n";
  expected += "\r\n";  // an empty line: no text row
  expected += cut + "\r\r\n";
  EXPECT_EQ(Hex(JobBody(1)), Hex(expected));
}

TEST_F(PrinterBandsTest, APictureWithoutAPageStandsInTheSideLinesOfItsBox) {
  StartOn(1);
  test::DrawTestPicture(33, 27, 232, 86);
  SetPagePicture(33, 27, 232, 86, nullptr, 0, 0, 2);
  CurrentPrinter().PrinterPageRaster();
  EndPrinter();
  test::PrintedPage decoded = test::DecodeColumnGraphics(JobBody(1), 36);
  std::string side = "\xBA" + std::string(78, ' ') + "\xBA";
  std::map<int, std::string> expected;
  for (int line = 0; line < 5; ++line) expected[line] = side;
  EXPECT_EQ(test::TrimmedLines(decoded), expected);
  EXPECT_EQ(decoded.Dots, test::PictureDots(33, 27, 232, 86, 0));
}

TEST_F(PrinterBandsTest, ADeviceNamedNBGetsTheTextRowsAndLineFeedsOnly) {
  for (int number : {1, 9}) {
    StartOn(number, 1, false, "NB");
    test::DrawTestPicture(33, 27, 232, 86);
    PageBuffer page;
    bool failed = true;
    NewPageBuffer(page, failed);
    ASSERT_FALSE(failed);
    page.Lines[0] = "FIRST";
    page.Lines[2] = "THIRD";
    SetPagePicture(33, 27, 232, 86, &page);
    CurrentPrinter().PrinterPageRaster();
    EndPrinter();
    std::string first = "FIRST" + std::string(75, ' '), third = "THIRD" + std::string(75, ' ');
    // 5 bands of 12 rows, or 4 of 17, 17, 16 and 17.
    std::string expected = first + "\r\r\n\r\n" + third + "\r\r\n\r\n" + (number == 1 ? "\r\n" : "");
    EXPECT_EQ(Hex(JobBody(number, 20, "NB")), Hex(expected)) << number;
  }
}

TEST_F(PrinterBandsTest, APictureThatIsOffSendsNothingButCountsItsBands) {
  struct Case {
    int printer;
    int bands;  // of 60 rows
  };
  for (const Case& c : {Case{1, 5}, Case{3, 6}, Case{9, 4}, Case{6, 4}, Case{2, 4}}) {
    StartOn(c.printer);
    test::DrawTestPicture(33, 27, 232, 86);
    SetPagePicture(33, 27, 232, 86, nullptr, 0, 0, 1, false);
    RasterBands.Picture.LinesPrinted = 3;
    CurrentPrinter().PrinterPageRaster();
    EXPECT_EQ(RasterBands.Picture.LinesPrinted, 3 + c.bands) << c.printer;
    EndPrinter();
    EXPECT_EQ(JobBody(c.printer), "") << c.printer;
  }
}

TEST_F(PrinterBandsTest, ANarrowReportsWidePicturePrintsOnlyWhatTheBandHolds) {
  // 40 columns: a band of 360 dots on the 9-dot printers, 400 or 480 on the
  // others; the picture reaches screen column 600.
  for (const PrinterCase& c : PrinterCases()) {
    StartOn(c.Number, 2);
    int width = 40 * static_cast<int>(c.PageAcross);
    ASSERT_EQ(Channel.Metrics.PageRasterWidth, width) << c.Name;
    test::DrawTestPicture(20, 30, 600, 89);
    SetPagePicture(20, 30, 600, 89, nullptr);
    CurrentPrinter().PrinterPageRaster();
    EndPrinter();
    test::PrintedPage decoded = test::DecodePrinted(c.Kind, Body(c, Printed(), 20));
    EXPECT_TRUE(decoded.Unknown.empty()) << c.Name;
    EXPECT_EQ(decoded.Dots, test::PictureDots(20, 30, 600, 89, 0, width)) << c.Name;
  }
}

TEST_F(PrinterBandsTest, APicturePortReservesItsRectangleAndShrinksAnAreaTooLargeForTheScreen) {
  StartOn(1);  // 9 dots a column, 12 a line, on the 640 x 350 screen
  struct Case {
    int top, bottom, left, right, width, height;
    PicturePort port;
  };
  const Case cases[] = {
      // 15 + 2 x 9 = 33; 33 + 30 x 9 = 303; + 18 = 321. 15 + 12 = 27;
      // 27 + 9 x 12 = 135; + 12 = 147. 306 / 594 and 132 / 304: it fits.
      {1, 1, 2, 2, 30, 9, {15, 15, 321, 147, 33, 27, 303, 135}},
      // 33, 573, 591 and 27, 327, 339: the height 324 against 304 is the
      // larger factor, s = 324 / 304; x := 15 + (x - 15) x 304 / 324:
      // 33 -> 31.89, 573 -> 538.56, 591 -> 555.44; 27 -> 26.26,
      // 327 -> 307.74, 339 -> 319.
      {1, 1, 2, 2, 60, 25, {15, 15, 555, 319, 31, 26, 538, 307}},
  };
  for (const Case& c : cases) {
    PicturePort port;
    SetPicturePort(c.top, c.bottom, c.left, c.right, c.width, c.height, port);
    const PicturePort& e = c.port;
    EXPECT_EQ((std::array{port.AreaLeft, port.AreaTop, port.AreaRight, port.AreaBottom}),
              (std::array{e.AreaLeft, e.AreaTop, e.AreaRight, e.AreaBottom}))
        << c.width;
    EXPECT_EQ((std::array{port.PictureLeft, port.PictureTop, port.PictureRight, port.PictureBottom}),
              (std::array{e.PictureLeft, e.PictureTop, e.PictureRight, e.PictureBottom}))
        << c.width;
  }
  EndPrinter();
}

TEST_F(PrinterBandsTest, BlankLinesCountToThreeWhetherOrNotTheyPrint) {
  for (bool print : {true, false}) {
    StartOn(1);
    int count = 9;
    PrintBlankLines(print, count);
    EXPECT_EQ(count, 3);
    EndPrinter();
    EXPECT_EQ(JobBody(1), print ? "\r\n\r\n" : "") << print;
  }
}

}  // namespace
}  // namespace kelvor

// The eleven printers: their registration, what every job sends at its
// start and end, and a page of text with a picture printed on each of them,
// read back by the decoder of its command family.
#include <string>

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "tests/drivers/printer_cases.h"

namespace kelvor {
namespace {

using test::Bytes;
using test::Hex;
using test::PrinterCase;
using test::PrinterCases;

class PrinterDriversTest : public test::PrinterTest {};

TEST_F(PrinterDriversTest, TheElevenPrintersAreNumberedInTheOrderTheyRegister) {
  PickList& names = Channel.PrinterNameList;
  ASSERT_EQ(names.Nodes.size(), 11u);
  auto node = names.Nodes.begin();
  for (const PrinterCase& c : PrinterCases()) {
    EXPECT_EQ(node->Text.value_or(""), c.Name);
    EXPECT_EQ(node->Value, c.Number);
    EXPECT_EQ(node->Id, c.Number);
    ++node;
  }
  // Two names share procedures: the Bubble Jet in Epson mode all four of the
  // LQ's, in IBM mode all but the start of the Pro-Printer's.
  const PrinterOperationTable& t = Channel.Printers;
  EXPECT_EQ(t[4].PrinterStart, t[3].PrinterStart);
  EXPECT_EQ(t[4].PrinterEnd, t[3].PrinterEnd);
  EXPECT_EQ(t[4].PrinterPageRaster, t[3].PrinterPageRaster);
  EXPECT_EQ(t[4].PrinterDrawingRaster, t[3].PrinterDrawingRaster);
  EXPECT_NE(t[8].PrinterStart, t[7].PrinterStart);
  EXPECT_EQ(t[8].PrinterPageRaster, t[7].PrinterPageRaster);
  EXPECT_EQ(t[8].PrinterDrawingRaster, t[7].PrinterDrawingRaster);
  // Sorted by name for the set-up screens, each keeps its number.
  SortPickList(names, false, true);
  EXPECT_EQ(names.Nodes.front().Text.value_or(""), "Canon Bubble Jet - Epson Mode");
  EXPECT_EQ(names.Nodes.front().Value, 4);
  EXPECT_EQ(names.Nodes.back().Text.value_or(""), "IBM Pro-Printer");
  EXPECT_EQ(names.Nodes.back().Value, 7);
}

TEST_F(PrinterDriversTest, EveryJobStartsWithThePrintersResetPitchAndPrintModeAndEndsWithItsEndCodes) {
  for (const PrinterCase& c : PrinterCases()) {
    for (bool draft : {false, true}) {
      StartOn(c.Number, 1, draft);
      const PrinterControlStrings& p = Channel.Printer;
      EXPECT_EQ(Hex(p.UnderlineOnCodes), Hex(Bytes(c.UnderlineOn))) << c.Name;
      EXPECT_EQ(Hex(p.UnderlineOffCodes), Hex(Bytes(c.UnderlineOff))) << c.Name;
      EXPECT_EQ(Hex(p.CondensedPitchCodes), Hex(Bytes(c.CondensedPitch))) << c.Name;
      EXPECT_EQ(Hex(p.CondensedCharSuffix), Hex(Bytes(c.CondensedSuffix))) << c.Name;
      // Normal print is in force after the start, with its suffix.
      EXPECT_EQ(Hex(Channel.CharSuffix), Hex(Bytes(c.NormalSuffix))) << c.Name;
      const RasterMetrics& m = Channel.Metrics;
      EXPECT_EQ(m.DrawingDotsPerColumn, c.DrawingAcross) << c.Name;
      EXPECT_EQ(m.DrawingDotsPerLine, c.DrawingDown) << c.Name;
      EXPECT_EQ(m.PageDotsPerColumn, c.PageAcross) << c.Name;
      EXPECT_EQ(m.PageDotsPerLine, c.PageDown) << c.Name;
      EXPECT_EQ(m.PageAspect, 0.75) << c.Name;
      if (c.BandRows > 0) {
        EXPECT_EQ(m.PageBandRows, c.BandRows) << c.Name;
      }
      EXPECT_EQ(m.DrawingBandSpan, c.Span) << c.Name;
      EndPrinter();
      std::string expected = c.Reset(20) + Bytes(c.NormalPitch) + Bytes(draft ? c.Draft : c.Quality) + Bytes(c.End);
      EXPECT_EQ(Hex(Printed()), Hex(expected)) << c.Name << (draft ? " draft" : " quality");
    }
  }
}

TEST_F(PrinterDriversTest, ThePageLengthInTheResetIsTheReportsPageLength) {
  // The DeskJet on 66 lines, from its table row by hand.
  StartOn(2, 3);
  EndPrinter();
  EXPECT_EQ(Hex(Printed()), "1B 45 1B 28 31 30 55 1B 26 6B 35 57 1B 26 6C 32 36 41 1B 26 6C 36 36 50 1B 26 6C 30 4C "
                            "1B 28 73 31 30 48 1B 28 73 32 51 1B 45");
  // No page length sends no digits; the IBM laser sends the length's low
  // byte (300 lines: 2Ch).
  struct Case {
    int printer;
    int lines;
    const char* length;  // the page-length part of the reset
  };
  const Case cases[] = {{2, 0, "1B 26 6C 50"}, {6, 0, "1B 26 6C 50"}, {6, 300, "1B 26 6C 33 30 30 50"},
                        {10, 300, "1B 43 2C"}, {10, 26, "1B 43 1A"}};
  for (const Case& c : cases) {
    std::filesystem::remove(Dir / "REPORT.PRN");
    OutputDeviceRecord d = Device("REPORT.PRN");
    d.DriverNumber = c.printer;
    Channel.PageLines = c.lines;
    Channel.NormalWidth = Channel.CondensedWidth = 80;
    StartPrinter(d, false);
    EndPrinter();
    EXPECT_NE(Hex(Printed()).find(c.length), std::string::npos) << c.printer << " " << c.lines << ": " << Hex(Printed());
  }
}

// The text of page line N: a label from column 40, a picture's width away.
std::string PageLine(int n) { return MakeSpaces(39) + "LINE " + std::to_string(n) + " OF THE PAGE"; }

TEST_F(PrinterDriversTest, EveryPrinterPrintsAPageWithAPictureBesideItsText) {
  // A 200 x 60 picture at (33, 27), indented 2 columns and centred 1 more.
  const int left = 33, top = 27, right = 232, bottom = 86, indent = 2, centre = 1;
  for (const PrinterCase& c : PrinterCases()) {
    StartOn(c.Number);
    test::DrawTestPicture(left, top, right, bottom);
    PageBuffer page;
    bool failed = true;
    NewPageBuffer(page, failed);
    ASSERT_FALSE(failed);
    for (int n = 1; n <= 20; ++n) page.Lines[static_cast<std::size_t>(n - 1)] = PageLine(n);
    SetPagePicture(left, top, right, bottom, &page, indent, centre);
    CurrentPrinter().PrinterPageRaster();
    // The page goes on after the picture's lines, as a document prints it.
    int printed = RasterBands.Picture.LinesPrinted;
    for (int n = printed + 1; n <= 20; ++n) OutLine(page.Lines[static_cast<std::size_t>(n - 1)]);
    EndPrinter();
    FreeBandBuffer();

    test::PrintedPage decoded = test::DecodePrinted(c.Kind, Body(c, Printed(), 20));
    EXPECT_TRUE(decoded.Unknown.empty()) << c.Name << ": " << decoded.Unknown.front();
    // One band a text line: 60 rows are 5 bands of 12, 6 of 10, or 4 of
    // 17, 17, 16 and 17.
    EXPECT_EQ(printed, c.BandRows == 12 ? 5 : c.BandRows == 10 ? 6 : 4) << c.Name;
    EXPECT_EQ(decoded.Resolutions, std::set<int>{static_cast<int>(c.PageAcross * 10)}) << c.Name;
    int dotsRight = (indent + centre) * static_cast<int>(c.PageAcross);
    std::set<std::pair<int, int>> picture = test::PictureDots(left, top, right, bottom, dotsRight);
    ASSERT_GE(picture.size(), 2u * (200 + 60)) << "the frame and the diagonal";
    EXPECT_EQ(decoded.Dots, picture) << c.Name;
    std::map<int, std::string> lines;
    for (int n = 1; n <= 20; ++n) lines[n - 1] = PageLine(n);
    EXPECT_EQ(test::TrimmedLines(decoded), lines) << c.Name;
  }
}

}  // namespace
}  // namespace kelvor

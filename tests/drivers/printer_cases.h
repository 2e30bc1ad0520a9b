#pragma once
// The eleven printers as their command tables describe them, and the
// fixture of the printer tests: the drivers registered, a report printer
// that prints to a file, and the picture's geometry set as the picture
// printers set it.
#include <filesystem>
#include <string>
#include <vector>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/page_buffers.h"
#include "drivers/printers/printer_drivers.h"
#include "drivers/raster_bands.h"
#include "platform/graphics.h"
#include "tests/drivers/channel_fixture.h"
#include "tests/drivers/printer_decoders.h"

namespace kelvor::test {

enum class Family { NinePin, TwentyFourPin, EscapeBracket, PageDescription };
// Where the page length stands in the reset: nowhere, as decimal digits, or
// as one byte.
enum class PageLength { None, Digits, Byte };

struct PrinterCase {
  int Number;
  const char* Name;
  Family Kind;
  // The reset: ResetBefore, the page length, ResetAfter (hexadecimal pairs).
  const char* ResetBefore;
  PageLength Length;
  const char* ResetAfter;
  const char* End;
  const char* UnderlineOn;
  const char* UnderlineOff;
  const char* NormalPitch;
  const char* CondensedPitch;
  const char* CondensedSuffix;
  const char* NormalSuffix;
  const char* Draft;
  const char* Quality;
  double DrawingAcross;  // dots per character column and text line
  double DrawingDown;
  double PageAcross;
  double PageDown;
  int BandRows;  // 0: the bands vary
  int Span;

  std::string Reset(int pageLines) const {
    std::string length;
    if (Length == PageLength::Digits && pageLines != 0) length = std::to_string(pageLines);
    if (Length == PageLength::Byte) length = std::string(1, static_cast<char>(pageLines & 0xFF));
    return Bytes(ResetBefore) + length + Bytes(ResetAfter);
  }
};

// From the driver tables: metrics, control strings, start and end.
inline const std::vector<PrinterCase>& PrinterCases() {
  static const std::vector<PrinterCase> cases = {
      {1, "Epson MX/FX 9 pin", Family::NinePin, "1B 40 1B 32 1B 4F 1B 50", PageLength::None, "", "1B 40",
       "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "", "", 12, 12, 9, 12, 12, 13},
      {2, "Hewlett Packard DeskJet", Family::PageDescription,
       "1B 45 1B 28 31 30 55 1B 26 6B 35 57 1B 26 6C 32 36 41 1B 26 6C", PageLength::Digits, "50 1B 26 6C 30 4C",
       "1B 45", "1B 26 64 30 44", "1B 26 64 40", "1B 28 73 31 30 48", "1B 28 73 31 36 2E 36 37 48", "", "",
       "1B 28 73 31 51", "1B 28 73 32 51", 15, 25, 10, 16.66, 0, 26},
      {3, "Epson LQ 24 pin", Family::TwentyFourPin, "1B 40 1B 50 1B 37 1B 74 31", PageLength::None, "", "1B 40",
       "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "", "", 18, 30, 9, 10, 10, 31},
      {4, "Canon Bubble Jet - Epson Mode", Family::TwentyFourPin, "1B 40 1B 50 1B 37 1B 74 31", PageLength::None, "",
       "1B 40", "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "", "", 18, 30, 9, 10, 10, 31},
      {5, "IBM Graphics Printer", Family::NinePin, "1B 5B 5C 01 00 48 1B 41 0C 1B 32 1B 4F", PageLength::None, "",
       "", "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "1B 49 00", "1B 49 03", 12, 12, 9, 12, 12, 13},
      {6, "Hewlett Packard Laser Jet", Family::PageDescription, "1B 45 1B 26 6C", PageLength::Digits,
       "50 1B 26 6C 32 36 41 1B 26 6C 36 44 1B 28 31 30 55", "1B 45", "1B 26 64 30 44", "1B 26 64 40",
       "1B 26 6B 30 53", "1B 26 6B 32 53", "1B 26 61 2D 31 48", "1B 26 61 2D 32 48", "", "", 15, 25, 10, 16.66, 0,
       26},
      {7, "IBM Pro-Printer", Family::NinePin, "1B 41 0C 1B 32 1B 4F", PageLength::None, "", "", "1B 2D 01",
       "1B 2D 00", "12", "0F", "", "", "1B 48", "1B 47", 12, 12, 12, 12, 12, 13},
      {8, "Canon Bubble Jet - IBM Mode", Family::NinePin, "1B 41 0C 1B 32 1B 4F", PageLength::None, "", "",
       "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "1B 5B 64 01 00 01", "1B 5B 64 01 00 81", 12, 12, 12, 12, 12,
       13},
      {9, "Canon Laser Beam", Family::EscapeBracket,
       "1B 3C 1B 3B 1B 5B 32 26 7A 1B 5B 31 34 70 1B 5B 3F 34 6C 1B 5B 3F 35 6C 1B 5B 30 20 4C "
       "1B 5B 3F 38 3B 32 33 68",
       PageLength::None, "", "1B 3C", "1B 5B 34 6D", "1B 5B 32 34 6D", "1B 5B 30 20 4B 1B 5B 3B 37 30 20 47",
       "1B 5B 32 20 4B 1B 5B 3B 34 32 20 47", "", "", "", "", 15, 25, 10, 16.66, 0, 26},
      {10, "IBM Laser Printer", Family::NinePin, "1B 5B 4B 03 00 01 31 01 1B 41 0C 1B 32 1B 4F 1B 43",
       PageLength::Byte, "", "", "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "", "", 24, 12, 12, 12, 12, 13},
      {11, "Canon Laser Beam - Epson LQ Mode", Family::TwentyFourPin,
       "1B 50 31 4A 3B 45 50 53 2D 4C 51 1B 5C 1B 25 31 1B 40 1B 50 1B 37 1B 74 31", PageLength::None, "",
       "1B 40 1B 25 40", "1B 2D 01", "1B 2D 00", "12", "0F", "", "", "", "", 18, 30, 9, 10, 10, 31},
  };
  return cases;
}

// What a printer of the family sent, read back.
inline PrintedPage DecodePrinted(Family kind, const std::string& bytes) {
  switch (kind) {
    case Family::NinePin:
      return DecodeColumnGraphics(bytes, 36);
    case Family::TwentyFourPin:
      return DecodeColumnGraphics(bytes, 30);
    case Family::EscapeBracket:
      return DecodeEscapeBracket(bytes);
    case Family::PageDescription:
      return DecodePageDescription(bytes);
  }
  return {};
}

// Report kind 1: 20 lines of 80 columns; kind 2: a narrow report of 40
// columns; kind 3: 66 lines.
class PrinterTest : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    ReportPaperLengths& p = FixedBlocks.PaperLengths;
    p.Kinds[0] = {20, 80, 132};
    p.Kinds[1] = {20, 40, 66};
    p.Kinds[2] = {66, 80, 132};
    p.PageBufferSize = 66;
    FixedBlocks.Devices.Printer = Device("REPORT.PRN");
    InitPrinterDrivers();
    RasterBands = RasterBandState{};
  }
  void TearDown() override {
    FreeBandBuffer();
    RasterBands = RasterBandState{};
    platform::SetActivePage(0);
    ChannelTest::TearDown();
  }

  // Starts a report of Kind on printer Number, to a fresh REPORT.PRN.
  void StartOn(int number, int kind = 1, bool draft = false, const std::string& port = "REPORT.PRN") {
    std::filesystem::remove(Dir / port);
    FixedBlocks.Devices.Printer = Device(port);
    FixedBlocks.Devices.Printer.DriverNumber = number;
    bool failed = true;
    StartReport(kind, draft, failed);
    ASSERT_FALSE(failed);
  }
  std::string Printed(const std::string& port = "REPORT.PRN") { return ReadWholeFile(Dir / port); }

  // The part of the job between the start codes of case C (quality print)
  // and its end codes, each checked.
  static std::string Body(const PrinterCase& c, const std::string& printed, int pageLines) {
    std::string start = c.Reset(pageLines) + Bytes(c.NormalPitch) + Bytes(c.Quality);
    std::string end = Bytes(c.End);
    EXPECT_EQ(Hex(printed.substr(0, start.size())), Hex(start)) << c.Name;
    EXPECT_GE(printed.size(), start.size() + end.size()) << c.Name;
    if (printed.size() < start.size() + end.size()) return "";
    EXPECT_EQ(Hex(printed.substr(printed.size() - end.size())), Hex(end)) << c.Name;
    return printed.substr(start.size(), printed.size() - start.size() - end.size());
  }

  // The band for a page picture, and the picture as the page printer sets it.
  static void SetPagePicture(int left, int top, int right, int bottom, const PageBuffer* page, int indent = 0,
                             int centre = 0, int style = 0, bool on = true) {
    bool failed = true;
    NewBandBuffer(Channel.Metrics.PageRasterWidth, failed);
    ASSERT_FALSE(failed);
    RasterPicture& p = RasterBands.Picture;
    p = RasterPicture{};
    p.Left = left;
    p.Top = top;
    p.Right = right;
    p.Bottom = bottom;
    p.Indent = indent;
    p.CentreOffset = centre;
    p.LineStyle = style;
    p.Page = page;
    p.PictureOn = on;
  }
};

// Draws on the hidden screen page, which stays the active one: colour 15
// over the rectangle, then a frame and a diagonal in colour 0.
inline void DrawTestPicture(int left, int top, int right, int bottom) {
  platform::SetVisualPage(0);
  platform::SetActivePage(1);
  platform::SetFillStyle(platform::FillStyle::Solid, 15);
  platform::Bar(left, top, right, bottom);
  platform::SetColour(0);
  platform::Rectangle(left, top, right, bottom);
  platform::Line(left, top, right, bottom);
}

// The colour-0 pixels of the screen rectangle as dots: moved right by
// DotsRight, up to the rectangle's top row, and kept only up to screen
// column LastColumn.
inline std::set<std::pair<int, int>> PictureDots(int left, int top, int right, int bottom, int dotsRight,
                                                 int lastColumn = 1 << 30) {
  std::set<std::pair<int, int>> dots;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= std::min(right, lastColumn); ++x)
      if (platform::GetPixel(x, y) == 0) dots.insert({x + dotsRight, y - top});
  return dots;
}

}  // namespace kelvor::test

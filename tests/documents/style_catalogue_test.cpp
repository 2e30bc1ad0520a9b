// The style catalogue's text pages from files written by hand: the page's
// header, box and footer, a page per file that is there, names that are no
// plain file names left out, and byte 29 switching the text off and on;
// and the price tables of its entries, narrow and wide.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/style_catalogue.h"
#include "drivers/box_lines.h"
#include "setupdata/fixed_blocks.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

// A printed line as the paper shows it: the parts between carriage
// returns printed over each other, a blank leaving what lies under it.
std::string Overprinted(const std::string& line) {
  std::string paper;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = line.find('\r', start);
    const std::string part = line.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    if (paper.size() < part.size()) paper.resize(part.size(), ' ');
    for (std::size_t i = 0; i < part.size(); ++i)
      if (part[i] != ' ') paper[i] = part[i];
    if (cr == std::string::npos) return paper;
    start = cr + 1;
  }
}

class CatalogueTextTest : public test::DocumentTest {
 protected:
  std::string Dir;
  void SetUp() override {
    test::DocumentTest::SetUp();
    Dir = Top.Dir() + "texts/";
    std::filesystem::create_directories(Dir);
    FixedBlocks.Company.CatalogueText = Dir;
    FixedBlocks.Company.CatalogueIndent = 4;
    Catalogue = CatalogueState{};
  }
  std::vector<std::string> Pages(const std::string& names) {
    Channel.Printer.UnderlineOnCodes = "<U>";
    Channel.Printer.UnderlineOffCodes = "</U>";
    std::vector<std::string> lines = test::PrintedLines(
        Printed([&] { PrintCatalogueTextFiles(names, 1, "SUMMER WINDOWS", "PRICES INCLUDE FITTING"); }));
    for (std::string& l : lines) l = Overprinted(l);
    return lines;
  }
};

TEST_F(CatalogueTextTest, EachFileThatIsThereIsOneBoxedPageUnderTheHeader) {
  test::WriteWholeFile(Dir + "FRONT.TXT", "OUR RANGE\r\nOF WINDOWS\r\n");
  test::WriteWholeFile(Top.Dir() + "OUTSIDE.TXT", "NOT OURS\n");
  const auto lines = Pages("FRONT.TXT  MISSING.TXT ../OUTSIDE.TXT");
  ASSERT_EQ(lines.size(), 66u) << "one page: the missing file and the path are left out";
  const BoxLineCharacters& box = BoxLines(1);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  // The header centred in the 76 columns right of the indent of 4, between
  // the underline codes: 4 + (80 - 4 - 14) / 2 = 35 blanks.
  EXPECT_EQ(lines[2], std::string(35, ' ') + "<U>SUMMER WINDOWS</U>");
  EXPECT_EQ(lines[3], "    " + std::string(1, box.TopLeft) + std::string(74, box.Horizontal) + box.TopRight);
  // Text three columns right of the indent, inside the box sides at
  // columns 5 and 80; the carriage returns of the file are no text.
  const std::string side(1, box.Vertical);
  EXPECT_EQ(lines[4], "    " + side + "  OUR RANGE" + std::string(63, ' ') + side);
  EXPECT_EQ(lines[5], "    " + side + "  OF WINDOWS" + std::string(62, ' ') + side);
  for (int n = 7; n <= 64; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], "    " + side + std::string(74, ' ') + side) << n;
  EXPECT_EQ(lines[64], "    " + std::string(1, box.BottomLeft) + std::string(74, box.Horizontal) + box.BottomRight);
  // The footer, 4 + (76 - 22) / 2 = 31 blanks in; the page's last line.
  EXPECT_EQ(lines[65], std::string(31, ' ') + "PRICES INCLUDE FITTING");
  EXPECT_EQ(Catalogue.Line, 1);
}

TEST_F(CatalogueTextTest, Byte29SwitchesTheTextOffAndAByteThatIs29WithoutItsTopBitOn) {
  // "AB", then off: the hidden text and its line feed are no line; on
  // again at the next 29; "CD". Then 157 (29 with the top bit) turns it on
  // after an off, and a byte with the top bit prints without it ("E").
  test::WriteWholeFile(Dir + "BACK.TXT", std::string("AB\x1dHIDDEN\nSTILL\x1d" "CD\n") +
                                             "X\x1dskip\x9dY\xC5\x01\tZ\n" + "LAST");
  const auto lines = Pages("BACK.TXT");
  ASSERT_EQ(lines.size(), 66u);
  const std::string side(1, BoxLines(1).Vertical);
  EXPECT_EQ(lines[4], "    " + side + "  ABCD" + std::string(68, ' ') + side);
  EXPECT_EQ(lines[5], "    " + side + "  XYEZ" + std::string(68, ' ') + side);
  EXPECT_EQ(lines[6], "    " + side + "  LAST" + std::string(68, ' ') + side) << "a last line without its line feed";
  EXPECT_EQ(lines[7], "    " + side + std::string(74, ' ') + side);
}

TEST_F(CatalogueTextTest, TwoFilesGiveTwoPagesAndNoFileNoPage) {
  test::WriteWholeFile(Dir + "A.TXT", "ONE\n");
  test::WriteWholeFile(Dir + "B.TXT", "TWO\n");
  const auto lines = Pages("A.TXT B.TXT");
  ASSERT_EQ(lines.size(), 132u);
  EXPECT_NE(lines[4].find("ONE"), std::string::npos);
  EXPECT_NE(lines[66 + 4].find("TWO"), std::string::npos);
  EXPECT_TRUE(Pages("").empty());
  EXPECT_TRUE(Pages("NONE.TXT").empty());
}

// A grid of Widths x Heights: widths from 600 by 300, heights from 900 by
// 300, the price of a cell 100 x its row + 10 x its column + 0.25.
PriceGrid Grid(int widths, int heights) {
  PriceGrid g;
  g.LastRow = static_cast<int16_t>(widths);
  g.LastColumn = static_cast<int16_t>(heights);
  for (int r = 1; r <= widths; ++r) g.Cells[static_cast<std::size_t>(r)][0].Value = 600 + 300 * (r - 1);
  for (int c = 1; c <= heights; ++c) g.Cells[0][static_cast<std::size_t>(c)].Value = 900 + 300 * (c - 1);
  for (int r = 1; r <= widths; ++r)
    for (int c = 1; c <= heights; ++c)
      g.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Value = 100 * r + 10 * c + 0.25;
  return g;
}

TEST_F(CatalogueTextTest, ANarrowPriceTableIsCentredInNormalPitchAndRoundsItsPricesUp) {
  Channel.NormalWidth = 80;
  Channel.Printer.UnderlineOnCodes = "<U>";
  Channel.Printer.UnderlineOffCodes = "</U>";
  PriceGrid g = Grid(3, 2);
  g.Cells[2][1].AlternativeGlass = true;
  Catalogue.Line = 10;
  const auto lines = test::PrintedLines(Printed([&] { CataloguePriceTable(g, 1, true); }));
  // 2 side lines, the header, a side line and a line per height: 2 + 4.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Catalogue.Line, 16);
  // Width 3 x 5 + 10 = 25; margin 4 + (80 - 25 - 4) / 2 - 1 = 28.
  const std::string side = std::string(1, BoxLines(1).Vertical);
  const std::string box = "\r    " + side + std::string(74, ' ') + side;
  EXPECT_EQ(lines[0], "\r    " + side + std::string(74, ' ') + side);
  EXPECT_EQ(lines[2], std::string(28, ' ') + "H/W mm    " + "  600  900 1200" + box);
  // Height 900: 110.25, 210.25, 310.25 rounded up; the second underlined.
  EXPECT_EQ(lines[4], std::string(28, ' ') + "  900     " + "  111<U>  211</U>  311" + box);
  EXPECT_EQ(lines[5], std::string(28, ' ') + " 1200     " + "  121  221  321" + box);
  // Measuring counts the same lines and sends none.
  Catalogue.Line = 1;
  EXPECT_TRUE(Printed([&] { CataloguePriceTable(g, 1, false); }).empty());
  EXPECT_EQ(Catalogue.Line, 7);
}

TEST_F(CatalogueTextTest, APriceTableWiderThanTheBoxPrintsInCondensedPitch) {
  Channel.NormalWidth = 80;
  Channel.CondensedWidth = 132;
  Channel.Printer.CondensedPitchCodes = "<C>";
  Channel.Printer.NormalPitchCodes = "<N>";
  const PriceGrid g = Grid(20, 1);
  const auto lines = test::PrintedLines(Printed([&] { CataloguePriceTable(g, 1, true); }));
  ASSERT_EQ(lines.size(), 5u);
  // Width 20 x 5 + 10 = 110, more than 80 - 4 - 2; x = 4 x 132 / 80 =
  // 6.6, rounded 7; margin 7 + (132 - 110 - 7) / 2 - 1 = 13.
  EXPECT_EQ(lines[2].substr(0, 3 + 13 + 10), "<C>" + std::string(13, ' ') + "H/W mm    ");
  EXPECT_EQ(lines[4].substr(0, 3 + 13 + 15), "<C>" + std::string(13, ' ') + "  900       111");
  EXPECT_NE(lines[4].find("2011<N>\r"), std::string::npos) << lines[4];
}

}  // namespace
}  // namespace kelvor

// The style catalogue's text pages from files written by hand: the page's
// header, box and footer, a page per file that is there, names that are no
// plain file names left out, and byte 29 switching the text off and on.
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

}  // namespace
}  // namespace kelvor

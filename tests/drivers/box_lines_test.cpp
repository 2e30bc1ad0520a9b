// The documents' box lines and page headings, worked by hand from the code
// page 437 line characters: single DA C4 BF B3 C0 D9 C3 B4, double C9 CD BB
// BA C8 BC with the single-line junctions C7 B6 D1 CF and the crossing D8.
#include "drivers/box_lines.h"

#include <filesystem>

#include "tests/drivers/channel_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

std::string Times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

class BoxLinesTest : public test::ChannelTest {
 protected:
  void SetUp() override {
    test::ChannelTest::SetUp();
    Channel.LineWidth = 80;
    Channel.PageLines = 66;
  }
  // What a job printing through Body sends to the port.
  template <typename Body>
  std::string Printed(Body body) {
    OpenOutputs(Device("BOX.PRN"), true, false, false);
    body();
    CloseOutputs();
    std::string bytes = test::ReadWholeFile(Dir / "BOX.PRN");
    std::filesystem::remove(Dir / "BOX.PRN");
    return bytes;
  }
};

TEST_F(BoxLinesTest, BoxLinesOfEachStyle) {
  EXPECT_EQ(Hex(BoxTopText(1, 0)), Hex("\xDA" + Times(78, '\xC4') + "\xBF"));
  EXPECT_EQ(Hex(BoxBottomText(2, 3)), Hex("   \xC8" + Times(75, '\xCD') + "\xBC"));
  EXPECT_EQ(Hex(BoxSideText(1, 2)), Hex("  \xB3" + Times(76, ' ') + "\xB3"));
  EXPECT_EQ(Hex(BoxDividerText(2, 1)), Hex("\xC7" + Times(78, '\xC4') + "\xB6"));
  EXPECT_EQ(Hex(BlankBoxLine(2)), Hex("\xBA" + Times(78, ' ') + "\xBA"));
  // Box lines off: blanks in every place, so the columns stay where they are.
  EXPECT_EQ(BoxTopText(0, 4), Times(80, ' '));
  EXPECT_EQ(BoxDividerText(0, 0), Times(80, ' '));
  EXPECT_EQ(BoxLines(7).Vertical, ' ');
  const BoxLineCharacters& d = BoxLines(2);
  EXPECT_EQ(Hex(std::string{d.Crossing, d.JunctionDown, d.JunctionUp}), "D8 D1 CF");
  const BoxLineCharacters& s = BoxLines(1);
  EXPECT_EQ(Hex(std::string{s.Crossing, s.JunctionDown, s.JunctionUp, s.JunctionRight, s.JunctionLeft}), "C5 C2 C1 C3 B4");
}

TEST_F(BoxLinesTest, AWideBoxIsDrawnAllTheWay) {
  Channel.LineWidth = 200;
  EXPECT_EQ(Hex(BoxTopText(1, 0)), Hex("\xDA" + Times(198, '\xC4') + "\xBF"));
  EXPECT_EQ(BoxDividerText(1, 2).size(), 200u);
}

TEST_F(BoxLinesTest, PageHeadingsCentreTheTitleAndEndThePageNumberBeforeTheLastColumn) {
  // 80 - 31 = 49, 49 / 2 = 24: the title from column 24; "PAGE 1 OF 2" in
  // columns 69-79, column 80 blank.
  const std::string title = "QUOTE FROM HARTWELL GLAZING LTD";
  ASSERT_EQ(title.size(), 31u);
  Channel.PageNumber = 1;
  Channel.PageCount = 2;
  EXPECT_EQ(PageHeadingText(title), Times(23, ' ') + title + Times(14, ' ') + "PAGE 1 OF 2 ");
  Channel.PageNumber = 0;
  EXPECT_EQ(PageHeadingText(title), Times(23, ' ') + title + Times(15, ' ') + "PAGE  OF 2 ");
  Channel.PageNumber = 12;
  Channel.PageCount = 140;
  EXPECT_EQ(PageHeadingText(title).substr(65), "PAGE 12 OF 140 ");
  EXPECT_EQ(CentreText("AB"), Times(38, ' ') + "AB" + Times(40, ' '));
  EXPECT_EQ(Printed([&] { PrintPageHeading(title); }), PageHeadingText(title) + "\r\n");
}

TEST_F(BoxLinesTest, FinishingAPageClosesTheBoxDownToItsLastLine) {
  const std::string side = "\r  \xB3" + Times(76, ' ') + "\xB3\r\n";  // indent 2
  const std::string bottom = "\xC0" + Times(78, '\xC4') + "\xD9\r\n";  // always at indent 0
  struct Case {
    int row;
    int sides;
    bool emptyLine;
  };
  // Row 60 of 66: the lines 62 to 66 get sides; the page ends one line short.
  const Case cases[] = {{60, 5, true}, {66, 0, false}, {65, 0, true}, {64, 1, true}};
  for (const Case& c : cases) {
    std::string expected;
    for (int i = 0; i < c.sides; ++i) expected += side;
    expected += bottom;
    if (c.emptyLine) expected += "\r\n";
    EXPECT_EQ(Hex(Printed([&] { FinishBoxPage(1, 2, c.row); })), Hex(expected)) << c.row;
  }
}

TEST_F(BoxLinesTest, ASideLinePrintsOverTheCurrentLine) {
  EXPECT_EQ(Printed([] {
              OutText("  TEXT");
              PrintBoxSide(2, 0, false);
              PrintBoxTop(0, 0);
            }),
            "  TEXT\r\xBA" + Times(78, ' ') + "\xBA" + Times(80, ' ') + "\r\n");
}

}  // namespace
}  // namespace kelvor

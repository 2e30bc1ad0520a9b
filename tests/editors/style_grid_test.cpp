// The style picture grid on the headless EGA screen (640 x 350): styles made
// by hand and stored in a style library of their own, laid out at a quarter
// of their size with the rectangles worked out by hand; the browse turning
// its pages and taking clicks inside the pictures.
#include "editors/design/style_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sound.h"
#include "tests/editors/picker_support.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

// The page of the grid on EGA: 504000 div ((640 - 20) x 4 + 8) = 202 pixels
// high, its pictures kept above 202 - 5 = 197; the rows end at 640 - 30 =
// 610.
constexpr int PageBottom = 197;

class StyleGridTest : public test::PickerTest {
 public:
  PickList Styles;
  PickList Candidates;  // window system 1, which has no mullion
  WindowSpec Design;

  void SetUp() override {
    test::PickerTest::SetUp();
    test::SetSystemProfile(1, 1);
    test::SetSystemProfile(2, 1);
    SetFlagField(test::System(), PLSystemRec::HeadSlopes + 2, true);  // a level head
    AddPickItem("", Candidates, 1, true);
    // A screen without side buttons: the work area as wide as the screen.
    Screen.SideButtons.fill(SideButtonNone);
    DrawScreenFrame("");
    SetWorkView();
  }
  void TearDown() override {
    CloseStyleGrid();
    test::PickerTest::TearDown();
  }

  // A style of one fixed pane Width x Height.
  static void Store(const std::string& name, int32_t width, int32_t height) {
    BoxList design;
    GetNewLink(design) = test::DesignBox(0, 0, width, height, SideBytes{1, 1, 1, 1});
    ASSERT_TRUE(WriteStyle(name, design));
  }
  // A style of two panes side by side, 400 x 200: it needs a mullion.
  static void StoreTwoLights(const std::string& name) {
    BoxList design;
    GetNewLink(design) = test::DesignBox(0, 0, 200, 200, SideBytes{1, 0, 1, 1});
    GetNewLink(design) = test::DesignBox(200, 0, 400, 200, SideBytes{0, 1, 1, 1});
    ASSERT_TRUE(WriteStyle(name, design));
  }
  void List() { ListStyles(StyleCategoryAll, Styles); }

  // One page laid out from Current at a quarter size, heights as they are.
  std::vector<std::string> LayOut(int32_t& current, uint16_t flags = 0) {
    StyleFilesOpen open;
    bool placed = false;
    DrawStyleGrid("", Styles, current, static_cast<uint16_t>(flags | GridLayOutOnly), Candidates, Design, 4, 1.0,
                  placed);
    return Placed();
  }
  static std::vector<std::string> Placed() {
    std::vector<std::string> names;
    for (int i = 0; i < StyleGrid.HitCount; ++i) names.push_back(StyleGrid.Hits[static_cast<std::size_t>(i)].Name);
    return names;
  }
  static std::vector<int> Rect(int i) {
    const PictureHit& h = StyleGrid.Hits[static_cast<std::size_t>(i)];
    return {h.Left, h.Top, h.Right, h.Bottom};
  }
  // The height of a name in the grid's font: a row is the tallest picture,
  // the name under it and 8 pixels.
  static int NameHeight() {
    SetScaledText();
    const int h = platform::TextHeight("W");
    SetNormalText();
    return h;
  }
};

TEST_F(StyleGridTest, PicturesArePlacedInRowsThatEndBeforeTheRightLimit) {
  // Four styles 400 wide (100 pixels), then one 520 wide (130): it ends
  // exactly at the limit, 470 + 130 + 10 = 610, and stays in the row; the
  // sixth starts the second row at 30, 15 + 50 + the name's height + 8 down.
  for (const char* name : {"A1", "A2", "A3", "A4"}) Store(name, 400, 200);
  Store("A5", 520, 200);
  Store("A6", 400, 200);
  List();
  SetScaledText();
  ASSERT_LT(platform::TextWidth("A6"), 100);  // the pictures give the columns
  int32_t current = 1;
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6"}));
  EXPECT_EQ(current, 0);
  const int row2 = 15 + 50 + NameHeight() + 8;
  const std::vector<std::vector<int>> expected = {{30, 15, 130, 65},  {140, 15, 240, 65}, {250, 15, 350, 65},
                                                  {360, 15, 460, 65}, {470, 15, 600, 65}, {30, row2, 130, row2 + 50}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Rect(i), expected[static_cast<std::size_t>(i)]) << i;

  // One pixel wider (524 wide, 131 pixels) passes the limit: a row of its
  // own.
  Store("A5", 524, 200);
  List();
  current = 1;
  LayOut(current);
  EXPECT_EQ(Rect(4), (std::vector<int>{30, row2, 161, row2 + 50}));
  EXPECT_EQ(Rect(5), (std::vector<int>{171, row2, 271, row2 + 50}));
}

TEST_F(StyleGridTest, APageEndsAboveTheBottomAndTheNextStartsWithTheStyleLeftOver) {
  // Rows of five 50 pixels high, 58 and the name's height apart: a third
  // row would reach past 197, so a page holds ten.
  for (int i = 1; i <= 12; ++i) Store("A" + std::to_string(i), 400, 200);
  List();
  const int row3 = 15 + 2 * (50 + NameHeight() + 8);
  ASSERT_GT(row3 + 50 + 10, PageBottom);
  int32_t current = 1;
  EXPECT_EQ(LayOut(current).size(), 10u);
  EXPECT_EQ(current, 11);
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A11", "A12"}));
  EXPECT_EQ(Rect(0), (std::vector<int>{30, 15, 130, 65}));
  EXPECT_EQ(current, 0);
}

TEST_F(StyleGridTest, AStyleNoCandidateSystemMakesIsSkipped) {
  Store("A1", 400, 200);
  StoreTwoLights("A2");  // a mullion, which window system 1 does not have
  Store("A3", 400, 200);
  List();
  int32_t current = 1;
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A1", "A3"}));
  EXPECT_EQ(Rect(1), (std::vector<int>{140, 15, 240, 65}));
  // Without candidate systems every style is shown.
  FreePickList(Candidates);
  current = 1;
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(StyleGridTest, WithTheSameGroupOnlyAGroupNeverSharesItsPage) {
  for (const char* name : {"A1", "A2", "B1", "B2"}) Store(name, 400, 200);
  List();
  int32_t current = 1;
  EXPECT_EQ(LayOut(current, GridSameGroup), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(current, 3);
  EXPECT_EQ(LayOut(current, GridSameGroup), (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(Rect(0), (std::vector<int>{30, 15, 130, 65}));
  EXPECT_EQ(current, 0);
  current = 1;
  EXPECT_EQ(LayOut(current).size(), 4u);  // without the flag one page
}

// Beside side buttons the rows end 10 pixels before the work area does: at
// 639 - 89 - 20 - 9 = 521 on the screen with its side bar, four pictures
// of 100 pixels to a row.
TEST_F(StyleGridTest, BesideTheSideButtonsTheRowsEndBeforeTheWorkAreaDoes) {
  for (const char* name : {"A1", "A2", "A3", "A4", "A5"}) Store(name, 400, 200);
  List();
  BlankSideButtons();
  DrawScreenFrame("");
  SetWorkView();
  int32_t current = 1;
  EXPECT_EQ(LayOut(current).size(), 5u);
  EXPECT_EQ(Rect(3), (std::vector<int>{360, 15, 460, 65}));
  EXPECT_EQ(Rect(4)[0], 30);
}

// A picture taller than a whole page stands alone on a page of its own, cut
// off at its bottom, and the pages go on after it.
TEST_F(StyleGridTest, APictureTallerThanAPageIsShownAloneOnItsPage) {
  Store("A1", 400, 200);
  Store("A2", 400, 1000);  // 250 pixels high
  Store("A3", 400, 200);
  List();
  int32_t current = 1;
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(current, 2);
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A2"}));
  EXPECT_EQ(Rect(0), (std::vector<int>{30, 15, 130, 265}));
  EXPECT_EQ(current, 3);
  EXPECT_EQ(LayOut(current), (std::vector<std::string>{"A3"}));
}

// The same for a picture wider than a whole row.
TEST_F(StyleGridTest, APictureWiderThanARowIsShownAloneOnItsRow) {
  Store("A1", 2800, 200);  // 700 pixels wide
  Store("A2", 400, 200);
  List();
  int32_t current = 1;
  EXPECT_EQ(LayOut(current).size(), 2u);
  const int row2 = 15 + 50 + NameHeight() + 8;
  EXPECT_EQ(Rect(0), (std::vector<int>{30, 15, 730, 65}));
  EXPECT_EQ(Rect(1), (std::vector<int>{30, row2, 130, row2 + 50}));
  EXPECT_EQ(current, 0);
}

class StyleBrowseTest : public StyleGridTest {
 public:
  void SetUp() override {
    StyleGridTest::SetUp();
    for (int i = 1; i <= 12; ++i) Store("A" + std::to_string(i), 400, 200);
    Store("B1", 400, 200);
    Store("B2", 400, 200);
    List();
  }
  uint8_t Browse(uint16_t flags, std::string& picked, int32_t& current) {
    return BrowseStyleGrid("", flags, Candidates, Design, picked, Styles, current);
  }
};

TEST_F(StyleBrowseTest, PgDnTurnsToTheNextPageAndPgUpBackToThePreviousGroupsStart) {
  // Pages of the same group: A1-A12, B1-B2.
  PressKey(test::ScanPgDn);
  PressKey(test::ScanPgDn);
  Pause();
  ClickAt(80, 20);  // the first picture: B1
  std::string picked;
  int32_t current = 1;
  EXPECT_EQ(Browse(GridOpenWindow | GridSameGroup, picked, current), CmdAccept);
  EXPECT_EQ(picked, "B1");
  EXPECT_EQ(current, 13);

  // From the B page PgUp goes back to the first A, not to A11.
  PressKey(test::ScanPgUp);
  Pause();
  ClickAt(80, 20);
  EXPECT_EQ(Browse(GridSameGroup, picked, current), CmdAccept);
  EXPECT_EQ(picked, "A1");
  EXPECT_EQ(current, 1);

  // A click in the upper scroll strip goes back too; on the first page, and
  // on the last with PgDn, there is nowhere to go: the error beep.
  current = 13;
  test::Script.push_back(test::MouseAt(WorkAreaLeft + 100, 20, true));
  test::Script.push_back(test::MouseAt(WorkAreaLeft + 100, 20, false));
  PressKey(test::ScanPgUp);
  Pause();
  PressKey(test::ScanEsc);
  const int tones = platform::ToneCount();
  EXPECT_EQ(Browse(GridSameGroup, picked, current), CmdEscape);
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(current, 1);
  EXPECT_GT(platform::ToneCount(), tones);
}

TEST_F(StyleBrowseTest, AClickInMultiSelectFlipsAMarkAndInvertsThePicture) {
  // The page as drawn without marks.
  int32_t current = 1;
  bool placed = false;
  {
    StyleFilesOpen open;
    DrawStyleGrid("", Styles, current, GridOpenWindow, Candidates, Design, GridScaleDivisor, Screen.PixelScale,
                  placed);
  }
  const std::vector<int> first = Rect(0);
  auto pixels = [&] {
    std::vector<int> p;
    for (int y = first[1]; y <= first[3]; ++y)
      for (int x = first[0]; x <= first[2]; ++x) p.push_back(platform::GetPixel(x, y));
    return p;
  };
  const std::vector<int> plain = pixels();
  CloseStyleGrid();

  ClickAt(80, 20);
  PressKey(test::ScanEsc);
  std::string picked;
  current = 1;
  EXPECT_EQ(Browse(GridOpenWindow | GridMultiSelect | GridSameGroup, picked, current), CmdEscape);
  EXPECT_EQ(picked, "A1");
  EXPECT_EQ(GetListNode(Styles, 1)->Mark, 1);
  std::vector<int> inverted = plain;
  for (int& c : inverted) c = ~c & 15;
  EXPECT_EQ(pixels(), inverted);

  // Drawn again the marked picture is inverted; a second click turns it
  // back and clears the mark; a click beside the pictures flips the page.
  ClickAt(80, 20);
  ClickAt(300, 190);
  PressKey(test::ScanEsc);
  EXPECT_EQ(Browse(GridMultiSelect | GridSameGroup, picked, current), CmdEscape);
  EXPECT_EQ(GetListNode(Styles, 1)->Mark, 1);  // cleared, then flipped with the page
  EXPECT_EQ(pixels(), inverted);
  ASSERT_GT(StyleGrid.HitCount, 1);
  for (int i = 0; i < StyleGrid.HitCount; ++i)
    EXPECT_EQ(GetListNode(Styles, StyleGrid.Hits[static_cast<std::size_t>(i)].Node)->Mark, 1) << i;
  EXPECT_EQ(GetListNode(Styles, 13)->Mark, 0);  // B1, on the next page
}

// The marking of styles for a catalogue: marks set by clicks over two
// pages are kept, and only the marked styles remain in the list.
TEST_F(StyleBrowseTest, MarkingKeepsTheStylesMarkedOnEveryPageUntilF10) {
  ClickPicture(0);  // A1
  ClickPicture(2);  // A3
  PressKey(test::ScanPgDn);
  Pause();
  ClickPicture(1);  // B2, on the B page
  Pause();
  PressKey(test::ScanF10);
  PickList marked;
  MarkStylesInGrid("", Candidates, Design, "A", marked);
  std::vector<std::string> names;
  for (const PickListNode& n : marked.Nodes) names.push_back(n.Name.str());
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A3", "B2"}));
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_EQ(StyleGrid.Window, 0);  // the grid's window closed
  EXPECT_TRUE(test::Script.empty());

  // Escape ends the marking too, with what was marked.
  ClickPicture(1);  // A2
  PressKey(test::ScanEsc);
  MarkStylesInGrid("", Candidates, Design, "A", marked);
  ASSERT_EQ(CountListNodes(marked), 1);
  EXPECT_EQ(marked.Nodes.front().Name.str(), "A2");
  FreePickList(marked);
}

}  // namespace
}  // namespace kelvor

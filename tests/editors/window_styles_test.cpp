// The window-styles screens on the demo installation, driven by keys and
// clicks at points worked out from the drawing area: a new style drawn and
// stored, styles deleted with every price list of their names, and the
// catalogue's choices reaching the catalogue.
#include "editors/styles/window_styles_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editors/styles/catalogue_choices.h"
#include "editors/styles/price_grid.h"
#include "editors/styles/style_deletion.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "editors/window/box_tools.h"
#include "ui/menus.h"
#include "setupdata/product_systems.h"
#include "tests/editors/style_screens_support.h"

namespace kelvor {
namespace {

using test::Script;

constexpr uint8_t ScanF8 = 66, ScanF11 = 0x85;

class WindowStylesTest : public test::StyleScreensTest {
 public:
  static void PressKey(uint8_t scan) { Script.push_back(test::Key(scan)); }
  static void ClickScreen(int x, int y) { test::Click(x, y); }
  static void ClickButton(int n) { ClickScreen(SideButtonX(n) + 10, SideButtonY(n) + 10); }
  // A press at the first point of the work area, moves through the others,
  // the release at the last.
  static void Drag(const std::vector<std::pair<int, int>>& points) {
    for (const auto& [x, y] : points) Script.push_back(test::MouseAt(x + WorkAreaLeft, y + WorkAreaTop, true));
    Script.push_back(test::MouseAt(points.back().first + WorkAreaLeft, points.back().second + WorkAreaTop, false));
  }
};

// A new style TWOLIGHT: its frame left as it is (F10), a mullion drawn down
// the middle of the default window (0.3 to 0.7 of the drawing area), the
// opener tools (the switch at the top of the side bar) giving the left pane
// opener 7 (button 15) and the right one opener 8 (button 4), the sashes
// divided equally (F11) and the style stored on the way to the price list
// (F8).
TEST_F(WindowStylesTest, ANewStyleIsDrawnWithTheToolsAndStored) {
  SetToolIcons(0);
  DrawScreenFrame("STYLE DESIGN");
  SetWorkView();
  const platform::ViewportSettings view = platform::GetViewport();
  const int w = view.Right - view.Left, h = view.Bottom - view.Top;
  const int middle = w / 2, top = h * 3 / 10 + 12, bottom = h * 7 / 10 - 12;
  Keys("TWOLIGHT\n");
  Pause();
  PressKey(test::ScanF10);  // the frame as it is
  ClickButton(15);          // a single mullion
  Drag({{middle, top}, {middle, h / 2}, {middle, bottom}});
  ClickScreen(platform::GetMaxX() - Screen.SideBarWidth / 2, 20);  // the opener tools
  ClickButton(15);
  ClickScreen(w * 4 / 10 + WorkAreaLeft, h / 2 + WorkAreaTop);
  ClickButton(4);
  ClickScreen(w * 6 / 10 + WorkAreaLeft, h / 2 + WorkAreaTop);
  PressKey(ScanF11);
  Pause();
  PressKey(ScanF8);
  StyleDesign();
  EXPECT_TRUE(Script.empty());
  EXPECT_TRUE(StyleWork.ToPriceList);
  EXPECT_EQ(StyleWork.ToolSet, 1);
  BoxList stored;
  ASSERT_TRUE(ReadStyleDesign("TWOLIGHT", stored));
  ASSERT_EQ(CountListNodes(stored), 2);
  const WindowBox& left = stored.Nodes.front();
  const WindowBox& right = stored.Nodes.back();
  EXPECT_EQ(left.OpenerCode, 7);
  EXPECT_EQ(right.OpenerCode, 8);
  EXPECT_EQ(left.RightX, right.LeftX);
  EXPECT_NEAR(left.RightX - left.LeftX, right.RightX - right.LeftX, 1);
  EXPECT_EQ(left.SideKinds.Right, SideKindBar);
  EXPECT_EQ(CheckStyleLibrary(), "");
  EXPECT_EQ(SessionVars.Settings.WorkStyleName.str(), "TWOLIGHT");
}

// Price lists and index records under numbers no window system of the
// setup has (0, 99) go with the style, as do those of system 1; a new style
// of the name starts without them.
TEST_F(WindowStylesTest, DeletingAStyleRemovesEveryPriceListOfItsName) {
  PriceGrid grid;
  grid.LastRow = grid.LastColumn = 1;
  grid.Cells[1][0].Value = 600;
  grid.Cells[0][1].Value = 600;
  grid.Cells[1][1].Value = 100;
  for (int16_t choice : {0, 2, 99}) {
    ASSERT_TRUE(WritePriceGrid("CASEMENT", grid, Choice(choice)));
    WriteStyleIndexRec("CASEMENT", Choice(choice), StyleIndexRecord{});
  }
  ASSERT_TRUE(PriceListExists("CASEMENT", Choice(1)));
  EXPECT_TRUE(DeleteStyleFully("CASEMENT"));
  EXPECT_FALSE(StyleExists("CASEMENT"));
  for (int16_t choice : {0, 1, 2, 99}) {
    SCOPED_TRACE(choice);
    EXPECT_FALSE(PriceListExists("CASEMENT", Choice(choice)));
    StyleIndexRecord rec;
    ReadStyleIndexRec("CASEMENT", Choice(choice), rec);
    EXPECT_EQ(rec.Present, 0);
  }
  EXPECT_EQ(CheckStyleLibrary(), "");
  // The other styles keep theirs.
  EXPECT_TRUE(PriceListExists("TOPHUNG", Choice(1)));
  BoxList design;
  ASSERT_TRUE(ReadStyleDesign("TOPHUNG", design));
  ASSERT_TRUE(WriteStyle("CASEMENT", design));
  EXPECT_FALSE(PriceListExists("CASEMENT", Choice(1)));
}

// The deletion screen in a multi-user installation takes resource 8 once:
// it reaches its name dialog (a second take of its own lock would wait for
// ever) and gives the resource back at the end. A typed name that is not
// stored is refused (16); CASEMENT typed and confirmed goes.
TEST_F(WindowStylesTest, TheDeletionScreenHoldsItsResourceOnceAndDeletesTheStyleTyped) {
  test::WriteWholeFile(Dir / "KELVOR.MU", "");
  OpenMultiUserFile();
  ASSERT_TRUE(DosFiles.MultiUser);
  ClaimStation();
  Keys("NOSUCH\n");
  Pause();
  PressKey(test::ScanEnter);  // box 16
  Pause();
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("CASEMENT\n");
  Pause();
  PressKey(test::ScanF1);  // dialog 47: yes
  Pause();
  PressKey(test::ScanEsc);
  DeleteStyles();
  EXPECT_TRUE(Script.empty());
  const std::vector<int16_t> seen = test::DialogsSeen();
  EXPECT_EQ(std::vector<int16_t>(seen.begin(), seen.end()), (std::vector<int16_t>{49, 16, 49, 47, 49}));
  EXPECT_FALSE(StyleExists("CASEMENT"));
  EXPECT_FALSE(PriceListExists("CASEMENT", Choice(1)));
  bool busy = true;
  TestResource(ResourceStyleDeletion, busy);
  EXPECT_FALSE(busy);
}

// Copies typed as 0 reach the catalogue as 1, with every style in its price
// list and the glazed casement system marked.
TEST_F(WindowStylesTest, ACatalogueOfNoCopiesPrintsOne) {
  static int copies = -1;
  static std::size_t styles = 0;
  CatalogueHooks.PrintStyleCatalogue = [](const PickList&, const PickList& priceList) {
    copies = SessionVars.Settings.CatalogueSetting;
    styles = priceList.Nodes.size();
  };
  SessionVars.Settings.CatalogueSwitches[0] = true;  // every style
  SessionVars.Settings.CatalogueSetting = 3;
  // Down to the copies, 0 typed; dialog 104's first line Y; printer ready.
  Keys("vvvv");
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("0");
  PressKey(test::ScanF1);
  Pause();
  Keys("Y");
  PressKey(test::ScanF1);
  Pause();
  PressKey(test::ScanF1);  // box 5: start
  PrintCatalogueChoices();
  EXPECT_TRUE(Script.empty());
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(styles, 5u);
  EXPECT_EQ(SessionVars.Settings.CatalogueSetting, 1);
  EXPECT_TRUE(GetFlagField(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::Marks));
  EXPECT_FALSE(GetFlagField(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::Marks + 1));
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// A stored style read into style design (its heights divided by the
// screen's pixel scale and cut) and saved again (multiplied back, 1 added
// and cut): once saved from a screen, it keeps its extents and its transom
// through every further read and save, on the EGA screen (639 / 349 / (4 /
// 3) = 1.3732) and the VGA one (639 / 479 / (4 / 3) = 1.0005), one after the
// other. F11 divides the sashes again, so that the design counts as changed
// and is stored.
TEST_F(WindowStylesTest, AStyleSavedFromTheScreenKeepsItsSizeThroughReadsAndSaves) {
  auto saveOn = [this](double scale) {
    Screen.PixelScale = scale;
    Script.clear();
    SessionVars.Settings.WorkStyleName = "TOPHUNG";
    PressKey(ScanF11);
    Pause();
    PressKey(test::ScanEsc);
    StyleDesign();
    EXPECT_TRUE(Script.empty());
    BoxList design;
    EXPECT_TRUE(ReadStyleDesign("TOPHUNG", design));
    int32_t l = 0, t = 0, r = 0, b = 0;
    GetBoxExtents(design, l, t, r, b);
    return std::make_tuple(l, t, r, b, design.Nodes.empty() ? 0 : design.Nodes.front().BottomY);
  };
  const double ega = 639.0 / 349 / (4.0 / 3), vga = 639.0 / 479 / (4.0 / 3);
  // The demo style as its source has it, 0 to 240 with the vent to 60, is
  // saved from the EGA screen once: 240 / 1.3732 = 174.8, cut 174, then
  // 174 x 1.3732 + 1 = 239.9, cut 239; the top 0 stays 0 on the screen and
  // becomes 1; the vent 60 / 1.3732 = 43.7, 43, 43 x 1.3732 + 1 = 60.05, 60.
  const auto first = saveOn(ega);
  EXPECT_EQ(first, std::make_tuple(0, 1, 200, 239, 60));
  for (const double scale : {ega, vga, ega}) {
    SCOPED_TRACE(scale);
    EXPECT_EQ(saveOn(scale), first);
  }
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// From the menu: style design on CASEMENT, F8 to its price list (the glazed
// casement system chosen), F8 there back to style design, Esc, Esc: the
// two screens hand the style to each other without the menu.
TEST_F(WindowStylesTest, StyleDesignAndThePriceListHandTheStyleOver) {
  Keys("\n");  // menu 202: Style Design
  Pause();
  Keys("CASEMENT\n");
  Pause();
  PressKey(ScanF8);
  Pause();
  Keys("\n");  // ENTER SYSTEM: the first, the glazed casement
  Pause();
  PressKey(ScanF8);  // back to style design
  Pause();
  PressKey(test::ScanEsc);
  Pause();
  PressKey(test::ScanEsc);  // the menu
  Menus.Depth = 1;  // below the main menu, where Esc leaves the menu
  WindowStylesMenu();
  Menus.Depth = 0;
  EXPECT_TRUE(Script.empty());
  EXPECT_EQ(SessionVars.Settings.WorkStyleName.str(), "CASEMENT");
  EXPECT_EQ(StyleWork.Window.SystemChoice, 1);
  EXPECT_FALSE(StyleWork.ToPriceList);
  EXPECT_FALSE(StyleWork.ToStyleDesign);
}

}  // namespace
}  // namespace kelvor

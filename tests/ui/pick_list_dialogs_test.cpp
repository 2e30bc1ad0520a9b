#include "ui/pick_list_dialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "tests/support/png_picture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::Char;
using test::Click;
using test::Key;
using test::MouseAt;
using test::Script;
using test::ScanEnd, test::ScanEnter, test::ScanEsc, test::ScanHome, test::ScanPgDn, test::ScanPgUp,
    test::ScanDown, test::ScanUp;
using test::StepsTaken;
using test::TakeScriptStep;

// A screen point in the middle of row Row of window Win (opened in the work area).
int RowScreenX(int win) { return Windows.Slots[win].Left + WorkAreaLeft + 12; }
int RowScreenY(int win, int row) {
  const TextWindow& w = Windows.Slots[win];
  return w.Top + WorkAreaTop + (row - 1) * w.LineHeight + w.LineHeight / 2;
}
void FillList(PickList& list, int count) {
  for (int i = 1; i <= count; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "Item %04d", i);
    AddPickItem(text, list, i, false);
  }
}

// How many pixels of the band of row Row of window Win show Colour.
int ColourInRow(int win, int row, int colour) {
  const TextWindow& w = Windows.Slots[win];
  platform::ViewportSettings view = platform::GetViewport();
  SetWorkView();
  int hits = 0;
  for (int y = w.Top + (row - 1) * w.LineHeight + 1; y <= w.Top + row * w.LineHeight; ++y)
    for (int x = w.Left; x < w.Left + w.Columns * w.CharWidth; ++x) hits += platform::GetPixel(x, y) == colour;
  platform::SetViewport(view.Left, view.Top, view.Right, view.Bottom, view.Clip);
  return hits;
}
int RowWidthPixels(int win) {
  const TextWindow& w = Windows.Slots[win];
  return w.Columns * w.CharWidth * w.LineHeight;
}

struct PickListTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;
  PickList List;
  int Win = 0;
  int32_t First = 1;
  int32_t Current = 1;
  std::string Result;

  void SetUp() override {
    test::StartHeadlessScreen(Dir.Dir());
    platform::SoundInit();
    InitPickListDialogs();
    DrawScreenFrame("");
    test::StartScript();
  }
  void TearDown() override {
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  void OpenList(int rows) { OpenTextWindow(Win, 20, 20, 14, rows, 1, 1, true, false); }
  // Runs the list in Win with the steps queued; the code it ended with.
  uint8_t Run(uint16_t flags = PickPaintFirst, int otherWin = 0) {
    RunPickList(Result, otherWin, Win, List, CountListNodes(List), First, Current, flags);
    return Keyboard.CommandCode;
  }
  int Beeps() const { return platform::ToneCount() / 2; }
};

TEST_F(PickListTest, KeysMoveTheHighlightAndThePage) {
  struct Case {
    const char* Name;
    int Count, Rows, Start;
    std::vector<uint8_t> Keys;
    int WantFirst, WantCurrent, WantBeeps;
  };
  const Case cases[] = {
      {"PgDn moves page and highlight together", 25, 10, 1, {ScanPgDn}, 11, 11, 0},
      {"the page stops at the end, the highlight goes on", 25, 10, 1, {ScanPgDn, ScanPgDn}, 16, 21, 0},
      {"PgDn on the last page goes to the last item", 25, 10, 1, {ScanPgDn, ScanPgDn, ScanPgDn}, 16, 25, 0},
      {"PgDn on the last item beeps", 25, 10, 25, {ScanPgDn}, 16, 25, 1},
      {"PgUp on the first page goes to item 1", 25, 10, 3, {ScanPgUp}, 1, 1, 0},
      {"PgUp on item 1 beeps", 25, 10, 1, {ScanPgUp}, 1, 1, 1},
      {"PgUp from the end", 25, 10, 25, {ScanPgUp}, 6, 15, 0},
      {"Up on the top row jumps to the page's last row", 25, 10, 1, {ScanUp}, 1, 10, 0},
      {"Down on the last row jumps to the page's first row", 25, 10, 1, {ScanPgDn, ScanUp, ScanDown}, 11, 11, 0},
      {"Down on the last item of a short page", 3, 10, 3, {ScanDown}, 1, 1, 0},
      {"End and Home", 25, 10, 4, {ScanEnd}, 16, 25, 0},
      {"Home from the end", 25, 10, 25, {ScanHome}, 1, 1, 0},
      {"End in a short list leaves First at 1", 3, 10, 1, {ScanEnd}, 1, 3, 0},
      {"Home on item 1 beeps", 25, 10, 1, {ScanHome}, 1, 1, 1},
      {"End on the last item beeps", 25, 10, 4, {ScanEnd, ScanEnd}, 16, 25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    FreePickList(List);
    FillList(List, c.Count);
    OpenList(c.Rows);
    First = 1;
    Current = c.Start;
    for (uint8_t scan : c.Keys) Script.push_back(Key(scan));
    Script.push_back(Key(ScanEsc));
    EXPECT_EQ(Run(), CmdEscape);
    EXPECT_EQ(First, c.WantFirst);
    EXPECT_EQ(Current, c.WantCurrent);
    EXPECT_EQ(Beeps(), c.WantBeeps);
    EXPECT_EQ(Result, PickItemText(List, c.WantCurrent, ""));
    CloseTextWindow(Win, 1, false, false);
  }
}

TEST_F(PickListTest, PageShowsItsItemsWithTheCurrentOneInverseAndEmptyRowsBelow) {
  FillList(List, 3);
  OpenList(10);
  Current = 2;
  Run(PickPaintFirst | PickPaintOnly);
  const int ink = Screen.Pairs[5].Ink, paper = Screen.Pairs[5].Paper;  // pair 6
  ASSERT_NE(ink, paper);
  // Painting only: no row highlighted yet, three rows of text, seven empty.
  for (int row = 1; row <= 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ColourInRow(Win, row, ink) > 0, row <= 3);
    EXPECT_EQ(Windows.Slots[Win].RowFlags[row - 1], row <= 3);
  }
  Script.push_back(Key(ScanEsc));
  EXPECT_EQ(Run(0), CmdEscape);
  // The highlighted row is mostly ink (inverse video), the others mostly paper.
  EXPECT_GT(ColourInRow(Win, 2, ink) * 2, RowWidthPixels(Win));
  EXPECT_LT(ColourInRow(Win, 1, ink) * 2, RowWidthPixels(Win));
  EXPECT_EQ(Result, "Item 0002");
}

TEST_F(PickListTest, PagingKeysEndTheListWhenAskedAndLeaveThePosition) {
  FillList(List, 25);
  OpenList(10);
  Current = 4;
  const struct {
    uint8_t Scan, Code;
  } keys[] = {{ScanPgDn, CmdPgDn}, {ScanPgUp, CmdPgUp}, {ScanHome, CmdHome}, {ScanEnd, CmdEnd}};
  for (const auto& k : keys) {
    Script.push_back(Key(k.Scan));
    EXPECT_EQ(Run(PickPaintFirst | PickPagingEnds), k.Code);
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Current, 4);
  }
}

TEST_F(PickListTest, TypedInitialChoosesItsItemAndAnotherLetterBeeps) {
  // The toolkit's own two-entry list from the resource file.
  ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"picklists.txt"}));
  ResourceItem item = LoadResource(588);
  ASSERT_TRUE(item.Exists);
  List = std::move(item.TextList);
  OpenList(5);

  Script = {Char('C'), Char('x'), Char('1'), Key(ScanEsc)};
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(Current, 1);

  Script = {Char('b')};
  EXPECT_EQ(Run(), CmdAccept);
  EXPECT_EQ(Result, "B. Open");
  EXPECT_EQ(Current, 2);
}

TEST_F(PickListTest, EnterAcceptsWithTheTextTrimmedAndFunctionKeysEndTheList) {
  AddPickItem("  North Wall  ", List, 7, false);
  AddPickItem("South Wall", List, 9, false);
  OpenList(5);
  Script = {Key(ScanEnter)};
  EXPECT_EQ(Run(), CmdAccept);
  EXPECT_EQ(Result, "North Wall");
  Script = {Key(ScanDown), Key(61)};  // F3
  EXPECT_EQ(Run(), CmdF1 + 2);
  EXPECT_EQ(Current, 2);
  EXPECT_EQ(Result, "South Wall");
}

TEST_F(PickListTest, AnEmptyListEndsAsEscapeAtOnce) {
  OpenList(5);
  Current = 3;
  EXPECT_EQ(Run(), CmdEscape);  // nothing queued: a wait would end the run
  EXPECT_EQ(Result, "");
  EXPECT_EQ(StepsTaken, 0);

  // A count larger than the list is held to the list.
  FillList(List, 2);
  Current = 5;
  Script = {Key(ScanEnd), Key(ScanEnter)};
  RunPickList(Result, 0, Win, List, 40, First, Current, PickPaintFirst);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(Current, 2);
  EXPECT_EQ(Result, "Item 0002");

  // The dialogs close their windows again.
  FreePickList(List);
  int32_t choice = 1;
  SelectFromList("EMPTY", 5, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  int open = 0;
  for (int slot = 1; slot <= TextWindowCount; ++slot) open += Windows.Slots[slot].InUse;
  EXPECT_EQ(open, 3);  // the frame's title and work windows, and the test's list
  EXPECT_EQ(Windows.StripsInUse, 0);
}

TEST_F(PickListTest, MouseStripsPageAndTheHighlightFollowsThePointer) {
  FillList(List, 40);
  OpenList(10);
  const int maxY = platform::GetMaxY();
  Click(100, 20);         // the top strip on the first page: PgUp beeps
  Click(100, maxY - 30);  // the bottom strip: PgDn
  Click(100, maxY - 30);
  Script.push_back(MouseAt(RowScreenX(Win), RowScreenY(Win, 4), false));  // hover over row 4
  Script.push_back(Key(ScanEsc));
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(First, 21);
  EXPECT_EQ(Current, 24);

  // The top strip pages back; a click on a row chooses that row.
  Script.clear();
  Click(100, 20);
  Click(RowScreenX(Win), RowScreenY(Win, 7));
  EXPECT_EQ(Run(), CmdAccept);
  EXPECT_EQ(First, 11);
  EXPECT_EQ(Current, 17);
  EXPECT_EQ(Result, "Item 0017");
}

TEST_F(PickListTest, ClicksOutsideTheListEndItOnlyWhereAllowed) {
  FillList(List, 5);
  OpenList(5);
  int other = 0;
  OpenTextWindow(other, 300, 20, 10, 5, 1, 1, true, false);
  const int outsideX = 400, outsideY = 250;  // in the work area, in no window

  // Without the flag a click outside is ignored.
  Click(outsideX, outsideY);
  Script.push_back(Key(ScanEsc));
  EXPECT_EQ(Run(PickPaintFirst, other), CmdEscape);
  EXPECT_TRUE(Script.empty());

  // The release of a click that ended a list is waited for by the next.
  Click(outsideX, outsideY);
  EXPECT_EQ(Run(PickPaintFirst | PickClickOutside, other), CmdOutsideList);

  // A click in the other window is escape, with the flag or without.
  Click(RowScreenX(other), RowScreenY(other, 2));
  EXPECT_EQ(Run(PickPaintFirst | PickClickOutside, other), CmdEscape);
}

// At the dialog's first wait: notes its list window and clicks on the title
// row of its outer window (the two windows opened last).
TextWindow DialogSeen;
void ClickOnDialogTitle() {
  if (DialogSeen.Rows == 0) {
    DialogSeen = Windows.Slots[Windows.LastOpened];
    const TextWindow& outer = Windows.Slots[Windows.LastOpened - 1];
    int x = outer.Left + WorkAreaLeft + 4, y = outer.Top + WorkAreaTop + outer.LineHeight / 2;
    Click(x, y);
  }
  TakeScriptStep();
}

TEST_F(PickListTest, SelectFromListDialogRunsCentredAndRestoresTheScreen) {
  FillList(List, 30);
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  std::vector<uint8_t> before(page.begin(), page.end());
  int32_t choice = 12;
  Script = {Key(ScanDown), Key(ScanEnter)};
  SelectFromList("CHOOSE ONE", 8, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(choice, 13);
  page = platform::PagePixels(platform::GetActivePage());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), page.begin()));
  EXPECT_EQ(Screen.CurrentPair, 2);

  // A click on the title row ends the dialog as escape; the list window has
  // the rows asked for, as wide as the title or the longest item plus 2.
  Script.clear();
  DialogSeen = TextWindow{};
  platform::InputExhaustedHook = ClickOnDialogTitle;
  SelectFromList("CHOOSE ONE", 8, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(DialogSeen.Rows, 8);
  EXPECT_EQ(DialogSeen.Columns, 12);  // "CHOOSE ONE" + 2
  EXPECT_EQ(choice, 13);
}

TEST_F(PickListTest, PopupListEndsWithOneOnAClickOutside) {
  FillList(List, 4);
  int32_t choice = 2;
  Click(5 + WorkAreaLeft, 5 + WorkAreaTop);  // the top left corner of the work area
  PopupList("POP", 4, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdOutsideList);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Windows.StripsInUse, 0);

  // SelectFromList ignores the same click.
  Click(5 + WorkAreaLeft, 5 + WorkAreaTop);
  Script.push_back(Key(ScanEsc));
  SelectFromList("POP", 4, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(Script.empty());
}

TEST_F(PickListTest, AThousandItemsPageWithoutAWalkFromTheHeadForEveryKey) {
  FillList(List, 1000);
  OpenList(10);
  for (int i = 0; i < 200; ++i) Script.push_back(Key(ScanPgDn));
  for (int i = 0; i < 200; ++i) Script.push_back(Key(ScanPgUp));
  Script.push_back(Key(ScanEnd));
  Script.push_back(Key(ScanEsc));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(), CmdEscape);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(First, 991);
  EXPECT_EQ(Current, 1000);
  // 100 PgDn reach the end, the other 100 beep; 100 PgUp reach the top.
  EXPECT_EQ(Beeps(), 200);
  EXPECT_LT(seconds, 1.0);  // generous: a walk from the head for every row and key takes far longer
}

// Texts made on demand: "#" and the node's id.
int TextCalls = 0;
bool IdText(const PickListNode& node, std::string& text) {
  ++TextCalls;
  text = "#" + std::to_string(node.Id);
  return true;
}
// Adds an item after the current one and shows it.
bool AddAfter(PickList& list, PickListNode& temp) {
  AddPickItem("Added", list, 99, false);
  temp.Id = CountListNodes(list);
  return true;
}

TEST_F(PickListTest, CallerProceduresMakeTextsAndAddItems) {
  for (int i = 1; i <= 12; ++i) AddPickItem("N" + std::to_string(i), List, i, true);
  OpenList(5);
  TextCalls = 0;
  Script = {Key(ScanDown), Key(ScanEnter)};
  RunPickList(Result, 0, Win, List, CountListNodes(List), First, Current, PickPaintFirst, IdText);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(Result, "#2");
  EXPECT_GE(TextCalls, 5);
  for (const PickListNode& node : List.Nodes) EXPECT_FALSE(node.Text.has_value());  // freed after the run

  // Ctrl-F adds an item; the list is shown again with it current.
  FreePickList(List);
  FillList(List, 3);
  First = Current = 1;
  Script = {Key(33, 6), Key(ScanEnter)};
  RunPickList(Result, 0, Win, List, CountListNodes(List), First, Current, PickPaintFirst, NoPickText, AddAfter);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(Current, 4);
  EXPECT_EQ(Result, "Added");
}

TEST_F(PickListTest, SelectFromCopyShowsNamesAndLeavesTheCallersList) {
  AddPickItem("ALPHA", List, 1, true);
  AddPickItem("BETA", List, 2, true);
  int32_t choice = 1;
  int64_t charge = List.Charge;
  Script = {Key(ScanDown), Key(ScanEnter)};
  SelectFromCopy("NAMES", 2, List, choice);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(choice, 2);
  for (const PickListNode& node : List.Nodes) EXPECT_FALSE(node.Text.has_value());
  EXPECT_EQ(List.Charge, charge);
}

TEST_F(PickListTest, MenuListDrawsItsFrameOnceAndIsSavedAsAnImage) {
  for (const char* text : {"A. First", "B. Second", "C. Third"}) AddPickItem(text, List, 0, false);
  Screen.SideButtons.fill(1);  // a menu screen has no side buttons
  int32_t choice = 2;
  Script = {Key(ScanDown)};
  Script.push_back(Key(ScanEsc));
  ShowMenuList(Result, "\x03MENU", "bottom", "right", List, choice, PickPaintFirst);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_EQ(Screen.SideBarWidth, 0);
  const int win = PickDialogs.MenuListWin;
  ASSERT_NE(win, 0);
  EXPECT_EQ(Windows.Slots[win].Rows, 3);
  EXPECT_EQ(Windows.Slots[win].Columns, 11);  // "B. Second" + 2
  EXPECT_EQ(choice, 3);

  // Shown again, the same window; the highlight moves up and is accepted.
  Script = {Key(ScanUp), Key(ScanEnter)};
  ShowMenuList(Result, "\x03MENU", "", "", List, choice, 0);
  EXPECT_EQ(Keyboard.CommandCode, CmdAccept);
  EXPECT_EQ(PickDialogs.MenuListWin, win);
  EXPECT_EQ(Result, "B. Second");

  // The screen as a PNG: the highlighted row in the ink colour of pair 2.
  std::string shot = Dir / "menu.png";
  std::span<const uint8_t> page = platform::PagePixels(Screen.ShowPage);
  ASSERT_TRUE(platform::WriteScreenPng(shot, page.data(), platform::GetMaxX() + 1, platform::GetMaxY() + 1));
  test::PngPicture image = test::ReadPng(shot);
  ASSERT_GT(image.Width, 0);
  const TextWindow& w = Windows.Slots[win];
  auto share = [&](int row, int colour) {
    platform::PaletteColour c = platform::PaletteRgb(colour);
    int hits = 0, all = 0;
    for (int y = w.Top + (row - 1) * w.LineHeight + 1; y <= w.Top + row * w.LineHeight; ++y)
      for (int x = w.Left; x < w.Left + w.Columns * w.CharWidth; ++x, ++all) {
        std::array<uint8_t, 3> rgb = image.At(x + WorkAreaLeft, y + WorkAreaTop);
        hits += rgb[0] == c.Red && rgb[1] == c.Green && rgb[2] == c.Blue;
      }
    return static_cast<double>(hits) / all;
  };
  const int ink = Screen.Pairs[1].Ink;
  EXPECT_GT(share(2, ink), 0.5);
  EXPECT_LT(share(1, ink), 0.5);
  EXPECT_LT(share(3, ink), 0.5);

  CloseMenuList();
  EXPECT_EQ(PickDialogs.MenuListWin, 0);
  EXPECT_EQ(Windows.StripsInUse, 0);
}

}  // namespace
}  // namespace kelvor

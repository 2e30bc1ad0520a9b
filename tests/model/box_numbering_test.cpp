#include "model/box_numbering.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/box_marks.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;

// The numbers of one box, in the order row, row head, column, column head,
// top, bottom, left and right line, box number.
struct Numbers {
  int Row, RowHead, Column, ColumnHead, Top, Bottom, Left, Right, Box;
  bool operator==(const Numbers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Numbers& n) {
  return out << "row " << n.Row << "/" << n.RowHead << " column " << n.Column << "/" << n.ColumnHead << " lines "
             << n.Top << " " << n.Bottom << " " << n.Left << " " << n.Right << " box " << n.Box;
}

std::vector<Numbers> NumbersOf(const BoxList& list) {
  std::vector<Numbers> all;
  for (const WindowBox& b : list.Nodes)
    all.push_back({b.RowNumber, b.RowHead, b.ColumnNumber, b.ColumnHead, b.TopLine, b.BottomLine, b.LeftLine,
                   b.RightLine, b.BoxNumber});
  return all;
}

class BoxNumberingTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  void SetUp() override { test::StartModelUnits(Dir); }

  std::vector<int> Marked(int code) { return test::MarkedBoxes(List, code); }
};

TEST_F(BoxNumberingTest, OneMullion) {
  MakeGrid(List, {0, 500, 1000}, {0, 1000});
  NumberBoxes(List);
  // No rows: both boxes span the window's height.
  EXPECT_EQ(NumbersOf(List), (std::vector<Numbers>{{0, 0, 1, 1, 0, 0, 1, 1, 1}, {0, 0, 2, 1, 0, 0, 2, 2, 2}}));
  EXPECT_EQ(BoxAt(List, 1).FixedPaneNumber, 1);
  EXPECT_EQ(BoxAt(List, 2).FixedPaneNumber, 2);
  EXPECT_EQ(BoxAt(List, 1).OpenerNumber, 0);
}

TEST_F(BoxNumberingTest, TransomOverAMullion) {
  // A transom at 400 across the window and a mullion at 500 below it. Rows
  // take top lines 1 and 2; the columns' left lines go on with 3 and 4,
  // their right lines start again at 1.
  test::MakeTransomOverMullion(List);
  NumberBoxes(List);
  EXPECT_EQ(NumbersOf(List), (std::vector<Numbers>{{1, 1, 0, 0, 1, 1, 3, 2, 1},
                                                   {2, 1, 1, 1, 2, 2, 3, 1, 2},
                                                   {2, 0, 2, 1, 2, 2, 4, 2, 3}}));
}

TEST_F(BoxNumberingTest, TwoByTwoGridAndLookups) {
  MakeGrid(List, {0, 500, 1000}, {0, 500, 1000});
  NumberBoxes(List);
  EXPECT_EQ(NumbersOf(List), (std::vector<Numbers>{{1, 1, 1, 1, 1, 1, 3, 1, 1},
                                                   {1, 0, 2, 1, 1, 1, 4, 2, 2},
                                                   {2, 1, 1, 0, 2, 2, 3, 1, 3},
                                                   {2, 0, 2, 0, 2, 2, 4, 2, 4}}));
  WindowBox* topLeft = &BoxAt(List, 1);
  EXPECT_EQ(FindBoxByNumber(List, '0', 1), topLeft);
  EXPECT_EQ(FindBoxByNumber(List, '0', 2), &BoxAt(List, 3));
  EXPECT_EQ(FindBoxByNumber(List, '1', 2), &BoxAt(List, 2));
  EXPECT_EQ(FindBoxByNumber(List, '3', 3), &BoxAt(List, 3));
  EXPECT_EQ(FindBoxByNumber(List, '2', 1), nullptr);
  EXPECT_EQ(FindBoxByNumber(List, '0', 0), nullptr);
  EXPECT_EQ(FindBoxByNumber(List, '1', 3), nullptr);

  EXPECT_EQ(MarkNumberedBoxes(List, '0', 1), topLeft);
  EXPECT_EQ(Marked(MarkNumbered), (std::vector<int>{1, 2}));
  EXPECT_EQ(MarkNumberedBoxes(List, '1', 2), &BoxAt(List, 2));
  EXPECT_EQ(Marked(MarkNumbered), (std::vector<int>{2, 4}));
  EXPECT_EQ(MarkNumberedBoxes(List, '3', 2), &BoxAt(List, 2));
  EXPECT_EQ(MarkNumberedBoxes(List, '3', 0), nullptr);
  EXPECT_TRUE(Marked(MarkNumbered).empty());

  EXPECT_EQ(MaxBoxNumber(List, '0'), 2);
  EXPECT_EQ(MaxBoxNumber(List, '1'), 2);
  EXPECT_EQ(MaxBoxNumber(List, '2'), 0);
  EXPECT_EQ(MaxBoxNumber(List, '3'), 4);

  // The bar lines: the mullion of column 1 is its right line; the transom
  // of row 1 its bottom line.
  EXPECT_EQ(MarkBarBoxes(List, '1', 1, true), topLeft);
  EXPECT_EQ(Marked(MarkBarLine), (std::vector<int>{1, 3}));
  EXPECT_EQ(MarkBarBoxes(List, '1', 2, false), &BoxAt(List, 2));
  EXPECT_EQ(Marked(MarkBarLine), (std::vector<int>{2, 4}));
  EXPECT_EQ(MarkBarBoxes(List, '0', 1, true), topLeft);
  EXPECT_EQ(Marked(MarkBarLine), (std::vector<int>{1, 2}));
  EXPECT_EQ(MarkBarBoxes(List, '0', 2, false), &BoxAt(List, 3));
  EXPECT_EQ(Marked(MarkBarLine), (std::vector<int>{3, 4}));
  // A run that does not exist marks nothing.
  EXPECT_EQ(MarkBarBoxes(List, '1', 7, true), nullptr);
  EXPECT_TRUE(Marked(MarkBarLine).empty());
}

TEST_F(BoxNumberingTest, OrderOfNumbering) {
  struct Case {
    int32_t aLeft, aTop, aBottom;
    bool aRaked;
    int32_t bLeft, bTop, bBottom;
    bool bRaked;
    bool before, beforeByBottom;
  };
  const Case cases[] = {
      {0, 0, 100, false, 0, 10, 100, false, true, false},     // higher first
      {0, 10, 100, false, 0, 0, 100, false, false, false},
      {5, 0, 100, false, 9, 0, 100, false, true, true},       // then further left
      {9, 0, 100, false, 5, 0, 100, false, false, false},
      {0, 0, 100, false, 0, 0, 100, false, true, false},      // equal: the later box goes first
      {0, 0, 90, false, 0, 0, 100, false, true, true},        // by bottom
      {500, 300, 100, true, 0, 0, 100, false, true, false},   // raked before level
      {0, 0, 100, false, 500, 300, 100, true, true, true},    // level against raked: by top
      {100, 500, 100, true, 200, 0, 100, true, true, true},   // raked by x alone
      {200, 0, 100, true, 200, 50, 100, true, false, false},
  };
  for (const Case& c : cases) {
    WindowBox a = MakeBox(c.aLeft, c.aTop, c.aLeft + 50, c.aBottom);
    WindowBox b = MakeBox(c.bLeft, c.bTop, c.bLeft + 50, c.bBottom);
    a.Raked = c.aRaked;
    b.Raked = c.bRaked;
    EXPECT_EQ(BoxBefore(a, b), c.before) << c.aLeft << " " << c.aTop << " / " << c.bLeft << " " << c.bTop;
    EXPECT_EQ(BoxBeforeByBottom(a, b), c.beforeByBottom) << c.aLeft << " " << c.aBottom;
  }
  // Two panes with the same top and left: the later one is pane 1.
  AddBox(List, MakeBox(0, 0, 1000, 1000, {1, 1, 1, 1}));
  AddBox(List, MakeBox(0, 0, 1000, 1000, {1, 1, 1, 1}));
  NumberBoxes(List);
  EXPECT_EQ(BoxAt(List, 1).FixedPaneNumber, 2);
  EXPECT_EQ(BoxAt(List, 2).FixedPaneNumber, 1);
}

TEST_F(BoxNumberingTest, OpenersCountWithinTheirCategory) {
  MakeGrid(List, {0, 200, 400, 600, 800, 1000}, {0, 1000});
  const int16_t codes[] = {9, 17, 1, 0, 7};
  int i = 0;
  for (WindowBox& b : List.Nodes) b.OpenerCode = codes[i++];
  NumberBoxes(List);
  struct Want {
    int opener, kind, fixed;
  };
  const Want want[] = {{1, 1, 0}, {2, 2, 0}, {3, 1, 0}, {0, 0, 1}, {4, 1, 0}};
  i = 0;
  for (const WindowBox& b : List.Nodes) {
    EXPECT_EQ(b.OpenerNumber, want[i].opener) << i;
    EXPECT_EQ(b.OpenerKindNumber, want[i].kind) << i;
    EXPECT_EQ(b.FixedPaneNumber, want[i].fixed) << i;
    ++i;
  }
  EXPECT_EQ(OpenerCategory(17), OpenerCategory(9));
  EXPECT_EQ(OpenerCategory(21), 10);
  EXPECT_EQ(OpenerCategory(4), 0);
  // A second numbering starts again from nothing.
  BoxAt(List, 1).OpenerCode = 0;
  NumberBoxes(List);
  EXPECT_EQ(BoxAt(List, 1).OpenerNumber, 0);
  EXPECT_EQ(BoxAt(List, 1).FixedPaneNumber, 1);
  EXPECT_EQ(BoxAt(List, 2).OpenerKindNumber, 1);
}

TEST_F(BoxNumberingTest, ABoxWithoutWidthEndsTheRunWalk) {
  MakeGrid(List, {0, 1000}, {0, 400, 1000});
  AddBox(List, MakeBox(1000, 400, 1000, 1000));
  NumberBoxes(List);  // would walk from the empty box to itself for ever
  EXPECT_EQ(BoxAt(List, 2).RowNumber, 2);
  EXPECT_EQ(MaxBoxNumber(List, '4'), 3);
  BoxList empty;
  NumberBoxes(empty);
  EXPECT_EQ(MaxBoxNumber(empty, '0'), 0);
}

}  // namespace
}  // namespace kelvor

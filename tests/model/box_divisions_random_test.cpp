// Random window divisions: mullions and transoms added by splitting boxes
// and removed by joining them again, lines moved, the design resized (also
// to a raked head), numbered and mirrored twice, against the invariants a
// design must keep whatever the operator draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_resize.h"
#include "model/box_sizes.h"
#include "model/member_flags.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::MakeBox;

constexpr int32_t MinSize = 40;  // the smallest box a split leaves

class BoxDivisionsRandomTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  WindowSpec Descriptor;
  std::mt19937 Random;

  void SetUp() override { test::StartModelUnits(Dir); }

  int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(Random); }
  WindowBox& Pick() { return *std::next(List.Nodes.begin(), Between(0, CountListNodes(List) - 1)); }

  // Splits a box by a mullion (Vertical) or a transom; false when the box
  // is too small for it.
  bool Split(WindowBox& b, bool vertical) {
    int32_t low = vertical ? b.LeftX : b.TopY;
    int32_t high = vertical ? b.RightX : b.BottomY;
    if (high - low < 2 * MinSize) return false;
    int32_t at = Between(low + MinSize, high - MinSize);
    WindowBox c = b;
    if (vertical) {
      c.LeftX = at;
      c.Outline.Left = c.Frame.Left = 0;
      c.SideKinds.Left = SideKindBar;
      b.RightX = at;
      b.Outline.Right = b.Frame.Right = 0;
      b.SideKinds.Right = SideKindBar;
    } else {
      c.TopY = c.HeadYLeft = c.HeadYRight = at;
      c.Outline.Top = c.Frame.Top = 0;
      c.SideKinds.Top = SideKindBar;
      b.BottomY = at;
      b.Outline.Bottom = b.Frame.Bottom = 0;
      b.SideKinds.Bottom = SideKindBar;
    }
    c.OpenerCode = RandomOpenerCode();
    AddBox(List, c);
    return true;
  }

  // Mirror partners whose double mirror is the code itself (16 and 17 are
  // not: 17 mirrors to 16, which stays).
  int16_t RandomOpenerCode() {
    const int16_t codes[] = {0, 0, 0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21};
    return codes[Between(0, static_cast<int32_t>(std::size(codes)) - 1)];
  }

  // Joins two boxes that share a whole side: the removal of a bar piece.
  bool JoinAny() {
    for (auto a = List.Nodes.begin(); a != List.Nodes.end(); ++a)
      for (auto c = List.Nodes.begin(); c != List.Nodes.end(); ++c) {
        if (a == c) continue;
        if (a->RightX == c->LeftX && a->TopY == c->TopY && a->BottomY == c->BottomY) {
          a->RightX = c->RightX;
          a->Outline.Right = c->Outline.Right;
          a->Frame.Right = c->Frame.Right;
          a->SideKinds.Right = c->SideKinds.Right;
        } else if (a->BottomY == c->TopY && a->LeftX == c->LeftX && a->RightX == c->RightX) {
          a->BottomY = c->BottomY;
          a->Outline.Bottom = c->Outline.Bottom;
          a->Frame.Bottom = c->Frame.Bottom;
          a->SideKinds.Bottom = c->SideKinds.Bottom;
        } else {
          continue;
        }
        EraseListNode(List, c);
        return true;
      }
    return false;
  }

  // Moves the line of a box's right (or bottom) side with the boxes along
  // it, by an amount that leaves every moved box at least MinSize / 2.
  void MoveALine(bool vertical) {
    WindowBox& b = Pick();
    if (vertical ? b.Outline.Right : b.Outline.Bottom) return;
    MarkBoxesAlong(List, b, false, !vertical, false, vertical, false, false, true, true);
    int32_t line = vertical ? b.RightX : b.BottomY;
    int32_t lowest = INT32_MIN, highest = INT32_MAX;
    for (const WindowBox& q : List.Nodes) {
      if (!q.Marks[MarkAlongLine]) continue;
      int32_t near = vertical ? q.LeftX : q.TopY;
      int32_t far = vertical ? q.RightX : q.BottomY;
      if (near == line) highest = std::min(highest, far - line - MinSize / 2);
      else if (far == line) lowest = std::max(lowest, near - line + MinSize / 2);
    }
    if (lowest > highest) return;
    int32_t delta = Between(std::max(lowest, -200), std::min(highest, 200));
    ASSERT_TRUE(MoveMarkedBoxEdges(List, b, false, !vertical, false, vertical, delta, false));
  }

  // The boxes tile the outline: inside it, of positive size, overlapping
  // nowhere, their areas adding up to its own; outline flags where the
  // boxes meet the outline and only there. Under a raked head a box along
  // the top starts at its own head: there its rectangle is taken from the
  // outline's top.
  void ExpectTiling(const std::string& when) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetBoxExtents(List, left, top, right, bottom);
    auto topOf = [&](const WindowBox& b) { return b.Outline.Top ? top : b.TopY; };
    int64_t area = 0;
    for (auto a = List.Nodes.begin(); a != List.Nodes.end(); ++a) {
      ASSERT_LT(a->LeftX, a->RightX) << when;
      ASSERT_LT(a->TopY, a->BottomY) << when;
      ASSERT_TRUE(a->LeftX >= left && a->RightX <= right && a->TopY >= top && a->BottomY <= bottom) << when;
      ASSERT_EQ(a->Outline.Left != 0, a->LeftX == left) << when;
      ASSERT_EQ(a->Outline.Right != 0, a->RightX == right) << when;
      if (!a->Raked) {
        ASSERT_EQ(a->Outline.Top != 0, a->TopY == top) << when;
      }
      ASSERT_EQ(a->Outline.Bottom != 0, a->BottomY == bottom) << when;
      area += int64_t{a->RightX - a->LeftX} * (a->BottomY - topOf(*a));
      for (auto c = std::next(a); c != List.Nodes.end(); ++c) {
        bool apart = a->RightX <= c->LeftX || c->RightX <= a->LeftX || a->BottomY <= topOf(*c) ||
                     c->BottomY <= topOf(*a);
        ASSERT_TRUE(apart) << when;
      }
    }
    ASSERT_EQ(area, int64_t{right - left} * (bottom - top)) << when;
  }

  // The smallest width or height of a box.
  int32_t SmallestSide() {
    int32_t smallest = INT32_MAX;
    for (const WindowBox& b : List.Nodes) smallest = std::min({smallest, b.RightX - b.LeftX, b.BottomY - b.TopY});
    return smallest;
  }

  // Every number of a category runs 1 .. its largest without a gap; rows
  // and columns have one head each and their boxes lie on numbered lines.
  void ExpectDenseNumbers(const std::string& when) {
    std::map<char, std::multiset<int>> used;
    std::map<int, std::multiset<int>> kinds;
    std::set<int> rowHeads, columnHeads;
    int openers = 0;
    for (const WindowBox& b : List.Nodes) {
      used['4'].insert(b.BoxNumber);
      if (b.OpenerCode) {
        ++openers;
        used['2'].insert(b.OpenerNumber);
        kinds[OpenerCategory(b.OpenerCode)].insert(b.OpenerKindNumber);
      } else {
        used['3'].insert(b.FixedPaneNumber);
      }
      if (!(b.Outline.Top && b.Outline.Bottom)) {
        ASSERT_GT(b.RowNumber, 0) << when;
        ASSERT_GT(b.TopLine, 0) << when;
        ASSERT_GT(b.BottomLine, 0) << when;
        used['0'].insert(b.RowNumber);
        if (b.RowHead) {
          ASSERT_TRUE(rowHeads.insert(b.RowNumber).second) << when;
        }
      } else {
        ASSERT_EQ(b.RowNumber, 0) << when;
      }
      if (!(b.Outline.Left && b.Outline.Right)) {
        ASSERT_GT(b.ColumnNumber, 0) << when;
        ASSERT_GT(b.LeftLine, 0) << when;
        ASSERT_GT(b.RightLine, 0) << when;
        used['1'].insert(b.ColumnNumber);
        if (b.ColumnHead) {
          ASSERT_TRUE(columnHeads.insert(b.ColumnNumber).second) << when;
        }
      } else {
        ASSERT_EQ(b.ColumnNumber, 0) << when;
      }
    }
    auto expectOnce = [&](const std::multiset<int>& numbers, std::size_t count) {
      ASSERT_EQ(numbers.size(), count) << when;
      int n = 0;
      for (int v : numbers) ASSERT_EQ(v, ++n) << when;
    };
    expectOnce(used['4'], List.Nodes.size());
    expectOnce(used['2'], static_cast<std::size_t>(openers));
    expectOnce(used['3'], List.Nodes.size() - static_cast<std::size_t>(openers));
    for (const auto& [category, numbers] : kinds) expectOnce(numbers, numbers.size());
    for (char category : {'0', '1'}) {
      std::set<int> distinct(used[category].begin(), used[category].end());
      ASSERT_EQ(distinct.size(), static_cast<std::size_t>(MaxBoxNumber(List, category))) << when;
      ASSERT_EQ((category == '0' ? rowHeads : columnHeads), distinct) << when;
    }
  }

  // What mirroring twice must give back: every box's place, sides and code.
  std::string Design() {
    std::ostringstream out;
    for (const WindowBox& b : List.Nodes)
      out << b.LeftX << "," << b.TopY << "," << b.RightX << "," << b.BottomY << " h" << b.HeadYLeft << ","
          << b.HeadYRight << "," << b.RakeWidth << "," << int{b.FlatLeft} << int{b.FlatRight} << " o"
          << int{b.Outline.Left} << int{b.Outline.Right} << int{b.Outline.Top} << int{b.Outline.Bottom} << " f"
          << int{b.Frame.Left} << int{b.Frame.Right} << " k" << int{b.SideKinds.Left} << int{b.SideKinds.Right}
          << " p" << b.Profiles.Left << "," << b.Profiles.Right << " c" << b.OpenerCode << "\n";
    return out.str();
  }

  void ExpectMirrorTwiceRestores(const std::string& when) {
    std::string before = Design();
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetBoxExtents(List, left, top, right, bottom);
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const WindowBox& b : List.Nodes) spans.emplace_back(b.LeftX, b.RightX);
    MirrorBoxes(true, List, nullptr, Descriptor, true);
    ExpectTiling(when + ", mirrored once");
    ExpectDenseNumbers(when + ", mirrored once");
    std::size_t i = 0;
    for (const WindowBox& b : List.Nodes) {
      ASSERT_EQ(b.LeftX, left + right - spans[i].second) << when;
      ASSERT_EQ(b.RightX, left + right - spans[i].first) << when;
      ++i;
    }
    MirrorBoxes(true, List, nullptr, Descriptor, true);
    ASSERT_EQ(Design(), before) << when;
    ExpectDenseNumbers(when + ", mirrored twice");
  }
};

TEST_F(BoxDivisionsRandomTest, DivisionsKeepTheirInvariants) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Random.seed(seed);
    FreeListNodes(List);
    int32_t width = Between(400, 3000);
    int32_t height = Between(400, 2500);
    WindowBox& first = AddBox(List, MakeBox(0, 0, width, height, {1, 1, 1, 1}));
    first.OpenerCode = RandomOpenerCode();
    for (WindowBox& b : List.Nodes) b.Profiles = {1, 2, 3, 4};
    int steps = Between(1, 40);
    for (int step = 0; step < steps; ++step) {
      std::string when = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      switch (Between(0, 9)) {
        case 0: case 1: case 2: Split(Pick(), true); break;
        case 3: case 4: case 5: Split(Pick(), false); break;
        case 6: JoinAny(); break;
        case 7: MoveALine(true); break;
        case 8: MoveALine(false); break;
        default: {
          // Resized by 3/4 to 3/2; smaller only while the smallest box
          // keeps a few millimetres.
          int32_t left = 0, top = 0, right = 0, bottom = 0;
          GetBoxExtents(List, left, top, right, bottom);
          bool mayShrink = SmallestSide() >= MinSize / 2;
          int32_t newWidth = Between(mayShrink ? right * 3 / 4 : right, right * 3 / 2);
          int32_t newHeight = Between(mayShrink ? bottom * 3 / 4 : bottom, bottom * 3 / 2);
          ResizeBoxList(List, List, 0, 0, newWidth, newHeight);
          break;
        }
      }
      ExpectTiling(when);
      if (HasFailure()) return;
      AssignBoxMembers(List, false, Descriptor);
      NumberBoxes(List);
      ExpectDenseNumbers(when);
      if (HasFailure()) return;
    }
    ExpectMirrorTwiceRestores("seed " + std::to_string(seed));
    if (HasFailure()) return;

    // Under a raked head: the head's low end at most half the height down,
    // with or without a level part.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetBoxExtents(List, left, top, right, bottom);
    int32_t drop = Between(1, bottom / 2);
    bool leftHigh = Between(0, 1) == 1;
    int32_t rake = Between(0, 1) ? Between(1, right / 3) : 0;
    BoxList raked;
    CopyBoxList(raked, List);
    ResizeShapedBoxList(raked, List, 0, 0, leftHigh ? 0 : drop, leftHigh ? drop : 0, right, bottom, rake);
    std::swap(raked, List);
    std::string when = "seed " + std::to_string(seed) + " raked";
    ExpectTiling(when);
    ASSERT_FALSE(AnyBoxTooSmall(List, 0, 0)) << when;
    WindowBox outline;
    CalcOutlineBox(List, outline);
    ASSERT_EQ(outline.HeadYLeft, leftHigh ? 0 : drop) << when;
    ASSERT_EQ(outline.HeadYRight, leftHigh ? drop : 0) << when;
    ASSERT_EQ(outline.RakeWidth, rake) << when;
    NumberBoxes(List);
    ExpectMirrorTwiceRestores(when);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace kelvor

#include "model/member_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/box_marks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;

// A layout's eight flags as digits, in the order LeftRunsBelow,
// RightRunsBelow, LeftCrossing, RightCrossing, TopRunsRight,
// BottomRunsRight, TopCrossing, BottomCrossing.
std::string Flags(const MemberLayout& m) {
  std::string s;
  for (uint8_t f : {m.LeftRunsBelow, m.RightRunsBelow, m.LeftCrossing, m.RightCrossing, m.TopRunsRight,
                    m.BottomRunsRight, m.TopCrossing, m.BottomCrossing})
    s += static_cast<char>('0' + f);
  return s;
}

// Every box's flags of one layout.
std::vector<std::string> LayoutOf(const BoxList& list, int layout) {
  std::vector<std::string> all;
  for (const WindowBox& b : list.Nodes) all.push_back(Flags(b.Members[static_cast<std::size_t>(layout)]));
  return all;
}

// The opener-line flags in the order BottomOnTop, BottomOnBottom, TopOnTop,
// TopOnBottom.
std::string OpenerLines(const WindowBox& b) {
  const OpenerLineFlags& f = b.OpenerLines;
  std::string s;
  for (uint8_t v : {f.OpenerBottomOnTop, f.OpenerBottomOnBottom, f.OpenerTopOnTop, f.OpenerTopOnBottom})
    s += static_cast<char>('0' + v);
  return s;
}

class MemberFlagsTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  WindowSpec Descriptor;

  void SetUp() override {
    test::StartModelUnits(Dir);
    SetupTablesInit();
    // Window system 1 reverses the second layout; extrusion 3 has an end
    // deduction, extrusions 1 and 2 none.
    std::vector<SetupRecord> systems = test::NewRecords(PLSystemLayout, 1);
    SetFlagField(systems[0], PLSystemRec::Options + 4, true);
    ASSERT_TRUE(StoreTableBlock(SetupTables.PLSystems, std::move(systems)));
    std::vector<SetupRecord> extrusions = test::NewRecords(ExtrusionLayout, 3);
    SetRealField(extrusions[2], ExtrusionRec::R15, 5.0);
    ASSERT_TRUE(StoreTableBlock(SetupTables.Extrusions, std::move(extrusions)));
    Descriptor.WindowSystem = 1;
  }
  void TearDown() override { SetupTablesInit(); }
};

TEST_F(MemberFlagsTest, OneBoxAndOneMullion) {
  MakeGrid(List, {0, 1000}, {0, 1000});
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"00000000"}));
  EXPECT_EQ(LayoutOf(List, 1), (std::vector<std::string>{"00000000"}));
  EXPECT_EQ(OpenerLines(BoxAt(List, 1)), "0000");

  // Side by side: the frame's bottom member runs on under the right box,
  // and so does its top member over it (the box's top lies on the outline
  // and its right does not).
  MakeGrid(List, {0, 500, 1000}, {0, 1000});
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"00001100", "00000000"}));
  EXPECT_EQ(LayoutOf(List, 1), LayoutOf(List, 0));
}

TEST_F(MemberFlagsTest, CrossingOfATwoByTwoGrid) {
  MakeGrid(List, {0, 500, 1000}, {0, 500, 1000});
  // General choice 0: the mullion runs through the crossing.
  AssignBoxMembers(List, false, Descriptor);
  const std::vector<std::string> verticalThrough{"11011001", "11100000", "00000110", "00000000"};
  EXPECT_EQ(LayoutOf(List, 0), verticalThrough);
  EXPECT_EQ(LayoutOf(List, 1), verticalThrough);
  // A system that reverses the second layout: there the transom runs through.
  AssignBoxMembers(List, true, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), verticalThrough);
  EXPECT_EQ(LayoutOf(List, 1), (std::vector<std::string>{"10011101", "01100000", "00001110", "00000000"}));
  // The flags are worked out afresh each time.
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 1), verticalThrough);
}

TEST_F(MemberFlagsTest, MembersThatStopAtACrossing) {
  MakeGrid(List, {0, 500, 1000}, {0, 500, 1000});
  // The mullion's profile has an end deduction: it stops, and the transom
  // runs through without a crossing.
  BoxAt(List, 1).Profiles.Right = 3;
  AssignBoxMembers(List, true, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"10001100", "01000000", "00000100", "00000000"}));
  EXPECT_EQ(LayoutOf(List, 1), LayoutOf(List, 0));
  // Both stop.
  BoxAt(List, 2).Profiles.Bottom = 3;
  AssignBoxMembers(List, true, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"10001000", "01000000", "00000100", "00000000"}));
  // Without the system the profiles do not count, side kind 5 does: here
  // on the right side of the box below the crossing.
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0)[0], "11011001");
  BoxAt(List, 3).SideKinds.Right = 5;
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"10001100", "01000000", "00000100", "00000000"}));
}

TEST_F(MemberFlagsTest, CrossingChoices) {
  MakeGrid(List, {0, 500, 1000}, {0, 500, 1000});
  // A side of kind 4 at the crossing takes the choice for kind 4.
  BoxAt(List, 1).SideKinds.Right = 4;
  Descriptor.CrossingChoiceKind4 = 1;
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"10011101", "01100000", "00001110", "00000000"}));
  // A choice of neither: both members end at the crossing.
  Descriptor.CrossingChoiceKind4 = 2;
  AssignBoxMembers(List, true, Descriptor);
  const std::vector<std::string> neither{"10011001", "01100000", "00000110", "00000000"};
  EXPECT_EQ(LayoutOf(List, 0), neither);
  EXPECT_EQ(LayoutOf(List, 1), neither);  // the reversal swaps only 0 and 1
}

TEST_F(MemberFlagsTest, ACrossingWithoutNeighboursWritesNoOtherBox) {
  MakeGrid(List, {0, 500, 1000}, {0, 500, 1000});
  // A box standing alone below the window: both its members run on past it
  // and it has no box to its right or below. Its kind-4 side takes choice 1,
  // which must not reach the grid's boxes of the crossing before it.
  WindowBox& alone = AddBox(List, MakeBox(0, 2000, 500, 2500));
  alone.SideKinds.Right = 4;
  Descriptor.CrossingChoiceKind4 = 1;
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(LayoutOf(List, 0),
            (std::vector<std::string>{"11011001", "11100000", "00000110", "00000000", "00010101"}));
}

TEST_F(MemberFlagsTest, OpenerLines) {
  // An opener over a transom: its top on the outline, its bottom on the
  // transom that the fixed pane below shares.
  AddBox(List, MakeBox(0, 0, 1000, 400, {1, 1, 1, 0})).OpenerCode = 1;
  AddBox(List, MakeBox(0, 400, 1000, 1000, {1, 1, 0, 1}));
  WindowBox& inner = AddBox(List, MakeBox(100, 400, 900, 600));
  inner.Level = 1;  // boxes of level 1 take no opener lines
  AssignBoxMembers(List, false, Descriptor);
  EXPECT_EQ(OpenerLines(BoxAt(List, 1)), "0110");
  EXPECT_EQ(OpenerLines(BoxAt(List, 2)), "1000");
  EXPECT_EQ(OpenerLines(inner), "0000");
  EXPECT_EQ(BoxAt(List, 1).Marks[MarkAssigned], 1);
}

TEST_F(MemberFlagsTest, OpenerLinesReachBoxesTouchingTheLineUnderCrossingChoices1And2) {
  // Four panes, a transom at 400 and a mullion at 500; the opener is the
  // pane below the transom on the left. Along its top line lies the pane
  // above it; the pane above to the right touches the line only at the
  // mullion, and through it the pane below to the right is reached. The
  // opener's bottom lies on the outline, with the right pane below's.
  MakeGrid(List, {0, 500, 1000}, {0, 400, 1000});
  BoxAt(List, 3).OpenerCode = 1;
  for (uint8_t choice = 0; choice <= 3; ++choice) {
    SCOPED_TRACE(int(choice));
    Descriptor.CrossingChoice = choice;
    AssignBoxMembers(List, false, Descriptor);
    const bool touch = choice == 1 || choice == 2;
    EXPECT_EQ(OpenerLines(BoxAt(List, 1)), "0001");
    EXPECT_EQ(OpenerLines(BoxAt(List, 2)), touch ? "0001" : "0000");
    EXPECT_EQ(OpenerLines(BoxAt(List, 3)), "0110");
    EXPECT_EQ(OpenerLines(BoxAt(List, 4)), touch ? "0110" : "0100");
  }
}

TEST(MirrorOpenerCodeTest, Partners) {
  const std::pair<int16_t, int16_t> codes[] = {{0, 0},   {1, 1},   {7, 8},   {8, 7},   {9, 9},   {10, 11},
                                               {11, 10}, {12, 13}, {13, 12}, {14, 15}, {15, 14}, {16, 16},
                                               {17, 16}, {18, 19}, {19, 18}, {20, 20}, {21, 21}};
  for (auto [code, partner] : codes) EXPECT_EQ(MirrorOpenerCode(code), partner) << code;
}

TEST_F(MemberFlagsTest, MirroringTwiceGivesTheDesignBack) {
  // Three panes, mullions at 300 and 700; each box's right profile finish
  // is that of its right member: bars 11 and 12, the frame 99.
  MakeGrid(List, {0, 300, 700, 1000}, {0, 1000});
  Descriptor.FrameFinish = 99;
  const int16_t codes[] = {7, 17, 12};
  const int16_t finishes[] = {11, 12, 99};
  int i = 0;
  for (WindowBox& b : List.Nodes) {
    b.OpenerCode = codes[i];
    b.RightProfileFinish = finishes[i];
    b.Profiles.Left = static_cast<int16_t>(10 * i + 1);
    b.Profiles.Right = static_cast<int16_t>(10 * i + 2);
    b.Marks[MarkEditorMembers] = 1;
    ++i;
  }
  MirrorBoxes(true, List, nullptr, Descriptor, false);
  struct Want {
    int32_t left, right;
    int16_t code, finish, leftProfile, rightProfile;
    uint8_t leftOutline, rightOutline;
  };
  const Want once[] = {
      {700, 1000, 8, 99, 2, 1, 0, 1}, {300, 700, 16, 11, 12, 11, 0, 0}, {0, 300, 13, 12, 22, 21, 1, 0}};
  i = 0;
  for (const WindowBox& b : List.Nodes) {
    const Want& w = once[i++];
    EXPECT_EQ(b.LeftX, w.left);
    EXPECT_EQ(b.RightX, w.right);
    EXPECT_EQ(b.OpenerCode, w.code);
    EXPECT_EQ(b.RightProfileFinish, w.finish);
    EXPECT_EQ(b.Profiles.Left, w.leftProfile);
    EXPECT_EQ(b.Profiles.Right, w.rightProfile);
    EXPECT_EQ(b.Outline.Left, w.leftOutline);
    EXPECT_EQ(b.Outline.Right, w.rightOutline);
    EXPECT_EQ(b.Frame.Left, w.leftOutline);
    EXPECT_EQ(b.Marks[MarkEditorMembers], 0);
  }
  MirrorBoxes(true, List, nullptr, Descriptor, false);
  const int16_t back[] = {7, 16, 12};  // 17 became 16, which stays
  i = 0;
  for (const WindowBox& b : List.Nodes) {
    EXPECT_EQ(b.LeftX, i == 0 ? 0 : i == 1 ? 300 : 700);
    EXPECT_EQ(b.OpenerCode, back[i]);
    EXPECT_EQ(b.RightProfileFinish, finishes[i]);
    EXPECT_EQ(b.Profiles.Left, 10 * i + 1);
    EXPECT_EQ(b.Profiles.Right, 10 * i + 2);
    EXPECT_EQ(b.SideKinds.Left, i == 0 ? 1 : 2);
    ++i;
  }
}

TEST_F(MemberFlagsTest, MirroringARakedHeadAndOneBox) {
  WindowBox& b = AddBox(List, test::MakeRakedBox(0, 1000, 1000, 0, 400, 200, {1, 1, 1, 1}));
  b.OpenerCode = 10;
  MirrorBoxes(true, List, nullptr, Descriptor, false);
  EXPECT_EQ(b.HeadYLeft, 400);
  EXPECT_EQ(b.HeadYRight, 0);
  EXPECT_EQ(b.FlatLeft, 0);
  EXPECT_EQ(b.FlatRight, 1);
  EXPECT_EQ(b.RakeWidth, 200);
  EXPECT_EQ(b.LeftX, 0);
  EXPECT_EQ(b.RightX, 1000);
  EXPECT_EQ(b.OpenerCode, 11);
  // Only the box's opener code.
  MirrorBoxes(false, List, &b, Descriptor, false);
  EXPECT_EQ(b.OpenerCode, 10);
  EXPECT_EQ(b.HeadYLeft, 400);
}

TEST_F(MemberFlagsTest, MirroringReassignsAndRenumbers) {
  MakeGrid(List, {0, 300, 1000}, {0, 1000});
  AssignBoxMembers(List, true, Descriptor);
  MirrorBoxes(true, List, nullptr, Descriptor, true);
  // The wide box is now on the left and comes first.
  EXPECT_EQ(BoxAt(List, 2).LeftX, 0);
  EXPECT_EQ(BoxAt(List, 2).BoxNumber, 1);
  EXPECT_EQ(BoxAt(List, 1).BoxNumber, 2);
  EXPECT_EQ(BoxAt(List, 2).ColumnNumber, 1);
  EXPECT_EQ(LayoutOf(List, 0), (std::vector<std::string>{"00000000", "00001100"}));
}

}  // namespace
}  // namespace kelvor

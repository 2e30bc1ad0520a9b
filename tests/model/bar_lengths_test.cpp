#include "model/bar_lengths.h"

#include <gtest/gtest.h>

#include "model/box_marks.h"
#include "model/member_flags.h"
#include "model/quick_setup.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

// What a bar measurement gives.
struct Bar {
  int32_t Profile = 0, Finish = 0, StartKind = 0, EndKind = 0;
  double StartAngle = -1, EndAngle = -1, Length = 0;
};

class BarLengthsTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  WindowSpec Descriptor;
  BoxList Boxes;
  int32_t Mullion = 0;

  void SetUp() override {
    MathsInit();
    Descriptor.WindowSystem = 1;
    // Bar end-cut kind 1 ("N"), 4 ("V") for bars of side kind 4.
    SetByteField(test::System(), PLSystemRec::CutCodes, 1);
    SetByteField(test::System(), PLSystemRec::CutCodes + 2, 4);
    Mullion = test::AddProfile({.EndDeduction = 3});
  }
  void TearDown() override { FreeListNodes(Boxes); }

  // Every box: sight sizes of 50 on the outline and Bar on bars, half
  // depths of BarDepth / 2 on bars, and the mullion profile on its bars.
  void SizeBoxes(double bar, double barDepth) {
    for (WindowBox& b : Boxes.Nodes) {
      b.SightSizes = {b.Outline.Top ? 50 : bar / 2, b.Outline.Bottom ? 50 : bar / 2, b.Outline.Left ? 50 : bar / 2,
                      b.Outline.Right ? 50 : bar / 2};
      b.BarHalfDepths = {b.Outline.Top ? 0 : barDepth / 2, b.Outline.Bottom ? 0 : barDepth / 2,
                         b.Outline.Left ? 0 : barDepth / 2, b.Outline.Right ? 0 : barDepth / 2};
      b.Profiles.Right = b.Profiles.Bottom = static_cast<int16_t>(Mullion);
      b.RightProfileFinish = 2;
    }
  }
  // The mullion profile serves pairs of class 1 (G10); its variant, with an
  // end deduction of 4, pairs of class 4 (G11). Gives the variant.
  int32_t AddReverseBarVariant() {
    SetFlagField(*TableRecord(SetupTables.Extrusions, Mullion), ExtrusionRec::G10, true);
    SetInt16Field(*TableRecord(SetupTables.Extrusions, Mullion), ExtrusionRec::N1, 2);
    const int32_t variant = test::AddProfile({.EndDeduction = 4, .Link = Mullion});
    SetFlagField(*TableRecord(SetupTables.Extrusions, variant), ExtrusionRec::G11, true);
    return variant;
  }
  // One vertical reverse bar measured piece by piece from box 1, and what
  // each piece gives: the boxes sized and their members assigned, the bar
  // started, or started and its first piece measured.
  struct ReverseBar {
    WindowBox* First = nullptr;
    WindowBox* Other = nullptr;
    bool FirstPiece = true;
    int32_t Profile = 0, BarProfile = 0, Finish = 0, StartKind = 0, EndKind = 0, Pieces = 0, OverlapKind = 0,
            OverlapLength = 0;
    double StartAngle = 0, EndAngle = 0, Length = 0;
  };
  ReverseBar StartReverseBar() {
    ReverseBar r;
    r.First = &test::BoxAt(Boxes, 1);
    return r;
  }
  ReverseBar FirstReverseBarPiece() {
    SizeBoxes(80, 90);
    AssignBoxMembers(Boxes, false, Descriptor);
    ReverseBar r = StartReverseBar();
    NextPiece(r);
    return r;
  }
  void NextPiece(ReverseBar& r) {
    CalcReverseBarMullionTransomLength(Boxes, Descriptor, '1', r.First, r.Other, r.FirstPiece, r.Profile,
                                       r.BarProfile, r.Finish, r.StartKind, r.EndKind, r.StartAngle, r.EndAngle,
                                       r.Pieces, r.OverlapKind, r.OverlapLength, r.Length);
  }
  Bar Measure(int n, char direction, int layout = 1) {
    Bar r;
    CalcMullionTransomLength(Boxes, test::BoxAt(Boxes, n), Descriptor, direction, layout, r.Profile, r.Finish,
                             r.StartKind, r.EndKind, r.StartAngle, r.EndAngle, r.Length);
    return r;
  }
};

TEST_F(BarLengthsTest, AMullionBetweenTwoBoxesLosesTheFrameAtBothEnds) {
  test::MakeGrid(Boxes, {0, 500, 1000}, {0, 1000});
  SizeBoxes(80, 90);
  for (WindowBox& b : Boxes.Nodes) {
    b.MemberOffsetsA = {10, 10, 10, 10};
    b.MemberOffsetsB = {5, 5, 5, 5};
    b.SashAllowances = {2, 2, 2, 2};
  }
  AssignBoxMembers(Boxes, true, Descriptor);
  // In the window's own frame the bar ends on the window frame, whatever
  // sash lies beside it: 1000 - (2 + 50) at the top - the same at the
  // bottom - 2 x 3.
  Bar bar = Measure(1, '1');
  EXPECT_DOUBLE_EQ(bar.Length, 1000 - 52 - 52 - 6);
  EXPECT_EQ(bar.Profile, Mullion);
  EXPECT_EQ(bar.Finish, 2);
  EXPECT_EQ(bar.StartKind, 1);
  EXPECT_EQ(bar.EndKind, 1);
  EXPECT_EQ(bar.StartAngle, 0);
  EXPECT_EQ(test::MarkedBoxes(Boxes, MarkCalculated), std::vector<int>{1});
  // Inside an internal box the frame is a sash, whose offsets the bar
  // loses too: 1000 - (10 + 5 + 2 + 50) at the top - the same at the bottom
  // - 2 x 3.
  for (WindowBox& b : Boxes.Nodes) b.Level = 1;
  AssignBoxMembers(Boxes, true, Descriptor);
  EXPECT_DOUBLE_EQ(Measure(1, '1').Length, 1000 - 67 - 67 - 6);
  // End kind 5 at the frame: only offset B with the sash allowance.
  SetByteField(test::System(), PLSystemRec::CutCodes, 5);
  EXPECT_DOUBLE_EQ(Measure(1, '1').Length, 1000 - 57 - 57 - 6);
  // Side kind 4 takes the second end-cut kind.
  test::BoxAt(Boxes, 1).SideKinds.Right = SideKindSpecial4;
  EXPECT_EQ(Measure(1, '1').StartKind, 4);
}

TEST_F(BarLengthsTest, AMullionCrossedByATransomThatRunsThroughIsMeasuredBoxByBox) {
  test::MakeGrid(Boxes, {0, 500, 1000}, {0, 400, 1000});
  SizeBoxes(80, 90);
  Descriptor.CrossingChoice = 1;  // the horizontal member runs through
  AssignBoxMembers(Boxes, false, Descriptor);
  // Above the transom: 400 - 50 (frame) - 40 (the transom's half sight) - 2
  // x 3; below: 600 - 40 - 50 - 6.
  EXPECT_DOUBLE_EQ(Measure(1, '1').Length, 304);
  EXPECT_DOUBLE_EQ(Measure(3, '1').Length, 504);
  // The transom runs through: 1000 - 50 - 50 - 6 from the left box.
  EXPECT_DOUBLE_EQ(Measure(1, '0').Length, 894);
  EXPECT_EQ(test::MarkedBoxes(Boxes, MarkCalculated), (std::vector<int>{1, 2, 3}));
  // The vertical member runs through: one mullion of 1000 - 100 - 6.
  Descriptor.CrossingChoice = 0;
  AssignBoxMembers(Boxes, false, Descriptor);
  EXPECT_DOUBLE_EQ(Measure(1, '1').Length, 894);
  EXPECT_DOUBLE_EQ(Measure(1, '0').Length, 500 - 50 - 40 - 6);
}

TEST_F(BarLengthsTest, EndKind5ReachesIntoTheTransomItMeets) {
  test::MakeTransomOverMullion(Boxes);
  for (WindowBox& b : Boxes.Nodes) b.SideKinds = {1, 1, 1, 1};
  test::BoxAt(Boxes, 1).SideKinds.Bottom = SideKindBar;
  test::BoxAt(Boxes, 2).SideKinds.Right = SideKindBar;
  SizeBoxes(80, 90);
  AssignBoxMembers(Boxes, false, Descriptor);
  // Cut against the transom: 600 - 40 - 50 - 6; reaching into it by its
  // half depth: 600 + 45 - 50 - 6.
  EXPECT_DOUBLE_EQ(Measure(2, '1').Length, 504);
  SetByteField(test::System(), PLSystemRec::CutCodes, 5);
  EXPECT_DOUBLE_EQ(Measure(2, '1').Length, 589);
}

TEST_F(BarLengthsTest, ARakedFirstBoxDividesByTheRakeCosineAndCutsItsEndAtAnAngle) {
  test::MakeRakedPair(Boxes);
  ApplyOutlineRake(Boxes);
  WindowBox& first = test::BoxAt(Boxes, 1);
  SetBoxHeadAngles(first);
  SizeBoxes(80, 90);
  AssignBoxMembers(Boxes, false, Descriptor);
  const double a = first.RakeAngle;
  // 1000 - 200 (the head at the mullion) - 50 / cos a - 50 - 2 x 3.
  Bar bar = Measure(1, '1');
  EXPECT_NEAR(bar.Length, 800 - 50 / CosDeg(a) - 56, 1e-9);
  EXPECT_DOUBLE_EQ(bar.StartAngle, 90 - a);
  EXPECT_EQ(bar.StartKind, 6);
  EXPECT_EQ(bar.EndKind, 1);
  SetFlagField(test::System(), 209, true);
  EXPECT_EQ(Measure(1, '1').StartKind, 2);
  SetByteField(test::System(), PLSystemRec::CutCodes, 4);  // never angled
  EXPECT_EQ(Measure(1, '1').StartKind, 4);
}

TEST_F(BarLengthsTest, ReverseBarsSplitWhereTheKindOfOpeningChanges) {
  const int32_t variant = AddReverseBarVariant();
  // A top-hung sash over a fixed pane left of the mullion, one fixed pane
  // right of it.
  test::AddBox(Boxes, test::MakeBox(0, 0, 500, 500, {1, 0, 1, 0})).OpenerCode = 9;
  test::AddBox(Boxes, test::MakeBox(0, 500, 500, 1000, {1, 0, 0, 1}));
  test::AddBox(Boxes, test::MakeBox(500, 0, 1000, 1000, {0, 1, 1, 1}));
  // The sash's piece (class 4): 500 - 50 (top sight) - 3 - 4; it ends at the
  // change of class (kind 7), and its two ends change places.
  ReverseBar r = FirstReverseBarPiece();
  EXPECT_FALSE(r.FirstPiece);
  EXPECT_EQ(r.Profile, variant);
  EXPECT_EQ(r.BarProfile, Mullion);
  EXPECT_DOUBLE_EQ(r.Length, 443);
  EXPECT_EQ(r.StartKind, 7);
  EXPECT_EQ(r.EndKind, 1);
  EXPECT_EQ(r.First, &test::BoxAt(Boxes, 2));
  EXPECT_EQ(r.Other, &test::BoxAt(Boxes, 3));
  // The fixed pane's piece (class 1) to the frame: 500 - 3 - 50 - 3.
  NextPiece(r);
  EXPECT_EQ(r.Profile, Mullion);
  EXPECT_DOUBLE_EQ(r.Length, 444);
  EXPECT_EQ(r.StartKind, 7);
  EXPECT_EQ(r.EndKind, 1);
  EXPECT_EQ(r.First, nullptr);
  EXPECT_EQ(r.Pieces, 2);
  // Without a variant for a class the setup is broken.
  SetFlagField(*TableRecord(SetupTables.Extrusions, variant), ExtrusionRec::G11, false);
  r = StartReverseBar();
  test::TempDir dir;
  Env.DataDirectory = dir.Dir();
  auto [message, code] = test::FatalOf([&] { NextPiece(r); });
  EXPECT_EQ(message, "Cannot find profile in CalcReverseBarMullionTransomLength");
  EXPECT_EQ(code, "4");
}

TEST_F(BarLengthsTest, AReverseBarRunsOnPastAPaneThatEndsBeforeThePaneAcross) {
  const int32_t variant = AddReverseBarVariant();
  // Left of the mullion a top-hung sash 300 high over two fixed panes, 300
  // and 400 high; right of it one fixed pane the whole 1000.
  test::AddBox(Boxes, test::MakeBox(0, 0, 500, 300, {1, 0, 1, 0})).OpenerCode = 9;
  test::AddBox(Boxes, test::MakeBox(0, 300, 500, 600, {1, 0, 0, 0}));
  test::AddBox(Boxes, test::MakeBox(0, 600, 500, 1000, {1, 0, 0, 1}));
  test::AddBox(Boxes, test::MakeBox(500, 0, 1000, 1000, {0, 1, 1, 1}));
  // The sash's piece: 300 - 50 (top sight) - 3 - 4.
  ReverseBar r = FirstReverseBarPiece();
  EXPECT_EQ(r.Profile, variant);
  EXPECT_DOUBLE_EQ(r.Length, 243);
  EXPECT_EQ(r.First, &test::BoxAt(Boxes, 2));
  // The fixed panes' piece runs past the first pane, which ends before the
  // pane across, to the frame: 300 + 400 - 3 - 50 - 3.
  NextPiece(r);
  EXPECT_EQ(r.Profile, Mullion);
  EXPECT_DOUBLE_EQ(r.Length, 644);
  EXPECT_EQ(std::make_tuple(r.StartKind, r.EndKind), std::make_tuple(7, 1));
  EXPECT_EQ(r.First, nullptr);
  EXPECT_EQ(r.Pieces, 2);
}

TEST_F(BarLengthsTest, AReverseBarOverStaggeredPanesAddsWhatEachPairOverlaps) {
  const int32_t variant = AddReverseBarVariant();
  // Left of the mullion a top-hung sash 600 high over a fixed pane 400
  // high; right of it two fixed panes, 400 and 600 high.
  test::AddBox(Boxes, test::MakeBox(0, 0, 500, 600, {1, 0, 1, 0})).OpenerCode = 9;
  test::AddBox(Boxes, test::MakeBox(0, 600, 500, 1000, {1, 0, 0, 1}));
  test::AddBox(Boxes, test::MakeBox(500, 0, 1000, 400, {0, 1, 1, 0}));
  test::AddBox(Boxes, test::MakeBox(500, 400, 1000, 1000, {0, 1, 0, 1}));
  // The sash's piece runs along the upper right pane (0-400) and then the
  // part of the lower right pane beside the sash (400-600): 400 + 200 - 50
  // (top sight) - 3 - 4.
  ReverseBar r = FirstReverseBarPiece();
  EXPECT_EQ(r.Profile, variant);
  EXPECT_DOUBLE_EQ(r.Length, 543);
  EXPECT_EQ(r.First, &test::BoxAt(Boxes, 2));
  EXPECT_EQ(r.Other, &test::BoxAt(Boxes, 4));
  // The fixed panes beside each other from 600 to 1000.
  EXPECT_EQ(std::make_tuple(r.OverlapKind, r.OverlapLength), std::make_tuple(3, 400));
  // The fixed panes' piece to the frame: 400 - 3 - 50 - 3.
  NextPiece(r);
  EXPECT_EQ(r.Profile, Mullion);
  EXPECT_DOUBLE_EQ(r.Length, 344);
  EXPECT_EQ(r.First, nullptr);
  EXPECT_EQ(r.Pieces, 2);
}

}  // namespace
}  // namespace kelvor

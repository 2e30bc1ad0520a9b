// The lines and openings of a plan side in 3D, on a side along the model's
// first axis (see wall_fixture.h): side lines on one face or both, a box's
// opening in depth with its reveals and panes, and the splayed opening in
// the wall face with its stepped head.
#include "drawing/walls/wall_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

using test::WorkBox;

class WallLinesTest : public test::WallTest {
 public:
  void SetUp() override {
    WallTest::SetUp();
    ModelBuild.GroupBase = 3;
  }
  // The side-local ends of every edge linked in group G's outline, at depth
  // 0, each as a sorted pair of (x, y) points.
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> FaceLines(int32_t g) const {
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> lines;
    const ModelGroup* group = ModelGroupAt(Model.get(), g);
    if (!group || !group->Outline) return lines;
    for (const ModelEdge* e : group->Outline->Links) {
      // World X is x and world Y is y - 2000 + 10 on this side.
      std::pair<int, int> a{e->A->RoundedX, e->A->RoundedY + 1990}, b{e->B->RoundedX, e->B->RoundedY + 1990};
      if (b < a) std::swap(a, b);
      lines.insert({a, b});
    }
    return lines;
  }
};

using Lines = std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>;

TEST_F(WallLinesTest, ASideLineIsCopiedToTheInnerFaceOnlyWithDrawBack) {
  C().DrawBack = false;
  AddSideLine(C(), 1, false, false, 0, false, 0, 100, 500, 100, 0, 0);
  EXPECT_EQ(Model->Edges.size(), 1u);
  EXPECT_TRUE(GroupHolds(3, 0, 100, 0, 500, 100, 0));
  EXPECT_EQ(Model->Groups.size(), 3u);

  C().DrawBack = true;
  AddSideLine(C(), 2, false, false, 0, false, 0, 200, 500, 200, 0, 0);
  EXPECT_EQ(Model->Edges.size(), 3u);
  EXPECT_TRUE(GroupHolds(3, 0, 200, 0, 500, 200, 0));
  // The copy lies at the back depth, -70 across, in group GroupBase + 1.
  EXPECT_TRUE(GroupHolds(4, 0, 200, -70, 500, 200, -70));
  EXPECT_EQ(Model->Edges.front().Pen, 2);
}

// Only an outline line out of a face takes the back shifts.
TEST_F(WallLinesTest, OnlyAnOutlineLineTakesTheBackShifts) {
  struct Case {
    bool Outline, InFace;
    double InnerStart;
  };
  for (const Case& k : {Case{true, false, 50}, Case{false, true, 0}, Case{false, false, 0}}) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    C().DrawBack = true;
    C().FaceNumber = 2;
    AddSideLine(C(), 1, k.Outline, k.InFace, 0, false, 0, 300, 500, 300, 50, 0);
    EXPECT_TRUE(HasEdge(0, 300, 0, 500, 300, 0));
    EXPECT_TRUE(HasEdge(k.InnerStart, 300, -70, 500, 300, -70)) << k.Outline << k.InFace;
    EXPECT_EQ(Model->Edges.size(), 2u);
    // In the face the line joins face 2 of both groups.
    const ModelGroup* back = ModelGroupAt(Model.get(), 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Faces.size(), k.InFace ? 2u : 0u);
    EXPECT_EQ(back->Outline != nullptr, k.Outline);
  }
}

TEST_F(WallLinesTest, ASquareBoxOpensInFourRevealsSharingTheirCornerEdges) {
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  GetNewLink(C().ClipList) = ClipLine{0, 500, 1000, 500};
  DrawBoxOpening(C(), box, false, false);
  EXPECT_EQ(ModelBuild.GroupIndex, 4);
  for (int32_t g = 4; g <= 7; ++g) {
    EXPECT_EQ(OutlineCount(g), 4u) << g;
    EXPECT_EQ(LooseCount(g), 0u) << g;
  }
  // Four edges on each face and one across the frame at each corner.
  EXPECT_EQ(Model->Edges.size(), 12u + 1u);
  for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) {
    ASSERT_EQ(EdgesBetween(x, y, 0, x, y, -70).size(), 1u);
    int groups = 0;
    for (int32_t g = 4; g <= 7; ++g) groups += GroupHolds(g, x, y, 0, x, y, -70);
    EXPECT_EQ(groups, 2) << x << "," << y;
  }
  // The bottom reveal's face edge, then the head's at the inner face.
  EXPECT_TRUE(GroupHolds(4, 0, 1000, 0, 1000, 1000, 0));
  EXPECT_TRUE(GroupHolds(6, 1000, 0, -70, 0, 0, -70));
  // Without a front pane the glazing bar lies 20 mm in, in no group.
  ASSERT_TRUE(HasEdge(0, 500, -20, 1000, 500, -20));
  for (int32_t g = 1; g <= static_cast<int32_t>(Model->Groups.size()); ++g)
    EXPECT_FALSE(GroupHolds(g, 0, 500, -20, 1000, 500, -20));
}

TEST_F(WallLinesTest, BothPanesAddAFrontAndABackPaneGroup) {
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  GetNewLink(C().ClipList) = ClipLine{0, 500, 1000, 500};
  DrawBoxOpening(C(), box, true, true);
  EXPECT_EQ(ModelBuild.GroupIndex, 6);
  // Each reveal holds its two pane lines loose: 20 mm inside each face.
  for (int32_t g = 4; g <= 7; ++g) {
    EXPECT_EQ(OutlineCount(g), 4u);
    EXPECT_EQ(LooseCount(g), 2u);
  }
  EXPECT_TRUE(GroupHolds(4, 0, 1000, -20, 1000, 1000, -20));
  EXPECT_TRUE(GroupHolds(4, 0, 1000, -50, 1000, 1000, -50));
  // The front pane: its outline at -20 with the glazing bar; the back
  // pane's outline at -70 + 20.
  EXPECT_EQ(OutlineCount(8), 4u);
  EXPECT_TRUE(GroupHolds(8, 0, 500, -20, 1000, 500, -20));
  EXPECT_EQ(LooseCount(8), 1u);
  EXPECT_EQ(OutlineCount(9), 4u);
  EXPECT_TRUE(GroupHolds(9, 1000, 0, -50, 0, 0, -50));
}

TEST_F(WallLinesTest, ARakedBoxWithItsLevelPartAtTheLeftHasFiveOutlineEdges) {
  // Head at 0 over the left 400, sloping down to 300 at the right.
  WindowBox box = WorkBox(0, 0, 1000, 1000);
  box.Raked = 1;
  box.FlatLeft = 1;
  box.Work.HeadYRight = 300;
  box.Work.RakeWidth = 400;
  DrawBoxOpening(C(), box, false, false);
  EXPECT_EQ(ModelBuild.GroupIndex, 5);
  EXPECT_TRUE(GroupHolds(4, 0, 1000, 0, 1000, 1000, 0));   // bottom
  EXPECT_TRUE(GroupHolds(5, 1000, 1000, 0, 1000, 300, 0));  // right jamb
  EXPECT_TRUE(GroupHolds(6, 1000, 300, 0, 400, 0, 0));      // sloping head
  EXPECT_TRUE(GroupHolds(7, 400, 0, 0, 0, 0, 0));           // level head
  EXPECT_TRUE(GroupHolds(8, 0, 0, 0, 0, 1000, 0));          // left jamb
}

// Step lowers the head over the end parts; with both end parts empty it is
// the plain opening, and its group flag stays clear.
TEST_F(WallLinesTest, AStepWithoutEndPartsIsThePlainOpening) {
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  ClipLineList none;
  DrawSplayedOpening(C(), true, false, box, none, 0, 0, 0, 0, 0);
  const Lines plain = FaceLines(3);
  EXPECT_EQ(plain, (Lines{{{0, 0}, {1000, 0}}, {{0, 0}, {0, 1000}}, {{1000, 0}, {1000, 1000}}, {{0, 1000}, {1000, 1000}}}));
  FreeModel3D(Model);
  ASSERT_TRUE(NewModel3D(Model));
  DrawSplayedOpening(C(), true, false, box, none, 0, 0, 200, 0, 0);
  EXPECT_EQ(FaceLines(3), plain);
  EXPECT_EQ(ModelGroupAt(Model.get(), 3)->GroupFlag, 0);
}

TEST_F(WallLinesTest, ASteppedHeadDropsOverItsEndParts) {
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  ClipLineList none;
  DrawSplayedOpening(C(), true, false, box, none, 0, 0, 200, 100, -100);
  // 200 lower over the first and the last 100, at the top from 100 to 900.
  EXPECT_EQ(FaceLines(3), (Lines{{{0, 1000}, {1000, 1000}},
                                 {{1000, 200}, {1000, 1000}},
                                 {{900, 200}, {1000, 200}},
                                 {{900, 0}, {900, 200}},
                                 {{100, 0}, {900, 0}},
                                 {{100, 0}, {100, 200}},
                                 {{0, 200}, {100, 200}},
                                 {{0, 200}, {0, 1000}}}));
  EXPECT_EQ(ModelGroupAt(Model.get(), 3)->GroupFlag, 1);
}

TEST_F(WallLinesTest, EndPartsThatMeetOrOverlapLowerTheWholeHead) {
  struct Case {
    double StepLeft, StepRight;
    Lines Expected;
  };
  const Lines whole{{{0, 1000}, {1000, 1000}}, {{1000, 200}, {1000, 1000}}, {{0, 200}, {1000, 200}}, {{0, 200}, {0, 1000}}};
  const Case cases[] = {
      {600, -400, whole},  // the end parts meet
      {700, -400, whole},  // they overlap by 100
      {500, -400,
       {{{0, 1000}, {1000, 1000}}, {{1000, 200}, {1000, 1000}}, {{600, 200}, {1000, 200}}, {{600, 0}, {600, 200}},
        {{500, 0}, {600, 0}}, {{500, 0}, {500, 200}}, {{0, 200}, {500, 200}}, {{0, 200}, {0, 1000}}}},
  };
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  ClipLineList none;
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    DrawSplayedOpening(C(), true, false, box, none, 0, 0, 200, k.StepLeft, k.StepRight);
    EXPECT_EQ(FaceLines(3), k.Expected) << k.StepLeft << " " << k.StepRight;
  }
}

// With depth the splayed jambs get reveals whose inner ends move by the
// shifts, and the bottom joins the wall group on both faces.
TEST_F(WallLinesTest, SplayedRevealsAndTheWallGroupBottom) {
  C().DrawBack = true;
  C().WallGroup = 1;
  C().Settings[11] = 1;
  Side.Angle = 135;
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  ClipLineList none;
  DrawSplayedOpening(C(), true, false, box, none, 30, -30, 0, 0, 0);
  // Right jamb, head, left jamb: three reveals.
  EXPECT_EQ(ModelBuild.GroupIndex, 3);
  EXPECT_TRUE(GroupHolds(6, 0, 0, 0, 0, 1000, 0));
  EXPECT_TRUE(GroupHolds(6, 0, 1000, 0, 30, 1000, -70));
  EXPECT_TRUE(GroupHolds(6, 30, 1000, -70, 30, 0, -70));
  EXPECT_TRUE(GroupHolds(6, 30, 0, -70, 0, 0, 0));
  EXPECT_TRUE(GroupHolds(4, 1000, 1000, 0, 970, 1000, -70));
  // The bottom in the wall group, flagged at a corner below 180 degrees; its
  // inner copy loose, styled by settings byte 11.
  const ModelGroup* wall = ModelGroupAt(Model.get(), 1);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GroupFlag, 1);
  EXPECT_TRUE(GroupHolds(1, 0, 1000, 0, 1000, 1000, 0));
  EXPECT_TRUE(GroupHolds(1, 30, 1000, -70, 970, 1000, -70));
  EXPECT_EQ(EdgesBetween(30, 1000, -70, 970, 1000, -70).front()->LineStyle, 1);
  // The side's own bottom line: outline of GroupBase, its inner copy shifted.
  EXPECT_TRUE(GroupHolds(3, 0, 1000, 0, 1000, 1000, 0));
  EXPECT_TRUE(GroupHolds(4, 30, 1000, -70, 970, 1000, -70));
}

TEST_F(WallLinesTest, WithoutAWallGroupTheBottomStaysInTheSide) {
  const WindowBox box = WorkBox(0, 0, 1000, 1000);
  ClipLineList bars;
  GetNewLink(bars) = ClipLine{500, 0, 500, 1000};
  DrawSplayedOpening(C(), true, false, box, bars, 0, 0, 0, 0, 0);
  EXPECT_EQ(Model->Groups.size(), 3u);
  // The glazing bar lies loose on the wall face in GroupBase.
  EXPECT_TRUE(GroupHolds(3, 500, 0, 0, 500, 1000, 0));
  EXPECT_EQ(LooseCount(3), 1u);
  EXPECT_EQ(OutlineCount(3), 4u);
}

}  // namespace
}  // namespace kelvor

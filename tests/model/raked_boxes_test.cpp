#include "model/raked_boxes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class RakedBoxTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override { test::StartModelUnits(Dir); }
};

// A raked box 1000 x 1000 whose working outline is its rectangle with the
// head at 100 on the left and 400 on the right; both head corners square
// unless a test sets them.
WindowBox RakedBox() {
  WindowBox b = test::MakeRakedBox(0, 1000, 1000, 100, 400, 0, {1, 1, 1, 1});
  b.RakeAngle = 30;
  b.CornerTopLeft = 90;
  b.CornerTopRight = 90;
  SetWorkingOutline(b);
  return b;
}

void ExpectOutline(const WindowBox& b, const WorkingOutline& want) {
  EXPECT_NEAR(b.Work.HeadYLeft, want.HeadYLeft, 1e-9);
  EXPECT_NEAR(b.Work.HeadYRight, want.HeadYRight, 1e-9);
  EXPECT_NEAR(b.Work.RakeWidth, want.RakeWidth, 1e-9);
  EXPECT_NEAR(b.Work.LeftX, want.LeftX, 1e-9);
  EXPECT_NEAR(b.Work.TopY, want.TopY, 1e-9);
  EXPECT_NEAR(b.Work.RightX, want.RightX, 1e-9);
  EXPECT_NEAR(b.Work.BottomY, want.BottomY, 1e-9);
}

TEST_F(RakedBoxTest, LevelBoxesAndNothingToTakeOff) {
  WindowBox level = RakedBox();
  level.Raked = 0;
  WorkingOutline before = level.Work;
  InsetRakedOutline(level, {10, 20, 30, 40}, 1);
  ExpectOutline(level, before);
  WindowBox raked = RakedBox();
  raked.CornerTopLeft = 60;
  before = raked.Work;
  InsetRakedOutline(raked, {0, 0, 0, 0}, 1);
  ExpectOutline(raked, before);
}

TEST_F(RakedBoxTest, SquareCornersMoveByTheHeadAmount) {
  WindowBox b = RakedBox();
  InsetRakedOutline(b, {10, 5, 0, 0}, 1);
  ExpectOutline(b, {110, 410, 0, 0, 110, 1000, 995});
  // The side amounts do not change how far a square corner moves down.
  b = RakedBox();
  InsetRakedOutline(b, {10, 5, 20, 30}, 1);
  ExpectOutline(b, {110, 410, 0, 20, 110, 970, 995});
}

TEST_F(RakedBoxTest, SlopingCornersSlideAlongTheirSides) {
  // A corner slides by (T - S cos s) / sin s for corner value s:
  // left, s = 60, T = S = 10: (10 - 5) / 0.866025 = 5.773503;
  // right, s = 120, T = 10, S = 5: (10 + 2.5) / 0.866025 = 14.433757.
  WindowBox b = RakedBox();
  b.CornerTopLeft = 60;
  b.CornerTopRight = 120;
  InsetRakedOutline(b, {10, 0, 10, 5}, 1);
  EXPECT_NEAR(b.Work.HeadYLeft, 100 + 5.7735026919, 1e-9);
  EXPECT_NEAR(b.Work.HeadYRight, 400 + 14.4337567297, 1e-9);
  EXPECT_NEAR(b.Work.TopY, 105.7735026919, 1e-9);
  EXPECT_NEAR(b.Work.LeftX, 10, 1e-9);
  EXPECT_NEAR(b.Work.RightX, 995, 1e-9);
}

TEST_F(RakedBoxTest, ACornerUnderASteepHeadCanRise) {
  // Corner value 30: the head leaves the corner rising at 60 degrees. The
  // side moved in by 10 meets it 10 tan 60 = 17.32 higher, the head moved
  // in by 1 lowers that by 1 / sin 30 = 2: (1 - 10 cos 30) / sin 30 = -15.32.
  WindowBox b = RakedBox();
  b.CornerTopLeft = 30;
  InsetRakedOutline(b, {1, 0, 10, 0}, 1);
  EXPECT_NEAR(b.Work.HeadYLeft, 100 - 15.3205080757, 1e-9);
}

TEST_F(RakedBoxTest, LevelPartOfTheHead) {
  // The level part at the left moves down by T and loses L and T tan(a / 2)
  // of its width: 10 tan 15 + 5 = 7.679492; the right corner is square.
  WindowBox b = RakedBox();
  b.FlatLeft = 1;
  b.RakeWidth = 300;
  b.HeadYLeft = 100;
  SetWorkingOutline(b);
  InsetRakedOutline(b, {10, 0, 5, 8}, 1);
  ExpectOutline(b, {110, 410, 300 - 7.6794919243, 5, 110, 992, 1000});
  // The level part at the right, in the same way.
  b = RakedBox();
  b.FlatRight = 1;
  b.RakeWidth = 300;
  b.HeadYLeft = 400;
  b.HeadYRight = 100;
  SetWorkingOutline(b);
  InsetRakedOutline(b, {10, 0, 5, 8}, 1);
  EXPECT_NEAR(b.Work.HeadYRight, 110, 1e-9);
  EXPECT_NEAR(b.Work.RakeWidth, 300 - (10 * std::tan(M_PI / 12) + 8), 1e-9);
}

TEST_F(RakedBoxTest, ExpandingUndoesInsetting) {
  WindowBox b = RakedBox();
  b.CornerTopLeft = 70;
  b.CornerTopRight = 110;
  b.FlatRight = 1;
  b.RakeWidth = 250;
  SetWorkingOutline(b);
  WorkingOutline before = b.Work;
  SideReals amounts{12, 7, 9, 15};
  InsetRakedOutline(b, amounts, 1);
  EXPECT_GT(b.Work.HeadYLeft, before.HeadYLeft);
  InsetRakedOutline(b, amounts, -1);
  ExpectOutline(b, before);
  // Expanded, the outline grows by the same amounts.
  InsetRakedOutline(b, {0, 7, 9, 15}, -1);
  EXPECT_NEAR(b.Work.LeftX, -9, 1e-9);
  EXPECT_NEAR(b.Work.RightX, 1015, 1e-9);
  EXPECT_NEAR(b.Work.BottomY, 1007, 1e-9);
}

TEST_F(RakedBoxTest, CornersThatNeverMeetStayFinite) {
  // Corner values 0 and 180 (and a hair from them): the moved head and side
  // are parallel and never cross; the corner takes the head amount.
  for (double sigma : {0.0, 1e-12, 180.0, 180 - 1e-12}) {
    WindowBox b = RakedBox();
    b.CornerTopLeft = sigma;
    InsetRakedOutline(b, {10, 0, 5, 0}, 1);
    EXPECT_NEAR(b.Work.HeadYLeft, 110, 1e-6) << sigma;
  }
  // Equal moves along a straight corner end at the same point: it stays.
  WindowBox b = RakedBox();
  b.CornerTopLeft = 0;
  InsetRakedOutline(b, {10, 0, 10, 0}, 1);
  EXPECT_EQ(b.Work.HeadYLeft, 100);
  // Every corner value, rake angle and mix of amounts gives finite numbers.
  for (double sigma = 0; sigma <= 360; sigma += 0.25)
    for (double rake : {0.0, 45.0, 89.999, 180.0})
      for (const SideReals& a : {SideReals{0, 0, 0, 1e-12}, SideReals{1e-9, 3, 50, 0}, SideReals{60, 60, 60, 60}}) {
        WindowBox w = RakedBox();
        w.CornerTopLeft = sigma;
        w.CornerTopRight = 180 - sigma;
        w.RakeAngle = rake;
        w.FlatLeft = sigma > 180;
        InsetRakedOutline(w, a, 1);
        for (double v : {w.Work.HeadYLeft, w.Work.HeadYRight, w.Work.RakeWidth, w.Work.TopY})
          ASSERT_TRUE(std::isfinite(v)) << sigma << " " << rake;
      }
}

}  // namespace
}  // namespace kelvor

#include "model/box_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;

class BoxSizesTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  void SetUp() override {
    test::StartModelUnits(Dir);
    SetupTablesInit();
  }
  void TearDown() override { SetupTablesInit(); }
};

// A raked box 0..1000 wide: head 0 at the left, 400 at the right.
WindowBox RakedBox() {
  return test::MakeRakedBox(0, 1000, 1000, 0, 400, 0, {1, 1, 1, 1});
}

TEST_F(BoxSizesTest, LinesThroughABox) {
  WindowBox b = MakeBox(100, 200, 500, 800);
  struct Case {
    int32_t x1, y1, x2, y2;
    bool crosses;
  };
  const Case cases[] = {
      {300, 200, 300, 800, true},  {300, 0, 300, 900, true},     {100, 200, 100, 800, false},
      {500, 200, 500, 800, false}, {300, 250, 300, 800, false},  {300, 200, 300, 700, false},
      {100, 500, 500, 500, true},  {0, 500, 900, 500, true},     {150, 500, 500, 500, false},
      {100, 500, 450, 500, false}, {100, 200, 500, 200, false},  {100, 200, 500, 800, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineCrossesBox(b, c.x1, c.y1, c.x2, c.y2), c.crosses)
        << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  // Under a raked head a vertical line must start at the head where it runs.
  WindowBox raked = RakedBox();
  EXPECT_TRUE(LineCrossesBox(raked, 500, 200, 500, 1000));
  EXPECT_FALSE(LineCrossesBox(raked, 500, 201, 500, 1000));
}

TEST_F(BoxSizesTest, BoxesTooSmall) {
  WindowBox b = MakeBox(0, 0, 100, 50);
  EXPECT_FALSE(IsBoxTooSmall(b, 100, 50));
  EXPECT_TRUE(IsBoxTooSmall(b, 101, 50));
  EXPECT_TRUE(IsBoxTooSmall(b, 100, 51));
  // A raked head: the height at its lower side counts.
  b.HeadYLeft = 10;
  b.HeadYRight = 30;
  EXPECT_FALSE(IsBoxTooSmall(b, 50, 20));
  EXPECT_TRUE(IsBoxTooSmall(b, 50, 25));
  // A level part: its width is not the sloping width.
  b.FlatLeft = 1;
  b.RakeWidth = 60;
  EXPECT_FALSE(IsBoxTooSmall(b, 40, 0));
  EXPECT_TRUE(IsBoxTooSmall(b, 41, 0));
  // With 0 and 0 only boxes of negative size are too small.
  MakeGrid(List, {0, 500, 1000}, {0, 1000});
  EXPECT_FALSE(AnyBoxTooSmall(List, 0, 0));
  BoxAt(List, 2).RightX = 400;
  EXPECT_TRUE(AnyBoxTooSmall(List, 0, 0));
  EXPECT_FALSE(AnyBoxTooSmall(BoxList{}, 7, 5));
}

TEST_F(BoxSizesTest, ScalingHeights) {
  MakeGrid(List, {0, 500, 1000}, {100, 400, 1000});
  // Up by 1.5: top Trunc(100 * 1.5 + 1) = 151, bottom Trunc(1500 + 1) =
  // 1501, the transom Trunc(400 * 1.5 + 1) = 601.
  ScaleUpBoxHeights(List, 1.5);
  EXPECT_EQ(BoxAt(List, 1).TopY, 151);
  EXPECT_EQ(BoxAt(List, 1).BottomY, 601);
  EXPECT_EQ(BoxAt(List, 3).BottomY, 1501);
  EXPECT_EQ(BoxAt(List, 2).RightX, 1000);
  // Down by 1.5: Trunc(151 / 1.5) = 100, Trunc(1501 / 1.5) = 1000, and the
  // transom comes back to Trunc(601 / 1.5) = 400.
  ScaleDownBoxHeights(List, 1.5);
  EXPECT_EQ(BoxAt(List, 1).TopY, 100);
  EXPECT_EQ(BoxAt(List, 1).BottomY, 400);
  EXPECT_EQ(BoxAt(List, 3).BottomY, 1000);
  // A factor of 0 cannot scale down: the heights stay.
  ScaleDownBoxHeights(List, 0);
  EXPECT_EQ(BoxAt(List, 1).TopY, 100);
  EXPECT_EQ(BoxAt(List, 3).BottomY, 1000);
  BoxList empty;
  ScaleUpBoxHeights(empty, 2);
  EXPECT_EQ(CountListNodes(empty), 0);
}

// A style's heights on the EGA screen (factor 639 / 349 / (4 / 3) =
// 1.3732): 1, 60 and 239 go down to 0, 43 (60 / 1.3732 = 43.7) and 174
// (174.05), and up again to 1, 60 (43 x 1.3732 + 1 = 60.05) and 239 (239.9):
// each bar comes back where it was, save after save. Mapped in proportion
// between the new top and bottom the transom would come back at 1 + 43 x
// 238 / 174 = 59.8, cut to 59, a unit higher on every save.
TEST_F(BoxSizesTest, HeightsScaledDownAndUpComeBack) {
  MakeGrid(List, {0, 200}, {1, 60, 239});
  const double ega = 639.0 / 349 / (4.0 / 3);
  ScaleDownBoxHeights(List, ega);
  EXPECT_EQ(BoxAt(List, 1).TopY, 0);
  EXPECT_EQ(BoxAt(List, 1).BottomY, 43);
  EXPECT_EQ(BoxAt(List, 2).BottomY, 174);
  for (int save = 0; save < 3; ++save) {
    ScaleUpBoxHeights(List, ega);
    EXPECT_EQ(BoxAt(List, 1).TopY, 1);
    EXPECT_EQ(BoxAt(List, 1).BottomY, 60);
    EXPECT_EQ(BoxAt(List, 2).TopY, 60);
    EXPECT_EQ(BoxAt(List, 2).BottomY, 239);
    ScaleDownBoxHeights(List, ega);
  }
}

TEST_F(BoxSizesTest, HeadLengths) {
  // From (600, 1000 - 100) to (1000, 1000 - 400): 400 across, 300 up.
  WindowBox b = MakeBox(0, 100, 1000, 1000);
  b.HeadYLeft = 100;
  b.HeadYRight = 400;
  b.RakeWidth = 600;
  EXPECT_DOUBLE_EQ(BoxHeadLength(b), 500);
  // The working outline's values are rounded before they are measured:
  // 599.6 -> 600, 1000.1 -> 1000, 899.6 -> 900, 600.3 -> 600.
  b.Work = {100.4, 399.7, 599.6, 0.1, 100.4, 1000.2, 1000};
  EXPECT_DOUBLE_EQ(BoxHeadLengthR(b), 500);
}

TEST_F(BoxSizesTest, TheBoxOfAnUndividedWindow) {
  WindowSpec descriptor;
  descriptor.Width = 1200;
  descriptor.Height = 900;
  descriptor.HeadDropLeft = 0;
  descriptor.HeadDropRight = 300;
  descriptor.RakeWidth = 200;
  descriptor.Raked = 1;
  descriptor.FlatLeft = 1;
  descriptor.FrameProfile = 17;
  EXPECT_FALSE(IsLeftHeadLower(descriptor));
  WindowBox b;
  b.OpenerCode = 9;
  b.Internal = 1;
  b.Level = 1;
  SetBoxFromWindow(descriptor, b);
  EXPECT_EQ(b.LeftX, 0);
  EXPECT_EQ(b.TopY, 0);
  EXPECT_EQ(b.RightX, 1200);
  EXPECT_EQ(b.BottomY, 900);
  EXPECT_EQ(b.HeadYLeft, 0);
  EXPECT_EQ(b.HeadYRight, 300);
  EXPECT_EQ(b.RakeWidth, 200);
  EXPECT_EQ(b.Raked, 1);
  EXPECT_EQ(b.FlatLeft, 1);
  EXPECT_EQ(b.FlatRight, 0);
  EXPECT_NEAR(b.RakeAngle, std::atan(300.0 / 1000.0) * 180 / M_PI, 1e-9);
  EXPECT_EQ(b.OpenerCode, 0);
  EXPECT_EQ(b.Internal, 0);
  EXPECT_EQ(b.Level, 0);
  for (int16_t p : {b.Profiles.Top, b.Profiles.Bottom, b.Profiles.Left, b.Profiles.Right}) EXPECT_EQ(p, 17);
  for (uint8_t f : {b.Frame.Left, b.Frame.Right, b.Frame.Top, b.Frame.Bottom, b.Outline.Left, b.Outline.Right,
                    b.Outline.Top, b.Outline.Bottom})
    EXPECT_EQ(f, 1);
  descriptor.HeadDropLeft = 301;
  EXPECT_TRUE(IsLeftHeadLower(descriptor));
}

TEST_F(BoxSizesTest, RoundingUpToWholeMillimetres) {
  struct Case {
    double x, whole;
  };
  const Case cases[] = {{2.0004, 2}, {2.01, 3}, {-2.5, -1}, {5, 5}, {-2, -2}, {0.0009, 0}, {2.9995, 3}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundUpWhole(c.x), c.whole) << c.x;
    EXPECT_EQ(RoundUpWhole2(c.x), c.whole) << c.x;
  }
}

TEST_F(BoxSizesTest, WindowSystemMarksAreCleared) {
  std::vector<SetupRecord> systems = test::NewRecords(PLSystemLayout, 2);
  for (SetupRecord& rec : systems) {
    SetByteField(rec, PLSystemRec::Marks, 1);
    SetByteField(rec, PLSystemRec::Marks + 1, 1);
    SetByteField(rec, PLSystemRec::Marks + 2, 7);  // the next field stays
  }
  ASSERT_TRUE(StoreTableBlock(SetupTables.PLSystems, std::move(systems)));
  ClearPLSystemMarks();
  for (int n = 1; n <= 2; ++n) {
    const SetupRecord& rec = *TableRecord(SetupTables.PLSystems, n);
    EXPECT_EQ(GetByteField(rec, PLSystemRec::Marks), 0);
    EXPECT_EQ(GetByteField(rec, PLSystemRec::Marks + 1), 0);
    EXPECT_EQ(GetByteField(rec, PLSystemRec::Marks + 2), 7);
  }
}

}  // namespace
}  // namespace kelvor

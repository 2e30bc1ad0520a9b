// The outer frame of a reverse-bar window system, side by side in segments
// that change where the openings along a side change between reversed and
// not, each from the variant of the side's profile that suits it; and the
// fatal errors of a side without a first box or without a variant.
#include "calc/windows/reverse_bar_frame.h"

#include <gtest/gtest.h>

#include "calc/partslist/parts_list.h"
#include "tests/calc/window_calc_support.h"

namespace kelvor {
namespace {

class ReverseBarFrameTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;
  int16_t Normal = 0, Reversed = 0;  // the stock items of the two variants
  int16_t Frame = 0, Other = 0, ReversedFrame = 0;

  void SetUp() override {
    MathsInit();
    Normal = test::AddStockItem(0);
    Reversed = test::AddStockItem(0);
    const int16_t unused = test::AddStockItem(0);
    Descriptor.WindowSystem = 1;
    Descriptor.Width = 1200;
    Descriptor.Height = 1000;
    test::WindowSystemWith({2, 2, 2, 2, 2}, 3);
    // The frame's chain: the profile beside openings that are not reversed,
    // a profile of another name, then the frame's variant beside reversed
    // openings.
    Frame = Variant("FRAME", ProfileField::UsableNormal, Normal);
    Other = Variant("OTHER", ProfileField::UsableReversed, unused);
    ReversedFrame = Variant("FRAME", ProfileField::UsableReversed, Reversed);
    SetInt16Field(Profile(Frame), ProfileField::Next, Other);
    SetInt16Field(Profile(Other), ProfileField::Next, ReversedFrame);
    SetInt16Field(Profile(ReversedFrame), ProfileField::Next, Frame);
    // A fixed pane on the left, a reversed sash on the right.
    test::MakeGrid(Boxes, {0, 600, 1200}, {0, 1000});
    test::BoxAt(Boxes, 2).OpenerCode = 8;
    StartWindowStep(Boxes, Descriptor, -1, 0);
  }
  void TearDown() override {
    EndWindowStep();
    FreeListNodes(Boxes);
  }
  static SetupRecord& Profile(int16_t n) { return *TableRecord(SetupTables.Extrusions, n); }
  static int16_t Variant(const std::string& name, int usable, int16_t item) {
    const int16_t n = test::AddWindowProfile({.Code7Allowance = 5, .Item = item});
    SetTextField(Profile(n), ProfileField::Name, 12, name);
    SetFlagField(Profile(n), usable, true);
    return n;
  }
};

TEST_F(ReverseBarFrameTest, EachSideIsPutInSegmentsByTheReversedOpeningsAlongIt) {
  PutReverseBarFrame(test::FrameBox(1200, 1000, Frame));
  // Every segment is its boxes' length + 3 weld at a mitred corner end, or
  // + 3 weld + 5 at a welded bar end where the segments meet: 600 + 3 + 8 =
  // 611 along the top and bottom, 1000 + 3 + 3 = 1006 up the sides. A
  // segment beside the reversed sash takes the reversed variant and has its
  // two ends swapped.
  struct Want {
    int16_t Item;
    double Length;
    uint8_t Code1, Code2;
    double Angle1, Angle2;
    int16_t Reference, Component;
  };
  const Want want[] = {
      {Reversed, 611, 7, 2, 0, 45, 1, 1},   // top, from the top-right corner: the sash
      {Normal, 611, 7, 2, 0, 45, 1, 2},     // top: the fixed pane, to the top-left corner
      {Normal, 611, 2, 7, 45, 0, 1, 1},     // bottom, from the bottom-left corner
      {Reversed, 611, 2, 7, 45, 0, 1, 2},   // bottom: the sash, its ends swapped
      {Normal, 1006, 2, 2, 45, 45, 2, 1},   // left
      {Reversed, 1006, 2, 2, 45, 45, 2, 1}  // right, all beside the sash: one segment
  };
  const std::vector<test::Part> parts = test::StockParts();
  ASSERT_EQ(parts.size(), std::size(want));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(parts[k].StockItem, want[k].Item);
    EXPECT_DOUBLE_EQ(parts[k].CutLength, want[k].Length);
    EXPECT_EQ(parts[k].EndCode1, want[k].Code1);
    EXPECT_EQ(parts[k].EndCode2, want[k].Code2);
    EXPECT_DOUBLE_EQ(parts[k].EndAngle1, want[k].Angle1);
    EXPECT_DOUBLE_EQ(parts[k].EndAngle2, want[k].Angle2);
    EXPECT_EQ(parts[k].Reference, want[k].Reference);
    EXPECT_EQ(parts[k].Component, want[k].Component);
  }
  // Twelve welded ends: six welds.
  EXPECT_EQ(WindowStep.Counts.Welds, 6);
}

TEST_F(ReverseBarFrameTest, ASideWithoutASuitableVariantOrAFirstBoxIsFatal) {
  SetFlagField(Profile(ReversedFrame), ProfileField::UsableReversed, false);
  // The profile of the other name is passed over: no variant for the sash.
  test::Fatal f = test::FatalLines([&] { PutReverseBarFrame(test::FrameBox(1200, 1000, Frame)); });
  EXPECT_EQ(f.Message1, "Cannot find profile in ProcessReverseBarSide");
  EXPECT_EQ(f.Number, "1");  // the top
  EXPECT_NE(f.Message2.find("1200X1000, FRAME"), std::string::npos) << f.Message2;

  // No box has its level part at the left; none lies in the bottom-left
  // corner.
  int16_t reference = 0;
  double extent = 0;
  WindowBox* box = nullptr;
  f = test::FatalLines([&] { FindFirstBox(1, 0, FrameSideTop, reference, extent, box); });
  EXPECT_EQ(f.Message1, "Error in FindFirstBox");
  EXPECT_EQ(f.Number, "1");
  test::BoxAt(Boxes, 1).Outline.Bottom = 0;
  f = test::FatalLines([&] { FindFirstBox(0, 0, FrameSideBottom, reference, extent, box); });
  EXPECT_EQ(f.Message1, "Error in FindFirstBox");
  EXPECT_EQ(f.Number, "2");
  // Found: the box at the corner and its extent along the side.
  FindFirstBox(0, 0, FrameSideRight, reference, extent, box);
  EXPECT_EQ(box, &test::BoxAt(Boxes, 2));
  EXPECT_EQ(reference, 2);
  EXPECT_DOUBLE_EQ(extent, 1000);
}

}  // namespace
}  // namespace kelvor

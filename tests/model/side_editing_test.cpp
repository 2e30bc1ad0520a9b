// A module stepped out of its side on the demo conservatories: the
// projection is the demo roof system's box gutter, 240 mm (the type's
// integer size and the roof's box-gutter measure are 0), and the returns
// beside it take the type's integer size, 0, as their fixed end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/module_sizing.h"
#include "model/plan_passes.h"
#include "model/side_junctions.h"
#include "model/side_editing.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using test::DemoTypes;

constexpr double Projection = 240;

class SideEditingTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    SideEdit.InsertedSides = 0;
  }
  static PlanSide& Side(int32_t n) { return *GetListNode(CurrentStructure().PlanSides, n); }
  // Which plan sides (by their records, which keep their places in memory)
  // each roof segment names.
  static std::vector<std::pair<const PlanSide*, const PlanSide*>> SegmentSides() {
    std::vector<std::pair<const PlanSide*, const PlanSide*>> named;
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
      named.push_back({GetListNode(CurrentStructure().PlanSides, s.FirstPlanSide),
                       GetListNode(CurrentStructure().PlanSides, s.SecondPlanSide)});
    return named;
  }
  // The distance of P from the line of a side that ran from A in Direction.
  static double OffsetFromLine(const Point3D& p, const Point3D& a, double direction) {
    double d = direction * M_PI / 180;
    return std::fabs(-(p.X - a.X) * std::sin(d) + (p.Y - a.Y) * std::cos(d));
  }
  // Labels the side's modules M1, M2 ... in their first text line.
  static void Label(PlanSide& side) {
    for (int32_t i = 1; i <= side.ModuleCount; ++i) SideModule(side, i)->Texts[0] = "M" + std::to_string(i);
  }
  static std::vector<std::string> Labels(const PlanSide& side) {
    std::vector<std::string> labels;
    for (int32_t i = 1; i <= side.ModuleCount; ++i) labels.push_back(SideModule(side, i)->Texts[0].str());
    return labels;
  }
  // Three modules on the side, copies of its first, sharing it.
  static void ThreeModules(PlanSide& side) {
    const Module& m = *SideModule(side, 1);
    SetNumModules(side, 3, "", m.Boxes, m.Window, m.StyleIndex);
    bool changed = false;
    ChooseConnectingPieces(side, changed);
    CalcAutoModuleSize(side, true);
    Label(side);
    side.CurrentModule = 1;
  }
};

TEST_F(SideEditingTest, TheOnlyModuleOfABowSideStepsOutBetweenTwoReturns) {
  SetUpDemoType(DemoTypes[0]);  // the Victorian: wall, two side frames, a bow of 3
  ASSERT_EQ(CurrentStructure().SideCount, 6);
  PlanSide& d = Side(4);  // the middle facet of the bow, at 225 to both neighbours
  const double oldDirection = d.Direction;
  const auto named = SegmentSides();
  d.CurrentModule = 1;
  bool changed = false;
  SplitSideAtModule(d, changed);
  Structure& s = CurrentStructure();
  ASSERT_EQ(s.SideCount, 8);
  EXPECT_EQ(CountListNodes(s.PlanSides), 8);
  EXPECT_EQ(SideEdit.InsertedSides, 2);
  // Return, module side, return: the returns 240 long, the module's side on
  // a line 240 out from its old one (which started where the side before
  // the first return ends), parallel to it.
  const Point3D oldStart = Side(3).End;
  EXPECT_EQ(d.OwnNumber, 5);
  EXPECT_EQ(Side(4).Length, Projection);
  EXPECT_EQ(Side(6).Length, Projection);
  EXPECT_TRUE(Side(4).EndFixed);
  EXPECT_TRUE(Side(6).StartFixed);
  EXPECT_NEAR(OffsetFromLine(d.Start, oldStart, oldDirection), Projection, 1e-6);
  EXPECT_NEAR(OffsetFromLine(d.End, oldStart, oldDirection), Projection, 1e-6);
  EXPECT_NEAR(std::remainder(d.Direction - oldDirection, 360), 0, 1e-9);
  // The ring closes but for the module's width, held in whole millimetres.
  EXPECT_LT(test::PlanGap(), 1);
  // The module's side is a box-gutter side with its one module, blank; the
  // new sides have a module each with the default window.
  EXPECT_TRUE(d.BoxGutter);
  ASSERT_EQ(d.ModuleCount, 1);
  EXPECT_TRUE(SideModule(d, 1)->Blank);
  for (int32_t n : {4, 6}) {
    ASSERT_EQ(Side(n).ModuleCount, 1);
    EXPECT_FALSE(SideModule(Side(n), 1)->Boxes.Nodes.empty());
    EXPECT_GE(SideModule(Side(n), 1)->Window.WindowSystem, 1);
  }
  // The roof segments still name the same sides.
  EXPECT_EQ(SegmentSides(), named);
}

TEST_F(SideEditingTest, AtASquareCornerTheNeighbourIsLengthenedInsteadOfAReturn) {
  SetUpDemoType(DemoTypes[1]);  // the Edwardian: square corners
  PlanSide& d = Side(3);
  ThreeModules(d);
  const double previousLength = Side(2).Length;
  bool changed = false;
  SplitSideAtModule(d, changed);
  // The first of three: no part before, the side before it (which turns
  // 90 degrees to it) lengthened by the projection; a return and a part
  // with modules 2 and 3 after it.
  Structure& s = CurrentStructure();
  ASSERT_EQ(s.SideCount, 6);
  EXPECT_EQ(SideEdit.InsertedSides, 2);
  EXPECT_EQ(Side(2).Length, previousLength + Projection);
  EXPECT_TRUE(Side(2).EndFixed);
  EXPECT_EQ(d.OwnNumber, 3);
  EXPECT_EQ(Labels(d), (std::vector<std::string>{"M1"}));
  EXPECT_EQ(Side(4).Length, Projection);
  EXPECT_EQ(Side(4).Angle, 270);
  EXPECT_EQ(Side(5).Angle, 90);
  EXPECT_EQ(Labels(Side(5)), (std::vector<std::string>{"M2", "M3"}));
  // The front's roof segment runs from the module's side to the part.
  const RoofSegment& front = *GetListNode(s.RoofSegments, 3);
  EXPECT_EQ(front.FirstPlanSide, 3);
  EXPECT_EQ(front.SecondPlanSide, 5);
  EXPECT_EQ(Side(5).RoofSegmentNumber, 3);
  EXPECT_LT(test::PlanGap(), 1);
}

TEST_F(SideEditingTest, RightToLeftTheStepKeepsItsModuleAndTheOthersComeFirst) {
  SetUpDemoType(DemoTypes[1]);
  CurrentStructure().RightToLeft = 1;
  PlanSide& d = Side(3);
  ThreeModules(d);
  bool changed = false;
  SplitSideAtModule(d, changed);
  // Module 1 of a side numbered right to left stands at the side's end: the
  // part before it in plan order takes modules 3 and 2; after it the side
  // turning 90 degrees is lengthened.
  ASSERT_EQ(CurrentStructure().SideCount, 6);
  EXPECT_EQ(d.OwnNumber, 5);
  EXPECT_EQ(Labels(d), (std::vector<std::string>{"M1"}));
  EXPECT_EQ(Labels(Side(3)), (std::vector<std::string>{"M3", "M2"}));
  EXPECT_EQ(Side(4).Length, Projection);
  EXPECT_TRUE(Side(6).StartFixed);
  // The part takes both 8 mm couplers (after modules 2 and 1): the ring
  // closes but for the windows' whole millimetres.
  EXPECT_LT(test::PlanGap(), 1);
}

TEST_F(SideEditingTest, WithoutAProjectionOrEavesTheModuleIsBlanked) {
  SetUpDemoType(DemoTypes[1]);
  // The house wall has no eaves; then a structure without a roof system.
  for (int32_t n : {1, 3}) {
    if (n == 3) CurrentStructure().RoofSystemNumber = 0;
    PlanSide& d = Side(n);
    SideModule(d, 1)->Blank = 0;
    d.CurrentModule = 1;
    bool changed = false;
    SplitSideAtModule(d, changed);
    EXPECT_EQ(CurrentStructure().SideCount, 4);
    EXPECT_TRUE(SideModule(d, 1)->Blank) << n;
    EXPECT_EQ(SideEdit.InsertedSides, 0);
  }
}

TEST_F(SideEditingTest, TheReverseEditGivesTheOriginalPlan) {
  SetUpDemoType(DemoTypes[0]);
  Structure& s = CurrentStructure();
  std::vector<PlanSide*> original = RingNodes(s.PlanSides);
  std::vector<std::pair<double, double>> lengthsAndAngles;
  std::vector<double> points;
  for (const PlanSide* side : original) {
    lengthsAndAngles.push_back({side->Length, side->Angle});
    points.insert(points.end(), {side->Start.X, side->Start.Y, side->End.X, side->End.Y});
  }
  std::vector<std::pair<int16_t, int16_t>> numbers;
  for (const RoofSegment& g : s.RoofSegments.Nodes) numbers.push_back({g.FirstPlanSide, g.SecondPlanSide});
  PlanSide& d = Side(4);
  d.CurrentModule = 1;
  bool changed = false;
  SplitSideAtModule(d, changed);
  ASSERT_EQ(s.SideCount, 8);

  // The reverse edit: the inserted sides taken out of the ring, the ring
  // numbered again and the roof segments' plan side numbers with it, and
  // the stepped side and the side after it given back their lengths and
  // angles.
  const std::set<PlanSide*> kept(original.begin(), original.end());
  for (PlanSide& side : s.PlanSides.Nodes) side.OldNumber = side.OwnNumber;
  for (PlanSide* side : RingNodes(s.PlanSides))
    if (!kept.count(side)) FreePlanSide(s.PlanSides, side);
  s.SideCount = static_cast<int16_t>(CountListNodes(s.PlanSides));
  LinkPlanSides(s.PlanSides, s.SideCount);
  std::map<int16_t, int16_t> renumbered;
  for (const PlanSide& side : s.PlanSides.Nodes) renumbered[side.OldNumber] = side.OwnNumber;
  for (RoofSegment& g : s.RoofSegments.Nodes) {
    g.FirstPlanSide = renumbered[g.FirstPlanSide];
    g.SecondPlanSide = renumbered[g.SecondPlanSide];
  }
  bool failed = false;
  NewShape(s.PlanShape, s.SideCount, failed);
  for (std::size_t i = 0; i < original.size(); ++i) {
    original[i]->Length = lengthsAndAngles[i].first;
    original[i]->Angle = lengthsAndAngles[i].second;
  }
  UpdatePlanSides();

  ASSERT_EQ(s.SideCount, 6);
  std::vector<double> again;
  for (const PlanSide& side : s.PlanSides.Nodes) again.insert(again.end(), {side.Start.X, side.Start.Y, side.End.X, side.End.Y});
  ASSERT_EQ(again.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(again[i], points[i], 1e-6) << i;
  std::vector<std::pair<int16_t, int16_t>> numbersAgain;
  for (const RoofSegment& g : s.RoofSegments.Nodes) numbersAgain.push_back({g.FirstPlanSide, g.SecondPlanSide});
  EXPECT_EQ(numbersAgain, numbers);
}

}  // namespace
}  // namespace kelvor

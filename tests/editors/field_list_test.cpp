// The plan editor's field list and field commands on structures of the
// demo installation as the program sets them up: every line translated to
// its field and back, overall dimensions spread over the sides by their
// rules, the heights, the site code and the bay's projections, each edit
// checked against lengths worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/roof/site_file.h"
#include "editors/design/editor_state.h"
#include "editors/design/field_edits.h"
#include "editors/design/field_list.h"
#include "editors/design/plan_editor_state.h"
#include "foundation/degree_maths.h"
#include "foundation/lists.h"
#include "foundation/text_convert.h"
#include "model/furniture.h"

#include "model/structure_lists.h"
#include "platform/sound.h"
#include "tests/calc/site_fixtures.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

class FieldListTest : public test::NewStructureTest {
 public:
  FormLineList Form;
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitEditorShared();
    PlanEditor = PlanEditorState{};
  }
  void TearDown() override {
    FreeFormLines(Form);
    FreeListNodes(PlanEditor.Topographies);
    FreeListNodes(PlanEditor.Roughnesses);
    test::NewStructureTest::TearDown();
  }
  static PlanSide& Side(int n) { return *ListNodeAt(CurrentStructure().PlanSides, n); }
  static std::vector<double> Lengths() {
    std::vector<double> lengths;
    for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) lengths.push_back(std::round(side.Length * 1000) / 1000);
    return lengths;
  }
  std::string LineText(int n) { return ListNodeAt(Form, n)->Text.str(); }
};

// Every line of the list names a field whose line is that line again, for
// every form of the mode table and with 0, 2 and 9 fixed ends; the fixed
// ends take codes of their own, 15 to 22 for the first eight.
TEST_F(FieldListTest, EveryLineIsTheLineOfItsOwnField) {
  SetUpDemoType(test::DemoTypes[1]);  // the Edwardian: four sides
  Structure& st = CurrentStructure();
  // Six sides, so that nine ends can be fixed.
  for (int i = 0; i < 2; ++i) {
    PlanSide& extra = GetNewLink(st.PlanSides);
    extra.Length = 100;
  }
  st.SideCount = 6;
  LinkPlanSides(st.PlanSides, 6);
  struct Case {
    uint8_t Mode;
    bool Second, Third;
  };
  const std::vector<Case> cases = {{2, false, false}, {3, false, false}, {4, false, false}, {5, false, false},
                                   {5, true, false},  {5, true, true},   {6, false, false}, {7, true, false},
                                   {6, true, true},   {8, false, false}, {9, false, false}, {10, false, false}};
  for (int fixedEnds : {0, 2, 9}) {
    int n = 0;
    for (PlanSide& side : st.PlanSides.Nodes) {
      side.StartFixed = n++ < fixedEnds;
      side.EndFixed = n++ < fixedEnds;
    }
    for (const Case& c : cases) {
      StructureTable.DesignMode = c.Mode;
      st.SecondHeightSet = c.Second;
      st.ThirdHeightSet = c.Third;
      BuildFieldList(Form);
      const int lines = CountListNodes(Form);
      ASSERT_GT(lines, FieldList.H) << int(c.Mode);
      std::vector<uint16_t> fixedCodes;
      for (int l = 1; l <= lines; ++l) {
        uint16_t code = 0;
        int32_t side = 0, corner = 0, projection = 0;
        FieldAtLine(l, code, side, corner, projection);
        EXPECT_EQ(FieldLineOf(code, side, corner, projection), l)
            << "mode " << int(c.Mode) << " fixed " << fixedEnds << " line " << l << " code " << code;
        if (FixedEndIndex(code) > 0) fixedCodes.push_back(code);
      }
      const bool conservatory = c.Mode >= 5 && c.Mode <= 7;
      ASSERT_EQ(fixedCodes.size(), conservatory ? static_cast<std::size_t>(fixedEnds) : 0u) << int(c.Mode);
      for (std::size_t i = 0; i < fixedCodes.size(); ++i)
        EXPECT_EQ(fixedCodes[i], i < 8 ? 15 + i : 100 + i + 1) << i;
    }
  }
}

// The demo lean-to's rules put a change of its width on the wall and the
// front, one of its projection on the side frames; its list shows one
// dimension pair.
TEST_F(FieldListTest, TheLeanToWidthGoesOnTheWallAndTheFront) {
  SetUpDemoType(test::DemoTypes[2]);
  BuildFieldList(Form);
  EXPECT_EQ(FieldList.D, 2);
  FillFieldList(Form);
  EXPECT_EQ(TrimLeading(LineText(FieldLineOf(FieldWidth, 0, 0, 0))), "4000");
  EXPECT_EQ(TrimLeading(LineText(FieldLineOf(FieldDepth, 0, 0, 0))), "2500");
  bool refused = false;
  EditOverallDimension(FieldWidth, 4600, refused);
  EXPECT_FALSE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4600, 2500, 4600, 2500}));
  EXPECT_NEAR(CurrentStructure().OverallWidths[0], 4600, 0.001);
  EXPECT_TRUE(PlanEditor.Redraw & RedrawPlan);
  EditOverallDimension(FieldDepth, 3000, refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4600, 3000, 4600, 3000}));
}

// The Edwardian (shape 3) shows its dimensions with the dimension
// allowance at both ends: 100 mm left after it is taken, 99 refused; a
// fixed end refuses every dimension, length and angle edit.
TEST_F(FieldListTest, DimensionEditsAreRefusedBelow100AndWithAFixedEnd) {
  SetUpDemoType(test::DemoTypes[1]);
  Structure& st = CurrentStructure();
  st.DimensionAllowance = 50;
  bool refused = false;
  EditOverallDimension(FieldWidth, 199, refused);  // 199 - 2 x 50 = 99
  EXPECT_TRUE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4000, 3500, 4000, 3500}));
  refused = false;
  EditOverallDimension(FieldWidth, 200, refused);  // 100
  EXPECT_FALSE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{100, 3500, 100, 3500}));

  Side(2).EndFixed = 1;
  const int beeps = platform::ToneCount();
  for (int corner = 0; corner <= 2; ++corner) {
    refused = false;
    EditSideLengthOrAngle(3, corner, 120, refused);
    EXPECT_TRUE(refused) << corner;
  }
  refused = false;
  EditOverallDimension(FieldDepth, 3000, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{100, 3500, 100, 3500}));
  EXPECT_GT(platform::ToneCount(), beeps);
}

// A side's length typed: the plan is walked round from the wall's end and
// the wall closes it. The lean-to's front made 4600 long leaves a wall of
// 4600 and its corners as they were; its corner angles as the field list
// shows them from inside (360 less the angle) typed again change nothing.
TEST_F(FieldListTest, ASideLengthIsClosedOnTheWall) {
  SetUpDemoType(test::DemoTypes[2]);
  std::vector<double> angles;
  for (int n = 1; n <= 4; ++n) angles.push_back(Side(n).Angle);
  bool refused = false;
  EditSideLengthOrAngle(3, 0, 4600, refused);
  ASSERT_FALSE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4600, 2500, 4600, 2500}));
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(Side(n).Angle, angles[static_cast<std::size_t>(n - 1)], 1e-6) << n;
  EditSideLengthOrAngle(3, 1, 360 - angles[2], refused);
  EXPECT_FALSE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4600, 2500, 4600, 2500}));
  // A front of 3000 between square frames: the wall follows it, 3000.
  EditSideLengthOrAngle(3, 0, 3000, refused);
  EXPECT_FALSE(refused);
  EXPECT_NEAR(Side(1).Length, 3000, 0.001);
}

// The sides scaled by a width change (rule group 5) collect their share
// across it, which the absorbing side (group 10) gives up: all of it with
// the dimension's split switch set, half without.
TEST_F(FieldListTest, AbsorbingSidesTakeHalfTheShareWithoutTheSplitSwitch) {
  for (uint8_t split : {0, 1}) {
    SetUpDemoType(test::DemoTypes[1]);
    Structure& st = CurrentStructure();
    st.ShapeCode[0] = split;
    for (int n : {2, 4}) {
      Side(n).Selections[4][0] = 1;  // scaled with the width
      Side(n).Selections[3][0] = 0;
    }
    Side(3).Selections[2][0] = 0;
    Side(3).Selections[9][0] = 1;  // takes the share
    EXPECT_NEAR(std::fabs(SinDeg(Side(2).Direction)), 1, 1e-9);
    bool refused = false;
    EditOverallDimension(FieldWidth, 4400, refused);
    ASSERT_FALSE(refused);
    // Ratio 4400 / 4000 = 1.1: the side frames 3500 x 1.1 = 3850, each
    // collecting (1.1 - 1) x |sin 90| x 3500 = 350; the front gives up 700,
    // or 350 without the split switch; the wall takes the change of 400.
    EXPECT_EQ(Lengths(), (std::vector<double>{4400, 3850, split ? 3300.0 : 3650.0, 3850})) << int(split);
    InitStructureTable();
  }
}

// The frame height against the second height and the windows, and the
// head room against the windows with a raised head.
TEST_F(FieldListTest, HeightsAreRefusedWithTheirBoxes) {
  SetUpDemoType(test::DemoTypes[1]);
  Structure& st = CurrentStructure();
  st.SecondHeightSet = 1;
  st.SecondHeight = 2500;
  double heightAdd = 0;
  GetRoofSystemHeightAdd(heightAdd);
  bool refused = false;
  Keys("n\n");  // no to moving the roof; the box
  EditHeight(FieldFirstHeight, 2600 + heightAdd, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dialogs.Current, 120);
  EXPECT_NEAR(st.BaseHeight, 2200, 0.001);

  refused = false;
  Keys("n\n");
  EditHeight(FieldSecondHeight, 2100, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dialogs.Current, 121);

  refused = false;
  Keys("n");
  EditHeight(FieldFirstHeight, 2400 + heightAdd, refused);
  EXPECT_FALSE(refused);
  EXPECT_NEAR(st.BaseHeight, 2400, 0.001);

  // Without a roof the modules must fit 500 mm below the height.
  st.RoofSystemNumber = 0;
  SideModule(Side(2), 1)->Height = 400;
  refused = false;
  Keys("\n");
  EditHeight(FieldFirstHeight, 600, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dialogs.Current, 141);
  EXPECT_NEAR(st.BaseHeight, 2400, 0.001);

  Module& m = *SideModule(Side(2), 1);
  m.Window.FlatLeft = 1;
  refused = false;
  Keys("\n");
  EditHeadroomHeight(m.Window.Width - 99, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Dialogs.Current, 128);
  refused = false;
  EditHeadroomHeight(m.Window.Width - 100, refused);
  EXPECT_FALSE(refused);
  EXPECT_NEAR(st.ThirdHeight, m.Window.Width - 100, 0.001);
}

TEST_F(FieldListTest, ASiteCodeIsConfirmedWithItsNameAndAnUnknownOneBeeps) {
  ASSERT_TRUE(test::CompileSites(Top, "site KETTERING    44  0.50    90  Kettering, Northamptonshire\n"));
  SiteFiles.Directory = Top.Dir();
  SetUpDemoType(test::DemoTypes[2]);
  bool refused = false;
  const int beeps = platform::ToneCount();
  LookUpSiteCode("WELLINGBORO", refused);
  EXPECT_TRUE(refused);
  EXPECT_GT(platform::ToneCount(), beeps);
  EXPECT_EQ(CurrentStructure().SiteCode.str(), "");

  refused = false;
  Keys("y");
  LookUpSiteCode("KETTERING", refused);
  EXPECT_FALSE(refused);
  EXPECT_EQ(Dialogs.Current, 226);
  EXPECT_EQ(CurrentStructure().SiteCode.str(), "KETTERING");
  EXPECT_TRUE(PlanEditor.Redraw & RedrawNextLine);
}

// The demo bay: a projection set to what it is leaves the plan as it is; a
// step longer than a side restores it; a wall 1 mm off the bay width asks
// box 161 before the bay is left.
TEST_F(FieldListTest, BayProjections) {
  SetUpDemoType(test::DemoTypes[3]);
  const std::vector<double> lengths = Lengths();
  std::vector<double> angles;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) angles.push_back(side.Angle);
  bool refused = false;
  EditBayProjection(1, Side(3).OffsetFromFirst, refused);
  EXPECT_FALSE(refused);
  int i = 0;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    EXPECT_NEAR(side.Length, lengths[static_cast<std::size_t>(i)], 0.01) << i;
    EXPECT_NEAR(side.Angle, angles[static_cast<std::size_t>(i)], 0.01) << i;
    ++i;
  }
  refused = false;
  EditBayProjection(1, Side(2).Length + Side(3).Length + 1, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Lengths(), lengths);

  Structure& st = CurrentStructure();
  st.OverallWidths[0] = Side(1).Length + 1;
  Keys("\x1b");
  EXPECT_EQ(CheckBayWidth(), 0);
  EXPECT_EQ(Dialogs.Current, 161);
  st.OverallWidths[0] = Side(1).Length + 0.5;
  EXPECT_EQ(CheckBayWidth(), 11);
}

// Edits that would divide by nothing are refused and change nothing: a
// dimension from 0, a projection over a side of no length, a plan whose
// wall would close with no length.
TEST_F(FieldListTest, EditsThatWouldDivideByNothingAreRefused) {
  SetUpDemoType(test::DemoTypes[2]);
  Structure& st = CurrentStructure();
  st.OverallWidths[0] = 0;
  bool refused = false;
  EditOverallDimension(FieldWidth, 4600, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4000, 2500, 4000, 2500}));
  // The front made of no length brings the walk back to the wall's start:
  // a wall of no length closes nothing.
  refused = false;
  EditSideLengthOrAngle(3, 0, 0, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Lengths(), (std::vector<double>{4000, 2500, 4000, 2500}));
  InitStructureTable();

  SetUpDemoType(test::DemoTypes[3]);
  const std::vector<double> lengths = Lengths();
  Side(3).Length = 0;
  refused = false;
  EditBayProjection(1, 10, refused);
  EXPECT_TRUE(refused);
  Side(3).Length = lengths[2];
  EXPECT_EQ(Lengths(), lengths);
}

}  // namespace
}  // namespace kelvor

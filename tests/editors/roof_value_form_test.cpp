// The roof editor's value form on the demo conservatories as the program
// sets them up: which item each line stands for and what it shows, and each
// value rule with its checks, the dialogs it asks and the heights it leaves,
// checked against figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_updates.h"
#include "editors/roof/roof_value_form.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/structure_walks.h"
#include "platform/sound.h"
#include "shell/session_vars.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

constexpr double Pi = 3.14159265358979323846;
const test::DemoType& Edwardian = test::DemoTypes[1];  // 4 segments, a ridge over the hipped end 3
const test::DemoType& LeanTo = test::DemoTypes[2];     // single-facet: its facet is segment 3

class RoofValueFormTest : public test::NewStructureTest {
 public:
  FormLineList Form;
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitEditorShared();
    InitRoofEditorState();
    SessionVars.Settings.PitchChangeChoice = 0;  // none remembered: 3
  }
  void TearDown() override {
    FreeFormLines(Form);
    test::NewStructureTest::TearDown();
  }
  // The demo type set up, then the operator's answers queued, each read by
  // the next dialog that waits.
  static void MakeDemo(const test::DemoType& t) {
    SetUpDemoType(t);
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  static void Answer(const std::string& keys) {
    Keys(keys);
    test::PickerTest::Pause();
  }
  static void PressF1() {
    test::Script.push_back(test::Key(test::ScanF1));
    test::PickerTest::Pause();
  }
  static RoofSegment& Segment(int n) {
    double direction = 0;
    return *GetRoofThetap_p(n, direction);
  }
  std::string Text(int n) { return TrimBoth(ListNodeAt(Form, n)->Text.str()); }
  std::string Prompt(int n) { return ListNodeAt(Form, n)->Prompt->Text.str(); }
  struct Item {
    int16_t Segment, Ridge, Column, Extra;
    bool operator==(const Item&) const = default;
  };
  static Item ItemOf(int n) {
    RoofEdit.CurrentSegment = 0;
    RoofFormLineItem(n);
    return {RoofEdit.CurrentSegment, RoofEdit.CurrentRidge, RoofEdit.CurrentColumn, RoofEdit.ExtraLine};
  }
};

// Two ridges over four segments: lines 1-10 the ridge blocks (line 5(r-1)+c
// ridge r column c, the end lines naming their segments), 11-14 the pitches
// (line 10 + s), 15-17 the roof texts; every line maps back to its item.
TEST_F(RoofValueFormTest, TwoRidgesAndFourSegmentsTakeTheirLinesInTurn) {
  MakeDemo(Edwardian);
  Structure& st = CurrentStructure();
  Ridge& second = GetNewLink(st.Ridges);
  second.FirstSegment = 2;
  second.SecondSegment = 4;
  second.FirstAlong = 100;
  second.FirstAcross = 200;
  second.SecondAlong = 300;
  second.SecondAcross = 400;
  st.RoofComments[0] = "NORTH FACING";
  BuildRoofForm(Form);
  FillRoofForm(Form);
  ASSERT_EQ(CountListNodes(Form), 17);
  EXPECT_EQ(RoofEdit.RidgeLines, 10);

  const Ridge& first = st.Ridges.Nodes.front();
  const std::vector<std::vector<double>> ridgeValues = {
      {3300, first.FirstAlong, first.FirstAcross, first.SecondAlong, first.SecondAcross}, {3300, 100, 200, 300, 400}};
  for (int16_t r = 1; r <= 2; ++r)
    for (int16_t c = 1; c <= 5; ++c) {
      const int line = 5 * (r - 1) + c;
      SCOPED_TRACE(line);
      EXPECT_EQ(RoofFormLine(0, r, c, 0), line);
      EXPECT_EQ(ItemOf(line), (Item{0, r, c, 0}));
      EXPECT_EQ(Text(line), std::to_string(static_cast<int>(std::lround(ridgeValues[r - 1][c - 1]))));
    }
  EXPECT_NE(Prompt(7).find("SEG 2"), std::string::npos) << Prompt(7);
  EXPECT_NE(Prompt(9).find("SEG 4"), std::string::npos) << Prompt(9);
  for (int16_t s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(RoofFormLine(s, 0, 1, 0), 10 + s);
    EXPECT_EQ(ItemOf(10 + s), (Item{s, 0, 1, 0}));
    EXPECT_EQ(Text(10 + s), std::to_string(static_cast<int>(std::lround(Segment(s).Pitch))));
  }
  EXPECT_EQ(ItemOf(15).Extra, 1);
  EXPECT_EQ(RoofFormLine(0, 0, 1, 3), 17);
  EXPECT_EQ(Text(15), "NORTH FACING");
  // The rows run down the window without two fields on one place.
  std::vector<std::pair<int, int>> places;
  for (const FormLine& line : Form.Nodes) places.emplace_back(line.Row, line.Column);
  std::sort(places.begin(), places.end());
  EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
}

// Without ridges the first line is the first segment's pitch; a single-facet
// roof shows the eave height, the height and the pitch of its segment 3.
TEST_F(RoofValueFormTest, FormsWithoutRidgeBlocks) {
  MakeDemo(Edwardian);
  FreeListNodes(CurrentStructure().Ridges);
  BuildRoofForm(Form);
  FillRoofForm(Form);
  EXPECT_EQ(CountListNodes(Form), 7);
  EXPECT_EQ(RoofEdit.RidgeLines, 0);
  EXPECT_EQ(ItemOf(1), (Item{1, 0, 1, 0}));
  EXPECT_EQ(Text(2), std::to_string(static_cast<int>(std::lround(Segment(2).Pitch))));

  MakeDemo(LeanTo);
  BuildRoofForm(Form);
  FillRoofForm(Form);
  const RoofSegment& facet = Segment(3);
  EXPECT_EQ(CountListNodes(Form), 6);
  EXPECT_EQ(Text(1), std::to_string(static_cast<int>(std::lround(facet.EaveStart.Z))));
  EXPECT_EQ(Text(2), "3000");
  EXPECT_EQ(Text(3), std::to_string(static_cast<int>(std::lround(facet.Pitch))));
  EXPECT_EQ(ItemOf(1), (Item{3, 0, 2, 0}));
  EXPECT_EQ(ItemOf(2), (Item{3, 1, 1, 0}));
  EXPECT_EQ(ItemOf(3), (Item{3, 0, 1, 0}));
  EXPECT_EQ(ItemOf(4), (Item{3, 0, 1, 1}));
}

// A height the windows no longer fit under (box 42) and, answered No, a
// height at the eaves (box 126) leave both heights; Yes moves the whole
// roof, No keeps the eaves.
TEST_F(RoofValueFormTest, HeightChangesAndTheirRefusals) {
  MakeDemo(Edwardian);
  Structure& st = CurrentStructure();
  const double height = st.Height, base = st.BaseHeight, roofBase = st.RoofBaseHeight;
  uint16_t flags = 0;
  bool failed = false;

  Answer("\n");  // box 42
  ApplyHeightValue(400, flags, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(test::DialogsSeen(), std::vector<int16_t>{42});
  EXPECT_EQ(st.Height, height);
  EXPECT_EQ(st.BaseHeight, base);

  test::Waits.clear();
  Answer("N");   // box 125: the eaves stay
  Answer("\n");  // box 126
  ApplyHeightValue(base + 40, flags, failed);  // 40 mm above the eaves, less than the 62 mm rafters
  EXPECT_TRUE(failed);
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{125, 126}));
  EXPECT_EQ(st.Height, height);
  EXPECT_EQ(flags, 0);

  Answer("Y");
  ApplyHeightValue(height + 150, flags, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(flags, RoofGeometryChanged | RoofValuesRefilled | RoofHeightsChanged);
  EXPECT_DOUBLE_EQ(st.Height, height + 150);
  EXPECT_DOUBLE_EQ(st.BaseHeight, base + 150);
  EXPECT_DOUBLE_EQ(st.RoofBaseHeight, roofBase + 150);
  UpdateRoofGeometry(flags);
  const double eave = Segment(2).EaveStart.Z;

  Answer("N");
  ApplyHeightValue(height, flags, failed);
  EXPECT_FALSE(failed);
  EXPECT_DOUBLE_EQ(st.Height, height);
  UpdateRoofGeometry(flags);
  EXPECT_NEAR(Segment(2).EaveStart.Z, eave, 0.05);  // the eaves stayed, the pitches fell
}

// Typed into a single-facet form, an eave height equal to the height is
// refused with box 120, on another roof with box 127.
TEST_F(RoofValueFormTest, AnEaveHeightAtTheRoofHeightIsRefused) {
  struct Case {
    const test::DemoType* Type;
    int16_t Box;
  };
  for (const Case& c : {Case{&LeanTo, 120}, Case{&Edwardian, 127}}) {
    SCOPED_TRACE(c.Type->Name);
    MakeDemo(*c.Type);
    Structure& st = CurrentStructure();
    const double height = st.Height, base = st.BaseHeight, eave = Segment(3).EaveStart.Z;
    uint16_t flags = 0;
    bool failed = false;
    Answer("N");
    Answer("\n");
    ApplyEaveHeightValue(height, flags, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{125, c.Box}));
    EXPECT_EQ(st.Height, height);
    EXPECT_EQ(st.BaseHeight, base);
    EXPECT_EQ(Segment(3).EaveStart.Z, eave);
  }
}

// Pitch 20 on the lean-to, keeping the eaves (dialog 24's second line):
// the height rises by tan 20 x run - rise, and the passes then find the
// facet at 20 degrees. Keeping the ridge height moves the eaves down by the
// same amount.
TEST_F(RoofValueFormTest, APitchKeepingTheEavesRaisesTheHeightByHand) {
  for (int16_t choice : {PitchMovesHeight, PitchMovesEaves}) {
    SCOPED_TRACE(choice);
    MakeDemo(LeanTo);
    Structure& st = CurrentStructure();
    RoofSegment& facet = Segment(3);
    RoofEdit.CurrentSegment = 3;
    const double height = st.Height, base = st.BaseHeight;
    // rise = height - mean eave height; d = tan 20 x run - rise.
    const double rise = height - (facet.EaveStart.Z + facet.EaveEnd.Z) / 2;
    const double d = std::tan(20 * Pi / 180) * facet.Run - rise;
    ASSERT_GT(d, 100);  // the demo facet is pitched well below 20
    if (choice == PitchMovesEaves) Keys(" ");  // line 1 of dialog 24
    PressF1();
    uint16_t flags = 0;
    bool failed = false;
    ApplyPitchValue(20, flags, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(test::DialogsSeen(), std::vector<int16_t>{SingleFacetPitchChoiceDialog});
    EXPECT_EQ(PitchChangeChoice(), choice);
    EXPECT_EQ(flags, RoofGeometryChanged | RoofValuesRefilled | RoofHeightsChanged);
    if (choice == PitchMovesHeight) {
      EXPECT_NEAR(st.Height, height + d, 0.001);
    } else {
      EXPECT_EQ(st.Height, height);
      EXPECT_NEAR(st.BaseHeight, base - d, 0.001);
    }
    UpdateRoofGeometry(flags);
    // Keeping the eaves, the facet comes out at the pitch typed. Moving
    // them, the depth of the rafters under the eave (62 / cos of the pitch)
    // grows with the pitch and takes a little of the rise.
    EXPECT_NEAR(Segment(3).Pitch, 20, choice == PitchMovesHeight ? 0.01 : 0.05);
  }
}

// Pitch 90 keeping the eaves or the ridge height is refused; keeping the
// heights, the ridge end over the hipped end comes down to its eave line.
// A pitch below 0 or above 90 is refused before any dialog, as 0 is.
TEST_F(RoofValueFormTest, PitchNinetyMovesOnlyTheRidge) {
  MakeDemo(Edwardian);
  Structure& st = CurrentStructure();
  RoofEdit.CurrentSegment = 3;
  const double height = st.Height, base = st.BaseHeight;
  uint16_t flags = 0;
  bool failed = false;
  for (double p : {0.0, -5.0, 95.0}) {
    ApplyPitchValue(p, flags, failed);
    EXPECT_TRUE(failed) << p;
  }
  EXPECT_TRUE(test::Waits.empty());

  for (int line : {2, 3}) {
    SCOPED_TRACE(line);
    test::Waits.clear();
    std::string keys(static_cast<std::size_t>(line - 1), 'v');
    Keys(keys + " ");
    PressF1();
    ApplyPitchValue(90, flags, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(test::DialogsSeen(), std::vector<int16_t>{PitchChoiceDialog});
    EXPECT_EQ(st.Height, height);
    EXPECT_EQ(st.BaseHeight, base);
  }
  EXPECT_EQ(flags, 0);

  Keys(" ");  // line 1: keep the heights
  PressF1();
  ApplyPitchValue(90, flags, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(flags, RoofGeometryChanged | RoofValuesRefilled);
  UpdateRoofGeometry(flags);
  // The ridge end nearer segment 3's eave now lies on that eave line.
  const RoofSegment& end = Segment(3);
  const Ridge& ridge = st.Ridges.Nodes.front();
  auto fromEave = [&](const Point3D& p) {
    const double ex = end.EaveEnd.X - end.EaveStart.X, ey = end.EaveEnd.Y - end.EaveStart.Y;
    return std::fabs(ex * (p.Y - end.EaveStart.Y) - ey * (p.X - end.EaveStart.X)) / std::hypot(ex, ey);
  };
  EXPECT_NEAR(std::min(fromEave(ridge.FirstEnd), fromEave(ridge.SecondEnd)), 0, 0.5);
  EXPECT_EQ(st.Height, height);
}

// A ridge-end value goes into its ridge; column 1 is the height.
TEST_F(RoofValueFormTest, RidgeColumnsStoreTheirEndPositions) {
  MakeDemo(Edwardian);
  Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
  uint16_t flags = 0;
  bool failed = false;
  const double values[] = {1000, 10, 1900, 20};
  for (int16_t c = 2; c <= 5; ++c) ApplyRidgeValue(1, c, values[c - 2], flags, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(flags, RoofGeometryChanged | RoofValuesRefilled | RoofBellEndRafters);
  EXPECT_EQ(ridge.FirstAlong, 1000);
  EXPECT_EQ(ridge.FirstAcross, 10);
  EXPECT_EQ(ridge.SecondAlong, 1900);
  EXPECT_EQ(ridge.SecondAcross, 20);
  ApplyRidgeValue(2, 2, 5, flags, failed);  // no ridge 2
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace kelvor

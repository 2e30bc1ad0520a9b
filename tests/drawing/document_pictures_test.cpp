// The document pictures of the demo structures, drawn in colour 0 on the
// headless screen cleared to white and read back (pixels and the drawing
// record): the plan's corner angles (none on a rectangle, the 135-degree
// corners of the Victorian and the bay's corners labelled), the 3D picture
// of the demo Victorian inside its rectangle only, a glass unit's outline
// from a parts-list entry written by hand, the base outline and what a heap
// that refuses leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "calc/partslist/parts_list_entry.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/picture_labels.h"
#include "drawing/plan_pictures.h"
#include "drawing/roof_pictures.h"
#include "drawing/view_options.h"
#include "foundation/float6.h"
#include "model/structure_walks.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "shell/session_vars.h"
#include "tests/drawing/demo_drawing_fixture.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

const test::DemoType ThreeSidedBay{"bay", 4, 8, 1, "3", false};

class DocumentPicturesTest : public test::DemoDrawingTest {
 public:
  // The picture's rectangle.
  static constexpr int L = 150, T = 80, R = 450, B = 260;

  // The whole screen white, as the documents clear it for a picture.
  static void ClearWhite() {
    SetFullView();
    platform::SetFillStyle(platform::FillStyle::Solid, 15);
    platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
  }
  // Pixels of colour 0 inside the rectangle (edges included) and outside it.
  static std::pair<int, int> Ink() {
    int in = 0, out = 0;
    for (int y = 0; y <= platform::GetMaxY(); ++y)
      for (int x = 0; x <= platform::GetMaxX(); ++x)
        if (platform::GetPixel(x, y) == 0) ++(x >= L && x <= R && y >= T && y <= B ? in : out);
    return {in, out};
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const platform::DrawingCall& c : platform::RecordedDrawingCalls())
      if (c.Primitive == "Text") texts.push_back(c.Text);
    return texts;
  }
  static int Count(const std::vector<std::string>& texts, const std::string& t) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), t));
  }
  static int ThickLines() {
    int n = 0;
    for (const platform::DrawingCall& c : platform::RecordedDrawingCalls())
      n += c.Primitive == "Line" && c.Thickness == 3;
    return n;
  }
  static int Circles() {
    int n = 0;
    for (const platform::DrawingCall& c : platform::RecordedDrawingCalls()) n += c.Primitive == "Circle";
    return n;
  }
};

// The angles of the corners that are not square: the lean-to's rectangle
// has none; the Victorian's four corners of its bow are 135 degrees (its
// outline's angles 90, 90, 135, 135, 135, 135); the bay of three sides on
// its wall has two of 134.1 between its faces and two of 45.9 at the wall.
// The corners of a straight joint never get one, even when every angle is
// asked for.
TEST_F(DocumentPicturesTest, ThePlanLabelsOnlyTheCornersThatAreNotSquare) {
  struct Case {
    const test::DemoType* Type;
    std::vector<std::pair<std::string, int>> Labels;
  };
  const std::vector<Case> cases = {{&test::DemoTypes[2], {}},
                                   {&test::DemoTypes[0], {{" 135.0 ", 4}}},
                                   {&ThreeSidedBay, {{" 134.1 ", 2}, {" 45.9 ", 2}}}};
  for (const Case& k : cases) {
    SetUpDemoType(*k.Type);
    ClearWhite();
    platform::StartDrawingRecord();
    DrawPlanPicture(L, T, R, B, LabelOddAngles, 1);
    const std::vector<std::string> texts = Texts();
    int labelled = 0;
    for (const auto& [text, n] : k.Labels) {
      EXPECT_EQ(Count(texts, text), n) << k.Type->Name << text;
      labelled += n;
    }
    EXPECT_EQ(Circles(), labelled) << k.Type->Name;
  }
  // A plan side split at a straight joint: the joint's corner of 180 stays
  // without a label with every angle asked for.
  SetUpDemoType(test::DemoTypes[2]);
  PolygonShape& plan = CurrentStructure().PlanShape;
  plan.Sides[1].Angle = 180;
  platform::StartDrawingRecord();
  DrawPlanPicture(L, T, R, B, LabelAllAngles, 1);
  EXPECT_EQ(Count(Texts(), " 90.0 "), 3);
  EXPECT_EQ(Count(Texts(), " 180.0 "), 0);
  EXPECT_EQ(Circles(), 3);
}

// The plan with its side numbers and lengths, as the documents ask for them
// (flags 20503 = 5017h): a number and a length on each side of the lean-to
// (4000, 2500, 4000, 2500); drawn twice, the second picture is the first.
TEST_F(DocumentPicturesTest, ThePlanPictureNumbersAndDimensionsEverySideTheSameEachTime) {
  SetUpDemoType(test::DemoTypes[2]);
  std::array<std::vector<std::string>, 2> texts;
  for (std::vector<std::string>& t : texts) {
    ClearWhite();
    platform::StartDrawingRecord();
    DrawPlanPicture(L, T, R, B, 0x5017 | LabelSideNumbers, 1);
    t = Texts();
  }
  EXPECT_EQ(Count(texts[0], "4000"), 2);
  EXPECT_EQ(Count(texts[0], "2500"), 2);
  for (const char* n : {"1", "2", "3", "4"}) EXPECT_EQ(Count(texts[0], n), 1) << n;
  EXPECT_EQ(texts[0], texts[1]);
}

TEST_F(DocumentPicturesTest, TheDemoVictoriansThreeDPictureInksOnlyItsRectangle) {
  SetUpDemoType(test::DemoTypes[0]);
  CalcRoof(1, true);
  SessionVars.Settings.DrawingToggles = {};
  SetDetailLevel(3, SessionVars.Settings.DrawingToggles);
  const Point3D eye = HiddenLine.ViewEye;
  ClearWhite();
  Draw3DPicture(L, T, R, B);
  const auto [in, out] = Ink();
  EXPECT_GT(in, 500);
  EXPECT_EQ(out, 0);
  // The 3D view's eye is left where it was.
  EXPECT_EQ(HiddenLine.ViewEye.X, eye.X);
  EXPECT_EQ(HiddenLine.ViewEye.Z, eye.Z);
  // A heap that cannot take the model keeps the rectangle empty.
  LeaveOnlyHeap(400);
  ClearWhite();
  Draw3DPicture(L, T, R, B);
  platform::SetHeapBudget(-1);
  EXPECT_EQ(Ink(), std::make_pair(0, 0));
}

// A glass entry of 390 bytes written by hand: kind 2 at byte 4, the side
// count 3 at byte 11, the start direction 0 at byte 100, the sides 3000,
// 4000 and 5000 at 106, 112 and 118 and their corner angles at 142, 148 and
// 154. The triangle's corner between the 5000 side and the 3000 side is
// atan(4000 / 3000) = 53.13, then the right angle, then 180 - 90 - 53.13 =
// 36.87.
TEST_F(DocumentPicturesTest, AShapedUnitsOutlineComesFromItsPartsListEntry) {
  std::array<uint8_t, PartsListEntryBytes> bytes{};
  bytes[4] = 2;
  bytes[11] = 3;
  auto put = [&](int at, double v) {
    const std::array<uint8_t, 6> f = EncodeFloat6(v);
    std::copy(f.begin(), f.end(), bytes.begin() + at);
  };
  put(100, 0);
  put(106, 3000);
  put(112, 4000);
  put(118, 5000);
  put(142, 53.130102);
  put(148, 90);
  put(154, 36.869898);
  const PartsListEntry entry = DecodeBDRecord(bytes.data());
  ClearWhite();
  platform::StartDrawingRecord();
  bool failed = false;
  DrawUnitShapePicture(entry, L, T, R, B, 1, failed);
  EXPECT_FALSE(failed);
  const std::vector<std::string> texts = Texts();
  for (const char* t : {"3000", "4000", "5000", " 53.1 ", " 90.0 ", " 36.9 "}) EXPECT_EQ(Count(texts, t), 1) << t;
  EXPECT_EQ(Circles(), 3);
  // The outline fills the rectangle across: 5000 x 4000 mm fitted to 300
  // pixels by 180.
  EXPECT_GT(Ink().first, 300);

  // A side count outside 3 to 6 draws nothing and fails.
  for (uint8_t n : {2, 7, 0}) {
    bytes[11] = n;
    ClearWhite();
    failed = false;
    DrawUnitShapePicture(DecodeBDRecord(bytes.data()), L, T, R, B, 1, failed);
    EXPECT_TRUE(failed) << int(n);
    EXPECT_EQ(Ink(), std::make_pair(0, 0)) << int(n);
  }
}

// The lean-to with every module on a wall of 600: at 600 its base outline
// is drawn thick with a dimension on each of its sides; at a height no
// module has, nothing is thick; a heap without room fails.
TEST_F(DocumentPicturesTest, TheBasePictureDrawsThePiecesAtItsHeight) {
  SetUpDemoType(test::DemoTypes[2]);
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) SideModule(side, i)->Height = 600;
  ClearWhite();
  platform::StartDrawingRecord();
  bool failed = false;
  DrawBasePicture(600, L, T, R, B, 1, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(ThickLines(), 4);
  EXPECT_GT(Ink().first, 0);
  // The outline stands at the base's face, the base depth d outside the
  // frames on every side: each side 2d longer than the plan's 4000 and 2500.
  const double d = CurrentStructure().BaseDepth;
  ASSERT_GT(d, 0);
  EXPECT_EQ(Count(Texts(), DimensionText(4000 + 2 * d)), 2);
  EXPECT_EQ(Count(Texts(), DimensionText(2500 + 2 * d)), 2);

  // Nothing at the height asked for: nothing thick.
  platform::StartDrawingRecord();
  DrawBasePicture(450, L, T, R, B, 1, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(ThickLines(), 0);

  // The third side (4000 long, 45 off at each end) in two modules: 1900
  // with a junction of 10 at 600, then 2000 at 0. The run starts at 45 and
  // reaches 45 + 1900 + 10 = 1955 where the height leaves 600 (the module
  // there has no junction to add): a piece of 1955 at 600, then 1955 to
  // 3955 + 45 = 4000, a piece of 2045 at 0. The first side (the wall, 4000)
  // at 0 is one piece off the reference height and stays on the frames'
  // line; the others move out by d. So: the first side 4000 + 2d, the second
  // and fourth 2500 + d (the wall's end does not move), the pieces 1955 + d
  // and 2045 + d (each at its corner, not at the joint); thick: the second,
  // the fourth and the first piece.
  {
    auto side = CurrentStructure().PlanSides.Nodes.begin();
    SideModule(*side, 1)->Height = 0;
    std::advance(side, 2);
    Module& first = *SideModule(*side, 1);
    first.Window.Width = 1900;
    first.JunctionAllowance = 10;
    side->Modules[1] = std::make_unique<Module>();
    side->Modules[1]->Window.Width = 2000;
    side->Modules[1]->Height = 0;
    side->ModuleCount = 2;
  }
  ClearWhite();
  platform::StartDrawingRecord();
  DrawBasePicture(600, L, T, R, B, 1, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(ThickLines(), 3);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(Count(texts, DimensionText(4000 + 2 * d)), 1);
  EXPECT_EQ(Count(texts, DimensionText(2500 + d)), 2);
  EXPECT_EQ(Count(texts, DimensionText(1955 + d)), 1);
  EXPECT_EQ(Count(texts, DimensionText(2045 + d)), 1);
  // The joint of 180 degrees gets no angle; the square corners none either.
  EXPECT_EQ(Circles(), 0);

  // No room for the outline: Failed, nothing drawn.
  ClearWhite();
  LeaveHeap(10);
  DrawBasePicture(600, L, T, R, B, 1, failed);
  platform::SetHeapBudget(-1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Ink(), std::make_pair(0, 0));
}

// The Victorian's roof plan with its rafter spacings: along each segment
// the chain from its start to the first rafter (its position and the start
// extension), between rafters (their difference) and from the last to the
// end (the length less the last position, with the end extension) adds up
// to the segment's length and both extensions; each value is rounded, so
// the sum of the texts lies within half a millimetre a text of it. Its
// glazed panels between glazing bars get their letters inside the picture.
TEST_F(DocumentPicturesTest, TheRoofPlansRafterChainsAddUpToEachSegment) {
  SetUpDemoType(test::DemoTypes[0]);
  CalcRoof(1, true);
  ClearWhite();
  platform::StartDrawingRecord();
  DrawRoofPlanPicture(L, T, R, B, RoofRafterSpacings | RoofPanelLetters, 1);
  double expected = 0;
  int dimensions = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    expected += s.Length + s.StartExtension + s.EndExtension;
    dimensions += static_cast<int>(s.Rafters.Nodes.size()) + 1;
  }
  double sum = 0;
  int numbers = 0, letters = 0;
  for (const platform::DrawingCall& c : platform::RecordedDrawingCalls()) {
    if (c.Primitive != "Text") continue;
    if (std::isdigit(static_cast<unsigned char>(c.Text[0]))) {
      sum += std::stod(c.Text);
      ++numbers;
    } else if (std::isupper(static_cast<unsigned char>(c.Text[0]))) {
      ++letters;
      EXPECT_GE(c.Arguments[0], L);
      EXPECT_LE(c.Arguments[0], R);
      EXPECT_GE(c.Arguments[1], T);
      EXPECT_LE(c.Arguments[1], B);
    }
  }
  EXPECT_LE(numbers, dimensions);
  EXPECT_GT(numbers, CurrentStructure().RoofSegments.Nodes.size());
  EXPECT_NEAR(sum, expected, 0.5 * dimensions);
  EXPECT_GT(letters, 0);
}

// One roof segment seen square on: its outline's sides each get a length
// and every corner its angle, the first side's dimension one level further
// out; the rafter chain's spaces add up to the segment's length beyond the
// first rafter.
TEST_F(DocumentPicturesTest, ARoofSidePictureLabelsItsOutlineAndRafterSpaces) {
  SetUpDemoType(test::DemoTypes[0]);
  CalcRoof(1, true);
  // The segment with the most rafters.
  int32_t n = 0;
  std::size_t most = 0;
  for (const RoofSegment& k : CurrentStructure().RoofSegments.Nodes)
    if (k.Rafters.Nodes.size() > most) {
      most = k.Rafters.Nodes.size();
      n = k.OwnNumber;
    }
  double direction = 0;
  const RoofSegment& s = *GetRoofThetap_p(n, direction);
  ASSERT_GE(s.Rafters.Nodes.size(), 2u);
  ClearWhite();
  platform::StartDrawingRecord();
  bool failed = false;
  DrawRoofSidePicture(n, L, T, R, B, RoofSideRafters | LabelAllAngles, 1, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(Circles(), s.TopEdge ? 4 : 3);
  double sum = 0;
  int spaces = 0;
  for (const std::string& t : Texts())
    if (std::isdigit(static_cast<unsigned char>(t[0])) && t.size() > 2 && t.substr(t.size() - 2) == "  ") {
      sum += std::stod(t);
      ++spaces;
    }
  EXPECT_EQ(spaces, static_cast<int>(s.Rafters.Nodes.size()));
  EXPECT_NEAR(sum, s.TotalLength - s.Rafters.Nodes.front().Position, 0.5 * spaces);
  EXPECT_GT(Ink().first, 0);
}

// The elevation of a plan side's windows: the lean-to's long front side
// drawn into the rectangle, every side of the picture inside it.
TEST_F(DocumentPicturesTest, TheModulePictureDrawsASidesWindowsInsideItsRectangle) {
  SetUpDemoType(test::DemoTypes[2]);
  auto side = CurrentStructure().PlanSides.Nodes.begin();
  std::advance(side, 2);
  ASSERT_GE(side->ModuleCount, 1);
  ClearWhite();
  DrawModulePicture(*side, L, T, R, B, 1, 1);
  const auto [in, out] = Ink();
  EXPECT_GT(in, 200);
  EXPECT_EQ(out, 0);
}

}  // namespace
}  // namespace kelvor

// The search for a new structure's shape: the size parameters asked in
// dialog 214, the order in which "any value" replaces each parameter while
// no shape is found, and message box 213 when none is.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "model/shape_search.h"
#include "platform/sound.h"
#include "setupdata/product_systems.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::NewStructureTest;
using Params = std::array<int16_t, ShapeParameters>;

// Shape 7 asks three sizes and is stored under two keys with "any value"
// (-1) in different places: (2, any, 4) and (any, 3, any); shape 8 asks
// one size, stored under 0 and 9 only; shape 6 asks none. Each shape's
// first side tells which key found it.
const char* FixtureShapes =
    "count 7 3\n"
    "shape 7 2 -1 4 0 0\n"
    "heights 2200 3000\n"
    "side 1000 90\nside 1000 90\nside 1000 90\nside 1000 90\n"
    "shape 7 -1 3 -1 0 0\n"
    "heights 2200 3000\n"
    "side 2000 90\nside 2000 90\nside 2000 90\nside 2000 90\n"
    "count 8 1\n"
    "shape 8 0 0 0 0 0\n"
    "key 8 9 0 0 0 0\n"
    "heights 2200 3000\n"
    "side 3000 90\nside 3000 90\nside 3000 90\nside 3000 90\n"
    "count 6 0\n"
    "shape 6 0 0 0 0 0\n"
    "heights 2200 3000\n"
    "side 4000 90\nside 4000 90\nside 4000 90\nside 4000 90\n"
    // Shape 9 measures two dimension slots: side 1 in slot 1, side 2 in
    // slot 2.
    "count 9 0\n"
    "shape 9 0 0 0 0 0\n"
    "heights 2200 3000\n"
    "code 11000\n"
    "side 1000 90 select1=10000\nside 1000 90 select1=01000\nside 1000 90\nside 1000 90\n";

// Every candidate the search would try after the entered key, in order.
std::vector<Params> Candidates(const Params& entered) {
  std::vector<Params> keys{entered};
  Params search = entered;
  while (NextShapeKey(entered, search)) keys.push_back(search);
  return keys;
}

TEST(NextShapeKeyTest, AnyValueReplacesTheAskedParametersCountingFromTheFirst) {
  // The order given for sizes 2, 3, 4: a binary count with size 1 as its
  // lowest digit; sizes 4 and 5 (not asked) stay 0.
  EXPECT_EQ(Candidates({2, 3, 4, 0, 0}),
            (std::vector<Params>{{2, 3, 4, 0, 0},
                                 {-1, 3, 4, 0, 0},
                                 {2, -1, 4, 0, 0},
                                 {-1, -1, 4, 0, 0},
                                 {2, 3, -1, 0, 0},
                                 {-1, 3, -1, 0, 0},
                                 {2, -1, -1, 0, 0},
                                 {-1, -1, -1, 0, 0}}));
  // A size entered as 0 is never replaced.
  EXPECT_EQ(Candidates({2, 0, 4, 0, 0}),
            (std::vector<Params>{{2, 0, 4, 0, 0}, {-1, 0, 4, 0, 0}, {2, 0, -1, 0, 0}, {-1, 0, -1, 0, 0}}));
  EXPECT_EQ(Candidates({0, 0, 0, 0, 0}), (std::vector<Params>{{0, 0, 0, 0, 0}}));
  EXPECT_EQ(Candidates({9, 0, 0, 0, 0}), (std::vector<Params>{{9, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}}));
}

class ShapeSearchTest : public NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    ASSERT_TRUE(CompileShapes(FixtureShapes));
    StructureTable.DesignMode = 5;
  }
  // Demo type 1 given shape Number.
  static int32_t TypeOfShape(int16_t number) {
    SetInt16Field(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemRec::ShapeNumber, number);
    return 1;
  }
  // The shape's first record's side length, as the set-up builds it.
  static double FirstSideFound() {
    SetupConsBay(1, [] {});
    return CurrentStructure().PlanSides.Nodes.front().Length;
  }
};

TEST_F(ShapeSearchTest, TheSearchStopsAtTheFirstKeyInTheOrder) {
  struct Case {
    const char* Sizes;
    Params Found;
    double FirstSide;
  };
  // (2, 3, 4) is found as (2, any, 4), the third candidate, before (any,
  // 3, any), the sixth; (5, 3, 9) only as (any, 3, any).
  for (const Case& c : {Case{"2\n3\n4\n", {2, -1, 4, 0, 0}, 1000}, Case{"5\n3\n9\n", {-1, 3, -1, 0, 0}, 2000}}) {
    SCOPED_TRACE(c.Sizes);
    Keys(c.Sizes);
    ASSERT_TRUE(ChooseShape(TypeOfShape(7)));
    EXPECT_EQ(StructureSetup.Search, c.Found);
    EXPECT_EQ(SearchShapeKey(), MakeShapeKey(7, c.Found));
    EXPECT_EQ(FirstSideFound(), c.FirstSide);
    EXPECT_EQ(CurrentStructure().EnteredShapeKey.str(), EnteredShapeKey());
  }
  // The sizes are remembered and offered next time.
  EXPECT_EQ(SessionVars.Settings.ShapeSizes, (std::array<int16_t, 5>{5, 3, 9, 1, 1}));
}

TEST_F(ShapeSearchTest, NoShapeForTheSizesShowsBox213AndLeavesTheSlot) {
  ASSERT_TRUE(ChooseShape(TypeOfShape(6)));
  ASSERT_TRUE(SetupConsBay(1, [] {}));
  const std::vector<double> before = test::DerivedGeometry();
  Keys("5\n5\n5\n");
  Keys("\n");  // Continue on the message box
  EXPECT_FALSE(ChooseShape(TypeOfShape(7)));
  EXPECT_EQ(Dialogs.Current, NoShapeBox);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(CurrentStructure().ShapeNumber, 6);
  EXPECT_EQ(test::DerivedGeometry(), before);
  // A shape number the shape file does not hold gives the same box.
  Keys("\n");
  EXPECT_FALSE(ChooseShape(TypeOfShape(12)));
  EXPECT_EQ(Dialogs.Current, NoShapeBox);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
}

TEST_F(ShapeSearchTest, ASizeMustBeFrom0To9) {
  // 10 is refused with the error beep, the dialog staying open until
  // escape; nothing is remembered.
  int tones = platform::ToneCount();
  Keys("10\n\x1b");
  EXPECT_FALSE(ChooseShape(TypeOfShape(8)));
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(SessionVars.Settings.ShapeSizes[0], 1);
  // 0 and 9 are taken; 0 is searched as itself only.
  for (int16_t size : {0, 9}) {
    Keys(std::to_string(size) + "\n");
    EXPECT_TRUE(ChooseShape(TypeOfShape(8)));
    EXPECT_EQ(StructureSetup.Search, (Params{size, 0, 0, 0, 0}));
    EXPECT_EQ(SessionVars.Settings.ShapeSizes[0], size);
  }
}

TEST_F(ShapeSearchTest, ATypeNumberedRightToLeftMirrorsItsShapeWhateverCameBefore) {
  // A structure numbered left to right first; then the type made right to
  // left (flag 320): its shape's two slots change places as it is read.
  ASSERT_TRUE(ChooseShape(TypeOfShape(9)));
  ASSERT_TRUE(SetupConsBay(1, [] {}));
  EXPECT_EQ(CurrentStructure().PlanSides.Nodes.front().Selections[0], (SlotFlags{1, 0, 0, 0, 0}));
  SetFlagField(*TableRecord(SetupTables.ConsSystems, 1), ConsSystemRec::Toggles + 1, true);
  ASSERT_TRUE(ChooseShape(1));
  ASSERT_TRUE(SetupConsBay(1, [] {}));
  const Structure& s = CurrentStructure();
  EXPECT_EQ(s.RightToLeft, 1);
  EXPECT_EQ(StructureTable.PlanStartAngle, 0);
  EXPECT_EQ(s.PlanSides.Nodes.front().Selections[0], (SlotFlags{0, 1, 0, 0, 0}));
  EXPECT_EQ(std::next(s.PlanSides.Nodes.begin())->Selections[0], (SlotFlags{1, 0, 0, 0, 0}));
}

TEST_F(ShapeSearchTest, AShapeThatAsksNoSizesIsSearchedWithZeros) {
  StructureSetup.Entered = {4, 4, 4, 4, 4};
  EXPECT_TRUE(ChooseShape(TypeOfShape(6)));
  EXPECT_EQ(test::StepsTaken, 0);  // no dialog
  EXPECT_EQ(StructureSetup.Entered, (Params{0, 0, 0, 0, 0}));
  EXPECT_EQ(SearchShapeKey(), MakeShapeKey(6, {0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kelvor

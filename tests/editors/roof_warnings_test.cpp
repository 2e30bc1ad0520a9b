// The roof editors' segment checks and warnings on the demo Edwardian as
// the program sets it up: which segments the rafter editor may open on,
// which boxes the roof error bytes bring up and in what order, and the
// roof finish list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_warnings.h"
#include "model/structure_walks.h"
#include "platform/sound.h"
#include "setupdata/text_lists.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

class RoofWarningsTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitEditorShared();
    InitRoofEditorState();
    SetUpDemoType(test::DemoTypes[1]);  // the Edwardian: segment 1 the house wall, 2 to 4 roof facets
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  static RoofSegment& Segment(int n) {
    double direction = 0;
    return *GetRoofThetap_p(n, direction);
  }
  static void SetRoofError(int b) { CurrentStructure().CalculationFlags[RoofErrorFlagsStart + b] = 1; }
  // One Enter for each box expected.
  static void Continue(int boxes) {
    for (int i = 0; i < boxes; ++i) {
      Keys("\n");
      test::PickerTest::Pause();
    }
  }
};

TEST_F(RoofWarningsTest, TheRafterEditorOpensOnlyOnAPitchedFacetOfARoofWithRafters) {
  EXPECT_TRUE(RafterEditorAllowed(&Segment(3)));
  EXPECT_FALSE(RafterEditorAllowed(&Segment(1)));  // the house wall
  EXPECT_FALSE(RafterEditorAllowed(nullptr));
  Segment(3).Pitch = 90;
  EXPECT_FALSE(RafterEditorAllowed(&Segment(3)));
  Segment(3).Pitch = 89.9;
  EXPECT_TRUE(RafterEditorAllowed(&Segment(3)));
  CurrentStructure().FlatRoof = 1;  // a solid roof has no rafters to edit
  EXPECT_FALSE(RafterEditorAllowed(&Segment(3)));
}

TEST_F(RoofWarningsTest, ARoofWithoutErrorsShowsNoBox) {
  ShowRoofWarnings();
  ShowAllRoofWarnings();
  EXPECT_TRUE(test::Waits.empty());
}

// Byte 18 fails check 3 on every segment with rafters: dialog 43 once, then
// the failed-roof box of byte 37; the command code survives the boxes.
TEST_F(RoofWarningsTest, AFailingCheckShowsItsDialogOnce) {
  SetRoofError(18);
  SetRoofError(37);
  Keyboard.CommandCode = 9;
  Continue(2);
  ShowRoofWarnings();
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{43, RoofFailedBox}));
  EXPECT_EQ(Keyboard.CommandCode, 9);
}

// A facet pitched outside the roof system's 5 to 45 degrees is marked with
// dialog 136; at 45 it passes.
TEST_F(RoofWarningsTest, APitchOutsideTheRoofSystemsRangeIsMarked) {
  Segment(3).Pitch = 46;
  Continue(1);
  ShowRoofWarnings();
  EXPECT_EQ(test::DialogsSeen(), std::vector<int16_t>{136});
  test::Waits.clear();
  Segment(3).Pitch = 45;
  ShowRoofWarnings();
  EXPECT_TRUE(test::Waits.empty());
}

TEST_F(RoofWarningsTest, TheErrorBytesGiveTheirBoxesInTheOrderOfTheAnalysis) {
  for (int b : {36, 3, 17, 6}) SetRoofError(b);
  Continue(4);
  ShowAllRoofWarnings();
  EXPECT_EQ(test::DialogsSeen(), (std::vector<int16_t>{221, 167, 170, 200}));
}

// A finish not in the sub-list starts the list on its first entry, which
// Enter takes; a finish in it starts on its own entry.
TEST_F(RoofWarningsTest, TheFinishListStartsOnTheStructuresFinish) {
  const PickList& finishes = TextLists.FinishSubList;
  ASSERT_GE(CountListNodes(finishes), 2);
  const int32_t first = finishes.Nodes.front().Value, second = std::next(finishes.Nodes.begin())->Value;
  for (auto [finish, expected] : {std::pair{int16_t{9999}, first}, std::pair{static_cast<int16_t>(second), second}}) {
    SCOPED_TRACE(finish);
    CurrentStructure().Finish = finish;
    EditorShared.Changed = 0;
    Keys("\n");
    SelectRoofFinish();
    EXPECT_EQ(CurrentStructure().Finish, expected);
    EXPECT_EQ(EditorShared.Changed, 1);
    EXPECT_EQ(Keyboard.CommandCode, 0);
  }
}

}  // namespace
}  // namespace kelvor

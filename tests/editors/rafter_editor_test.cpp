// SEGMENT DETAIL run headless on the demo lean-to's facet with scripted
// keys: a gap typed as 0 respaces the rafters evenly, the keys that leave
// it, and the spacing dialog that escape leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/roof/rafter_edits.h"
#include "editors/roof/rafter_editor.h"
#include "editors/roof/rafter_spacing_form.h"
#include "editors/roof/roof_editor_state.h"
#include "model/structure_walks.h"
#include "platform/sound.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF8 = 66, ScanF12 = 0x86;

class RafterEditorTest : public test::NewStructureTest {
 public:
  int32_t DesignRef = 0;
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitEditorShared();
    InitRoofEditorState();
    InitRafterEditor();
    SetUpDemoType(test::DemoTypes[2]);  // the lean-to: its facet is segment 3
    RoofEdit.CurrentSegment = 3;
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  static RoofSegment& Facet() {
    double direction = 0;
    return *GetRoofThetap_p(3, direction);
  }
  static std::vector<double> Gaps() {
    RoofSegment& s = Facet();
    std::vector<double> gaps;
    double previous = -s.StartExtension;
    for (const Rafter& r : s.Rafters.Nodes) {
      gaps.push_back(r.Position - previous);
      previous = r.Position;
    }
    gaps.push_back(s.Length + s.EndExtension - previous);
    return gaps;
  }
  static void Press(uint8_t scan) { test::Script.push_back(test::Key(scan)); }
};

TEST_F(RafterEditorTest, AGapTypedAsZeroRespacesTheSegment) {
  GetRafter(1, Facet())->Position += 150;
  GetRafter(1, Facet())->Kind = RafterCommon;
  const std::size_t rafters = static_cast<std::size_t>(CountListNodes(Facet().Rafters));
  EditorShared.Changed = 0;
  Press(test::ScanCtrlY);
  Keys("0\n");
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<double> gaps = Gaps();
  ASSERT_EQ(gaps.size(), rafters + 1);
  for (double g : gaps) EXPECT_NEAR(g, gaps.front(), 1);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// F12 opens dialog 217 on the facet's own rules (the lean-to's facet has a
// top edge); escape keeps them, and F10 leaves as F8 does, with nothing
// changed.
TEST_F(RafterEditorTest, TheSpacingDialogLeftWithEscapeChangesNothing) {
  ASSERT_TRUE(Facet().TopEdge);
  const auto before = Facet().Spacing2;
  const std::vector<double> gaps = Gaps();
  EditorShared.Changed = 0;
  Press(ScanF12);
  test::PickerTest::Pause();
  Press(test::ScanCtrlY);
  Keys("150\x1b");
  test::PickerTest::Pause();
  Press(test::ScanF10);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<int16_t> seen = test::DialogsSeen();
  EXPECT_NE(std::find(seen.begin(), seen.end(), BellEndSpacingDialog), seen.end());
  EXPECT_EQ(Facet().Spacing2, before);
  EXPECT_EQ(Gaps(), gaps);
  EXPECT_EQ(EditorShared.Changed, 0);
}

}  // namespace
}  // namespace kelvor

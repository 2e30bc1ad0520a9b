// The demo fabricator's casement window, set up end to end from
// data/demo/KVRUTILS.DFT as the window designer does it: a window of 1200 x
// 1200 with one mullion and two side-hung sashes, in each of the casement
// system's four profile finishes. Its members, mullion, glass, unit, beads,
// gaskets, stays and espagnolettes are checked against a hand calculation
// from the demo file. Also on the demo setup: the choice between its two
// window systems, and chains of beads and stays damaged into loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"
#include "model/bar_lengths.h"
#include "model/box_numbering.h"
#include "model/equal_division.h"
#include "model/furniture.h"
#include "model/glazing.h"
#include "model/member_flags.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "model/system_suitability.h"
#include "model/window_setup.h"
#include "setupdata/stock_sections.h"
#include "setupdata/window_components.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/demo_casement.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor {
namespace {

class DemoWindowTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::filesystem::path OldCwd;
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    test::StartSetupUnits();
    MathsInit();
    InitStructureTable();
    StructureTable.DesignMode = 0;  // a window item: glazed from the house side
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
  }
  void Load(void (*edit)(std::string& text) = nullptr) { OldCwd = test::LoadDemoSetup(Top, edit); }

  void DrawCasement() { test::DrawDemoCasement(Boxes, Descriptor); }
};

// The item code of the first stock item in a record's first list.
std::string FirstItem(SetupTable<SetupRecord>& table, const RecordLayout& layout, int listOffset, int32_t n) {
  const SetupRecord* rec = TableRecord(table, n);
  if (!rec) return "none";
  for (const ItemLink& link : ListAt(*rec, layout, listOffset).Links)
    if (link.Element > 0) return GetTextField(*StockItemRecord(link.Element), StockItemRec::C2);
  return "no item";
}
std::string ProfileItem(int32_t n) { return FirstItem(SetupTables.Extrusions, ExtrusionLayout, ExtrusionRec::L1, n); }

TEST_F(DemoWindowTest, CasementInEachFinishMatchesTheHandCalculation) {
  Load();
  // By hand from the demo file. The casement system (PLSystems record 1):
  // frame profiles 1 and 1, mullion and transoms 9, standard unit 2
  // (4-16-4, thickness class 24) with glass word 2, large panes above 1.50
  // m2 or 1800 mm, gaskets 1 (wedge, class 24) and 3 (seal, any), bar
  // end-cut kind V (4), sashes of codes 7 and 8 from opener details 2
  // (SIDE HUNG: sash profile 5, no sash allowances, beads 1, stays from
  // hinge 5, espagnolettes from furniture 6).
  // Profiles: frame sight 50, depth 50, glass offset -12; mullion sight 82,
  // depth 82; Z sash sight 76, sash offset -22, glass offset -12. Each comes
  // in white, rosewood, light oak and anthracite (finishes 1 to 4) as
  // extrusions 1-4 (frame), 5-8 (sash), 9-12 (mullion).
  //
  // Left box 0..600 x 0..1200 (the right box is its mirror image):
  //   sight sizes: top, bottom, left 50 (frame), right 82 / 2 = 41 (bar);
  //   member outline (the sash's opening): 600 - 50 - 41 = 509 wide,
  //     1200 - 50 - 50 = 1100 high;
  //   offset outline: every side of the sash moves in by A + B + allowance
  //     = 76 - 22 + 0 = 54: 509 - 108 = 401 by 1100 - 108 = 992;
  //   glass: out again by 12 a side: 425 x 1016, area 0.425 x 1.016 =
  //     0.4318 m2, not a large pane: unit 2, whose side-1 words M1..M6 = 1,
  //     2, 1, 1, 1, 2 give the details M3, M1, M4, M2, M6, M5 = 1, 1, 1, 2,
  //     2, 1 with the glass word 2 in the second and fourth: 1, 2, 1, 2, 2,
  //     1;
  //   stays: the side-hung chain from hinge 5 by sash width 509: hinge 6
  //     (400 to 549), two 16 inch side-hung stays CH-FS16SH;
  //   espagnolette: the chain from furniture 6 by sash height 1100:
  //     furniture 8 (900 to 1199), CH-ESP800, its handle from the espag
  //     handle finish group, white (finish 1) for every profile finish.
  // Mullion, first box the left box, its top and bottom on the window's
  //   frame, end kinds V: it runs between the frame's inner faces, whatever
  //   sashes lie beside it: 1200 - 50 at the top - 50 at the bottom - 2 x 0
  //   end deduction = 1100 (the sashes' offsets, 76 - 22 = 54 a side, move
  //   their glass in, not the mullion's ends).
  for (int32_t f = 1; f <= 4; ++f) {
    SCOPED_TRACE("finish " + std::to_string(f));
    static const char* const suffix[] = {"W", "RW", "LO", "AW"};
    const std::string s = suffix[f - 1];
    test::SetUpDemoCasement(Boxes, Descriptor, f);
    bool glazingError = true;
    SetWindowQuick(Boxes, Descriptor, glazingError);
    ASSERT_FALSE(glazingError);
    EXPECT_FALSE(Descriptor.HingeNotFound);
    EXPECT_FALSE(Descriptor.FurnitureNotFound);
    EXPECT_FALSE(Descriptor.LargePane);

    EXPECT_EQ(Descriptor.FrameProfile, f);
    EXPECT_EQ(ProfileItem(Descriptor.FrameProfile), "EF70-101-" + s);
    EXPECT_EQ(Descriptor.SillNumber, 1 + f);
    EXPECT_EQ(FirstItem(SetupTables.Sills, SillLayout, SillRec::L1, Descriptor.SillNumber), "EF70-501-" + s);
    EXPECT_EQ(Descriptor.SillLength, 1200);  // the stub cill has no horns

    struct Expected {
      int32_t Left, Right;  // box rectangle across
      int32_t LeftProfile, RightProfile;
    };
    const Expected boxes[] = {{0, 600, f, 8 + f}, {600, 1200, 8 + f, f}};
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE("box " + std::to_string(n));
      const Expected& e = boxes[n - 1];
      const WindowBox& b = test::BoxAt(Boxes, n);
      EXPECT_EQ(b.LeftX, e.Left);
      EXPECT_EQ(b.RightX, e.Right);
      EXPECT_EQ(b.Profiles.Top, f);
      EXPECT_EQ(b.Profiles.Bottom, f);
      EXPECT_EQ(b.Profiles.Left, e.LeftProfile);
      EXPECT_EQ(b.Profiles.Right, e.RightProfile);
      EXPECT_EQ(ProfileItem(8 + f), "EF70-301-" + s);
      EXPECT_EQ(b.OpenerDetailsNumber, 2);
      EXPECT_EQ(b.SashProfile, 4 + f);
      EXPECT_EQ(ProfileItem(b.SashProfile), "EF70-201-" + s);
      EXPECT_DOUBLE_EQ(b.GlassWidth, 425);
      EXPECT_DOUBLE_EQ(b.GlassHeight, 1016);
      EXPECT_NEAR(b.GlassArea, 0.4318, 1e-9);
      EXPECT_EQ(b.GlassUnit, 2);
      EXPECT_EQ(b.GlassUnitDetails, (std::array<int16_t, 6>{1, 2, 1, 2, 2, 1}));
      for (int16_t bead : {b.Beads.Top, b.Beads.Bottom, b.Beads.Left, b.Beads.Right}) {
        EXPECT_EQ(bead, f);
        EXPECT_EQ(FirstItem(SetupTables.Beads, BeadLayout, BeadRec::L1, bead), "EF70-401-" + s);
      }
      EXPECT_EQ(FirstItem(SetupTables.Gaskets, GasketLayout, GasketRec::L1, b.FirstGasket), "EF70-801");
      EXPECT_EQ(FirstItem(SetupTables.Gaskets, GasketLayout, GasketRec::L1, b.SecondGasket), "EF70-803");
      EXPECT_EQ(b.Hinges, (std::array<int16_t, 6>{6, 0, 0, 0, 0, 0}));
      EXPECT_EQ(FirstItem(SetupTables.Hinges, HingeLayout, HingeRec::L1, b.Hinges[0]), "CH-FS16SH");
      EXPECT_EQ(b.FurnitureNumber, 8);
      EXPECT_EQ(b.FurnitureFinish, 1);
      const ItemLinkList& espag = ListAt(*TableRecord(SetupTables.Furniture, 8), FurnitureLayout, FurnitureRec::L2);
      ASSERT_FALSE(espag.Links.empty());
      EXPECT_EQ(GetTextField(*StockItemRecord(espag.Links[0].Element), StockItemRec::C2), "CH-ESP800");
    }

    int32_t profile = 0, finish = 0, startKind = 0, endKind = 0;
    double startAngle = -1, endAngle = -1, length = 0;
    CalcMullionTransomLength(Boxes, test::BoxAt(Boxes, 1), Descriptor, '1', 1, profile, finish, startKind, endKind,
                             startAngle, endAngle, length);
    EXPECT_EQ(profile, 8 + f);
    EXPECT_EQ(finish, f);
    EXPECT_DOUBLE_EQ(length, 1100);
    EXPECT_EQ(startKind, 4);
    EXPECT_EQ(endKind, 4);
    EXPECT_EQ(startAngle, 0);
    EXPECT_EQ(endAngle, 0);
  }
}

TEST_F(DemoWindowTest, TheFixedLightSystemRefusesTheCasementAndLeavesTheDescriptorAlone) {
  Load();
  DrawCasement();
  // System 2 has no opener details: the casement's sashes refuse it.
  Descriptor.SystemChoice = 3;
  DecodeSystemChoice(Descriptor);
  EXPECT_FALSE(SystemSuitsDesign("", Boxes, Descriptor));
  PickList candidates;
  AddPickItem("FIXED", candidates, 2, true);
  const WindowSpec before = Descriptor;
  EXPECT_FALSE(FindSystemForDesign("", Boxes, Descriptor, candidates));
  EXPECT_EQ(Descriptor.WindowSystem, before.WindowSystem);
  EXPECT_EQ(Descriptor.SystemChoice, before.SystemChoice);
  // With the casement system among the candidates it is chosen, glazed.
  AddPickItem("CASEMENT", candidates, 1, true);
  EXPECT_TRUE(FindSystemForDesign("", Boxes, Descriptor, candidates));
  EXPECT_EQ(Descriptor.WindowSystem, 1);
  EXPECT_EQ(Descriptor.SystemChoice, 1);
  EXPECT_TRUE(Descriptor.Glazed);
  FreePickList(candidates);
}

// The demo file with bead 3's link sent back to bead 2 and the third
// top-hung stay's link back to the second: loops that never come back to
// the first record of the chain.
void LoopBeadsAndStays(std::string& text) {
  auto replace = [&](const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("EF70BEAD         24   3   4\r\n", "EF70BEAD         24   3   2\r\n");
  replace("TH_STAYS         250    1600     650     849   0   0 Y N Y N   4",
          "TH_STAYS         250    1600     650     849   0   0 Y N Y N   2");
}

TEST_F(DemoWindowTest, ChainsThatLoopGiveNotFoundInsteadOfHanging) {
  Load(LoopBeadsAndStays);
  ASSERT_EQ(GetInt16Field(*TableRecord(SetupTables.Beads, 3), BeadRec::N1), 2);
  // A bead for the 28 mm unit (3, class 28) in white: the loop 1, 2, 3, 2 ...
  // holds only 24 mm beads.
  int32_t bead = 0;
  bool notFound = false;
  FindBead(3, 1, 1, bead, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(bead, 1);
  // A top-hung sash 1000 high: the stays for 850 and more lie beyond the loop.
  int32_t hinge = 0;
  FindHinge(1, 9, 1, 0, false, true, 600, 1000, hinge, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_GE(hinge, 1);
  EXPECT_LE(hinge, 3);
  // Within the loop the chains still answer.
  FindBead(2, 3, 1, bead, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(bead, 3);
  FindHinge(1, 9, 1, 0, false, true, 600, 500, hinge, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(hinge, 2);
}

}  // namespace
}  // namespace kelvor

// Demo structures saved in the design library and loaded again as the
// design editor loads them: what a load derives that the design records do
// not keep (a bay's blank house wall), and a stored design whose shape the
// shape file can no longer give, which keeps its stored plan, sizes and
// ridges and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/design_library.h"
#include "model/plan_passes.h"
#include "model/shape_file.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using test::DemoTypes;

class ReloadedStructureTest : public test::NewStructureTest {
 protected:
  void SetUp() override {
    NewStructureTest::SetUp();
    AllowFileGrowth();
    DesignLibraryInit();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
  }
  void TearDown() override {
    DesignLibraryInit();
    NewStructureTest::TearDown();
  }
  // Stores the current structure under Name and reads it back into the
  // slot, freed in between, as the design editor opens a stored design.
  static void SaveAndLoad(DesignKind kind, const std::string& name) {
    ASSERT_EQ(SaveDesign(kind, name, true), DesignSaveResult::Saved) << DesignLibrary.Fault;
    FreeStructure();
    ASSERT_TRUE(LoadDesign(kind, name)) << DesignLibrary.Fault;
    SetupExistingStructure();
  }
  static Module& FirstModule(int16_t side) { return *SideModule(*GetListNode(CurrentStructure().PlanSides, side), 1); }
};

TEST_F(ReloadedStructureTest, AReloadedBaysHouseWallStaysWithoutAWindowWhenItsModulesAreReset) {
  SetUpDemoType(DemoTypes[3]);
  ASSERT_TRUE(FirstModule(1).Blank);
  SaveAndLoad(DesignKind::Bay, "BAY");
  const Structure& s = CurrentStructure();
  for (const PlanSide& side : s.PlanSides.Nodes) EXPECT_EQ(side.Blank, side.OwnNumber == 1) << side.OwnNumber;
  // The modules of every side set again: the wall's module stays blank,
  // every other side's gets a window.
  SetupSideModules(false);
  EXPECT_TRUE(FirstModule(1).Blank);
  for (int16_t side = 2; side <= s.SideCount; ++side) EXPECT_FALSE(FirstModule(side).Blank) << side;
}

TEST_F(ReloadedStructureTest, AStoredDesignWhoseShapeCannotBeReadAgainKeepsItsPlanSizesAndRidges) {
  struct Case {
    const char* Name;
    bool NoFile;  // else the Victorian's bow is followed by a short side: 7 sides
    const char* Fault;
  };
  const Case cases[] = {
      {"no shape file", true, "the shape file cannot be opened"},
      {"another side count", false, "now gives 7 sides and the design has 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CompileDemoShapes();
    SetUpDemoType(DemoTypes[0]);  // the Victorian with a bow of 3
    Structure& s = CurrentStructure();
    // By hand from data/demo/shapes.txt: slot 1 measures the 3600 wall and
    // the 2400 side frames; the ridge runs from the middle of the wall
    // (1800 along it at both ends) to 2400 - 3600 / 4.828427125 = 1654.4
    // out.
    ASSERT_NEAR(s.OverallWidths[0], 3600, 0.001);
    ASSERT_NEAR(s.OverallHeights[0], 2400, 0.001);
    ASSERT_EQ(CountListNodes(s.Ridges), 1);
    ASSERT_NEAR(s.Ridges.Nodes.front().SecondAcross, 1654.416, 0.001);
    if (c.NoFile) {
      std::filesystem::remove(Top / "KELVOR.SHP");
    } else {
      std::string source = test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/shapes.txt");
      const std::string bow = "side 3600 180 bowA=1\n";
      source.insert(source.find(bow) + bow.size(), "side 100 180\n");
      ASSERT_TRUE(CompileShapes(source));
    }
    Keys("\n");  // the operator reads the reason
    SaveAndLoad(DesignKind::Conservatory, std::string("V") + c.Name[0]);
    EXPECT_TRUE(test::Script.empty());
    EXPECT_EQ(Dialogs.Current, PreparedBoxDialog);
    EXPECT_NE(ShapeFiles.Fault.find(c.Fault), std::string::npos) << ShapeFiles.Fault;
    EXPECT_EQ(s.SideCount, 6);
    EXPECT_NEAR(s.OverallWidths[0], 3600, 0.001);
    EXPECT_NEAR(s.OverallHeights[0], 2400, 0.001);
    ASSERT_EQ(CountListNodes(s.Ridges), 1);
    const Ridge& ridge = s.Ridges.Nodes.front();
    EXPECT_NEAR(ridge.FirstAlong, 1800, 0.001);
    EXPECT_NEAR(ridge.SecondAlong, 1800, 0.001);
    EXPECT_NEAR(ridge.SecondAcross, 1654.416, 0.001);
    EXPECT_TRUE(ridge.Valid);
    // Later passes keep the sizes, and the house wall keeps no window when
    // the modules are set again.
    UpdatePlanSides();
    EXPECT_NEAR(s.OverallWidths[0], 3600, 0.001);
    SetupSideModules(false);
    EXPECT_TRUE(FirstModule(1).Blank);
    EXPECT_FALSE(FirstModule(2).Blank);
  }
}

}  // namespace
}  // namespace kelvor

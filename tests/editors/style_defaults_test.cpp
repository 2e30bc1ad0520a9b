// The pricing and option defaults a window takes from its style and window
// system, on the demo setup and style library: the casement system (1)
// with markup 45 (field 240), default sill 2 (enabled by flag 212) and
// alternative sill 6 (180 mm with horns of 30), division mode 1; the style
// SIDEHUNG with a price list for choice 1 (markup 25, sill 2, priced from
// its design), 3LIGHT with none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "model/editor_hooks.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/editors/style_library_support.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor {
namespace {

constexpr int SystemFlag(int n) { return PLSystemRec::Options + n - 203; }

class StyleDefaultsTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  test::TempDir Top;
  std::filesystem::path OldCwd;
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    test::StartSetupUnits();
    OldCwd = test::LoadDemoSetup(Top);
    test::StartStyleLibraryUnits(Data);
    test::CopyDemoStyleLibrary(Data);
    InitStructureTable();
    // A side-hung sash 600 x 1000 in the casement system glazed, with bin
    // and batch numbers to be cleared.
    test::AddBox(Boxes, test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1})).OpenerCode = 7;
    Descriptor.Width = 600;
    Descriptor.Height = 1000;
    Descriptor.SystemChoice = 1;
    DecodeSystemChoice(Descriptor);
    Descriptor.Bin1 = Descriptor.Bin2 = 3;
    Descriptor.BatchNumber = 99;
    Descriptor.Glazing = 1;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    InitEditorHooks();
    StyleLibraryInit();
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
  }
  static SetupRecord& Casement() { return *TableRecord(SetupTables.PLSystems, 1); }
};

TEST_F(StyleDefaultsTest, AStyleWithAPriceListTakesItsHeaderAndTheSystemsOptions) {
  // The system's right-to-left default (210), price-list option (211) and
  // option bytes (213, 214, 218) set for the test.
  for (int flag : {210, 211, 213, 214, 218}) SetFlagField(Casement(), SystemFlag(flag), true);
  SetStyleDefaults("SIDEHUNG", Boxes, Descriptor, false);
  EXPECT_EQ(Descriptor.Markup, 25);
  EXPECT_EQ(Descriptor.SillNumber, 2);
  EXPECT_EQ(Descriptor.PriceFromGrid, 0);
  EXPECT_EQ(Descriptor.SillFinish, 1);
  EXPECT_EQ(Descriptor.SillLength, 600);  // the stub cill has no horns
  EXPECT_EQ(Descriptor.EqualDivisionMode, 1);
  EXPECT_EQ(Descriptor.Mirrored, 1);
  EXPECT_EQ(Descriptor.PriceListOption, 1);
  EXPECT_EQ(Descriptor.Options[0], 1);
  EXPECT_EQ(Descriptor.Options[1], 1);
  EXPECT_EQ(Descriptor.Options[2], 1);
  EXPECT_EQ(Descriptor.Glazing, 0);
  EXPECT_EQ(Descriptor.Bin1, 0);
  EXPECT_EQ(Descriptor.Bin2, 0);
  EXPECT_EQ(Descriptor.BatchNumber, 0);
  // With the system's opening rule (213) a side-hung sash (no opener of
  // the tilt set 10, 11, 14, 15, 18, 19) opens.
  EXPECT_EQ(Descriptor.Options[SpecOpening], 1);
}

TEST_F(StyleDefaultsTest, WithoutAPriceListTheSystemGivesTheSillAndMarkup) {
  SetStyleDefaults("3LIGHT", Boxes, Descriptor, false);
  EXPECT_EQ(Descriptor.Markup, 45);
  EXPECT_EQ(Descriptor.SillNumber, 2);
  EXPECT_EQ(Descriptor.Mirrored, 0);
  // The alternative sill: 600 + 2 x 30.
  SetStyleDefaults("3LIGHT", Boxes, Descriptor, true);
  EXPECT_EQ(Descriptor.SillNumber, 6);
  EXPECT_EQ(Descriptor.SillLength, 660);
  // Without the system's sill flag (212) no sill.
  SetFlagField(Casement(), SystemFlag(212), false);
  SetStyleDefaults("3LIGHT", Boxes, Descriptor, false);
  EXPECT_EQ(Descriptor.SillNumber, 1);
  EXPECT_EQ(Descriptor.SillLength, 0);
}

TEST_F(StyleDefaultsTest, AModuleKeepsItsSillAndTakesTheStructuresFlags) {
  Structure& s = CurrentStructure();
  s.TypeNumber = 2;  // the Edwardian, price-list option (337) set for the test
  s.RightToLeft = 1;
  SetFlagField(*TableRecord(SetupTables.ConsSystems, 2), ConsSystemRec::Toggles + 18, true);
  Descriptor.SillNumber = 9;
  Descriptor.SillLength = 700;
  SetModuleStyleDefaults("3LIGHT", Boxes, Descriptor);
  EXPECT_EQ(Descriptor.SillNumber, 9);
  EXPECT_EQ(Descriptor.SillLength, 0);
  EXPECT_EQ(Descriptor.Markup, 45);
  EXPECT_EQ(Descriptor.Mirrored, 1);
  EXPECT_EQ(Descriptor.PriceListOption, 1);
  EXPECT_EQ(Descriptor.BatchNumber, 0);
  // The type's opening rule (327, set): the sash opens.
  EXPECT_EQ(Descriptor.Options[SpecOpening], 1);
  // A style's price list gives the module its sill.
  SetModuleStyleDefaults("SIDEHUNG", Boxes, Descriptor);
  EXPECT_EQ(Descriptor.SillNumber, 2);
  EXPECT_EQ(Descriptor.Markup, 25);
}

TEST_F(StyleDefaultsTest, TheStyleLibraryServesTheDesignModel) {
  InitEditorHooks();
  EXPECT_FALSE(EditorHooks.StyleExists("SIDEHUNG"));
  InitStyleDefaults();
  EXPECT_TRUE(EditorHooks.StyleExists("SIDEHUNG"));
  BoxList design;
  EXPECT_TRUE(EditorHooks.ReadStyleDesign("TOPHUNG", design));
  EXPECT_EQ(CountListNodes(design), 2);
  FreeListNodes(design);
  StyleIndexRecord rec;
  rec.YesNo = 0;
  EditorHooks.ReadStyleIndexRec("TOPHUNG", Descriptor, rec);
  EXPECT_EQ(rec.YesNo, 1);  // none stored: a cleared record
}

}  // namespace
}  // namespace kelvor

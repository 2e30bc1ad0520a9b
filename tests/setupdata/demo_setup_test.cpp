// The demo installation's setup file data/demo/KVRUTILS.DFT, loaded as the
// program loads it (with the panel file built from data/demo/kelvor_pan.txt):
// it saves back byte for byte, every number in it names a record of the
// table it belongs to, and the fabricator's window system, conservatory roof
// and price lists hold what a design needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/pick_lists.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// Runs in a directory of its own: the panel file is read from the current
// directory, the setup file from the setup directory.
class DemoSetupTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::filesystem::path OldCwd;

  void SetUp() override {
    test::StartSetupUnits();
    OldCwd = test::LoadDemoSetup(Top);
  }
  void TearDown() override {
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
  }

  static const SetupRecord& Rec(SetupTable<SetupRecord>& table, int32_t n) {
    const SetupRecord* rec = TableRecord(table, n);
    EXPECT_NE(rec, nullptr) << "record " << n;
    static const SetupRecord none;
    return rec ? *rec : none;
  }
  static int32_t Item(const std::string& code) {
    int32_t n = FindStockItem(code);
    EXPECT_GT(n, 0) << code;
    return n;
  }
  static std::string ItemCode(int32_t n) {
    return GetTextField(*TableRecord(SetupTables.StockItems, n), StockItemRec::C2);
  }
  // The stock item codes of a list's links that name stock items.
  static std::vector<std::string> LinkCodes(const ItemLinkList& list) {
    std::vector<std::string> codes;
    for (const ItemLink& link : list.Links)
      if (link.Element > 0) codes.push_back(ItemCode(link.Element));
    return codes;
  }
};

int32_t Count(const SetupTable<SetupRecord>& table) { return CountTableRecords(table); }

TEST_F(DemoSetupTest, LoadsAndSavesByteForByteKeepingTheOldFileAsTheBackup) {
  SaveSetupFile();
  const std::string demo = test::ReadWholeFile(test::DemoSetupPath());
  EXPECT_EQ(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.DFT"), demo);
  EXPECT_EQ(test::ReadWholeFile(Env.SetupDirectory + "KVRUTILS.BAK"), demo);
}

TEST_F(DemoSetupTest, HoldsTheFabricatorsTables) {
  EXPECT_EQ(FixedBlocks.Company.Name.str(), "HARTWELL GLAZING LTD");
  // New price grids step by the company's 100 mm in both directions.
  EXPECT_EQ(SetupFile.PriceGridStartWidthStep, 100);
  EXPECT_EQ(SetupFile.PriceGridStartHeightStep, 100);
  struct Case {
    const char* What;
    int32_t Got, Want;
  };
  for (const Case& c : std::vector<Case>{
           {"suppliers", Count(SetupTables.Suppliers), 6},
           {"stock items", SetupTables.StockItemCount, 138},
           {"stock groups", SetupTables.StockGroupCount, 6},
           {"discount codes", SetupTables.DiscountCodeCount, 5},
           {"analysis codes", SetupTables.AnalysisCodeCount, 7},
           {"extrusions", Count(SetupTables.Extrusions), 14},
           {"openers", Count(SetupTables.Openers), 3},
           {"finishes", Count(SetupTables.Finishes), 6},
           {"glass types", TextLists.GlassTypeCount, 4},
           {"unit types", SetupTables.UnitTypeCount, 7},
           {"window systems", SetupTables.PLSystemCount, 2},
           {"structure types", Count(SetupTables.ConsSystems), 5},
           {"roof systems", Count(SetupTables.RoofSystems), 1},
       })
    EXPECT_EQ(c.Got, c.Want) << c.What;
  // The calculation books labour to analysis code 1 and glass to code 2.
  EXPECT_EQ(PickItemName(SetupTables.Names.AnalysisCodes, 1, ""), "LABOUR");
  EXPECT_EQ(PickItemName(SetupTables.Names.AnalysisCodes, 2, ""), "GLASS");
  // One supplier supplies glass; the profile finishes make the finish sub-list.
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 1);
  EXPECT_EQ(TextLists.GlassSuppliers.Nodes.front().Text.value_or(""), "NORTHANTS GLASS SUPPLIES LTD");
  std::vector<std::string> subList;
  for (const PickListNode& node : TextLists.FinishSubList.Nodes) subList.push_back(node.Text.value_or(""));
  EXPECT_EQ(subList, (std::vector<std::string>{"WHITE", "ROSEWOOD", "LIGHT OAK", "ANTHRACITE GREY ON WHITE"}));
}

// The bar optimisation's settings and the two label sheets as the setup
// screens show them: a 3 mm saw cut and 4.5 mm trim a piece, bars
// accepted when they waste at most 5 % of their length, off-cuts below 1000
// mm thrown away; each label sheet's line no wider than the printer's 80
// columns and its page no longer than 66 lines.
TEST_F(DemoSetupTest, TheOptimisationAndLabelSettingsAreInTheirFields) {
  const MiscSettings& m = FixedBlocks.Misc;
  EXPECT_EQ(m.SawCut1, 3.0);
  EXPECT_EQ(m.SawCut2, 4.5);
  EXPECT_EQ(m.BarOptimiserValue, 5.0);
  EXPECT_EQ(m.OptimisationValue, 1000.0);
  for (const LabelPrinterRecord* labels : {&m.ProfileLabels, &m.GlassLabels}) {
    SCOPED_TRACE(labels->TemplateName.str());
    // Across, down, left, top and bottom margins, width, height, the two
    // gaps and the alignment rows.
    const auto& [across, down, left, top, bottom, width, height, gapAcross, gapDown, alignment] = labels->Geometry;
    EXPECT_GE(across, 1);
    EXPECT_GE(down, 1);
    EXPECT_GE(width, 1);
    EXPECT_GE(height, 1);
    EXPECT_GE(alignment, 0);
    EXPECT_LE(across * width + 2 * left + (across - 1) * gapAcross, 80);
    EXPECT_LE(down * height + top + (down - 1) * gapDown + bottom, 66);
  }
}

TEST_F(DemoSetupTest, StockItemsArePricedAsBought) {
  namespace I = StockItemRec;
  struct Case {
    const char* Code;
    double Price;
    bool PerMetre;
    int32_t StockLength;
    const char* Supplier;
    const char* Analysis;
  };
  for (const Case& c : std::vector<Case>{
           {"EF70-101-W", 5.85, true, 5850, "EUROFRAME PROFILES LTD", "PROFILE"},
           {"EF70-101-RW", 10.40, true, 5850, "EUROFRAME PROFILES LTD", "PROFILE"},
           {"EF70-903", 4.40, true, 6000, "EUROFRAME PROFILES LTD", "PROFILE"},
           {"EF70-801", 0.31, true, 0, "EUROFRAME PROFILES LTD", "PROFILE"},
           {"CH-FS20TH", 4.10, false, 0, "CHANCERY HARDWARE SUPPLIES", "HARDWARE"},
           {"CH-ESP600", 6.80, false, 0, "CHANCERY HARDWARE SUPPLIES", "HARDWARE"},
           {"SM-FF100", 11.00, false, 100, "SEALMASTER SUNDRIES LTD", "SUNDRIES"},
           {"SK-G100", 13.60, true, 6500, "SKYLINE ROOF SYSTEMS LTD", "ROOF"},
           {"SK-GU400", 13.50, false, 4000, "SKYLINE ROOF SYSTEMS LTD", "ROOF"},
           {"NV-FB102", 36.50, false, 0, "NENE VALLEY BUILDERS MERCHANTS", "BUILDING"},
           {"NV-TF600", 28.50, true, 0, "NENE VALLEY BUILDERS MERCHANTS", "BUILDING"},
       }) {
    SCOPED_TRACE(c.Code);
    const SetupRecord& item = Rec(SetupTables.StockItems, Item(c.Code));
    EXPECT_NEAR(GetRealField(item, I::P4), c.Price, 0.0001);
    EXPECT_NEAR(GetRealField(item, I::P6), c.Price, 0.0001);  // the saved price
    EXPECT_EQ(GetFlagField(item, I::F6), c.PerMetre);
    EXPECT_EQ(GetInt32Field(item, I::I14), c.StockLength);
    EXPECT_EQ(PickItemText(SetupTables.Names.Suppliers, GetInt16Field(item, I::I13), ""), c.Supplier);
    EXPECT_EQ(PickItemName(SetupTables.Names.AnalysisCodes, GetInt16Field(item, I::I10), ""), c.Analysis);
  }
  // Every item priced per metre is cut to length on the saw, its cut ends
  // taking preparation time, but for the gaskets, which are cut with a
  // knife as they are fitted; an item priced per square metre (the base's
  // walls and slab) is priced by nothing else and is not cut from stock, and
  // every item the bar optimiser takes has a cut flag, a stock length and a
  // second code.
  std::vector<int16_t> gaskets;
  for (int32_t g = 1; g <= CountTableRecords(SetupTables.Gaskets); ++g)
    for (const ItemLink& link : ListAt(Rec(SetupTables.Gaskets, g), GasketLayout, GasketRec::L1).Links)
      gaskets.push_back(link.Element);
  EXPECT_EQ(gaskets.size(), 4u);
  for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n) {
    const SetupRecord& item = Rec(SetupTables.StockItems, n);
    SCOPED_TRACE(ItemCode(n));
    const bool gasket = std::find(gaskets.begin(), gaskets.end(), n) != gaskets.end();
    if (GetFlagField(item, I::F6)) {
      EXPECT_EQ(GetFlagField(item, I::F8), !gasket);
    }
    if (GetFlagField(item, I::F7)) {
      EXPECT_FALSE(GetFlagField(item, I::F6));
      EXPECT_EQ(GetInt32Field(item, I::I14), 0);
    }
    if (GetFlagField(item, I::F5)) {
      EXPECT_TRUE(GetFlagField(item, I::F8));
      EXPECT_GT(GetInt32Field(item, I::I14), 0);
      EXPECT_FALSE(GetTextField(item, I::C1).empty());
    }
    EXPECT_GT(GetRealField(item, I::P4), 0);
  }
}

// Each number field of a record kind, and the range its value must lie in:
// a record of the named table (from Low, 0 meaning none) or a list position.
struct Reference {
  const char* Kind;
  SetupTable<SetupRecord>* Table;
  std::vector<int> Offsets;
  int32_t Low;
  int32_t (*High)();
};

std::vector<int> Every2(int first, int last) {
  std::vector<int> offsets;
  for (int offset = first; offset <= last; offset += Int16Bytes) offsets.push_back(offset);
  return offsets;
}

int32_t Extrusions() { return Count(SetupTables.Extrusions); }
int32_t Openers() { return Count(SetupTables.Openers); }
int32_t Beads() { return Count(SetupTables.Beads); }
int32_t Gaskets() { return Count(SetupTables.Gaskets); }
int32_t Hinges() { return Count(SetupTables.Hinges); }
int32_t Furniture() { return Count(SetupTables.Furniture); }
int32_t Sills() { return Count(SetupTables.Sills); }
int32_t Finishes() { return Count(SetupTables.Finishes); }
int32_t Reinforcing() { return Count(SetupTables.Reinforcing); }
int32_t Pivots() { return Count(SetupTables.Pivots); }
int32_t Packers() { return Count(SetupTables.Packers); }
int32_t PrepTimes() { return Count(SetupTables.PrepTimes); }
int32_t GlassTypes() { return TextLists.GlassTypeCount; }
int32_t GlassPatterns() { return CountListNodes(SetupTables.Names.GlassPatterns); }
int32_t GlassStyles() { return Count(SetupTables.GlassStyles); }
int32_t Spacers() { return Count(SetupTables.Spacers); }
int32_t LockTypes() { return CountListNodes(SetupTables.Names.LockTypes); }
int32_t ConnectingPieces() { return Count(SetupTables.ConnectingPieces); }
int32_t BayPoles() { return Count(SetupTables.BayPoles); }
int32_t RidgeWallPlates() { return Count(SetupTables.RidgeWallPlates); }
int32_t Rafters() { return Count(SetupTables.Rafters); }
int32_t BellEnds() { return Count(SetupTables.BellEnds); }
int32_t Hips() { return Count(SetupTables.Hips); }
int32_t Valleys() { return Count(SetupTables.Valleys); }
int32_t FlatRoofs() { return Count(SetupTables.FlatRoofs); }
int32_t RoofLights() { return Count(SetupTables.RoofLights); }
int32_t EavesBeams() { return Count(SetupTables.EavesBeams); }
int32_t DentilRails() { return Count(SetupTables.DentilRails); }
int32_t GutterCorners() { return Count(SetupTables.GutterCorners); }
int32_t Gutters() { return Count(SetupTables.Gutters); }
int32_t DownPipes() { return Count(SetupTables.DownPipes); }
int32_t Suppliers() { return Count(SetupTables.Suppliers); }
int32_t AnalysisCodes() { return SetupTables.AnalysisCodeCount; }
int32_t DiscountCodes() { return SetupTables.DiscountCodeCount; }
int32_t SetupByNames() { return CountListNodes(SetupTables.Names.SetupBy); }
// Unit types with price lists: the first and the last have none.
int32_t PricedUnitTypes() { return SetupTables.UnitTypeCount - 1; }

std::vector<Reference> References() {
  namespace P = PLSystemRec;
  namespace C = ConsSystemRec;
  namespace R = RoofSystemRec;
  SetupTablesState& t = SetupTables;
  std::vector<int> rafterFields = Every2(R::RidgeRafterA, R::RidgeRafters + 38);
  for (int offset : Every2(R::WallPlateRafterA, R::WallPlateRafters + 38)) rafterFields.push_back(offset);
  for (int offset : Every2(R::SplayRafters, R::SplayRafters + 26)) rafterFields.push_back(offset);
  std::vector<int> roofLightBeads{RoofLightRec::G12, RoofLightRec::G15, RoofLightRec::G18,
                                  RoofLightRec::G21, RoofLightRec::G24, RoofLightRec::G27};
  std::vector<int> roofLightGaskets;
  for (int offset : Every2(RoofLightRec::G12, RoofLightRec::G29))
    if (std::find(roofLightBeads.begin(), roofLightBeads.end(), offset) == roofLightBeads.end())
      roofLightGaskets.push_back(offset);
  return {
      {"window system profiles", &t.PLSystems, {17, 19, 21, 23, 25, 27, 29, P::FirstProfile}, 1, Extrusions},
      {"window system members of side kinds 4, 5", &t.PLSystems, {146, 148}, 0, Extrusions},
      {"window system opener details", &t.PLSystems, Every2(P::OpenerDetails, 126), 0, Openers},
      {"window system unit types", &t.PLSystems, {130, 132}, 2, PricedUnitTypes},
      {"window system glass types", &t.PLSystems, {134, 136}, 1, GlassTypes},
      {"window system sills", &t.PLSystems, {142, 144}, 1, Sills},
      {"window system gaskets", &t.PLSystems, {150, 152}, 1, Gaskets},
      {"window system beads", &t.PLSystems, Every2(P::Beads, 168), 1, Beads},
      {"window system prep times", &t.PLSystems, {P::PrepTimes}, 1, PrepTimes},
      {"opener sash profile", &t.Openers, {OpenerRec::N2}, 1, Extrusions},
      {"opener beads", &t.Openers, Every2(OpenerRec::B1, OpenerRec::B8), 1, Beads},
      {"opener gaskets", &t.Openers, {OpenerRec::S3, OpenerRec::S4}, 1, Gaskets},
      {"opener gasket overrides", &t.Openers, {OpenerRec::S1, OpenerRec::S2}, 0, Gaskets},
      {"opener hinges", &t.Openers, Every2(OpenerRec::V1, OpenerRec::V6), 0, Hinges},
      {"opener furniture", &t.Openers, {OpenerRec::N4}, 0, Furniture},
      {"opener furniture type", &t.Openers, {OpenerRec::N3}, 0, LockTypes},
      {"extrusion finish", &t.Extrusions, {ExtrusionRec::N6}, 1, Finishes},
      {"extrusion reinforcing", &t.Extrusions, {ExtrusionRec::N7, ExtrusionRec::N8}, 0, Reinforcing},
      {"furniture type", &t.Furniture, {FurnitureRec::N6}, 1, LockTypes},
      {"furniture finish", &t.Furniture, {FurnitureRec::N8}, 0, Finishes},
      {"hinge finish", &t.Hinges, {HingeRec::N8}, 0, Finishes},
      {"hinge furniture type", &t.Hinges, {HingeRec::N9}, 0, LockTypes},
      {"sill finish", &t.Sills, {SillRec::N3}, 0, Finishes},
      {"sill reinforcing", &t.Sills, {SillRec::N4}, 0, Reinforcing},
      {"bead finish", &t.Beads, {BeadRec::N3}, 1, Finishes},
      {"bay pole pivots", &t.BayPoles, {BayPoleRec::P1, BayPoleRec::P2}, 0, Pivots},
      {"bay pole reinforcing", &t.BayPoles, {BayPoleRec::N2}, 0, Reinforcing},
      {"connecting piece reinforcing", &t.ConnectingPieces, {ConnectingPieceRec::N2}, 0, Reinforcing},
      {"packer reinforcing", &t.Packers, {PackerRec::N1}, 0, Reinforcing},
      {"furniture title finish", &t.FurnTypes, {FurnTypeRec::N1}, 1, Finishes},
      {"furniture title type", &t.FurnTypes, {FurnTypeRec::N2}, 1, LockTypes},
      {"unit type glass types", &t.UnitTypes, {UnitTypeRec::K1, UnitTypeRec::K2, UnitTypeRec::M1, UnitTypeRec::M2}, 0,
       GlassTypes},
      {"unit type patterns", &t.UnitTypes, {UnitTypeRec::K3, UnitTypeRec::K4, UnitTypeRec::M3, UnitTypeRec::M4}, 0,
       GlassPatterns},
      {"unit type glass styles", &t.UnitTypes, {UnitTypeRec::K5, UnitTypeRec::M5}, 0, GlassStyles},
      {"unit type spacers", &t.UnitTypes, {UnitTypeRec::K6, UnitTypeRec::M6}, 0, Spacers},
      {"structure type sill", &t.ConsSystems, {C::Sill}, 1, Sills},
      {"structure type connecting piece", &t.ConsSystems, {C::ConnectingPiece}, 1, ConnectingPieces},
      {"structure type poles", &t.ConsSystems, {C::MixedCornerPole, C::WindowCornerPole}, 1, BayPoles},
      {"structure type packers", &t.ConsSystems, Every2(C::Packers1, C::Packer13), 0, Packers},
      {"structure type prep times", &t.ConsSystems, {C::PrepTimes1, C::PrepTimes2, C::PrepTimes3}, 0, PrepTimes},
      {"roof prep times", &t.RoofSystems, {R::PrepTimes}, 1, PrepTimes},
      {"roof unit type", &t.RoofSystems, {R::UnitType}, 2, PricedUnitTypes},
      {"roof glass type", &t.RoofSystems, {R::GlassType}, 1, GlassTypes},
      {"roof finish", &t.RoofSystems, {R::Finish}, 1, Finishes},
      {"roof ridge and wall plate", &t.RoofSystems, {R::RidgeRWP, R::WallPlateRWP}, 1, RidgeWallPlates},
      {"roof rafters", &t.RoofSystems, rafterFields, 0, Rafters},
      {"roof bell-end", &t.RoofSystems, {R::BellEnd}, 1, BellEnds},
      {"roof hips", &t.RoofSystems, {R::Hips, R::Hips + 2}, 0, Hips},
      {"roof pivots", &t.RoofSystems, {216, 218, 220, R::Pivot}, 0, Pivots},
      {"roof valley", &t.RoofSystems, {R::Valley}, 0, Valleys},
      {"roof flat roofing", &t.RoofSystems, {R::FlatRoof}, 0, FlatRoofs},
      {"roof lights", &t.RoofSystems, {R::RoofLights, R::RoofLights + 2}, 0, RoofLights},
      {"roof eaves beam and box gutter", &t.RoofSystems, {R::EavesBeam, R::BoxGutter}, 0, EavesBeams},
      {"roof dentil rail", &t.RoofSystems, {R::DentilRail}, 0, DentilRails},
      {"roof gutter corner", &t.RoofSystems, {R::GutterCorner}, 0, GutterCorners},
      {"roof gutter", &t.RoofSystems, {R::Gutter}, 0, Gutters},
      {"roof downpipes", &t.RoofSystems, {R::DownPipes, R::DownPipes + 2}, 0, DownPipes},
      {"ridge pivots", &t.RidgeWallPlates, Every2(RidgeWallPlateRec::W10, RidgeWallPlateRec::W37), 0, Pivots},
      {"ridge bell-ends", &t.RidgeWallPlates, Every2(RidgeWallPlateRec::W6, RidgeWallPlateRec::W9), 0, BellEnds},
      {"ridge bead", &t.RidgeWallPlates, {RidgeWallPlateRec::W38}, 0, Beads},
      {"ridge gaskets", &t.RidgeWallPlates, {RidgeWallPlateRec::W39, RidgeWallPlateRec::W40}, 0, Gaskets},
      {"hip pivots", &t.Hips, Every2(HipRec::H4, HipRec::H9), 0, Pivots},
      {"hip beads", &t.Hips, {HipRec::H10, HipRec::H11}, 0, Beads},
      {"hip gaskets", &t.Hips, {HipRec::H12, HipRec::H13}, 0, Gaskets},
      {"valley pivots", &t.Valleys, Every2(ValleyRec::V1, ValleyRec::V6), 0, Pivots},
      {"rafter rafters", &t.Rafters, {RafterRec::A1, RafterRec::A2}, 0, Rafters},
      {"rafter beads", &t.Rafters, {RafterRec::A3, RafterRec::A4}, 0, Beads},
      {"rafter gaskets", &t.Rafters, {RafterRec::A5, RafterRec::A6}, 0, Gaskets},
      {"eaves beam pivot", &t.EavesBeams, {EavesBeamRec::E7}, 0, Pivots},
      {"gutter corner pivots", &t.GutterCorners, {GutterCornerRec::C2, GutterCornerRec::C3}, 0, Pivots},
      {"roof light beads", &t.RoofLights, roofLightBeads, 0, Beads},
      {"roof light gaskets", &t.RoofLights, roofLightGaskets, 0, Gaskets},
      {"stock item setup-by", &t.StockItems, {StockItemRec::I9}, 0, SetupByNames},
      {"stock item analysis code", &t.StockItems, {StockItemRec::I10}, 0, AnalysisCodes},
      {"stock item discount code", &t.StockItems, {StockItemRec::I11}, 0, DiscountCodes},
      {"stock item finish", &t.StockItems, {StockItemRec::I12}, 0, Finishes},
      {"stock item supplier", &t.StockItems, {StockItemRec::I13}, 1, Suppliers},
  };
}

TEST_F(DemoSetupTest, EveryNumberNamesARecordOfItsTable) {
  for (const Reference& ref : References()) {
    SCOPED_TRACE(ref.Kind);
    ASSERT_GT(Count(*ref.Table), 0);
    for (int32_t n = 1; n <= Count(*ref.Table); ++n)
      for (int offset : ref.Offsets) {
        int32_t value = GetInt16Field(Rec(*ref.Table, n), offset);
        EXPECT_GE(value, ref.Low) << "record " << n << " offset " << offset;
        EXPECT_LE(value, ref.High()) << "record " << n << " offset " << offset;
      }
  }
  // Choices name a system glazed (2k - 1) or unglazed (2k).
  for (int32_t type = 1; type <= Count(SetupTables.ConsSystems); ++type) {
    const SetupRecord& rec = Rec(SetupTables.ConsSystems, type);
    EXPECT_LE((GetInt16Field(rec, ConsSystemRec::RoofChoice) + 1) / 2, Count(SetupTables.RoofSystems));
    for (int32_t row = 1; row <= ConsSystemRec::GroupRows; ++row)
      for (int32_t slot = 1; slot <= ConsSystemRec::GroupSlots; ++slot)
        EXPECT_LE((ConsGroupChoice(type, row, slot) + 1) / 2, SetupTables.PLSystemCount);
  }
  // The glass a window system or roof system glazes with has a price list.
  auto expectPriced = [](int32_t unitType, int32_t glassType) {
    const GlassPriceRow* row = GlassPriceRowFor(unitType, glassType);
    ASSERT_NE(row, nullptr) << unitType << " " << glassType;
    EXPECT_FALSE(row->Lines.empty()) << unitType << " " << glassType;
  };
  const SetupRecord& pl = Rec(SetupTables.PLSystems, 1);
  for (int k = 0; k < 2; ++k)
    expectPriced(GetInt16Field(pl, PLSystemRec::UnitTypes + 2 * k), GetInt16Field(pl, PLSystemRec::GlassTypes + 2 * k));
  const SetupRecord& roof = Rec(SetupTables.RoofSystems, 1);
  expectPriced(GetInt16Field(roof, RoofSystemRec::UnitType), GetInt16Field(roof, RoofSystemRec::GlassType));
}

// The tables whose records begin with a same-name link, with their names.
struct NamedTable {
  const char* Kind;
  SetupTable<SetupRecord>* Table;
  PickList* Names;
};

TEST_F(DemoSetupTest, SameNameLinksFormOneRingPerName) {
  SetupTablesState& t = SetupTables;
  SetupNameLists& names = t.Names;
  for (const NamedTable& table : std::vector<NamedTable>{
           {"beads", &t.Beads, &names.Beads},           {"gaskets", &t.Gaskets, &names.Gaskets},
           {"reinforcing", &t.Reinforcing, &names.Reinforcing},
           {"extrusions", &t.Extrusions, &names.Extrusions},
           {"furniture", &t.Furniture, &names.Furniture}, {"hinges", &t.Hinges, &names.Hinges},
           {"openers", &t.Openers, &names.Openers},     {"sills", &t.Sills, &names.Sills},
           {"pivots", &t.Pivots, &names.Pivots},        {"bay poles", &t.BayPoles, &names.BayPoles},
           {"connecting pieces", &t.ConnectingPieces, &names.ConnectingPieces},
           {"bell-ends", &t.BellEnds, &names.BellEnds},
           {"ridges and wall plates", &t.RidgeWallPlates, &names.RidgeWallPlates},
           {"hips", &t.Hips, &names.Hips},              {"gutter corners", &t.GutterCorners, &names.GutterCorners},
       }) {
    SCOPED_TRACE(table.Kind);
    const int32_t count = Count(*table.Table);
    for (int32_t n = 1; n <= count; ++n) {
      const std::string name = PickItemName(*table.Names, n, "");
      std::set<std::string> sameName;
      for (int32_t m = 1; m <= count; ++m)
        if (m != n && PickItemName(*table.Names, m, "") == name) sameName.insert(std::to_string(m));
      int32_t next = GetInt16Field(Rec(*table.Table, n), 4);
      if (next == 0) {
        EXPECT_TRUE(sameName.empty()) << "record " << n << " " << name << " is not unique";
        continue;
      }
      // Round the ring: every step a record of the same name, back at the start.
      std::set<std::string> ring;
      for (int32_t step = 0; step < count && next != n; ++step) {
        ASSERT_GE(next, 1);
        ASSERT_LE(next, count);
        EXPECT_EQ(PickItemName(*table.Names, next, ""), name) << "record " << next;
        ring.insert(std::to_string(next));
        next = GetInt16Field(Rec(*table.Table, next), 4);
      }
      EXPECT_EQ(next, n) << "the ring from record " << n << " does not come back";
      EXPECT_EQ(ring, sameName) << "record " << n;
    }
  }
}

// Whether a link is for finish F: its first finish matches (either 0 is any)
// or F is one of its further finishes.
bool LinkIsForFinish(const ItemLink& link, int32_t f) {
  if (f == link.Finishes[0] || f == 0 || link.Finishes[0] == 0) return true;
  for (std::size_t k = 1; k < link.Finishes.size(); ++k)
    if (link.Finishes[k] == f) return true;
  return false;
}

TEST_F(DemoSetupTest, FinishGroupsHoldOneMemberForEachOfTheirFinishes) {
  int groups = 0;
  for (int32_t g = 1; g <= SetupTables.StockGroupCount; ++g) {
    const SetupRecord& group = Rec(SetupTables.StockGroups, g);
    if (GetInt16Field(group, StockGroupRec::GroupType) != 7) continue;
    ++groups;
    SCOPED_TRACE(GetTextField(group, StockGroupRec::GroupName));
    const ItemLinkList& members = ListAt(group, StockGroupLayout, StockGroupRec::GroupItems);
    std::set<int32_t> finishes;
    for (const ItemLink& link : members.Links)
      for (uint8_t f : link.Finishes)
        if (f != 0) finishes.insert(f);
    ASSERT_FALSE(finishes.empty());
    for (int32_t f : finishes) {
      int matches = 0;
      for (const ItemLink& link : members.Links) matches += LinkIsForFinish(link, f) ? 1 : 0;
      EXPECT_EQ(matches, 1) << "finish " << f;
    }
  }
  EXPECT_EQ(groups, 2);
}

TEST_F(DemoSetupTest, WindowSystemTakesItsProfilesAndGlazingFromTheStockList) {
  namespace E = ExtrusionRec;
  // Slot, full name, sight size, the profile's bar, its reinforcement: a
  // frame's is the profile's first reinforcing (N7), a bar's its second (N8).
  struct Case {
    int32_t Slot;
    const char* Name;
    double Sight;
    const char* Bar;
    const char* Steel;
    int SteelField;
  };
  for (const Case& c : std::vector<Case>{{1, "70MM CHAMFERED OUTER FRAME", 50, "EF70-101-W", "EF70-901", E::N7},
                                         {3, "82MM T MULLION/TRANSOM", 82, "EF70-301-W", "EF70-903", E::N8},
                                         {5, "82MM T MULLION/TRANSOM", 82, "EF70-301-W", "EF70-903", E::N8},
                                         {7, "64MM SASH T BAR", 64, "EF70-302-W", "", E::N8}}) {
    SCOPED_TRACE(c.Slot);
    int32_t n = PLSystemProfile(1, c.Slot);
    const SetupRecord& ext = Rec(SetupTables.Extrusions, n);
    EXPECT_EQ(PickItemText(SetupTables.Names.Extrusions, n, ""), c.Name);
    EXPECT_DOUBLE_EQ(GetRealField(ext, E::R5), c.Sight);
    EXPECT_EQ(GetInt16Field(ext, E::N6), 1);  // white
    EXPECT_EQ(LinkCodes(ListAt(ext, ExtrusionLayout, E::L1)), std::vector<std::string>{c.Bar});
    int32_t steel = GetInt16Field(ext, c.SteelField);
    if (*c.Steel == 0) {
      EXPECT_EQ(steel, 0);
    } else {
      const SetupRecord& rein = Rec(SetupTables.Reinforcing, steel);
      EXPECT_EQ(LinkCodes(ListAt(rein, ReinforcingLayout, ReinforcingRec::L1)), std::vector<std::string>{c.Steel});
    }
  }
  // The sash of every opening kind is the 76 mm Z sash.
  for (int32_t code : {1, 7, 8, 9, 17}) {
    SCOPED_TRACE(code);
    int32_t opener = PLOpenerDetails(1, code, 1);
    ASSERT_GT(opener, 0);
    const SetupRecord& sash = Rec(SetupTables.Extrusions, GetInt16Field(Rec(SetupTables.Openers, opener), OpenerRec::N2));
    EXPECT_DOUBLE_EQ(GetRealField(sash, E::R5), 76);
  }
  EXPECT_EQ(PLOpenerDetails(1, 9, 1), PLOpenerDetails(1, 17, 1));
  EXPECT_EQ(PickItemName(SetupTables.Names.Openers, PLOpenerDetails(1, 9, 1), ""), "TOP HUNG");
  EXPECT_EQ(PickItemName(SetupTables.Names.Openers, PLOpenerDetails(1, 7, 1), ""), "SIDE HUNG");

  // A standard pane is a 24 mm unit; the system's first bead suits it.
  const SetupRecord& pl = Rec(SetupTables.PLSystems, 1);
  const SetupRecord& unit = Rec(SetupTables.UnitTypes, GetInt16Field(pl, PLSystemRec::UnitTypes + 2));
  const SetupRecord& bead = Rec(SetupTables.Beads, GetInt16Field(pl, PLSystemRec::Beads));
  EXPECT_EQ(GetByteField(unit, UnitTypeRec::U1), 24);
  EXPECT_EQ(GetInt16Field(bead, BeadRec::N2), 24);
  EXPECT_EQ(LinkCodes(ListAt(bead, BeadLayout, BeadRec::L1)), std::vector<std::string>{"EF70-401-W"});
  // Every unit type of the glazing is matched by a bead of its class in the
  // system's bead ring, in each profile finish.
  for (int32_t u = 2; u < SetupTables.UnitTypeCount; ++u) {
    int32_t cls = GetByteField(Rec(SetupTables.UnitTypes, u), UnitTypeRec::U1);
    for (int32_t finish = 1; finish <= 4; ++finish) {
      int found = 0;
      for (int32_t b = 1; b <= Count(SetupTables.Beads); ++b) {
        const SetupRecord& rec = Rec(SetupTables.Beads, b);
        found += GetInt16Field(rec, BeadRec::N2) == cls && GetInt16Field(rec, BeadRec::N3) == finish ? 1 : 0;
      }
      EXPECT_EQ(found, 1) << "unit type " << u << " finish " << finish;
    }
  }
  // The default sills: 150 mm, and 180 mm with 30 mm horns.
  const SetupRecord& sill150 = Rec(SetupTables.Sills, GetInt16Field(pl, PLSystemRec::Sills));
  const SetupRecord& sill180 = Rec(SetupTables.Sills, GetInt16Field(pl, PLSystemRec::Sills + 2));
  EXPECT_DOUBLE_EQ(GetRealField(sill150, SillRec::R2), 150);
  EXPECT_EQ(GetInt32Field(sill150, SillRec::N2), 0);
  EXPECT_DOUBLE_EQ(GetRealField(sill180, SillRec::R2), 180);
  EXPECT_EQ(GetInt32Field(sill180, SillRec::N2), 30);
  EXPECT_EQ(PickItemName(SetupTables.Names.Sills, 1, ""), "NONE");
}

// The first record of a same-name chain from Start for which Suits holds; 0
// when the walk comes back to Start without one.
template <typename Test>
int32_t FirstInChain(SetupTable<SetupRecord>& table, int32_t start, Test suits) {
  int32_t n = start;
  for (int32_t step = 0; n > 0 && step < Count(table); ++step) {
    if (suits(*TableRecord(table, n))) return n;
    n = GetInt16Field(*TableRecord(table, n), 4);
    if (n == start) break;
  }
  return 0;
}

bool InRange(int32_t x, int32_t low, int32_t high) { return x >= low && x <= high; }

TEST_F(DemoSetupTest, StaysAndFurnitureCoverEverySashTheOpenersAllow) {
  namespace O = OpenerRec;
  namespace H = HingeRec;
  namespace F = FurnitureRec;
  for (int32_t opener = 1; opener <= Count(SetupTables.Openers); ++opener) {
    const SetupRecord& o = Rec(SetupTables.Openers, opener);
    const int32_t firstHinge = GetInt16Field(o, O::V1);
    const int32_t firstFurniture = GetInt16Field(o, O::N4);
    SCOPED_TRACE(PickItemName(SetupTables.Names.Openers, opener, ""));
    if (firstHinge == 0) {
      EXPECT_EQ(firstFurniture, 0);  // a dummy sash has neither
      continue;
    }
    const int32_t type = GetInt16Field(Rec(SetupTables.Furniture, firstFurniture), F::N6);
    for (int32_t width = GetInt32Field(o, O::N5); width <= GetInt32Field(o, O::N6); width += 10)
      for (int32_t height = GetInt32Field(o, O::N7); height <= GetInt32Field(o, O::N8); height += 10) {
        int32_t hinge = FirstInChain(SetupTables.Hinges, firstHinge, [&](const SetupRecord& h) {
          return InRange(width + height, GetInt32Field(h, H::N2), GetInt32Field(h, H::N3)) &&
                 InRange(width, GetInt32Field(h, H::N4), GetInt32Field(h, H::N5)) &&
                 InRange(height, GetInt32Field(h, H::N6), GetInt32Field(h, H::N7));
        });
        int32_t furniture = FirstInChain(SetupTables.Furniture, firstFurniture, [&](const SetupRecord& f) {
          return GetInt16Field(f, F::N6) == type && InRange(width, GetInt32Field(f, F::N2), GetInt32Field(f, F::N3)) &&
                 InRange(height, GetInt32Field(f, F::N4), GetInt32Field(f, F::N5));
        });
        ASSERT_GT(hinge, 0) << width << " x " << height;
        ASSERT_GT(furniture, 0) << width << " x " << height;
      }
  }
  // A top-hung sash 600 wide and 700 high takes 20 inch stays, a 600 mm
  // espagnolette and the espag handle's finish group.
  const SetupRecord& th = Rec(SetupTables.Openers, PLOpenerDetails(1, 9, 1));
  int32_t stay = FirstInChain(SetupTables.Hinges, GetInt16Field(th, O::V1), [](const SetupRecord& h) {
    return InRange(700, GetInt32Field(h, H::N6), GetInt32Field(h, H::N7));
  });
  const ItemLinkList& stays = ListAt(Rec(SetupTables.Hinges, stay), HingeLayout, H::L1);
  ASSERT_EQ(stays.Links.size(), 1u);
  EXPECT_EQ(stays.Links[0].Multiplier, 2);
  EXPECT_EQ(ItemCode(stays.Links[0].Element), "CH-FS20TH");
  int32_t furniture = FirstInChain(SetupTables.Furniture, GetInt16Field(th, O::N4), [](const SetupRecord& f) {
    return InRange(600, GetInt32Field(f, F::N2), GetInt32Field(f, F::N3));
  });
  const ItemLinkList& espag = ListAt(Rec(SetupTables.Furniture, furniture), FurnitureLayout, F::L1);
  ASSERT_EQ(espag.Links.size(), 3u);
  EXPECT_EQ(GetTextField(Rec(SetupTables.StockGroups, -espag.Links[0].Element), StockGroupRec::GroupName),
            "ESPAG HANDLE");
  EXPECT_EQ(ItemCode(espag.Links[1].Element), "CH-ESP600");
}

TEST_F(DemoSetupTest, StructureTypesStandOnTheWindowSystemAndTheRoof) {
  namespace C = ConsSystemRec;
  namespace B = BayPoleRec;
  struct Case {
    const char* Name;
    int32_t Shape;  // sign: above 0 conservatory, 0 bay, below 0 house
    int32_t RoofChoice;
    const char* CornerPole;  // the pole a corner of the type's usual angle takes
    int32_t Angle;
  };
  const std::vector<Case> cases{{"VICTORIAN 3 FACET CONSERVATORY", 1, 1, "135 DEG BAY POLE", 135},
                                {"EDWARDIAN CONSERVATORY", 1, 1, "90 DEG CORNER POST", 90},
                                {"LEAN-TO CONSERVATORY", 1, 1, "90 DEG CORNER POST", 90},
                                {"45 DEG BAY WINDOW", 0, 0, "135 DEG BAY POLE", 135},
                                {"HOUSE ELEVATION", -1, 0, "ADJUSTABLE BAY POLE", 120}};
  ASSERT_EQ(Count(SetupTables.ConsSystems), static_cast<int32_t>(cases.size()));
  for (int32_t n = 1; n <= Count(SetupTables.ConsSystems); ++n) {
    const Case& c = cases[static_cast<std::size_t>(n - 1)];
    SCOPED_TRACE(c.Name);
    const SetupRecord& type = Rec(SetupTables.ConsSystems, n);
    EXPECT_EQ(PickItemText(SetupTables.Names.ConsSystems, n, ""), c.Name);
    int32_t shape = GetInt16Field(type, C::ShapeNumber);
    EXPECT_EQ((shape > 0) - (shape < 0), c.Shape);
    EXPECT_EQ(GetInt16Field(type, C::RoofChoice), c.RoofChoice);
    // Fixed panes are made in the fixed-light system (choice 3), whose
    // panes run to the width of a conservatory's side; plain openers,
    // side-hung and top-hung sashes in the casement system; all glazed.
    EXPECT_EQ(ConsGroupChoice(n, 1, 1), 3);
    for (int32_t slot = 2; slot <= 4; ++slot) EXPECT_EQ(ConsGroupChoice(n, 1, slot), 1) << "slot " << slot;
    // Against the house wall (a corner with a window on one side only) a
    // wall starter stands, whatever the angle.
    EXPECT_EQ(PickItemText(SetupTables.Names.BayPoles, GetInt16Field(type, C::MixedCornerPole), ""), "WALL STARTER");
    int32_t pole = FirstInChain(SetupTables.BayPoles, GetInt16Field(type, C::WindowCornerPole), [&](const SetupRecord& p) {
      return c.Angle >= GetRealField(p, B::R1) && c.Angle <= GetRealField(p, B::R2);
    });
    EXPECT_EQ(PickItemText(SetupTables.Names.BayPoles, pole, ""), c.CornerPole);
  }
  // Corners from 85 to 180 degrees all find a pole.
  for (int32_t angle = 85; angle <= 180; ++angle)
    EXPECT_GT(FirstInChain(SetupTables.BayPoles, 2,
                           [&](const SetupRecord& p) {
                             return angle >= GetRealField(p, B::R1) && angle <= GetRealField(p, B::R2);
                           }),
              0)
        << angle;

  // The roof: ridge, wall plate, glazing bars, hip, bell-end and gutter in
  // their sections, and its first rafter's sizes for the structure.
  namespace R = RoofSystemRec;
  const SetupRecord& roof = Rec(SetupTables.RoofSystems, 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 1, ""), "GLAZED CONSERVATORY ROOF 24MM");
  EXPECT_EQ(PickItemName(SetupTables.Names.RidgeWallPlates, GetInt16Field(roof, R::RidgeRWP), ""), "GLAZED RIDGE");
  EXPECT_EQ(PickItemName(SetupTables.Names.RidgeWallPlates, GetInt16Field(roof, R::WallPlateRWP), ""), "WALL PLATE");
  EXPECT_EQ(PickItemName(SetupTables.Names.Rafters, GetInt16Field(roof, R::RidgeRafters), ""), "GLAZING BAR");
  EXPECT_EQ(PickItemName(SetupTables.Names.Hips, GetInt16Field(roof, R::Hips), ""), "HIP BAR");
  EXPECT_EQ(PickItemName(SetupTables.Names.EavesBeams, GetInt16Field(roof, R::BoxGutter), ""), "BOX GUTTER");
  EXPECT_EQ(PickItemName(SetupTables.Names.Gutters, GetInt16Field(roof, R::Gutter), ""), "OGEE GUTTER");
  EXPECT_EQ(PickItemText(SetupTables.Names.BellEnds, GetInt16Field(roof, R::BellEnd), ""), "VICTORIAN BELL END");
  const SetupRecord& bar = Rec(SetupTables.Rafters, GetInt16Field(roof, R::RidgeRafters));
  EXPECT_EQ(LinkCodes(ListAt(bar, RafterLayout, RafterRec::L1)),
            (std::vector<std::string>{"SK-G100", "SK-G110", "SK-G120"}));
  EXPECT_GT(GetRealField(bar, RafterRec::A18), 0);
  EXPECT_EQ(GetInt16Field(roof, R::FlatRoof), 0);  // rafters are placed
}

TEST_F(DemoSetupTest, GlassIsPricedByAreaBands) {
  namespace L = GlassPriceLineRec;
  const GlassPriceRow* row = GlassPriceRowFor(2, 2);  // 4-16-4, softcoat low-E
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(PickItemText(SetupTables.Names.UnitTypes, 2, ""), "4-16-4 A RATED 24MM");
  EXPECT_EQ(PickItemText(SetupTables.Names.GlassTypes, 2, ""), "SOFTCOAT LOW-E");
  EXPECT_EQ(PickItemText(SetupTables.Names.Suppliers, GetInt16Field(row->Row, GlassPriceListRec::Q4), ""),
            "NORTHANTS GLASS SUPPLIES LTD");
  ASSERT_EQ(row->Lines.size(), 4u);
  // Band limits 0.5, 1, 2 m2 and one band for larger panes; a pane of
  // 0.75 m2 is priced in the second band, one of exactly 1 m2 in the third.
  struct Case {
    double Area, Limit;
  };
  for (const Case& c : std::vector<Case>{{0.3, 0.5}, {0.75, 1.0}, {1.0, 2.0}, {2.5, 9.99}}) {
    const SetupRecord* line = GlassPriceLineFor(row, c.Area);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(GetRealField(*line, L::L), c.Limit, 0.001) << c.Area;
  }
  // The price per m2 of a rectangular pane: about 28 pounds. The selling
  // level holds the same price in every cell: the window's markup makes the
  // selling price of its glass as of its frames, once.
  const SetupRecord& band2 = row->Lines[1];
  EXPECT_NEAR(GetRealField(band2, L::Grid(1, 1, 1, 2)), 28.0, 0.001);
  for (int column = 1; column <= 3; ++column)
    for (int pair = 1; pair <= 2; ++pair)
      for (int value = 1; value <= 2; ++value)
        EXPECT_EQ(GetRealField(band2, L::Grid(2, column, pair, value)), GetRealField(band2, L::Grid(1, column, pair, value)));
  // The glass styles name the panels of the panel file.
  EXPECT_EQ(GetInt16Field(Rec(SetupTables.GlassStyles, 2), GlassStyleRec::P), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.Panels, 1, ""), "GEORGIAN");
}

}  // namespace
}  // namespace kelvor

// The roof step as a whole on the demo lean-to, set up as the program sets
// up a new structure with its rafters: the steps and their trace, the roof
// that is not calculated, the solid roof, the labour and the summary of the
// error bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/roof/glazing_apertures.h"
#include "calc/roof/roof_driver.h"
#include "model/rafter_placement.h"
#include "setupdata/fixed_blocks.h"
#include "tests/calc/roof_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using namespace test;

// The 26 steps of a glazed roof, in order.
const std::vector<std::string> GlazedRoofTrace = {
    "DoBellEnds",   "CalcValleys",      "CalcHipsConsNo", "CalcHipsConsNo",  "CalcDisplacedHipsConsNo",
    "CalcHOverHangs", "DoR_WPs",        "DoHips",         "DoValleys",       "DoDisplacedHips",
    "DoEndRafters", "DoRafters",        "DoHipRafters",   "DoCloseRafters",  "DoValleyRafters",
    "DoRLS",        "DoDentilRail",     "DoEavesBeam",    "DoBoxGutter",     "DoGutterCorners",
    "DoGutter",     "DoGutterDownPipe", "RSUsedOnceOnlyItem", "DoGlass",     "CalcPrices_Totals",
    "Finish"};

// The steps of a roof that is not glazed: all but "DoGlass".
std::vector<std::string> UnglazedRoofTrace() {
  std::vector<std::string> trace = GlazedRoofTrace;
  std::erase(trace, "DoGlass");
  return trace;
}

class RoofDriverTest : public NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    StartCalculation(Top.Dir());
    SetUpDemoType(DemoTypes[2]);  // the lean-to
    SetAllRafters();
  }
  void TearDown() override {
    Env.DebugBits = 0;
    InitBDList();
    NewStructureTest::TearDown();
  }

  SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber); }

  // The lines of DEBUG in the current directory; none when it is missing.
  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    const auto path = std::filesystem::current_path() / "DEBUG";
    if (!std::filesystem::exists(path)) return lines;
    std::string text = ReadWholeFile(path), line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    return lines;
  }
  void Trace() {
    std::filesystem::remove(std::filesystem::current_path() / "DEBUG");
    Env.DebugBits = DebugRoofCalculation;
  }

  static int GlassEntries() {
    int n = 0;
    for (const PartsListEntry& e : WalkBDList()) n += e.Kind == EntryGlassPane;
    return n;
  }
  static double RoofLabour() { return ItemTypeTotals(ItemTypeRoof, 1)[RowMinutes1]; }

  // A flat-roofing setup that takes any facet, its panels 1000 x 1000.
  static int16_t AddFlatRoofing() {
    SetupRecord rec = NewSetupRecord(FlatRoofLayout);
    SetRealField(rec, FlatRoofRec::F3, 1000);
    SetRealField(rec, FlatRoofRec::F4, 1000);
    SetRealField(rec, FlatRoofRec::F8, 100000);  // lengths 0 to 100 m
    SetRealField(rec, FlatRoofRec::F9, 100000);  // widths 0 to 100 m
    ListAt(rec, FlatRoofLayout, FlatRoofRec::L2) = Links({Link(FixingScrew)});
    SetupTables.FlatRoofs.Block.push_back(std::move(rec));
    return static_cast<int16_t>(CountTableRecords(SetupTables.FlatRoofs));
  }
};

TEST_F(RoofDriverTest, AGlazedRoofTracesEveryStepAndIsGlazedPricedAndWhole) {
  Trace();
  CalcRoof(1, true);
  EXPECT_EQ(TraceLines(), GlazedRoofTrace);
  EXPECT_TRUE(RoofErrorsSet().empty());
  // Five rafters across the lean-to: six apertures, each glazed.
  EXPECT_EQ(RoofGlazing.ApertureCount, 6);
  EXPECT_EQ(GlassEntries(), 6);
  EXPECT_GT(ItemTypeTotals(ItemTypeRoof, 1)[LevelTotalValue(ItemTypeRoof, 2)], 0);
}

TEST_F(RoofDriverTest, WithoutTheDebugBitNothingIsTraced) {
  Trace();
  Env.DebugBits = DebugRoofCalculation - 1;
  CalcRoof(1, true);
  EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RoofDriverTest, ADebugFileThatIsALinkIsNotFollowed) {
  Trace();
  const auto elsewhere = Top / "elsewhere.txt";
  WriteWholeFile(elsewhere, "kept\n");
  std::filesystem::create_symlink(elsewhere, std::filesystem::current_path() / "DEBUG");
  CalcRoof(1, true);
  EXPECT_EQ(ReadWholeFile(elsewhere), "kept\n");
  EXPECT_TRUE(RoofErrorsSet().empty());  // the trace is lost, the roof is not
}

TEST_F(RoofDriverTest, AFailedRoofIsNotGlazedButPriced) {
  // No wall-plate setup: the wall plate fails, and with it the roof.
  SetInt16Field(Roof(), RoofSystemRec::WallPlateRWP, 0);
  Trace();
  CalcRoof(1, true);
  EXPECT_EQ(TraceLines(), UnglazedRoofTrace());
  EXPECT_EQ(RoofErrorByte(WallPlateSetupError), 1);
  EXPECT_EQ(RoofErrorByte(RoofFailed), 1);
  EXPECT_EQ(GlassEntries(), 0);
  EXPECT_GT(RoofLabour(), 0);
}

TEST_F(RoofDriverTest, AnInvalidRoofOnlyCostsItsSegments) {
  // A facet whose classification is not complete.
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (s.Active && !s.NotAFacet) s.Proper = 0;
  // Every labour rate 7 minutes but the roof-segment rate, 3.
  for (int k = 0; k < 13; ++k) SetRealField(Roof(), RoofSystemRec::RateSegment + 6 * k, k == 0 ? 3 : 7);
  Trace();
  CalcRoof(1, true);
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"CalcPrices_Totals", "Finish"}));
  EXPECT_EQ(RoofErrorByte(RoofInvalid), 1);
  EXPECT_EQ(RoofErrorByte(RoofFailed), 1);
  EXPECT_TRUE(WalkBDList().empty());
  // The lean-to's four roof segments x 3 minutes.
  EXPECT_EQ(CurrentStructure().SegmentCount, 4);
  EXPECT_DOUBLE_EQ(RoofLabour(), 12);
}

TEST_F(RoofDriverTest, WithoutARoofSystemNothingIsPutOrCosted) {
  CurrentStructure().RoofSystemNumber = 0;
  RoofErrorByte(WallPlateSetupError) = 1;
  Trace();
  CalcRoof(1, true);
  EXPECT_TRUE(WalkBDList().empty());
  EXPECT_EQ(Totals.ItemRows, TotalSets{}.ItemRows);
  EXPECT_TRUE(RoofErrorsSet().empty());  // the old errors are cleared, none set
  EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RoofDriverTest, ASolidRoofIsCoveredInPlaceOfGlazedAndDropsTheMemberErrors) {
  SetInt16Field(Roof(), RoofSystemRec::FlatRoof, AddFlatRoofing());
  // A member error that a glazed roof would fail on is dropped for the panels.
  SetInt16Field(Roof(), RoofSystemRec::WallPlateRWP, 0);
  Trace();
  CalcRoof(1, true);
  EXPECT_EQ(TraceLines(), UnglazedRoofTrace());
  EXPECT_TRUE(RoofErrorsSet().empty());
  EXPECT_EQ(GlassEntries(), 0);
  EXPECT_FALSE(EntriesOf(FixingScrew).empty());
}

TEST_F(RoofDriverTest, ASolidRoofFailsOnlyOnItsPanels) {
  const int16_t flat = AddFlatRoofing();
  SetRealField(*TableRecord(SetupTables.FlatRoofs, flat), FlatRoofRec::F9, 10);  // takes no facet this wide
  SetInt16Field(Roof(), RoofSystemRec::FlatRoof, flat);
  CalcRoof(1, true);
  EXPECT_EQ(RoofErrorsSet(), (std::vector<int>{SolidPanelError3, RoofFailed}));
}

TEST_F(RoofDriverTest, EachLabourCountTakesItsOwnRate) {
  // Rate k (from 1) is 2^(k-1) minutes, so that the labour tells which
  // count met which rate.
  for (int k = 0; k < 13; ++k) SetRealField(Roof(), RoofSystemRec::RateSegment + 6 * k, 1 << k);
  CalcRoof(1, true);
  CurrentStructure().SegmentCount = 0;
  struct Case {
    int16_t RoofLabourCounters::*Counter;
    double Minutes;
  };
  const Case cases[] = {
      {&RoofLabourCounters::GlazingPanels, 2},        {&RoofLabourCounters::Rafters, 4},
      {&RoofLabourCounters::HipRafters, 8},           {&RoofLabourCounters::ValleyRafters, 16},
      {&RoofLabourCounters::BellEndEdges, 32},        {&RoofLabourCounters::Ridges, 64},
      {&RoofLabourCounters::WallPlates, 128},         {&RoofLabourCounters::Hips, 256},
      {&RoofLabourCounters::Valleys, 512},            {&RoofLabourCounters::GlazingPanelsFirstKind, 1024},
      {&RoofLabourCounters::GlazingPanelsSecondKind, 2048}, {&RoofLabourCounters::RoofLights, 4096},
  };
  for (const Case& c : cases) {
    RoofStep.Labour = RoofLabourCounters{};
    RoofStep.Labour.*c.Counter = 3;
    EXPECT_DOUBLE_EQ(RoofLabourMinutes(), 3 * c.Minutes);
  }
  RoofStep.Labour = RoofLabourCounters{};
  CurrentStructure().SegmentCount = 5;
  EXPECT_DOUBLE_EQ(RoofLabourMinutes(), 5);
}

TEST_F(RoofDriverTest, TheCalculatedLeanToCostsItsCountedLabour) {
  for (int k = 0; k < 13; ++k) SetRealField(Roof(), RoofSystemRec::RateSegment + 6 * k, 1 << k);
  CalcRoof(1, true);
  // Four roof segments (1), six panels (2) of the first kind (1024), five
  // rafters (4), the two rafter-carried edges at the ends (32), one wall
  // plate (128): 4 + 6 x 2 + 5 x 4 + 2 x 32 + 128 + 6 x 1024 = 6372; the
  // costing adds the preparation times of the parts to it.
  EXPECT_DOUBLE_EQ(RoofLabourMinutes(), 6372);
  EXPECT_GT(RoofLabour(), 6372);
}

TEST_F(RoofDriverTest, OnlyTheCloseAndValleyRafterBytesLeaveTheRoofGlazed) {
  for (int n = 0; n < RoofErrorCount; ++n) {
    if (n == RoofInvalid || n == UntouchedError27) continue;
    for (int k = 0; k < RoofErrorCount; ++k) RoofErrorByte(k) = 0;
    RoofErrorByte(n) = 1;
    const bool reported = n == CloseRafterSetupError || n == ValleyRafterSetupError || n == CloseRafterPutError ||
                          n == ValleyRafterPutError || n == RoofGlazingError1 || n == RoofGlazingError2;
    EXPECT_EQ(RoofStepsFailed(), !reported) << "byte " << n;
  }
}

TEST_F(RoofDriverTest, WithTheCheckSwitchTheTechnicalCheckDecidesTheRoof) {
  FixedBlocks.Custom.RoofSetting = true;
  CalcRoof(1, true);
  // The structure has no site: the check refuses it, and the roof fails.
  EXPECT_EQ(CurrentStructure().TechnicalCheckBits, 1);
  EXPECT_EQ(RoofErrorByte(RoofFailed), 1);
  EXPECT_EQ(GlassEntries(), 6);  // it was glazed before the check
  FixedBlocks.Custom.RoofSetting = false;
  CalcRoof(1, true);
  EXPECT_EQ(CurrentStructure().TechnicalCheckBits, 0);
  EXPECT_EQ(RoofErrorByte(RoofFailed), 0);
}

TEST_F(RoofDriverTest, TheCheckLengthIsTheLengthEnteredElseThePlansLongerExtent) {
  // The demo lean-to is 4000 along the house wall and 2500 out from it.
  EXPECT_NEAR(TechnicalCheckLength(), 4000, 0.001);
  CurrentStructure().CheckLength = 3200;
  EXPECT_DOUBLE_EQ(TechnicalCheckLength(), 3200);
}

}  // namespace
}  // namespace kelvor

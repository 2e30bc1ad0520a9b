#pragma once
// What the roof member tests share: a structure built from a shape over the
// demo setup, as the set-up of a new structure leaves it, with the roof
// system's values applied; rafters placed by hand; the roof steps run in
// the roof calculation's order; and the parts they put, read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/roof/bell_ends.h"
#include "calc/roof/eaves_items.h"
#include "calc/roof/edge_numbers.h"
#include "calc/roof/gutters.h"
#include "calc/roof/hips_valleys.h"
#include "calc/roof/overhangs.h"
#include "calc/roof/rafters.h"
#include "calc/roof/ridge_members.h"
#include "calc/roof/roof_lights.h"
#include "calc/roof/roof_step_state.h"
#include "model/setup_lookups.h"
#include "model/structure_walks.h"
#include "setupdata/roof_system_fields.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor::test {

// A lean-to of Width along the house wall and Projection out from it, its
// eaves frames at 2200 and its wall plate at 3000, with raked side frames
// under the verges.
inline std::string LeanToSource(int width, int projection) {
  std::string w = std::to_string(width), p = std::to_string(projection);
  return "count 1 0\nshape 1 0 0 0 0 0\nheights 2200 3000\ncode 10000\n"
         "side " +
         w + " 90 default blank select1=10000\nside " + p +
         " 90 raked select2=10000\n"
         "side " +
         w + " 90\nside " + p +
         " 90 raked rake select2=10000\n"
         "ridge 1 1 always\nterm second-along length 1 1\n";
}

// The values a structure takes from its roof system when the system is
// applied to it: the roof options, the eaves-detail code and projection,
// the finish, and the rafter depth of the first rafter of its zones.
inline void TakeRoofSystem() {
  Structure& s = CurrentStructure();
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  const int options[] = {228, 232, 231, 235, 236};
  for (std::size_t k = 0; k < 5; ++k) s.RoofOptions[k] = GetFlagField(*roof, options[k]);
  s.FurtherRoofOption = GetFlagField(*roof, 227);
  s.RoofSystemWord = static_cast<int16_t>(GetInt16Field(*roof, RoofSystemRec::MainChoice));
  s.RoofSystemSize = GetRealField(*roof, RoofSystemRec::MainValues2 + RealBytes);
  s.Finish = static_cast<int16_t>(GetInt16Field(*roof, RoofSystemRec::Finish));
  for (int offset : {18, 20, 106, 108, 170, 172})
    if (const SetupRecord* rafter = RoofSetup(SetupTables.Rafters, GetInt16Field(*roof, offset))) {
      s.OverhangFactor = GetRealField(*rafter, RafterRec::A14);
      break;
    }
}

// Every roof error byte of the current structure that is set.
inline std::vector<int> RoofErrorsSet() {
  std::vector<int> set;
  for (int n = 0; n < RoofErrorCount; ++n)
    if (RoofErrorByte(n)) set.push_back(n);
  return set;
}

// The roof member steps, in the order the roof calculation runs them.
inline void RunRoofMemberSteps(bool* geometryChanged = nullptr) {
  bool changed = false;
  RoofStep = RoofStepState{};
  for (int n = 0; n < RoofErrorCount; ++n) RoofErrorByte(n) = 0;
  DoBellEnds(changed);
  CalcValleys();
  CalcHipsConsNo();
  CalcBellEdgeNumbers();
  CalcDisplacedHipsConsNo();
  CalcHOverHangs();
  DoR_WPs();
  DoHips();
  DoValleys();
  DoDisplacedHips();
  DoEndRafters();
  DoRafters();
  DoHipRafters();
  DoCloseRafters();
  DoValleyRafters();
  DoRLS();
  DoDentilRail();
  DoEavesBeam();
  DoBoxGutter();
  DoGutterCorners();
  DoGutter();
  DoGutterDownPipe();
  if (geometryChanged) *geometryChanged = changed;
}

// The entries of one stock item (or minus a stock group), front to back.
inline std::vector<PartsListEntry> EntriesOf(int16_t item) {
  std::vector<PartsListEntry> found;
  for (const PartsListEntry& e : WalkBDList())
    if (e.StockItem == item) found.push_back(e);
  return found;
}
// The entries of one stock item put for one component.
inline std::vector<PartsListEntry> EntriesOf(int16_t item, int16_t component) {
  std::vector<PartsListEntry> found;
  for (const PartsListEntry& e : EntriesOf(item))
    if (e.Component == component) found.push_back(e);
  return found;
}

// The demo stock items the roof members are cut from.
constexpr int16_t RidgeBottomItem = 78, WallPlateItem = 81, GlazingBarItem = 83, GlazingBarEndCap = 97, HipBarItem = 86,
                  EavesBeamItem = 90, EavesBeamEndCap = 115, GasketItem = 94, StopEndItem = 105, OutletItem = 106,
                  GutterBracket = 107, DownPipeShoe = 112, GutterAngle90 = 108, GutterAngle135 = 109,
                  RoofVentItem = 101, FixingScrew = 75;
constexpr int16_t GutterLengths = -3, DownPipeLengths = -4;

// A conservatory calculation about to start: a parts list spilling to Dir,
// the design mode of a conservatory.
inline void StartRoofCalculation(const TempDir& dir) {
  Env.ScratchDirectory = dir.Dir();
  StructureTable.DesignMode = 5;
  InitBDList();
}

class RoofMembersTest : public StructureTest {
 public:
  void SetUp() override {
    StructureTest::SetUp();
    StartRoofCalculation(Top);
  }
  void TearDown() override {
    InitBDList();
    StructureTest::TearDown();
  }

  // The structure from a shape of the compiled shape file, with the roof
  // system's values taken and every pass run again; false when the shape
  // file refuses it.
  static bool BuildRoof(int16_t number, std::array<int16_t, ShapeParameters> params, bool rightToLeft = false) {
    if (!BuildFromShape(number, params, rightToLeft)) return false;
    TakeRoofSystem();
    RunRoofPasses();
    return true;
  }

  // A rafter on Segment at Position along its total length, of kind 1 until
  // the passes work out its kind.
  static void PlaceRafter(int32_t segment, double position, uint8_t kind = RafterCommon) {
    double direction = 0;
    Rafter& r = GetNewLink(GetRoofThetap_p(segment, direction)->Rafters);
    r.Position = position;
    r.Kind = kind;
  }
  // Rafters as the roof system's spacing rule places them, near enough to
  // the automatic distribution: at most the maximum spacing apart in equal
  // gaps, on a facet with a top edge kept the hip offset clear of each hip's
  // top corner, where the first and last rafters stand (the bell end's own
  // rafters, at the demo bell end's distance); never within 200 mm of
  // another rafter or of a facet's ends.
  static void PlaceSpacedRafters() {
    const SetupRecord& roof = *CurrentRoofSystem();
    double hipOffset = GetRealField(roof, RoofSystemRec::DistributionAllowance);
    for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
      if (!s.Active || s.NotAFacet) continue;
      // The maximum spacing: the first value of the block for facets with a
      // top edge (value 15) or of the block for triangles (value 1).
      double spacing = GetRealField(roof, RoofSystemRec::Spacing + (s.TopEdge ? 14 * RealBytes : 0));
      double a = s.TopEdge && s.HipAtStart ? s.StartInset + hipOffset : 0;
      double b = s.TopEdge && s.HipAtEnd ? s.EndInset + hipOffset : 0;
      double span = s.TotalLength - a - b;
      int gaps = static_cast<int>(std::ceil(span / spacing - 0.001));
      std::vector<double> positions;
      if (a > 0) positions.push_back(a);
      for (int k = 1; k < gaps; ++k) positions.push_back(a + span * k / gaps);
      if (b > 0) positions.push_back(s.TotalLength - b);
      for (double p : positions) {
        bool clear = p >= 200 - s.StartExtension && p <= s.Length + s.EndExtension - 200;
        for (const Rafter& r : s.Rafters.Nodes) clear = clear && std::fabs(r.Position - p) >= 200;
        if (clear) GetNewLink(s.Rafters).Position = p;
      }
    }
    RunRoofPasses();
  }

  static RoofSegment& Segment(int32_t n) {
    double direction = 0;
    return *GetRoofThetap_p(n, direction);
  }
};

}  // namespace kelvor::test

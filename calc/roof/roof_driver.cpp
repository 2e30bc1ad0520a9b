#include "calc/roof/roof_driver.h"

#include <algorithm>
#include <array>

#include "calc/partslist/costing.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/bell_ends.h"
#include "calc/roof/eaves_items.h"
#include "calc/roof/edge_numbers.h"
#include "calc/roof/flat_roof_panels.h"
#include "calc/roof/gutters.h"
#include "calc/roof/hips_valleys.h"
#include "calc/roof/overhangs.h"
#include "calc/roof/rafters.h"
#include "calc/roof/ridge_members.h"
#include "calc/roof/roof_glazing.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_lights.h"
#include "calc/roof/roof_step_state.h"
#include "calc/roof/technical_check.h"
#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "model/plan_passes.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/setup_lookups.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/roof_systems.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int16_t OriginOncePerRoof = 156;
// The last list of the roof system: the items used once per roof.
constexpr int OncePerRoofItems = RoofSystemRec::Lists + 64 * PointerBytes;
// The roof's labour rate per hour and the markup on the roof, in percent:
// the two values of the labour page before the rates.
constexpr int LabourRatePerHour = RoofSystemRec::LabourValue0;
constexpr int RoofMarkup = RoofSystemRec::LabourMarkup;
// The thirteen labour rates, minutes per count.
constexpr int FirstLabourRate = RoofSystemRec::RateSegment;

void PutOncePerRoofItems() {
  PutArgs args = OnceItemPut(OriginOncePerRoof);
  uint8_t notKept = 0;
  Put2ListRoof(ListAt(*CurrentRoofSystem(), RoofSystemLayout, OncePerRoofItems), args, notKept);
}

// The roof member steps after the bell ends, in the order they must run:
// each reads what the steps before it left in the roof segments.
struct RoofStepEntry {
  const char* Name;
  void (*Step)();
};
constexpr std::array<RoofStepEntry, 22> MemberSteps{{
    {"CalcValleys", CalcValleys},
    {"CalcHipsConsNo", CalcHipsConsNo},
    {"CalcHipsConsNo", CalcBellEdgeNumbers},
    {"CalcDisplacedHipsConsNo", CalcDisplacedHipsConsNo},
    {"CalcHOverHangs", CalcHOverHangs},
    {"DoR_WPs", DoR_WPs},
    {"DoHips", DoHips},
    {"DoValleys", DoValleys},
    {"DoDisplacedHips", DoDisplacedHips},
    {"DoEndRafters", DoEndRafters},
    {"DoRafters", DoRafters},
    {"DoHipRafters", DoHipRafters},
    {"DoCloseRafters", DoCloseRafters},
    {"DoValleyRafters", DoValleyRafters},
    {"DoRLS", DoRLS},
    {"DoDentilRail", DoDentilRail},
    {"DoEavesBeam", DoEavesBeam},
    {"DoBoxGutter", DoBoxGutter},
    {"DoGutterCorners", DoGutterCorners},
    {"DoGutter", DoGutter},
    {"DoGutterDownPipe", DoGutterDownPipe},
    {"RSUsedOnceOnlyItem", PutOncePerRoofItems},
}};

void RunMemberSteps(bool& geometryChanged) {
  TraceRoofStep("DoBellEnds");
  DoBellEnds(geometryChanged);
  for (const RoofStepEntry& step : MemberSteps) {
    TraceRoofStep(step.Name);
    step.Step();
  }
}

// The bytes whose errors leave the roof not completely calculated, so that
// it is not glazed. The close and valley rafters' bytes are not among them:
// those are reported but the roof is glazed and priced.
constexpr std::array<int, 30> FailingBytes{
    SolidPanelError1, SolidPanelError2, SolidPanelError3, BellEndError,       BellEndRaftersError,
    WallPlateSetupError, RidgeSetupError, HipSetupError,  BellEdgeSetupError, ValleySetupError,
    RafterSetupError, HipRafterSetupError, FurtherError14, FurtherError15, GutterSetupError,
    RoofLightSetupError, FurtherError23, FlatPanelPutError, WallPlatePutError, RidgePutError,
    HipPutError,      EndRafterPutError,  ValleyPutError, RafterPutError,     HipRafterPutError,
    DentilRailPutError, EavesBeamPutError, GutterPutError, RoofLightPutError, RoofFailed,
};

void CostRoof(const SetupRecord& roof, int16_t quantity, bool allSets) {
  CostArgs cost;
  cost.Count = quantity;
  cost.ItemType = ItemTypeRoof;
  cost.Markup = (100 + GetRealField(roof, RoofMarkup)) / 100;
  cost.LabourPerItem = true;
  cost.ElementMinutes = RoofLabourMinutes();
  cost.LabourRate = GetRealField(roof, LabourRatePerHour);
  cost.PrepTimes = static_cast<int16_t>(GetInt16Field(roof, RoofSystemRec::PrepTimes));
  cost.AllSets1 = cost.AllSets2 = allSets;
  CostBDList(cost, RoofErrorByte(RoofFailed));
}

// The check with the structure's own check length, or the length of its
// plan when none was entered.
void RunTechnicalCheck() {
  Structure& st = CurrentStructure();
  const double entered = st.CheckLength;
  st.CheckLength = TechnicalCheckLength();
  RoofTechnicalCheck();
  st.CheckLength = entered;
  if (st.TechnicalCheckBits > 0) SetRoofError(RoofFailed);
}

}  // namespace

bool RoofStepsFailed() {
  return std::any_of(FailingBytes.begin(), FailingBytes.end(), [](int n) { return RoofErrorByte(n) != 0; });
}

void TraceRoofStep(const std::string& step) {
  if (Env.DebugBits & DebugRoofCalculation) WriteDebugLine(step);
}

void ResetRoofErrors() {
  for (int n = 0; n < RoofErrorCount; ++n)
    if (n != RoofInvalid && n != UntouchedError27) RoofErrorByte(n) = 0;
  CurrentStructure().TechnicalCheckBits = 0;
}

bool RoofIsValid() {
  // A segment out of the roof (upright, or with no ridge to reach) counts
  // as no facet.
  const LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  return std::all_of(ring.Nodes.begin(), ring.Nodes.end(),
                     [](const RoofSegment& s) { return !IsRoofFacet(s) || s.Proper; });
}

void ApplyAdjustedRoofPoints() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    s.StartTop = s.StartTopCopies[1];
    s.EndTop = s.EndTopCopies[1];
    for (Rafter& r : s.Rafters.Nodes) r.Top = r.TopCopies[1];
  }
}

double RoofLabourMinutes() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return 0;
  const RoofLabourCounters& c = RoofStep.Labour;
  // The counts in the order of their rates in the roof system.
  const std::array<int16_t, 13> counts{CurrentStructure().SegmentCount,
                                       c.GlazingPanels,
                                       c.Rafters,
                                       c.HipRafters,
                                       c.ValleyRafters,
                                       c.BellEndEdges,
                                       c.Ridges,
                                       c.WallPlates,
                                       c.Hips,
                                       c.Valleys,
                                       c.GlazingPanelsFirstKind,
                                       c.GlazingPanelsSecondKind,
                                       c.RoofLights};
  double minutes = 0;
  for (std::size_t k = 0; k < counts.size(); ++k)
    minutes += static_cast<double>(counts[k]) * GetRealField(*roof, FirstLabourRate + static_cast<int>(k) * RealBytes);
  return minutes;
}

double TechnicalCheckLength() {
  const Structure& st = CurrentStructure();
  if (st.CheckLength > 0) return st.CheckLength;
  const auto& sides = st.PlanSides.Nodes;
  if (sides.empty()) return 0;
  double minX = sides.front().Start.X, maxX = minX, minY = sides.front().Start.Y, maxY = minY;
  for (const PlanSide& side : sides) {
    minX = std::min(minX, side.Start.X);
    maxX = std::max(maxX, side.Start.X);
    minY = std::min(minY, side.Start.Y);
    maxY = std::max(maxY, side.Start.Y);
  }
  return std::max(maxX - minX, maxY - minY);
}

void CalcRoof(int16_t quantity, bool allSets) {
  Structure& st = CurrentStructure();
  ClearBDList();
  if (Env.LowMemoryMode) FreeIconCache();
  ResetRoofErrors();
  if (st.RoofSystemNumber <= 0) return;
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) {
    // A roof system the setup does not have: the roof cannot be made.
    SetRoofError(RoofFailed);
    return;
  }
  RoofStep = RoofStepState{};
  RoofErrorByte(RoofInvalid) = RoofIsValid() ? 0 : 1;
  RoofErrorByte(RoofFailed) = RoofErrorByte(RoofInvalid);
  bool geometryChanged = false;
  if (!RoofErrorByte(RoofFailed)) {
    RunMemberSteps(geometryChanged);
    if (GetInt16Field(*roof, RoofSystemRec::FlatRoof) > 0) {
      ResetRoofErrors();
      DoFlatRoofPanels();
      RoofErrorByte(RoofFailed) = RoofErrorByte(SolidPanelError3);
    } else {
      RoofErrorByte(RoofFailed) = RoofStepsFailed();
      if (!RoofErrorByte(RoofFailed)) {
        if (geometryChanged) {
          ApplyAdjustedRoofPoints();
          RecalcRoofGeometry();
        }
        TraceRoofStep("DoGlass");
        DoGlass();
        if (RoofErrorByte(RoofGlazingError1) || RoofErrorByte(RoofGlazingError2)) SetRoofError(RoofFailed);
      }
    }
  }
  TraceRoofStep("CalcPrices_Totals");
  CostRoof(*roof, quantity, allSets);
  if (FixedBlocks.Custom.RoofSetting) RunTechnicalCheck();
  if (geometryChanged) {
    UpdateRoofSegments();
    UpdateRidges();
    ClassifyRoofSegments();
    UpdateAllSegments();
  }
  TraceRoofStep("Finish");
}

}  // namespace kelvor

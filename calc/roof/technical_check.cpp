#include "calc/roof/technical_check.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>

#include "calc/roof/roof_helpers.h"
#include "calc/roof/site_file.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "setupdata/glass_sections.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

TechnicalCheckState TechnicalCheck;

namespace {

// Where the figures of the setup records lie: a rafter's deflection limit,
// stiffness and weight per metre; an eaves beam's allowed deflection and
// stiffness; the weight of a glass price list's glazing per square metre.
constexpr int RafterLimit = RafterRec::A7;
constexpr int RafterStiffness = RafterRec::A8;
constexpr int RafterWeight = RafterRec::A9;
constexpr int BeamAllowedDeflection = EavesBeamRec::E2;
constexpr int BeamStiffness = EavesBeamRec::E3;
constexpr int GlassAreaLoad = GlassPriceListRec::V1;
// The glass types among a facet's glass-unit details.
constexpr std::size_t OuterGlassType = 1;
constexpr std::size_t InnerGlassType = 3;

// The structure's technical words and values.
constexpr std::size_t TopographyWord = 0;
constexpr std::size_t RoughnessWord = 1;
constexpr std::size_t TechnicalHeight = 0;  // T1
constexpr std::size_t TechnicalLength = 1;  // T2

// S1 by topography 1 to 3; S2 by ground roughness 1 to 4, below 3000 mm of
// height and from 3000 mm.
constexpr double TopographyFactors[3] = {1.0, 1.1, 0.9};
constexpr double RoughnessFactors[4][2] = {{0.83, 0.88}, {0.72, 0.79}, {0.64, 0.70}, {0.56, 0.60}};
constexpr double TallStructure = 3000;
constexpr double HighestSite = 500;  // m
constexpr double RaisedSnowLevel = 100;  // m: above it the snow load rises
constexpr double LongCheck = 15;         // m
constexpr double ShortCheck = 5;         // m
// The beam's and the rafter's deflection factors.
constexpr double BeamFactor = 48 * 0.005;
constexpr double RafterFactor = 1920 * 0.0057142857;

// A divisor that the guarded division would take as 0.
bool IsZeroDivisor(double b) { return std::abs(b) < DivisorTolerance; }

const SetupRecord* EavesBeamSetup() {
  const SetupRecord* roof = TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber);
  return roof ? TableRecord(SetupTables.EavesBeams, GetInt16Field(*roof, RoofSystemRec::EavesBeam)) : nullptr;
}

// A facet of the roof with a top edge lies under a ridge or a wall plate and
// is tested.
bool IsTestedFacet(const RoofSegment& s) { return IsRoofFacet(s) && s.TopEdge; }

// The price list of the facet's glass, nullptr when it has none.
const GlassPriceRow* FacetGlassPriceList(const RoofSegment& s) {
  int16_t glassType = std::max(s.GlassUnitDetails[OuterGlassType], s.GlassUnitDetails[InnerGlassType]);
  const GlassPriceRow* row = GlassPriceRowFor(s.UnitType, glassType);
  return row && GetFlagField(row->Row, GlassPriceListRec::Has) ? row : nullptr;
}

// K2 from the height against the snow load and the length against C;
// false when A, or C where it is needed, is 0.
bool SecondCoefficient(TechnicalFigures& f) {
  double height = 0, length = 0;  // 2H / A and 2B / C
  if (!DivideBy(2 * f.H, f.A, height)) return false;
  if (height < 0.8) {
    f.K2 = 0.8;
    return true;
  }
  if (!DivideBy(2 * f.B, f.C, length)) return false;
  if (height > 8)
    f.K2 = length > 8 ? 8 : length;
  else
    f.K2 = height > length ? length : height;
  return true;
}

// The site's record and the structure's technical data: the figures up to
// K2, or the bits that end the check. Every figure is worked out here, none
// is taken from an earlier check.
uint16_t SiteFigures(const Structure& s, TechnicalFigures& f) {
  SiteRecord site;
  bool notFound = true;
  FindWSRecord(s.SiteCode, site, notFound);
  f.V = site.V;
  f.S = site.S;
  f.Z = site.Z;
  int topography = s.TechnicalWords[TopographyWord];
  int roughness = s.TechnicalWords[RoughnessWord];
  double t1 = s.TechnicalValues[TechnicalHeight], t2 = s.TechnicalValues[TechnicalLength];
  if (notFound || topography < 1 || topography > 3 || roughness < 1 || roughness > 4 || RealEqual(t1, 0) ||
      RealEqual(t2, 0))
    return TechNoUsableData;
  if (!EavesBeamSetup() || PlanIsConcave()) return TechNotApplicable;
  if (f.Z > HighestSite) return TechSiteTooHigh;

  f.S1 = TopographyFactors[topography - 1];
  f.S2 = RoughnessFactors[roughness - 1][s.Height >= TallStructure ? 1 : 0];
  f.L = s.CheckLength / 1000;
  f.H = (t1 - s.BaseLevel) / 1000;
  f.A = f.Z <= RaisedSnowLevel ? f.S : f.S + (f.Z - RaisedSnowLevel) * (0.1 * f.S + 0.09) / 100;
  double vs = f.V * f.S1 * f.S2;  // the design speed (the statistical factor is 1)
  f.q = 0.613 * vs * vs;
  f.p = 1.8 * f.q;
  // The larger of the check length and the technical length, both in metres.
  f.B = std::max(f.L, t2 / 1000);
  if (f.L >= LongCheck) return TechCheckTooLong;
  if (f.L < ShortCheck)
    f.C = f.L;
  else
    f.C = 5 * f.H < f.L ? 5 * f.H : f.L;
  return SecondCoefficient(f) ? 0 : TechNoUsableData;
}

// K1 from the roof's ridges, and the facets' glass and rafters.
uint16_t FacetFigures(const Structure& s, TechnicalFigures& f) {
  const std::list<RoofSegment>& segments = s.RoofSegments.Nodes;
  bool ridged = std::any_of(segments.begin(), segments.end(),
                            [](const RoofSegment& r) { return IsRoofFacet(r) && r.RidgeDoubleSided; });
  f.K1 = ridged ? 1.2 : 0.8;
  for (const RoofSegment& r : segments)
    if (IsTestedFacet(r) && !FacetGlassPriceList(r)) return TechNoUsableData;
  for (const RoofSegment& r : segments)
    if (IsTestedFacet(r) && r.Rafters.Nodes.empty()) return TechNotApplicable;
  return 0;
}

// A rafter's setup figures; all 0 for a rafter without a setup.
struct RafterFigures {
  double Limit = 0;
  double Stiffness = 0;
  double Weight = 0;
};

RafterFigures RafterSetupFigures(const Rafter& r) {
  const SetupRecord* rec = TableRecord(SetupTables.Rafters, r.SetupNumber);
  if (!rec) return {};
  return {GetRealField(*rec, RafterLimit), GetRealField(*rec, RafterStiffness), GetRealField(*rec, RafterWeight)};
}

// The width of glazing rafter R carries (m): the larger of its distances to
// the previous position and to the next rafter (from the last rafter, to the
// eaves length and the start extension), each at most half its length.
double RafterWidth(const RoofSegment& facet, std::list<Rafter>::const_iterator r, double previous) {
  auto next = std::next(r);
  double end = next != facet.Rafters.Nodes.end() ? next->Position : facet.Length + facet.StartExtension;
  double half = r->Length / 2;
  return std::max(std::min(r->Position - previous, half), std::min(end - r->Position, half)) / 1000;
}

// The dead load on a rafter's width W (N/m2): its own weight spread over W
// and the glazing's, normal to the facet. False when W is 0.
bool DeadLoad(double weight, double width, double glassLoad, double pitch, double& g) {
  double spread = 0;
  if (!DivideBy(weight, width, spread)) return false;
  g = (spread + glassLoad) * CosDeg(pitch);
  return true;
}

// One load case on a tested facet: its load and normal load kept as the
// figures of the coefficient K, then the two member checks.
void RunLoadCase(const RoofSegment& facet, double k, double glassLoad, double& load, double& normalLoad,
                 uint16_t beamBit, uint16_t rafterBit) {
  const TechnicalFigures& f = TechnicalCheck.Figures;
  double c = CosDeg(facet.Pitch);
  load = k * f.A;
  normalLoad = load * c * c;
  FacetLoads loads{normalLoad, glassLoad, f.p};
  CheckEavesBeam(facet, loads, beamBit);
  CheckRafters(facet, loads, rafterBit);
}

}  // namespace

void CheckEavesBeam(const RoofSegment& facet, const FacetLoads& loads, uint16_t bit) {
  uint16_t& result = CurrentStructure().TechnicalCheckBits;
  if (facet.Rafters.Nodes.empty()) return;
  const SetupRecord* beam = EavesBeamSetup();
  double d = beam ? BeamFactor * GetRealField(*beam, BeamStiffness) : 0;
  if (IsZeroDivisor(d)) {
    result |= bit;
    return;
  }
  double span = (facet.StartExtension + facet.Length + facet.EndExtension) / 1000;
  double previous = -facet.StartExtension;
  double deflection = 0;
  for (auto r = facet.Rafters.Nodes.begin(); r != facet.Rafters.Nodes.end(); ++r) {
    double w = RafterWidth(facet, r, previous);
    // The rafter's distance from the nearer end of the eaves.
    double a = r->Position <= facet.Length / 2 ? r->Position : facet.Length - r->Position;
    double g = 0, alpha = 0;
    if (!DeadLoad(RafterSetupFigures(*r).Weight, w, loads.GlassLoad, facet.Pitch, g) ||
        !DivideBy(a / 1000, span, alpha)) {
      result |= TechNoUsableData;
      return;
    }
    // The rafter's share of the load as a point load on the beam.
    double force = w * (r->Length / 1000) / 2 * (loads.NormalLoad * 1000 + g);
    double k = 3 * alpha - 4 * alpha * alpha * alpha;
    deflection += 10 * force * span * span * span * k / d;
    previous = r->Position;
  }
  // A figure that is no number fails as surely as one beyond the limit.
  if (!(deflection <= GetRealField(*beam, BeamAllowedDeflection))) result |= bit;
}

void CheckRafters(const RoofSegment& facet, const FacetLoads& loads, uint16_t bit) {
  uint16_t& result = CurrentStructure().TechnicalCheckBits;
  double previous = -facet.StartExtension;
  for (auto r = facet.Rafters.Nodes.begin(); r != facet.Rafters.Nodes.end(); ++r) {
    RafterFigures setup = RafterSetupFigures(*r);
    double w = RafterWidth(facet, r, previous);
    previous = r->Position;
    double length = r->Length / 1000;
    double g = 0, ratio = 0;
    if (!DeadLoad(setup.Weight, w, loads.GlassLoad, facet.Pitch, g) || !DivideBy(w, length, ratio)) {
      result |= TechNoUsableData;
      continue;
    }
    // The larger of the load pressing down and the wind's suction.
    double pd = std::max(loads.NormalLoad * 1000 + g, loads.Pressure - g);
    double beta = ratio * ratio;
    double k = 25 - 40 * beta + 16 * beta * beta;
    double d = RafterFactor * setup.Stiffness * length;
    if (IsZeroDivisor(d) || !(100 * pd * w * std::pow(length, 4) * k / d <= setup.Limit))
      result |= bit;
  }
}

void RoofTechnicalCheck() {
  Structure& s = CurrentStructure();
  TechnicalFigures f;
  s.TechnicalCheckBits = SiteFigures(s, f);
  if (s.TechnicalCheckBits == 0) s.TechnicalCheckBits = FacetFigures(s, f);
  if (s.TechnicalCheckBits != 0 || s.RoofSegments.Nodes.empty()) return;
  TechnicalCheck.Figures = f;
  TechnicalCheck.FiguresAvailable = true;
  TechnicalFigures& kept = TechnicalCheck.Figures;
  for (const RoofSegment& facet : s.RoofSegments.Nodes) {
    if (!IsTestedFacet(facet)) continue;
    double g = GetRealField(FacetGlassPriceList(facet)->Row, GlassAreaLoad);
    RunLoadCase(facet, kept.K1, g, kept.K1Load, kept.K1NormalLoad, TechBeamFailsCase1, TechRafterFailsCase1);
    RunLoadCase(facet, kept.K2, g, kept.K2Load, kept.K2NormalLoad, TechBeamFailsCase2, TechRafterFailsCase2);
  }
}

}  // namespace kelvor

/*
 * Copies what the current structure needs out of its roof system's record and out of the component
 * records that it names by number. ApplyRoofSystem sets the options and the facets' glazing and
 * ends by calling ApplyRoofSystemToSegments for the rafter spacing, which can also run alone.
 * SetRoofSizesFromSystem is independent of both and resets most of its results before it looks for
 * a system.
 */
#include "model/roof_system_setup.h"

#include <array>

#include "model/glazing.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The roof-system option flags by their numbers (226 to 236).
constexpr int RoofFlag(int n) { return RoofSystemRec::Options + n - 226; }
// The rafter fields tried in turn for the structure's rafter sizes.
constexpr std::array<int, 6> RafterFields = {RoofSystemRec::RidgeRafters, RoofSystemRec::RidgeRafters + 2,
                                             RoofSystemRec::WallPlateRafters + 12, RoofSystemRec::WallPlateRafters + 14,
                                             RoofSystemRec::SplayRafters, RoofSystemRec::SplayRafters + 2};
constexpr int SpacingValues = 27;
constexpr int FirstBlockValues = 14;
// Glass units of a roof are glazed from the conservatory side.
constexpr int32_t RoofGlazingSide = 0;

// Spacing value K (1 to 27): the reals from 382 in steps of 6, the hip
// offset at 472 left out.
double SpacingValue(const SetupRecord& system, int k) {
  // Value 15 lies at 382 + 84 = 466. Value 16 would fall on 472, the field left out, so it and
  // those after it move up one real: 16 is read at 478 and 27 at 544.
  int offset = RoofSystemRec::Spacing + RealBytes * (k - 1);
  if (offset >= RoofSystemRec::DistributionAllowance) offset += RealBytes;
  return GetRealField(system, offset);
}

// Measure Offset of record N of Table; 0 when there is no such record.
double ComponentReal(const SetupTable<SetupRecord>& table, int32_t n, int offset) {
  // A number of 0 or less means that the system names no component, so the table is not searched
  // and the measure is 0.
  const SetupRecord* rec = n > 0 ? TableRecord(table, n) : nullptr;
  return rec ? GetRealField(*rec, offset) : 0;
}

}  // namespace

void ApplyRoofSystem() {
  const SetupRecord* system = CurrentRoofSystem();
  if (!system) return;
  Structure& s = CurrentStructure();
  // The order is that of the structure's options, not of the flag numbers: RoofOptions[0] takes
  // flag 228, which lies at Options + 2, and RoofOptions[1] takes flag 232.
  const std::array<int, RoofOptionCount> options = {228, 232, 231, 235, 236};
  for (std::size_t i = 0; i < options.size(); ++i) s.RoofOptions[i] = GetFlagField(*system, RoofFlag(options[i]));
  s.FurtherRoofOption = GetFlagField(*system, RoofFlag(227));
  s.RoofSystemSize = GetRealField(*system, RoofSystemRec::MainValues2 + RealBytes);
  s.RoofSystemWord = static_cast<int16_t>(GetInt16Field(*system, RoofSystemRec::MainChoice));
  s.Finish = static_cast<int16_t>(GetInt16Field(*system, RoofSystemRec::Finish));
  // Read once for the whole roof; each facet then gets the same unit type and its own filled-in
  // glass-unit details.
  const int16_t unitType = static_cast<int16_t>(GetInt16Field(*system, RoofSystemRec::UnitType));
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    segment.UnitType = unitType;
    GetUnitSizeDetails(RoofGlazingSide, unitType, segment.GlassUnitDetails);
  }
  // Must follow whenever the system changes, as the loop above sets only the glazing and leaves
  // the facets' rafter rules as they were.
  ApplyRoofSystemToSegments();
}

void ApplyRoofSystemToSegments() {
  const SetupRecord* system = CurrentRoofSystem();
  if (!system) return;
  for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes) {
    segment.RaftersUnderJoints = GetFlagField(*system, RoofSystemRec::SpacingFlags);
    segment.SpacedRafters = GetFlagField(*system, RoofSystemRec::SpacingFlags + 1);
    segment.AutoRafters = 1;
    // Values 1 to 14 go to Spacing1[0] to [13]; the loop after it puts 15 to 27 in Spacing2[0] to
    // [12], since 15 - 14 - 1 = 0.
    for (int k = 1; k <= FirstBlockValues; ++k) segment.Spacing1[k - 1] = SpacingValue(*system, k);
    for (int k = FirstBlockValues + 1; k <= SpacingValues; ++k)
      segment.Spacing2[k - FirstBlockValues - 1] = SpacingValue(*system, k);
  }
}

void SetRoofSizesFromSystem() {
  Structure& s = CurrentStructure();
  // These defaults come before the system is looked up, so that a structure without one does not
  // keep sizes from an earlier system.
  s.BoxGutterSize = 0;
  s.OverhangFactor = 0;
  s.RoofDeductionPivot = 0;
  s.HeadAllowance = 0;
  s.GutterSizes.fill(0);
  s.RoofYN = 1;
  s.ShapeOneFlag = s.ShapeNumber == 1;
  s.FlatRoof = 0;
  const SetupRecord* system = CurrentRoofSystem();
  if (!system) return;
  const int32_t flat = GetInt16Field(*system, RoofSystemRec::FlatRoof);
  // Flat roofing takes precedence: when the system names one, its rafter fields are not looked at
  // and the second rafter size is not set here.
  if (flat > 0) {
    s.FlatRoof = 1;
    s.OverhangFactor = ComponentReal(SetupTables.FlatRoofs, flat, FlatRoofRec::F5);
  } else {
    for (int field : RafterFields) {
      const int32_t rafter = GetInt16Field(*system, field);
      // The first field with a positive number decides and ends the search, even if that number
      // has no record, in which case both sizes become 0.
      if (rafter <= 0) continue;
      s.OverhangFactor = ComponentReal(SetupTables.Rafters, rafter, RafterRec::A14);
      s.SecondRafterSize = ComponentReal(SetupTables.Rafters, rafter, RafterRec::A18);
      break;
    }
  }
  s.BoxGutterSize =
      ComponentReal(SetupTables.EavesBeams, GetInt16Field(*system, RoofSystemRec::BoxGutter), EavesBeamRec::E3);
  const SetupRecord* eavesBeam = TableRecord(SetupTables.EavesBeams, GetInt16Field(*system, RoofSystemRec::EavesBeam));
  s.RoofDeductionPivot = eavesBeam ? static_cast<int16_t>(GetInt16Field(*eavesBeam, EavesBeamRec::E7)) : 0;
  s.HeadAllowance =
      ComponentReal(SetupTables.DentilRails, GetInt16Field(*system, RoofSystemRec::DentilRail), DentilRailRec::D2);
  // Three gutter sizes, the gutter page's measure, the fourth size and the
  // box-gutter page's measure.
  const int32_t gutter = GetInt16Field(*system, RoofSystemRec::Gutter);
  // The fourth and sixth entries come from the system's own record, so they are filled even when
  // it names no gutter; the other four are then 0.
  s.GutterSizes = {ComponentReal(SetupTables.Gutters, gutter, GutterRec::U2),
                   ComponentReal(SetupTables.Gutters, gutter, GutterRec::U3),
                   ComponentReal(SetupTables.Gutters, gutter, GutterRec::U4),
                   GetRealField(*system, RoofSystemRec::GutterValue),
                   ComponentReal(SetupTables.Gutters, gutter, GutterRec::U5),
                   GetRealField(*system, RoofSystemRec::BoxGutterValue)};
  // Replaces the default of 1 set at the top, which therefore lasts only when there is no roof
  // system.
  s.RoofYN = GetFlagField(*system, RoofFlag(233));
}

}  // namespace kelvor

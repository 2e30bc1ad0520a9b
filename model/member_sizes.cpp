/*
 * Turns the measures of the profile tables into per-side numbers stored on a window box.
 * SetBoxMemberSizes and SetBoxSashSizes each go round the sides, resolve a profile to its member
 * for that side and write the results straight into the box. Neither reads what the other writes,
 * so they can run in either order, but the box's profiles, outline and frame flags, level and
 * opener code must be set before.
 */
#include "model/member_sizes.h"

#include <cmath>

#include "model/profiles.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

void SetBoxMemberSizes(WindowBox& box, const WindowSpec& descriptor) {
  namespace E = ExtrusionRec;
  double allowanceTopBottom = 0, allowanceLeftRight = 0;
  if (const SetupRecord* opener = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber)) {
    allowanceTopBottom = GetRealField(*opener, OpenerRec::R1);
    allowanceLeftRight = GetRealField(*opener, OpenerRec::R2);
  }
  const bool openerInFrame = box.Level == 0 && box.OpenerCode != 0;
  for (int s = 0; s < BoxSides; ++s) {
    const int32_t p = ProfileForSide(SideValue(box.Profiles, s), s);
    const double sight = ProfileMeasure(p, E::R5);
    const double depth = ProfileMeasure(p, E::R12);
    double shown = 0, halfDepth = 0, d = 0;
    if (SideValue(box.Outline, s)) {
      const double outlineSight = ProfileMeasure(p, E::R6);
      shown = descriptor.Options[SpecPlainSight] || outlineSight == 0 ? sight : outlineSight;
      d = depth;
    } else {
      // A shared bar is split down its middle: sight 60 and depth 70 give 30 shown, half depth 35
      // and inner offset 35 - 30 = 5. On the outline, without an outline sight size, the same
      // profile gives 60, 0 and 10.
      halfDepth = depth / 2;
      shown = sight / 2;
      d = depth / 2;
    }
    SideValue(box.SightSizes, s) = shown;
    SideValue(box.BarHalfDepths, s) = halfDepth;
    SideValue(box.InnerOffsets, s) = d - shown;
    const bool sashSide = openerInFrame || SideValue(box.Frame, s);
    // A fixed pane glazed into the frame has no sash: its glass sits in the
    // rebate of the side's own profile.
    const int32_t glassProfile = sashSide && box.SashProfile > 0 ? ProfileForSide(box.SashProfile, s) : p;
    SideValue(box.GlassOffsets, s) = ProfileMeasure(glassProfile, E::R7) + ProfileMeasure(glassProfile, E::R11);
    double allowance = 0;
    if (sashSide) {
      const double r = s == SideTop || s == SideBottom ? allowanceTopBottom : allowanceLeftRight;
      // The opener's amount counts by its size, except that a positive one is dropped when the
      // profile's sight size is negative.
      allowance = (sight >= 0 || r < 0 ? std::abs(r) : 0) + ProfileMeasure(p, E::R9);
    }
    SideValue(box.SashAllowances, s) = allowance;
    SideValue(box.GlazingLineOffsets, s) = ProfileMeasure(p, E::R10);
  }
}

void SetBoxSashSizes(WindowBox& box) {
  namespace E = ExtrusionRec;
  for (int s = 0; s < BoxSides; ++s) {
    const int32_t member = box.SashProfile > 0 ? ProfileForSide(box.SashProfile, s) : 0;
    const double sight = ProfileMeasure(member, E::R5);
    const double outlineSight = ProfileMeasure(member, E::R6);
    SideValue(box.SashMemberProfiles, s) = static_cast<int16_t>(member);
    SideValue(box.MemberOffsetsA, s) = sight;
    SideValue(box.SashExpansion, s) = outlineSight != 0 ? outlineSight : sight;
    SideValue(box.MemberOffsetsB, s) = ProfileMeasure(member, E::R8);
  }
}

// Member counts from 1 but ProfileForSide from 0; any other number measures the profile itself.
void GetProfileSize(double& size, int32_t profile, int member) {
  size = member >= 1 && member <= BoxSides ? ProfileMeasure(ProfileForSide(profile, member - 1), ExtrusionRec::R1)
                                           : ProfileMeasure(profile, ExtrusionRec::R1);
}

}  // namespace kelvor

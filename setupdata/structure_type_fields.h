#pragma once
// The fields of a structure type (construction system) by what they mean to
// the steps that read them: the labour lines of the common items, the base
// and the side junctions, and the flags that say how junctions and sill
// ends are treated.
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The structure type's fields by meaning.
namespace ConsSystemField {
// The common items: the second labour line (markup percent, labour rate
// per hour) with the second preparation-times list.
constexpr int CommonMarkup = ConsSystemRec::Labour2;
constexpr int CommonLabourRate = ConsSystemRec::Labour2 + RealBytes;
constexpr int CommonPrepTimes = ConsSystemRec::PrepTimes2;
// The base: the third labour line (markup percent, labour rate per hour)
// with the third preparation-times list, and the two grouping flags
// (flags 324 and 326) that say which wall run takes the junction allowance
// where the wall height steps down and where it steps up.
constexpr int BaseMarkup = ConsSystemRec::Labour3;
constexpr int BaseLabourRate = ConsSystemRec::Labour3 + RealBytes;
constexpr int BasePrepTimes = ConsSystemRec::PrepTimes3;
constexpr int BaseWallGrouping1 = ConsSystemRec::Toggles + 5;
constexpr int BaseWallGrouping2 = ConsSystemRec::Toggles + 7;
// The side junctions: the first labour line (minutes per sill end cut to
// an angle, labour rate per hour, markup percent) with the first
// preparation-times list.
constexpr int JunctionMinutesPerCut = ConsSystemRec::Labour1;
constexpr int JunctionLabourRate = ConsSystemRec::Labour1 + RealBytes;
constexpr int JunctionMarkup = ConsSystemRec::Labour1 + 2 * RealBytes;
constexpr int JunctionPrepTimes = ConsSystemRec::PrepTimes1;
// The three junction-level flags. Each says, where two neighbouring
// heights differ, whether the lower one takes the junction: level 1 the
// base of a connecting piece and the allowance a sill run takes backwards,
// level 2 the base of a bay pole and the allowance taken forwards, level 3
// the base of a connecting piece's top. The first two are the base's
// grouping flags, which decide the same for its wall runs.
constexpr int JunctionLevel1 = BaseWallGrouping1;
constexpr int JunctionLevel2 = BaseWallGrouping2;
constexpr int JunctionLevel3 = ConsSystemRec::Toggles + 6;
// How sill ends at a corner are cut: always mitred, mitred when the two end
// angles add up to less than 180, mitred when they add up to 180 or more
// (flags 319, 328 and 329); and the depth the sills are cut at, the type's
// corner depth (its second size).
constexpr int SillAlwaysMitred = ConsSystemRec::Toggles;
constexpr int SillMitredBelow180 = ConsSystemRec::Toggles + 9;
constexpr int SillMitredFrom180 = ConsSystemRec::Toggles + 10;
constexpr int SillCutDepth = ConsSystemRec::Sizes + RealBytes;
// The 3D walls: the frames' depth (the same second size, dimension A), the
// thickness of the wall the frames stand on (the first size, dimension B,
// which the base calculation reads as well), and whether the frames stand
// off the plan line by their depth (flag 323, on the dimensions page beside
// dimension A).
constexpr int FrameDepth = ConsSystemRec::Sizes + RealBytes;
constexpr int WallThickness = ConsSystemRec::Sizes;
constexpr int FrameOffset = ConsSystemRec::Toggles + 4;
}  // namespace ConsSystemField

}  // namespace kelvor

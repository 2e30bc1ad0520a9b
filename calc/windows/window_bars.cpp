#include "calc/windows/window_bars.h"

#include <cstdint>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/putting_parts.h"
#include "calc/windows/window_fields.h"
#include "calc/windows/window_step.h"
#include "model/bar_lengths.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/profiles.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

constexpr int16_t OriginBar = 24;

// One bar, or one piece of a reverse bar, as the design model measures it.
// Profile gives its items and reinforcement, SecondProfile (the bar's own
// profile) the measures of its end allowances.
struct MeasuredBar {
  int32_t Profile = 0;
  int32_t SecondProfile = 0;
  int32_t Finish = 0;
  int32_t EndCode1 = 0;
  int32_t EndCode2 = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
  int16_t Component = 0;
  double Length = 0;
};

// Whether a bar of the kind can start at Box: it has not been measured yet
// and the side the bar runs along (the right of a mullion's boxes, the
// bottom of a transom's) lies inside the frame that encloses the box.
bool CanStartBar(const WindowBox& box, bool mullion) {
  if (box.Marks[MarkCalculated]) return false;
  const SideBytes& edge = box.Level == 0 ? box.Outline : box.Frame;
  return !(mullion ? edge.Right : edge.Bottom);
}

// The next bar's start box, in the order mullions (BoxBefore) or transoms
// (BoxBeforeByBottom) are numbered; nullptr when every bar is measured.
WindowBox* NextBarStart(BoxList& list, bool mullion) {
  WindowBox* start = nullptr;
  for (WindowBox& box : list.Nodes) {
    if (!CanStartBar(box, mullion)) continue;
    if (!start || (mullion ? BoxBefore(box, *start) : BoxBeforeByBottom(box, *start))) start = &box;
  }
  return start;
}

// How much an end cut at Angle lengthens a bar of mitre depth Depth: its
// half depth along the cut.
double BarAngleAllowance(double depth, double angle) {
  if (angle <= 0) return 0;
  const double along = AngledEndLength(depth / 2, angle);
  return angle > 90 ? -along : along;
}

// What an end of the given code adds to the bar (a V end reaching into the
// member it meets, a welded bar end), and the mitred ends it counts.
double EndAllowance(int32_t endCode, int32_t profile, double weld, int32_t& mitredEnds) {
  if (endCode == EndV) {
    const double depth = ProfileMeasure(profile, ProfileField::MitreDepth);
    mitredEnds += 2;
    return depth - (depth - ProfileMeasure(profile, ProfileField::ButtWidth)) / 2 + weld +
           ProfileMeasure(profile, ProfileField::VAllowance);
  }
  if (endCode == EndWeldedBar) {
    mitredEnds += 1;
    return weld + ProfileMeasure(profile, ProfileField::Code7Allowance);
  }
  return 0;
}

// Whether a V-ended bar against a side of the kind at its start box is
// shortened by the frame: side kind 4 with the second switch, side kind 2
// with the first.
bool VEndShortens(const WindowBox& start, bool mullion, const MeasuredBar& bar) {
  if (mullion && bar.EndCode1 != EndV) return false;
  const uint8_t kind = mullion ? start.SideKinds.Right : start.SideKinds.Bottom;
  return (kind == SideKindSpecial4 && WindowSystemFlag(WindowSystemField::VEndSwitch2)) ||
         (kind == SideKindBar && WindowSystemFlag(WindowSystemField::VEndSwitch1));
}

// Pass 1: the bar's items, lengthened by its angle and end allowances.
void PutBar(const WindowBox& start, bool mullion, const MeasuredBar& bar, int32_t& mitredEnds) {
  const int32_t second = bar.SecondProfile;
  double first = bar.Length, priced = bar.Length;
  const double depth = ProfileMeasure(second, ProfileField::MitreDepth);
  const double angles = BarAngleAllowance(depth, bar.EndAngle1) + BarAngleAllowance(depth, bar.EndAngle2);
  priced += angles;
  if (WindowSystemFlag(WindowSystemField::BarAllowance)) first += angles;
  if (VEndShortens(start, mullion, bar)) {
    // The frame profile, or its member on the side the bar meets when it is
    // made of members.
    const int32_t frame = ProfileForSide(WindowStep.Descriptor->FrameProfile, mullion ? SideTop : SideLeft);
    first -= 2 * (ProfileMeasure(frame, ProfileField::MitreDepth) - depth);
  }
  const double weld = WindowSystemReal(WindowSystemField::WeldAllowance);
  for (int32_t code : {bar.EndCode1, bar.EndCode2}) {
    const double allowance = EndAllowance(code, second, weld, mitredEnds);
    first += allowance;
    priced += allowance;
  }
  const SetupRecord* rec = ExtrusionRecord(bar.Profile);
  if (rec) {
    PutArgs args =
        WindowPutArgs(mullion ? 2 : 1, static_cast<int16_t>(bar.Finish), bar.Component, 0, 0, OriginBar);
    SetPutEnds(args, static_cast<uint8_t>(bar.EndCode1), static_cast<uint8_t>(bar.EndCode2), bar.EndAngle1,
               bar.EndAngle2);
    args.FirstLength = first;
    args.SecondLength = priced;
    Put2List(ListAt(*rec, ExtrusionLayout, ExtrusionRec::L1), args);
  }
  ++(mullion ? WindowStep.Counts.Mullions : WindowStep.Counts.Transoms);
}

// Pass 2: the bar's reinforcement, at the bar's own length.
void PutBarRein(bool mullion, const MeasuredBar& bar) {
  const SetupRecord* rec = ExtrusionRecord(bar.Profile);
  if (!rec) return;
  Put2ListRein(static_cast<int16_t>(GetInt16Field(*rec, ProfileField::BarReinforcement)), mullion ? 2 : 1,
               bar.EndAngle1, bar.EndAngle2, static_cast<int16_t>(bar.Finish), WindowStep.SecondDimension, 0, 0,
               WindowStep.Side, 0, 0, bar.Length);
}

// The pieces of a reverse bar from Start, one put each, numbered from 1.
void PutReverseBar(BoxList& list, WindowBox& start, char barKind, int32_t& mitredEnds) {
  WindowBox* first = &start;
  WindowBox* other = nullptr;
  bool firstPiece = true;
  int32_t pieces = 0, overlapKind = 0, overlapLength = 0;
  // Each piece moves on by at least one box on either side of the bar.
  for (int32_t step = 0; first && step <= 2 * CountListNodes(list); ++step) {
    MeasuredBar bar;
    CalcReverseBarMullionTransomLength(list, *WindowStep.Descriptor, barKind, first, other, firstPiece, bar.Profile,
                                       bar.SecondProfile, bar.Finish, bar.EndCode1, bar.EndCode2, bar.EndAngle1,
                                       bar.EndAngle2, pieces, overlapKind, overlapLength, bar.Length);
    bar.Component = static_cast<int16_t>(pieces);
    PutBar(start, barKind == BarMullion, bar, mitredEnds);
  }
}

}  // namespace

void PutBars(char barKind) {
  BoxList& list = *WindowStep.Boxes;
  const bool mullion = barKind == BarMullion;
  const bool reverseBars = WindowSystemFlag(WindowSystemField::ReverseBars);
  NameWindowComponent(mullion ? "MULLION" : "TRANSOM");
  int32_t mitredEnds = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    ClearBoxMark(list, MarkCalculated);
    // Every bar marks at least its start box.
    for (int32_t bars = 0; bars < CountListNodes(list); ++bars) {
      WindowBox* start = NextBarStart(list, mullion);
      if (!start) break;
      if (pass == 1 && reverseBars && start->Level == 0) {
        PutReverseBar(list, *start, barKind, mitredEnds);
      } else {
        MeasuredBar bar;
        CalcMullionTransomLength(list, *start, *WindowStep.Descriptor, barKind, pass, bar.Profile, bar.Finish,
                                 bar.EndCode1, bar.EndCode2, bar.EndAngle1, bar.EndAngle2, bar.Length);
        bar.SecondProfile = bar.Profile;
        bar.Component = start->BoxNumber;
        if (pass == 1)
          PutBar(*start, mullion, bar, mitredEnds);
        else
          PutBarRein(mullion, bar);
      }
      start->Marks[MarkCalculated] = 1;
    }
  }
  WindowStep.Counts.Welds += mitredEnds / 2;
}

}  // namespace kelvor

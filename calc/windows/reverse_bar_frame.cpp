/*
 * Puts the outer frame of a reverse-bar window in segments, since boxes with reversed openers need
 * another variant of the frame profile than their neighbours. PutReverseBarFrame lists the frame's
 * sides with their end joints and angles, and each is walked box by box from the one FindFirstBox
 * gives. Neighbouring boxes of the same kind are run together into one length, which is put when
 * the kind changes or the side ends. The boxes come from WindowStep, which must be set up
 * beforehand, and the welds are added to its counts.
 */
#include "calc/windows/reverse_bar_frame.h"

#include <cmath>

#include "calc/partslist/putting_parts.h"
#include "calc/windows/box_members.h"
#include "calc/windows/window_fields.h"
#include "calc/windows/window_step.h"
#include "foundation/bounded_walk.h"
#include "foundation/error_log.h"
#include "model/code_matching.h"
#include "model/profiles.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

constexpr int16_t OriginFrameSegment = 22;
constexpr int NoSide = 0;

// One side of the frame as it is walked: where its ends are, what they
// meet, and how they are cut.
struct FrameSide {
  // At most one is set, for the left-hand piece of a top in two pieces. The walk then stays on
  // that one box instead of following the side.
  uint8_t FallsRight, RisesRight;  // the selectors of its first box
  int Side;
  int StartNeighbour, EndNeighbour;  // the sides its ends meet, NoSide none
  uint8_t EndCode1, EndCode2;
  double EndAngle1, EndAngle2;
};

bool IsReversedOpener(int32_t code) {
  // Two boxes share a segment when this answer is the same for both, even if their opener codes
  // differ.
  return code == 7 || code == 8 || code == 9 || code == 12 || code == 13 || code == 17;
}

bool OnOutline(const WindowBox& box, int side) {
  switch (side) {
    case FrameSideTop: return box.Outline.Top;
    case FrameSideBottom: return box.Outline.Bottom;
    case FrameSideLeft: return box.Outline.Left;
    default: return box.Outline.Right;
  }
}

// The frame profile on a side of the frame box; 0 for no side.
int32_t SideProfile(const WindowBox& frame, int side) {
  switch (side) {
    case FrameSideTop: return frame.Profiles.Top;
    case FrameSideBottom: return frame.Profiles.Bottom;
    case FrameSideLeft: return frame.Profiles.Left;
    case FrameSideRight: return frame.Profiles.Right;
    default: return 0;
  }
}

// The box's length along a frame side.
double SideExtent(const WindowBox& box, int side) {
  switch (side) {
    case FrameSideTop:
      // A raked top is measured along its slope: a box 300 wide with its heads at 400 and 0 gives
      // 500.
      if (box.Raked)
        return std::hypot(static_cast<double>(box.RightX) - box.LeftX,
                          static_cast<double>(box.HeadYLeft) - box.HeadYRight);
      return static_cast<double>(box.RightX) - box.LeftX;
    case FrameSideBottom: return static_cast<double>(box.RightX) - box.LeftX;
    case FrameSideLeft: return static_cast<double>(box.BottomY) - box.HeadYLeft;
    default: return static_cast<double>(box.BottomY) - box.HeadYRight;
  }
}

// The box that follows Box along the side: on the same side of the outline,
// its corner meeting Box's (the top is walked leftwards from the top-right
// corner, the bottom rightwards, the left downwards, the right upwards).
WindowBox* NextAlongSide(BoxList& list, const WindowBox& box, int side) {
  // Corners must meet exactly, as a gap of one unit ends the side here. A null result marks the
  // last box of the side.
  for (WindowBox& o : list.Nodes) {
    if (&o == &box || !OnOutline(o, side)) continue;
    switch (side) {
      case FrameSideTop:
        if (o.RightX == box.LeftX) return &o;
        break;
      case FrameSideBottom:
        if (o.LeftX == box.RightX) return &o;
        break;
      case FrameSideLeft:
        if (o.TopY == box.BottomY) return &o;
        break;
      default:
        if (o.BottomY == box.TopY) return &o;
        break;
    }
  }
  return nullptr;
}

// The variant of the side's profile for a segment beside reversed openings
// or beside the others: from Start along the next-variant numbers (which
// must increase), the first of Start's name that may be used so and whose
// finish suits the window's. 0 when none does.
int32_t SegmentProfile(int32_t start, bool reversed) {
  const SetupRecord* first = ExtrusionRecord(start);
  if (!first) return 0;
  const std::string name = GetTextField(*first, ProfileField::Name);
  BoundedWalk walk;
  walk.Highest = CountTableRecords(SetupTables.Extrusions);
  // Requiring each number to exceed the last ends the walk at a next number of 0 and on a chain
  // that turns back: 5, 9, 5 stops after 9. Records of another name are passed over, but their
  // next number is still followed.
  for (int64_t n = start, last = 0; n > last && WalkStep(walk, n);) {
    const SetupRecord& rec = *ExtrusionRecord(static_cast<int32_t>(n));
    if (GetTextField(rec, ProfileField::Name) == name &&
        GetFlagField(rec, reversed ? ProfileField::UsableReversed : ProfileField::UsableNormal) &&
        CodesMatch(GetInt16Field(rec, ProfileField::Finish), WindowFinish()))
      return static_cast<int32_t>(n);
    last = n;
    n = GetInt16Field(rec, ProfileField::Next);
  }
  return 0;
}

// One side of the frame in segments; adds the welded ends to MitredEnds.
void ProcessReverseBarSide(BoxList& list, const WindowBox& frame, const FrameSide& s, int32_t& mitredEnds) {
  int16_t reference = 0;
  double length = 0;
  WindowBox* box = nullptr;
  FindFirstBox(s.FallsRight, s.RisesRight, s.Side, reference, length, box);
  const int32_t sideProfile = SideProfile(frame, s.Side);
  const int32_t startProfile = SideProfile(frame, s.StartNeighbour);
  const int32_t endProfile = SideProfile(frame, s.EndNeighbour);
  const bool selector = s.FallsRight != 0 || s.RisesRight != 0;
  const double weld = WindowSystemReal(WindowSystemField::WeldAllowance);
  uint8_t code1 = s.EndCode1, code2 = EndWeldedBar;
  double angle1 = s.EndAngle1, angle2 = 0;
  int16_t ordinal = 0;
  // Each round moves on by one box, so the count of boxes bounds the walk even if their corners
  // were to lead round in a ring.
  for (int32_t step = 0; box && step <= CountListNodes(list); ++step) {
    WindowBox* next = selector ? nullptr : NextAlongSide(list, *box, s.Side);
    const bool reversed = IsReversedOpener(box->OpenerCode);
    // The same kind of box follows, so the segment only grows. Widths of 600, 600 and 800, the
    // first two reversed, give segments of 1200 and 800.
    if (next && reversed == IsReversedOpener(next->OpenerCode)) {
      length += SideExtent(*next, s.Side);
      box = next;
      continue;
    }
    const int32_t profile = SegmentProfile(sideProfile, reversed);
    if (profile == 0) FatalError("Cannot find profile in ProcessReverseBarSide", WithPutContext(""), s.Side);
    ++ordinal;
    // The corner offset is applied only where the side itself starts or ends; a joint between two
    // segments gets none.
    if (ordinal == 1) length += CornerOffsetDifference(profile, startProfile);
    if (!next) {
      code2 = s.EndCode2;
      angle2 = s.EndAngle2;
      length += CornerOffsetDifference(sideProfile, endProfile);
    }
    // Each welded end lengthens the bar by the weld allowance plus the profile's own allowance for
    // that kind of end. Other end codes add nothing and are not counted.
    for (uint8_t code : {code1, code2}) {
      if (code == EndMitred) {
        length += weld + ProfileMeasure(sideProfile, ProfileField::MAllowance);
        ++mitredEnds;
      } else if (code == EndWeldedBar) {
        length += weld + ProfileMeasure(sideProfile, ProfileField::Code7Allowance);
        ++mitredEnds;
      }
    }
    if (reversed) {
      std::swap(code1, code2);
      std::swap(angle1, angle2);
    }
    PutArgs args = WindowPutArgs(reference, WindowFinish(), ordinal, 0, 0, OriginFrameSegment);
    SetPutEnds(args, code1, code2, angle1, angle2);
    // The put carries both lengths, the one reduced for the end angles and the full one. The
    // allowances come from the side's own profile, the parts from the list of the chosen variant.
    args.FirstLength = MitreReducedLength(length, sideProfile, angle1, angle2);
    args.SecondLength = length;
    Put2List(ListAt(*ExtrusionRecord(profile), ExtrusionLayout, ExtrusionRec::L1), args);
    if (!next) break;
    length = SideExtent(*next, s.Side);
    code1 = EndWeldedBar;
    angle1 = 0;
    box = next;
  }
}

}  // namespace

void FindFirstBox(uint8_t fallsRight, uint8_t risesRight, int side, int16_t& reference, double& extent,
                  WindowBox*& box) {
  reference = side == FrameSideTop || side == FrameSideBottom ? 1 : 2;
  box = nullptr;
  // Only boxes of level 0 are considered, and a selector takes precedence over the side. Without
  // one, the box sought lies at the corner where NextAlongSide's direction begins: top right for
  // the top, bottom left for the bottom, top left for the left, bottom right for the right.
  for (WindowBox& b : WindowStep.Boxes->Nodes) {
    if (b.Level != 0) continue;
    bool found;
    if (fallsRight != 0)
      found = b.FlatLeft == fallsRight;
    else if (risesRight != 0)
      found = b.FlatRight == risesRight;
    else if (side == FrameSideTop)
      found = b.Outline.Top && b.Outline.Right;
    else if (side == FrameSideBottom)
      found = b.Outline.Bottom && b.Outline.Left;
    else if (side == FrameSideLeft)
      found = b.Outline.Top && b.Outline.Left;
    else
      found = b.Outline.Bottom && b.Outline.Right;
    if (found) {
      box = &b;
      break;
    }
  }
  if (!box) FatalError("Error in FindFirstBox", WithPutContext(""), side);
  // The piece found by a selector takes the box's RakeWidth, any other the box's extent along the
  // side.
  extent = fallsRight != 0 || risesRight != 0 ? box->RakeWidth : SideExtent(*box, side);
}

void PutReverseBarFrame(const WindowBox& frame) {
  NameWindowComponent("FRAME");
  const MemberSet set = FrameMemberSet(WindowStepSystem());
  const auto code = [&](int corner) { return set.CornerCodes[static_cast<std::size_t>(corner)]; };
  // The two members meeting at a corner share its angle, so each is cut at half of it: 90 gives
  // 45, 120 gives 60. The bottom corners are taken as square and use 45 directly.
  const double left = frame.CornerTopLeft / 2, right = frame.CornerTopRight / 2, rake = frame.CornerRake / 2;
  std::vector<FrameSide> sides;
  // A head with a level part is put as two pieces meeting at the head corner. That end has no
  // neighbouring side, and both pieces are cut there at half the rake angle.
  if (frame.Raked && frame.FlatLeft) {
    sides.push_back({1, 0, FrameSideTop, NoSide, FrameSideLeft, code(CornerHead), code(CornerTopLeft), rake, 45});
    sides.push_back(
        {0, 0, FrameSideTop, FrameSideRight, NoSide, code(CornerTopRight), code(CornerHead), right, rake});
  } else if (frame.Raked && frame.FlatRight) {
    sides.push_back({0, 0, FrameSideTop, FrameSideRight, NoSide, code(CornerTopRight), code(CornerHead), 45, rake});
    sides.push_back({0, 1, FrameSideTop, NoSide, FrameSideLeft, code(CornerHead), code(CornerTopLeft), rake, left});
  } else {
    sides.push_back(
        {0, 0, FrameSideTop, FrameSideRight, FrameSideLeft, code(CornerTopRight), code(CornerTopLeft), right, left});
  }
  // The start and end of each side must follow the direction in which NextAlongSide walks it, or
  // the joints and angles would land on the wrong ends.
  sides.push_back({0, 0, FrameSideBottom, FrameSideLeft, FrameSideRight, code(CornerBottomLeft),
                   code(CornerBottomRight), 45, 45});
  sides.push_back(
      {0, 0, FrameSideLeft, FrameSideTop, FrameSideBottom, code(CornerTopLeft), code(CornerBottomLeft), left, 45});
  sides.push_back({0, 0, FrameSideRight, FrameSideBottom, FrameSideTop, code(CornerBottomRight),
                   code(CornerTopRight), 45, right});
  int32_t mitredEnds = 0;
  for (const FrameSide& s : sides) ProcessReverseBarSide(*WindowStep.Boxes, frame, s, mitredEnds);
  // Both bars at a weld count their end, so two ends make one weld: four mitred sides of one
  // segment give 8 ends and 4 welds. Halving waits for the whole frame because a side may have an
  // odd count. With only the top corners mitred, the sides count 2, 1, 1 and 0, which makes 2
  // welds, while halving side by side would give 1.
  WindowStep.Counts.Welds += mitredEnds / 2;
}

}  // namespace kelvor

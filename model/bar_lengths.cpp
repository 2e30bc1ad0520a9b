#include "model/bar_lengths.h"

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "model/box_marks.h"
#include "model/profiles.h"
#include "model/setup_chains.h"
#include "setupdata/product_systems.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

constexpr int32_t EndReachesIn = 5;   // the bar reaches into the member it meets
constexpr int32_t EndNeverAngled = 4;
constexpr int32_t EndAtClassChange = 7;
// The window system's flag that gives angled bar ends kind 2 (else 6).
constexpr int AngledEndKind2 = 209;

// The two ends of a bar and the side it runs along: a mullion runs down the
// right side of its boxes from their top to their bottom, a transom along
// their bottom from their left to their right.
struct BarSides {
  bool Mullion;
  int Start, End;
};

BarSides SidesOf(char direction) {
  bool mullion = direction == '1';
  return {mullion, mullion ? SideTop : SideLeft, mullion ? SideBottom : SideRight};
}

int16_t BarProfile(const WindowBox& b, const BarSides& s) { return s.Mullion ? b.Profiles.Right : b.Profiles.Bottom; }
int16_t BarFinish(const WindowBox& b, const BarSides& s) {
  return s.Mullion ? b.RightProfileFinish : b.BottomProfileFinish;
}
uint8_t BarSideKind(const WindowBox& b, const BarSides& s) {
  return s.Mullion ? b.SideKinds.Right : b.SideKinds.Bottom;
}
// The extent of the box along the bar.
int64_t Extent(const WindowBox& b, const BarSides& s) {
  return s.Mullion ? int64_t{b.BottomY} - b.HeadYRight : int64_t{b.RightX} - b.LeftX;
}
// The bar stops at the far end of the box.
bool BarStops(const WindowBox& b, const BarSides& s, int layout) {
  const MemberLayout& m = b.Members[static_cast<std::size_t>(layout - 1)];
  return s.Mullion ? m.BottomRunsRight : m.RightRunsBelow;
}

// O lies after B on the bar's measured side: below B with the same right
// side for a mullion, right of B with the same bottom for a transom.
bool FollowsAlongBar(const WindowBox& o, const WindowBox& b, const BarSides& s) {
  return s.Mullion ? o.TopY == b.BottomY && o.RightX == b.RightX : o.LeftX == b.RightX && o.BottomY == b.BottomY;
}

// The box of the same level that the bar runs on into after B; nullptr
// when the list has none.
WindowBox* NextAlongBar(BoxList& list, const WindowBox& b, const BarSides& s) {
  for (WindowBox& o : list.Nodes)
    if (&o != &b && o.Level == b.Level && FollowsAlongBar(o, b, s)) return &o;
  return nullptr;
}

// The deduction where an end of the bar lies on the frame: the sash
// allowance of that side and, inside an internal box, whose frame is a
// sash, the member offsets of the sash (only B with end kind 5). A bar of
// the window's own frame (level 0) ends on the window frame, not on the
// sash of the box beside it: the sash's offsets do not shorten it, and the
// bar comes out the same whichever of its two sides opens.
double FrameEndDeduction(const WindowBox& b, int side, int32_t kind) {
  double offsets = 0;
  if (b.Level > 0) {
    offsets = SideValue(b.MemberOffsetsB, side);
    if (kind != EndReachesIn) offsets += SideValue(b.MemberOffsetsA, side);
  }
  return offsets + SideValue(b.SashAllowances, side);
}

// The end is cut against the member it meets: it lies on the frame, or does
// not reach into the member.
bool MeetsMember(const WindowBox& b, int side, int32_t kind) {
  return SideValue(b.Frame, side) || kind != EndReachesIn;
}

// The deduction where an end meets a member: its sight size, or with end
// kind 5 in the first layout the half depth the bar reaches into a bar it
// meets (at a crossing, or off the outline), as a negative deduction.
double MemberEndDeduction(const WindowBox& b, int side, int32_t kind, int layout, bool crossing) {
  if (MeetsMember(b, side, kind)) return SideValue(b.SightSizes, side);
  if (layout == 1 && (crossing || !SideValue(b.Outline, side))) return -SideValue(b.BarHalfDepths, side);
  return 0;
}

double RakeDivided(const WindowBox& b, double d) { return b.Raked ? SafeDivide(d, b.RakeCosine, d) : d; }

double EndDeduction(int32_t profile) { return ProfileMeasure(profile, ExtrusionRec::R15); }

// A box counts as opening for the reverse-bar classes.
bool ReverseOpener(const WindowBox* b) {
  switch (b->OpenerCode) {
    case 7: case 8: case 9: case 12: case 13: case 17: return true;
    default: return false;
  }
}

int32_t ReverseBarClass(const WindowBox* a, const WindowBox* b) {
  if (!a || !b) return 0;
  const bool oa = ReverseOpener(a), ob = ReverseOpener(b);
  return oa ? (ob ? 2 : 4) : (ob ? 3 : 1);
}

// The extents of the pair along the bar, how they overlap and by how much.
void PairOverlap(const WindowBox* a, const WindowBox* b, const BarSides& s, int32_t& kind, int32_t& length) {
  if (!a || !b) {
    kind = 0;
    length = 0;
    return;
  }
  const int32_t a1 = s.Mullion ? a->HeadYRight : a->LeftX, a2 = s.Mullion ? a->BottomY : a->RightX;
  const int32_t b1 = s.Mullion ? b->HeadYLeft : b->LeftX, b2 = s.Mullion ? b->BottomY : b->RightX;
  kind = RangeOverlap(a1, a2, b1, b2, false);
  switch (kind) {
    case 1: length = a2 - b1; break;
    case 2: length = b2 - a1; break;
    case 3: length = a2 - a1; break;
    case 4: length = b2 - b1; break;
    default: break;
  }
}

int32_t PairEnd(const WindowBox* b, const BarSides& s) { return s.Mullion ? b->BottomY : b->RightX; }

// The next level-0 box on the measured side (FindNextl_p), which the bar's
// member flags may end, and on the other side (FindNextr_p).
WindowBox* NextFirstBox(BoxList& list, const WindowBox& b, const BarSides& s) {
  if (BarStops(b, s, 1)) return nullptr;
  for (WindowBox& o : list.Nodes)
    if (o.Level == 0 && FollowsAlongBar(o, b, s)) return &o;
  FatalError("Error in FindNextl_p", "", 0);
  return nullptr;
}

WindowBox* NextOtherBox(BoxList& list, const WindowBox& b, const BarSides& s) {
  for (WindowBox& o : list.Nodes)
    if (o.Level == 0 && (s.Mullion ? o.TopY == b.BottomY && o.LeftX == b.LeftX
                                   : o.LeftX == b.RightX && o.TopY == b.TopY))
      return &o;
  FatalError("Error in FindNextr_p", "", 0);
  return nullptr;
}

// The box across the bar from its first box at the bar's start.
WindowBox* FirstAdjacent(BoxList& list, const WindowBox& b, const BarSides& s) {
  for (WindowBox& o : list.Nodes)
    if (o.Level == 0 && (s.Mullion ? o.LeftX == b.RightX && o.HeadYLeft == b.HeadYRight
                                   : o.TopY == b.BottomY && o.LeftX == b.LeftX))
      return &o;
  FatalError(s.Mullion ? "Box not found in FindMullionFirstAdjacent" : "Box not found in FindTransomFirstAdjacent",
             "", 0);
  return nullptr;
}

// Marks the boxes along the bar from B with mark 9, as far as the bar runs.
void MarkBarRun(BoxList& list, WindowBox& b, const BarSides& s) {
  WindowBox* cur = &b;
  for (int32_t step = 0; cur && step <= CountListNodes(list); ++step) {
    cur->Marks[MarkCalculated] = 1;
    cur = BarStops(*cur, s, 1) ? nullptr : NextAlongBar(list, *cur, s);
  }
}

// The first variant of the bar's profile whose class flag for Class is set.
int32_t ProfileForClass(int32_t barProfile, int32_t cls) {
  namespace E = ExtrusionRec;
  const int flag = cls == 1 ? E::G10 : cls == 2 ? E::G9 : cls == 3 ? E::G12 : E::G11;
  int32_t found = FirstInChain(SetupTables.Extrusions, barProfile, E::N1,
                               [&](int32_t, const SetupRecord& ext) { return GetFlagField(ext, flag); });
  if (found == 0) FatalError("Cannot find profile in CalcReverseBarMullionTransomLength", "", cls);
  return found;
}

}  // namespace

void EndKindsFromSystem(const WindowSpec& descriptor, int32_t sideKind, int32_t& startKind, int32_t& endKind) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  const int offset = sideKind == SideKindSpecial4 ? PLSystemRec::CutCodes + 2 : PLSystemRec::CutCodes;
  startKind = endKind = system ? GetByteField(*system, offset) : 0;
}

void EndKindsFromAngles(const WindowSpec& descriptor, int32_t& startKind, int32_t& endKind, double startAngle,
                        double endAngle) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  const int32_t angled = system && GetFlagField(*system, AngledEndKind2) ? 2 : 6;
  if (startAngle > 0 && startKind != EndNeverAngled) startKind = angled;
  if (endAngle > 0 && endKind != EndNeverAngled) endKind = angled;
}

void CalcMullionTransomLength(BoxList& list, WindowBox& box, const WindowSpec& descriptor, char direction, int layout,
                              int32_t& profile, int32_t& finish, int32_t& startKind, int32_t& endKind,
                              double& startAngle, double& endAngle, double& length) {
  const BarSides s = SidesOf(direction);
  const size_t member = static_cast<std::size_t>(layout - 1);
  double d = 0;
  int64_t extent = 0;
  startAngle = endAngle = 0;
  EndKindsFromSystem(descriptor, BarSideKind(box, s), startKind, endKind);
  if (SideValue(box.Frame, s.Start)) {
    double onFrame = FrameEndDeduction(box, s.Start, startKind);
    d += s.Mullion ? RakeDivided(box, onFrame) : onFrame;
  }
  profile = BarProfile(box, s);
  finish = BarFinish(box, s);
  d += EndDeduction(profile);
  const MemberLayout& first = box.Members[member];
  if (s.Mullion && box.Raked && MeetsMember(box, s.Start, startKind)) {
    d += RakeDivided(box, box.SightSizes.Top);
    startAngle = box.CornerTopRight;
  } else {
    d += MemberEndDeduction(box, s.Start, startKind, layout, s.Mullion ? first.TopCrossing : first.LeftCrossing);
  }
  // Down (or along) the bar while the member flags say it runs on; a list
  // that lacks the box the bar runs into ends the bar there.
  WindowBox* cur = &box;
  for (int32_t step = 0; step < CountListNodes(list) && !BarStops(*cur, s, layout); ++step) {
    WindowBox* next = NextAlongBar(list, *cur, s);
    if (!next) break;
    cur->Marks[MarkCalculated] = 1;
    extent += Extent(*cur, s);
    cur = next;
  }
  cur->Marks[MarkCalculated] = 1;
  extent += Extent(*cur, s);
  const MemberLayout& last = cur->Members[member];
  d += MemberEndDeduction(*cur, s.End, endKind, layout, s.Mullion ? last.BottomCrossing : last.RightCrossing);
  if (SideValue(cur->Frame, s.End)) d += FrameEndDeduction(*cur, s.End, endKind);
  d += EndDeduction(profile);
  EndKindsFromAngles(descriptor, startKind, endKind, startAngle, endAngle);
  length = static_cast<double>(extent) - d;
}

void CalcReverseBarMullionTransomLength(BoxList& list, const WindowSpec& descriptor, char direction,
                                        WindowBox*& firstBox, WindowBox*& otherBox, bool& firstPiece, int32_t& profile,
                                        int32_t& barProfile, int32_t& finish, int32_t& startKind, int32_t& endKind,
                                        double& startAngle, double& endAngle, int32_t& pieceCount, int32_t& overlapKind,
                                        int32_t& overlapLength, double& length) {
  const BarSides s = SidesOf(direction);
  double d = 0;
  startAngle = endAngle = 0;
  EndKindsFromSystem(descriptor, BarSideKind(*firstBox, s), startKind, endKind);
  barProfile = BarProfile(*firstBox, s);
  finish = BarFinish(*firstBox, s);
  if (firstPiece) {
    double sight = SideValue(firstBox->SightSizes, s.Start);
    if (s.Mullion && firstBox->Raked) {
      sight = RakeDivided(*firstBox, sight);
      startAngle = firstBox->CornerTopRight;
    }
    d += sight;
    MarkBarRun(list, *firstBox, s);
    otherBox = FirstAdjacent(list, *firstBox, s);
    PairOverlap(firstBox, otherBox, s, overlapKind, overlapLength);
    firstPiece = false;
  } else {
    startKind = EndAtClassChange;
  }
  int64_t extent = overlapLength;
  d += EndDeduction(barProfile);
  // Along the bar pair by pair until the class of the pair changes.
  const int32_t cls = ReverseBarClass(firstBox, otherBox);
  profile = barProfile;
  for (int32_t step = 0; step <= 2 * CountListNodes(list); ++step) {
    WindowBox* a = firstBox;
    WindowBox* b = otherBox;
    const bool sameEnd = PairEnd(a, s) == PairEnd(b, s);
    const bool moveA = overlapKind == 1 || overlapKind == 3 || (overlapKind == 4 && sameEnd);
    const bool moveB = overlapKind == 2 || (overlapKind == 3 && sameEnd) || overlapKind == 4;
    // Boxes that do not overlap along the bar end the bar line.
    firstBox = overlapKind < 1 || overlapKind > 4 ? nullptr : moveA ? NextFirstBox(list, *a, s) : a;
    otherBox = firstBox && moveB ? NextOtherBox(list, *b, s) : firstBox ? b : nullptr;
    PairOverlap(firstBox, otherBox, s, overlapKind, overlapLength);
    if (ReverseBarClass(firstBox, otherBox) != cls) {
      profile = ProfileForClass(barProfile, cls);
      if (firstBox)
        endKind = EndAtClassChange;
      else
        d += SideValue(a->SightSizes, s.End);
      d += EndDeduction(profile);
      ++pieceCount;
      break;
    }
    extent += overlapLength;
  }
  if (cls == 2 || cls == 4) {
    std::swap(startKind, endKind);
    std::swap(startAngle, endAngle);
    if (startAngle != 0) startAngle = 180 - startAngle;
    if (endAngle != 0) endAngle = 180 - endAngle;
  }
  EndKindsFromAngles(descriptor, startKind, endKind, startAngle, endAngle);
  length = static_cast<double>(extent) - d;
}

}  // namespace kelvor

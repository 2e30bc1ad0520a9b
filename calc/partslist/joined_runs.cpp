#include "calc/partslist/joined_runs.h"

#include <limits>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "model/spread_evenly.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

// Member roles.
constexpr int SinglePiece = 1, FirstPiece = 2, LastPiece = 3, MiddlePiece = 4, FirstJointPart = 5;

// A run being cut: its group, its lengths, the put's arguments (whose end
// angles become 0 at the ends that turn into joints) and the offsets of the
// uncut part from the run's two ends.
struct Run {
  EntryChain& Chain;
  const ItemLinkList& Members;
  const LinkLengths& Lengths;
  PutArgs Args;
  uint8_t Override1;
  uint8_t Override2;
  double RunLength;     // the put's first length, along which holes are placed
  double StartOffset;   // from the run's start to the uncut part
  double EndOffset;     // from the uncut part to the run's end
  double Remaining;     // the uncut length
  bool SecondTaken = false;  // the priced length went with the first piece put
};

void PutMember(Run& run, const ItemLink& member, double length, double offset1, double offset2, bool first, bool last,
               bool priced) {
  PutArgs args = run.Args;
  args.FirstLength = length;
  args.SecondLength = priced && !run.SecondTaken ? run.Lengths.SecondLength : 0;
  LinkLengths lengths = Put2ListItem_p(member, args);
  if (!lengths.Applies) return;
  lengths.Deduction1 += offset1;
  lengths.Deduction2 += offset2;
  Put2ListEntry(run.Chain, member, lengths, args, run.Override1, run.Override2, first, last, run.RunLength);
  if (priced) run.SecondTaken = true;
}

// One piece of the run with the member of its role, Offset1 and Offset2 from
// the run's two ends, and the joint parts when it makes a joint.
void PutJoinPiece(Run& run, int role, double length, double offset1, double offset2, bool first, bool last,
                  bool jointParts) {
  PutMember(run, run.Members.Links[static_cast<std::size_t>(role - 1)], length, offset1, offset2, first, last, true);
  if (!jointParts) return;
  for (std::size_t i = FirstJointPart - 1; i < run.Members.Links.size(); ++i)
    PutMember(run, run.Members.Links[i], length, offset1, offset2, first, last, false);
}

// The length of the next piece from one end: spacings are taken from the
// list at Next (stepping by Step, while Next stays within Low..High) while
// the joint after them stays within the bar and, from the start, within the
// half-length test; the first spacing is taken in any case. With Mid the
// joint falls in the middle of a spacing, and Carry becomes the half of that
// spacing which the next piece from this end begins with.
double NextPieceLength(const PositionList& list, int& next, int step, int low, int high, double offset, double bar,
                       double remaining, bool mid, bool halfTest, double& carry) {
  carry = 0;
  double accepted = 0;
  bool firstSpacing = true;
  for (; next >= low && next <= high; firstSpacing = false) {
    double s = list[static_cast<std::size_t>(next)];
    double joint = offset + (mid ? s / 2 : s);
    if (joint <= bar && (!halfTest || joint <= (s + remaining) / 2)) {
      offset += s;
      accepted = s;
      next += step;
      continue;
    }
    if (firstSpacing) {
      offset += mid ? s / 2 : s;
      carry = mid ? s / 2 : 0;
      next += step;
      return offset;
    }
    break;
  }
  // The joint goes back into the middle of the last spacing taken, also when
  // the list ran out.
  if (mid && !firstSpacing) {
    offset -= accepted / 2;
    carry = accepted / 2;
  }
  return offset;
}

}  // namespace

int32_t CheckJoinGroup(const SetupRecord& group) {
  const ItemLinkList& members = StockGroupMembers(group);
  bool ok = members.Links.size() >= 4;
  for (std::size_t i = 1; ok && i < 4; ++i) ok = members.Links[i].Element == members.Links[0].Element;
  const SetupRecord* item = ok && members.Links[0].Element > 0 ? StockItemRecord(members.Links[0].Element) : nullptr;
  int32_t bar = item ? GetInt32Field(*item, StockItemRec::StockLength) : 0;
  // A bar of no length or a negative one could never be cut into pieces.
  if (bar <= 0) FatalError("Logic Error in Join Stock Group", GetTextField(group, StockGroupRec::GroupName), 0);
  return bar;
}

void Put2ListJoinAtPositions(EntryChain& chain, const SetupRecord& group, const LinkLengths& lengths,
                             const PutArgs& args, uint8_t override1, uint8_t override2, const PositionList* positions,
                             bool mid) {
  double bar = CheckJoinGroup(group);
  Run run{chain,   StockGroupMembers(group), lengths,           args, override1, override2, args.FirstLength,
          lengths.Deduction1, lengths.Deduction2, lengths.CutLength};
  const PositionList none;
  const PositionList& list = positions ? *positions : none;
  // The list is used from both ends: the start side from its head, the end
  // side from its tail, until they meet.
  int head = 0, tail = static_cast<int>(list.size()) - 1;
  double startCarry = -lengths.Deduction1, endCarry = -lengths.Deduction2;
  bool firstOpen = true, lastOpen = true;
  while (head <= tail && run.Remaining > bar) {
    double carry = 0;
    double piece = NextPieceLength(list, head, 1, head, tail, startCarry, bar, run.Remaining, mid, true, carry);
    PutJoinPiece(run, firstOpen ? FirstPiece : MiddlePiece, piece, run.StartOffset,
                 run.EndOffset + run.Remaining - piece, firstOpen, false, !firstOpen);
    firstOpen = false;
    run.Args.EndAngle1 = 0;
    run.StartOffset += piece;
    run.Remaining -= piece;
    startCarry = carry;
    if (head > tail || run.Remaining <= bar) break;
    piece = NextPieceLength(list, tail, -1, head, tail, endCarry, bar, run.Remaining, mid, false, carry);
    PutJoinPiece(run, lastOpen ? LastPiece : MiddlePiece, piece, run.StartOffset + run.Remaining - piece,
                 run.EndOffset, false, lastOpen, true);
    lastOpen = false;
    run.Args.EndAngle2 = 0;
    run.EndOffset += piece;
    run.Remaining -= piece;
    endCarry = carry;
  }
  if (run.Remaining <= 0) return;
  bool cutBefore = !firstOpen || !lastOpen;
  int role = !cutBefore ? SinglePiece : firstOpen ? FirstPiece : lastOpen ? LastPiece : MiddlePiece;
  PutJoinPiece(run, role, run.Remaining, run.StartOffset, run.EndOffset, firstOpen, lastOpen, cutBefore);
}

void Put2ListJoinEqually(EntryChain& chain, const SetupRecord& group, const LinkLengths& lengths, const PutArgs& args,
                         uint8_t override1, uint8_t override2) {
  double bar = CheckJoinGroup(group);
  int32_t pieces = CeilReal(lengths.CutLength / bar);
  if (pieces < 1) return;
  int32_t total = RoundEps(lengths.CutLength);
  // The piece count is a 16-bit count.
  if (pieces > std::numeric_limits<int16_t>::max())
    FatalError("Too many pieces in Put2ListJoinEqually", GetTextField(group, StockGroupRec::GroupName), pieces);
  MemoryBlock table = TakeLengthTable(pieces, "Out of Memory in Put2ListJoinEqually");
  std::vector<int32_t> parts(static_cast<std::size_t>(pieces));
  SpreadEvenly(total, true, parts);
  Run run{chain,   StockGroupMembers(group), lengths,           args, override1, override2, args.FirstLength,
          lengths.Deduction1, lengths.Deduction2, static_cast<double>(total)};
  for (int32_t i = 1; i <= pieces; ++i) {
    double piece = parts[static_cast<std::size_t>(i - 1)];
    int role = pieces == 1 ? SinglePiece : i == 1 ? FirstPiece : i == pieces ? LastPiece : MiddlePiece;
    run.Remaining -= piece;
    PutJoinPiece(run, role, piece, run.StartOffset, run.EndOffset + run.Remaining, i == 1, i == pieces, i < pieces);
    run.StartOffset += piece;
    run.Args.EndAngle1 = 0;
  }
}

}  // namespace kelvor

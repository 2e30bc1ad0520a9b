/*
 * Turns a sill, the items of its square ends and a reinforcement into puts on the parts list. The
 * sill's put drives the rest: it puts the sill's own links, then the end items once for each end,
 * then hands over to the reinforcement chain. Each path fills its arguments through one helper and
 * ends in Put2List, and a bad table number stops the run as a pricing error.
 */
#include "calc/partslist/component_puts.h"

#include "calc/partslist/position_lists.h"
#include "foundation/bounded_walk.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The glass put uses origins 1 and 2 for its area and perimeter items, so the values here start at
// 3.
constexpr int16_t OriginEndItems = 3;
constexpr int16_t OriginSill = 4;
constexpr int16_t OriginReinforcement = 5;
constexpr uint8_t SquareEnd = 3;
constexpr uint8_t MitredEnd = 2;

// An end code that is neither square nor mitred adds nothing, so that end keeps its length.
double SillExtension(const SetupRecord& sill, uint8_t endCode) {
  if (endCode == SquareEnd) return GetInt32Field(sill, SillRec::N2);
  if (endCode == MitredEnd) return GetRealField(sill, SillRec::R3);
  return 0;
}

void ReinforcementError(int32_t n) { FatalError("PRICING ERROR in Put2ListRein ", WithPutContext(""), n); }

// The arguments of a helper's put: its reference, the end codes and angles
// (the angles also for the pivots), and the component it belongs to.
PutArgs HelperArgs(int16_t reference, uint8_t code1, uint8_t code2, double angle1, double angle2, int16_t finish,
                   double secondDimension, int16_t component, int16_t side, int16_t origin) {
  PutArgs args;
  args.Reference = reference;
  SetPutEnds(args, code1, code2, angle1, angle2);
  args.Finish = finish;
  args.SecondDimension = secondDimension;
  args.Component = component;
  args.Side = side;
  args.Origin = origin;
  return args;
}

}  // namespace

void Put2ListEndItems(uint8_t endCode, int16_t finish, double secondDimension, int16_t component, int16_t side,
                      bool selector, const ItemLinkList& listA, const ItemLinkList& listB) {
  if (endCode != SquareEnd) return;
  PutArgs args =
      HelperArgs(1, SquareEnd, SquareEnd, 0, 0, finish, secondDimension, component, side, OriginEndItems);
  args.FirstLength = 1;
  Put2List(selector ? listB : listA, args);
}

void Put2ListSill(const SillPut& put) {
  if (put.Sill <= 1) return;
  const SetupRecord* sill = TableRecord(SetupTables.Sills, put.Sill);
  if (!sill) FatalError("PRICING ERROR in Put2ListSill ", WithPutContext(""), put.Sill);
  PutArgs args = HelperArgs(1, put.EndCode1, put.EndCode2, put.EndAngle1, put.EndAngle2, put.Finish,
                            put.SecondDimension, put.Component, put.Side, OriginSill);
  args.FirstLength = put.FirstLength;
  args.SecondLength = put.SecondLength;
  // A copy, because the adjustment below changes the list and the caller's put is const. The
  // arguments hold a pointer to it, so it must outlive the Put2List call.
  PositionList positions = put.Positions;
  if (!put.NoExtensions) {
    // With extensions of 50 and 30, a first length of 1000 becomes 1080, and the position list is
    // adjusted by -50 and -30.
    double extension1 = SillExtension(*sill, put.EndCode1), extension2 = SillExtension(*sill, put.EndCode2);
    args.FirstLength += extension1 + extension2;
    args.SecondLength += extension1 + extension2;
    AdjustListEnds(positions, -extension1, -extension2);
  }
  args.Positions1 = &positions;
  Put2List(ListAt(*sill, SillLayout, SillRec::L1), args);
  Put2ListEndItems(put.EndCode1, put.Finish, put.SecondDimension, put.Component, put.Side, put.EndItemSelector1,
                   ListAt(*sill, SillLayout, SillRec::L2), ListAt(*sill, SillLayout, SillRec::L3));
  Put2ListEndItems(put.EndCode2, put.Finish, put.SecondDimension, put.Component, put.Side, put.EndItemSelector2,
                   ListAt(*sill, SillLayout, SillRec::L4), ListAt(*sill, SillLayout, SillRec::L5));
  // Takes the length from the put and not from the arguments, so the extensions added above never
  // reach the reinforcement or its choice of range.
  Put2ListRein(static_cast<int16_t>(GetInt16Field(*sill, SillRec::N4)), 1, put.EndAngle1, put.EndAngle2, put.Finish,
               put.SecondDimension, put.Component, 0, put.Side, 0, 0, put.FirstLength);
}

void Put2ListRein(int16_t reinforcement, int16_t mode, double endAngle1, double endAngle2, int16_t finish,
                  double secondDimension, int16_t component, uint8_t flagByte, int16_t side, int32_t size1,
                  int32_t size2, double length) {
  if (reinforcement == 0) return;
  const SetupRecord* chosen = nullptr;
  BoundedWalk walk{1, SetupTables.ReinforcingCount, true};
  // The chosen test comes before the step, so a bad link after the matching record is never
  // followed and does not stop the run.
  for (int32_t n = reinforcement; !chosen && WalkStep(walk, n);) {
    const SetupRecord* rec = TableRecord(SetupTables.Reinforcing, n);
    if (!rec) ReinforcementError(n);
    int32_t low = GetInt32Field(*rec, mode == 1 ? ReinforcingRec::N2 : ReinforcingRec::N4);
    int32_t high = GetInt32Field(*rec, mode == 1 ? ReinforcingRec::N3 : ReinforcingRec::N5);
    if (RealInRange(low, high, length)) chosen = rec;
    n = GetInt16Field(*rec, ReinforcingRec::N1);
  }
  // Tested before the empty result, so a broken chain is not mistaken for one in which no range
  // suits.
  if (walk.Fault) ReinforcementError(static_cast<int32_t>(walk.FaultAt));
  if (!chosen) return;
  // Without this flag both ends are put as square even when their angles are above 0; the angles
  // themselves are still passed on.
  bool angled = GetFlagField(*chosen, ReinforcingRec::G5);
  PutArgs args = HelperArgs(mode, endAngle1 > 0 && angled ? MitredEnd : SquareEnd,
                            endAngle2 > 0 && angled ? MitredEnd : SquareEnd, endAngle1, endAngle2, finish,
                            secondDimension, component, side, OriginReinforcement);
  args.FlagByte = flagByte;
  args.Size1 = size1;
  args.Size2 = size2;
  // The range was matched on the full length, before the clearance: a length of 1000 with a
  // clearance of 5 is looked up as 1000 and cut to 990.
  args.FirstLength = args.SecondLength = length - 2 * GetRealField(*chosen, ReinforcingRec::R1);
  Put2List(ListAt(*chosen, ReinforcingLayout, ReinforcingRec::L1), args);
}

}  // namespace kelvor

/*
 * Expands a component's item links into parts-list entries. RunLinks goes over the links twice:
 * first to find a group that cuts the sizes back, then to size each link with Put2ListItem_p and
 * hand those that apply to PutLink. PutLink collects one link's entries in a chain and appends it
 * to the list; for a kit it leads back into RunLinks for the members, and the depth passed along
 * bounds that recursion. The puts share BDList's state: its suppress byte, its common items and
 * the flag that marks a roof put.
 */
#include "calc/partslist/putting_parts.h"

#include <limits>
#include <string>
#include <utility>

#include "calc/partslist/joined_runs.h"
#include "calc/partslist/machining_holes.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/setup_lookups.h"
#include "model/structures.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

bool IsAngledCode(uint8_t code) {
  return code == 2 || code == 6 || code == 9 || (code >= 90 && code <= 167) || (code >= 177 && code <= 185);
}

// Zero is refused along with numbers beyond the tables. Put2ListItem_p stops on such an element,
// which is why the code after it uses the group record without a null test.
bool ElementIsValid(int16_t element) {
  if (element > 0) return element <= SetupTables.StockItemCount && StockItemRecord(element);
  if (element < 0) return -element <= SetupTables.StockGroupCount && StockGroupRecord(-element);
  return false;
}

// The link applies in the current design mode: always for windows and bays,
// for conservatories when its script option is 0 or set, never for houses.
bool AppliesInDesignMode(const ItemLink& link) {
  uint8_t mode = StructureTable.DesignMode;
  if (IsWindowMode(mode) || IsBayMode(mode)) return true;
  if (IsConservatoryMode(mode)) return IsScriptOptionSet(link.OptionCode);
  return false;
}

int32_t GroupType(const SetupRecord& group) { return GetInt16Field(group, StockGroupRec::GroupType); }

std::string GroupName(const SetupRecord& group) { return GetTextField(group, StockGroupRec::GroupName); }

// A group that contains itself, directly or through other groups, would be
// put without end: no chain of groups is deeper than the groups there are.
void CheckGroupDepth(int depth, const SetupRecord& group) {
  if (depth > SetupTables.StockGroupCount) FatalError("Stock Group Loop in Put2ListGroupMembers", GroupName(group), 0);
}

void RunLinks(const ItemLinkList& links, const PutArgs& args, uint8_t override1, uint8_t override2, int depth);

// Types 1 and 7: the members, the link's quantity times, with the link's
// lengths and its end codes over the members' own.
void Put2ListGroupMembers(const ItemLink& link, const SetupRecord& group, const LinkLengths& lengths,
                          const PutArgs& args, int depth) {
  const ItemLinkList& members = StockGroupMembers(group);
  if (GroupType(group) == GroupFinishKit) {
    int32_t count = 0;
    bool notOne = false;
    CountFinishMatches(members, args.Finish, count, notOne);
    // A wrong count is let through in a roof put, because Put2ListRoof reports finish groups
    // through its error byte instead of stopping.
    if (notOne && !BDList.RoofPuts)
      FatalError("Count Error in Finish Group", WithPutContext(GroupName(group)), count);
  }
  CheckGroupDepth(depth + 1, group);
  PutArgs memberArgs = args;
  // Members measure from the kit's cut length, so their factors and allowances act on top of the
  // kit's: a 2000 mm component, with a kit factor of 1 and deductions of 10 at each end, gives
  // them 1980.
  memberArgs.FirstLength = lengths.CutLength;
  memberArgs.SecondLength = lengths.SecondLength;
  // The members are put again for each unit of quantity, so a quantity of 3 and a member of 2 make
  // three puts of 2. The kit's end cuts go down as overrides, and 0 leaves the members' own codes
  // in force.
  for (int32_t i = 0; i < lengths.Quantity; ++i) RunLinks(members, memberArgs, link.EndCut1, link.EndCut2, depth + 1);
}

// Type 18: the member whose place in the group is the side number, as one
// piece with the link's quantity and lengths.
void Put2ListSide(EntryChain& chain, const SetupRecord& group, const LinkLengths& lengths, const PutArgs& args,
                  uint8_t override1, uint8_t override2) {
  const ItemLinkList& members = StockGroupMembers(group);
  if (args.Side < 1 || args.Side > static_cast<int32_t>(members.Links.size()))
    FatalError("Count Error in Put2ListSide", WithPutContext(GroupName(group)), args.Side);
  const ItemLink& member = members.Links[static_cast<std::size_t>(args.Side - 1)];
  // The quantity and lengths come from the group's link; the member's own ranges, factor and
  // multiplier are not consulted here.
  Put2ListEntry(chain, member, lengths, args, override1, override2, true, true, args.FirstLength);
}

// One link of the main pass: its entries into the put's chain (or the
// common items), then the chain onto the parts list.
void PutLink(const ItemLink& link, const LinkLengths& lengths, const PutArgs& args, uint8_t override1,
             uint8_t override2, int depth) {
  EntryChain chain;
  if (link.Element > 0) {
    Put2ListEntry(chain, link, lengths, args, override1, override2, true, true, args.FirstLength);
  } else {
    const SetupRecord& group = *StockGroupRecord(-link.Element);
    switch (int32_t type = GroupType(group)) {
      case GroupKit:
      case GroupFinishKit: Put2ListGroupMembers(link, group, lengths, args, depth); break;
      case 4:
      case 14:
      case 16:
      case 5:
      case 15:
      case 17: {
        const PositionList* positions = nullptr;
        if (type == 4 || type == 5) positions = args.Positions1;
        if (type == 14 || type == 15) positions = args.Positions2;
        Put2ListJoinAtPositions(chain, group, lengths, args, override1, override2, positions,
                                type == 5 || type == 15 || type == 17);
        break;
      }
      case GroupEqualJoins: Put2ListJoinEqually(chain, group, lengths, args, override1, override2); break;
      case GroupPerSide: Put2ListSide(chain, group, lengths, args, override1, override2); break;
      default: {
        // A placeholder keeps the negative group number as its stock item. Window modes ignore the
        // common-item flag, and a placeholder held back with the common items does not ask for the
        // optimisation.
        bool common = GetFlagField(group, StockGroupRec::CommonItem) && !IsWindowMode(StructureTable.DesignMode);
        Put2ListEntry(common ? BDList.CommonItems : chain, link, lengths, args, override1, override2, true, true,
                      args.FirstLength);
        if (!common) BDList.Optimise = true;
      }
    }
  }
  // For a kit this chain is still empty, since the members were handled by their own PutLink
  // calls.
  AppendBDChain(chain);
}

void RunLinks(const ItemLinkList& links, const PutArgs& given, uint8_t override1, uint8_t override2, int depth) {
  if (BDList.Suppress) return;
  // The sizes are cut back on a copy: the caller's arguments stay as they were, while kits put in
  // the second pass hand the reduced sizes to their members.
  PutArgs args = given;
  // The first type-12 group that applies cuts the sizes back by its
  // deductions; a type-13 group only beeps.
  for (const ItemLink& link : links.Links) {
    if (link.Element >= 0) continue;
    LinkLengths lengths = Put2ListItem_p(link, args);
    if (!lengths.Applies) continue;
    int32_t type = GroupType(*StockGroupRecord(-link.Element));
    if (type == GroupSizeReduction) {
      args.Size1 -= RoundEps(lengths.Deduction1);
      args.Size2 -= RoundEps(lengths.Deduction2);
      // Stopping here means later reduction groups take nothing off and later beep groups stay
      // silent.
      break;
    }
    if (type == GroupBeep) ErrorBeep();
  }
  for (const ItemLink& link : links.Links) {
    LinkLengths lengths = Put2ListItem_p(link, args);
    if (lengths.Applies) PutLink(link, lengths, args, override1, override2, depth);
  }
}

}  // namespace

std::string WithPutContext(const std::string& detail) {
  if (BDList.PutContext.empty()) return detail;
  return detail.empty() ? BDList.PutContext : detail + ": " + BDList.PutContext;
}

LinkLengths Put2ListItem_p(const ItemLink& link, const PutArgs& args) {
  LinkLengths out;
  if (!ElementIsValid(link.Element))
    FatalError("Pricing Error in Put2ListItem_p", WithPutContext(std::to_string(args.Origin)), link.Element);
  double factor = link.LengthFactor;
  out.Deduction1 = (CalcPivot(link.Pivot1, args.PivotAngle1, 0, 0, 0) + link.EndAllowance1) * factor;
  out.Deduction2 = (CalcPivot(link.Pivot2, args.PivotAngle2, 0, 0, 0) + link.EndAllowance2) * factor;
  // With a factor of 0.5, a length of 2000 and an allowance of 10 at each end with no pivot
  // amount, the deductions are 5 and 5 and the cut is 990.
  out.CutLength = args.FirstLength * factor - (out.Deduction1 + out.Deduction2);
  out.SecondLength = args.SecondLength * factor - (out.Deduction1 + out.Deduction2);

  int64_t quantity = 1;
  // Pieces are counted on the whole millimetres of the computed cut: 990 over a piece length of
  // 300 is 3.3, giving 4 when rounded up and 3 otherwise, before the multiplier.
  if (link.PieceLength > 0) {
    double q = static_cast<double>(TruncEps(out.CutLength)) / link.PieceLength;
    quantity = link.RoundUp ? CeilReal(q) : TruncEps(q);
  }
  quantity *= link.Multiplier;
  if (IsConservatoryMode(StructureTable.DesignMode) && link.NumberCode > 0)
    quantity *= ScriptNumberVariable(link.NumberCode);
  if (quantity > std::numeric_limits<int32_t>::max() || quantity < std::numeric_limits<int32_t>::min())
    FatalError("Quantity out of range in Put2ListItem_p", std::to_string(args.Origin), link.Element);
  out.Quantity = static_cast<int32_t>(quantity);

  // Comes after the piece count, which therefore still follows the computed length and not the
  // fixed one.
  if (link.FixedLength > 0) {
    out.CutLength = link.FixedLength;
    out.SecondLength = link.FixedLength;
  }
  // The ranges are tested on the component's own dimensions rounded up, not on the cut length, so
  // 1000.4 fails a link whose range ends at 1000. A second dimension of -1 skips its range.
  out.Applies = out.Quantity > 0 && args.FirstLength > 0 &&
                RealInRange(link.LengthFrom, link.LengthTo, CeilReal(args.FirstLength)) &&
                (RealEqual(args.SecondDimension, -1) ||
                 RealInRange(link.AngleFrom, link.AngleTo, CeilReal(args.SecondDimension))) &&
                LinkHasFinish(link, args.Finish) && AppliesInDesignMode(link);
  return out;
}

void SetPutEnds(PutArgs& args, uint8_t code1, uint8_t code2, double angle1, double angle2) {
  args.EndCode1 = code1;
  args.EndCode2 = code2;
  args.EndAngle1 = args.PivotAngle1 = angle1;
  args.EndAngle2 = args.PivotAngle2 = angle2;
}

void ResolveEndCut(uint8_t override, uint8_t linkCode, uint8_t putCode, double angle, uint8_t& code,
                   double& resolvedAngle) {
  code = override != 0 ? override : linkCode != 0 ? linkCode : putCode;
  // Put code 6 with no override or link code keeps 45 degrees; at 90, or with code 1, the angle
  // becomes 0.
  bool keep = IsAngledCode(code) && !RealClose(angle, 0) && !RealClose(angle, 90);
  resolvedAngle = keep ? angle : 0;
}

void Put2ListEntry(EntryChain& chain, const ItemLink& link, const LinkLengths& lengths, const PutArgs& args,
                   uint8_t override1, uint8_t override2, bool first, bool last, double runLength) {
  PartsListEntry& e = NewChainEntry(chain);
  StockDetail& d = e.Stock;
  e.Kind = EntryStockItem;
  e.Quantity = lengths.Quantity;
  d.CutLength = lengths.CutLength;
  e.SecondLength = lengths.SecondLength;
  d.EndDeduction1 = lengths.Deduction1;
  d.EndDeduction2 = lengths.Deduction2;
  // The link's count travels as the girth, which PricedQuantity multiplies in for items priced per
  // square metre.
  d.Girth = link.Count;
  e.Finish = args.Finish;
  d.AreaPriced = args.AreaPriced;
  e.StockItem = link.Element;
  e.LinkNumber = link.LinkNumber;
  d.Reference = args.Reference;
  ResolveEndCut(override1, link.EndCut1, args.EndCode1, args.EndAngle1, d.EndCode1, d.EndAngle1);
  ResolveEndCut(override2, link.EndCut2, args.EndCode2, args.EndAngle2, d.EndCode2, d.EndAngle2);
  if (link.SwitchA) {
    d.Extra1 = args.Extra1;
    d.Extra2 = args.Extra2;
    d.Extra3 = args.Extra3;
    d.Extra4 = args.Extra4;
    d.Extra5 = args.Extra5;
    d.Extra6 = args.Extra6;
  }
  // Has to follow the steps above: overrides and put codes are chosen for the ends as given, and
  // only the settled values change places.
  if (link.SwitchB) {
    std::swap(d.EndCode1, d.EndCode2);
    std::swap(d.EndAngle1, d.EndAngle2);
    std::swap(d.Extra1, d.Extra2);
  }
  e.Component = args.Component;
  e.FlagByte = args.FlagByte;
  d.Size1 = args.Size1;
  d.Size2 = args.Size2;
  d.FirstPiece = first;
  d.LastPiece = last;
  d.Joined = !(first && last);
  if (link.Note) d.Note = *link.Note;
  // The blocks copy the piece's end values, so this has to follow the assignments above and come
  // before ProcessHoles receives the entry.
  if (HasLinkExtras(link)) {
    e.HoleBlockCount = LinkExtrasDone(link, 1) ? 1 : 2;
    for (int n = 0; n < e.HoleBlockCount; ++n) {
      HoleBlock& h = e.Holes[static_cast<std::size_t>(n)];
      h.EndDeduction1 = d.EndDeduction1;
      h.EndDeduction2 = d.EndDeduction2;
      h.FirstPiece = d.FirstPiece;
      h.LastPiece = d.LastPiece;
      h.Joined = d.Joined;
    }
  }
  ProcessHoles(e, link, runLength, args);
}

MemoryBlock TakeLengthTable(int32_t count, const char* outOfMemory) {
  MemoryBlock block;
  bool failed = false;
  AllocBlock(block, 4, count, failed);
  if (failed) FatalError(outOfMemory, "", 0);
  return block;
}

void Put2ListLinks(const ItemLinkList& links, const PutArgs& args, uint8_t override1, uint8_t override2) {
  RunLinks(links, args, override1, override2, 0);
}

void Put2List(const ItemLinkList& links, const PutArgs& args) { Put2ListLinks(links, args, 0, 0); }

void Put2ListRoof(const ItemLinkList& links, PutArgs args, uint8_t& errorByte) {
  bool bad = false;
  CheckFinishGroups(links, args.Finish, bad);
  if (bad) errorByte = 1;
  args.AreaPriced = 0;
  // Cleared on both ways out: left set after an exception, it would let later ordinary puts pass a
  // finish group with a wrong count.
  BDList.RoofPuts = true;
  try {
    Put2ListLinks(links, args, 0, 0);
  } catch (...) {
    BDList.RoofPuts = false;
    throw;
  }
  BDList.RoofPuts = false;
}

}  // namespace kelvor

#include "calc/partslist/stock_group_optimisation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

// The best total the bar search starts from: any real demand is below it.
constexpr double NoBestTotal = 99999000;
// What the member table of the bar search takes per member.
constexpr int64_t MemberTableBytes = 8;

// A member of the group that suits the placeholders' finish: its stock item,
// the stock length (or box size) it offers, and the length its entries get.
struct Member {
  int16_t Element = 0;
  double Length = 0;
  double EntryLength = 1;  // the stock length for items priced by length or area
};

std::string GroupName(const SetupRecord& group) { return GetTextField(group, StockGroupRec::GroupName); }

int32_t StockLengthOf(const ItemLink& link) {
  const SetupRecord* item = link.Element > 0 ? StockItemRecord(link.Element) : nullptr;
  return item ? GetInt32Field(*item, StockItemRec::StockLength) : 0;
}

// The members of Group that suit Finish. Types 2, 3 and 8 cut or count in
// the members' stock lengths, which must be above 0 for every member (a
// length of 0 or below could never cover a demand); an optimised group names
// stock items only.
std::vector<Member> MatchingMembers(const SetupRecord& group, int32_t type, int32_t finish) {
  const ItemLinkList& links = StockGroupMembers(group);
  bool needsLengths = type == 2 || type == 3 || type == 8;
  std::vector<Member> members;
  for (const ItemLink& link : links.Links) {
    if (needsLengths && StockLengthOf(link) <= 0)
      FatalError("Zero Length\\Box Size in Stock Group", GroupName(group), link.Element);
    const SetupRecord* item = link.Element > 0 ? StockItemRecord(link.Element) : nullptr;
    if (!item) FatalError("Error in OptimiseStockGroups", GroupName(group), link.Element);
    if (!LinkHasFinish(link, finish)) continue;
    Member m;
    m.Element = link.Element;
    m.Length = StockLengthOf(link);
    if (GetFlagField(*item, StockItemRec::PerMetre) || GetFlagField(*item, StockItemRec::PerSquareMetre))
      m.EntryLength = m.Length;
    members.push_back(m);
  }
  return members;
}

void PutMember(EntryChain& chain, const Member& m, int32_t quantity, double cutLength, double secondLength) {
  PartsListEntry& e = NewChainEntry(chain);
  e.Kind = EntryStockItem;
  e.StockItem = m.Element;
  e.Quantity = quantity;
  e.Stock.CutLength = cutLength;
  e.SecondLength = secondLength;
}

// Types 2 and 8: the numbers of bars (boxes) of each member whose total is
// the smallest not below the need, by trying every combination as an
// odometer that turns its last member fastest; the first combination found
// wins ties. True when the search stopped at the limit.
bool TotalandOptimise(EntryChain& chain, const std::vector<Member>& members, double needed) {
  if (members.empty() || needed <= 0) return false;
  MemoryBlock table;
  bool failed = false;
  AllocBlock(table, MemberTableBytes, static_cast<int64_t>(members.size()), failed);
  if (failed) FatalError("Out of memory in TotalandOptimise", "", 0);
  std::size_t k = members.size();
  std::vector<int64_t> counts(k, 0), best;
  double total = 0, bestTotal = NoBestTotal;
  bool limitHit = false;
  for (int64_t steps = 1;; ++steps) {
    if (steps > BarSearchLimit) {
      limitHit = true;
      break;
    }
    ++counts[k - 1];
    total += members[k - 1].Length;
    bool done = false;
    for (std::size_t i = k - 1; total > needed && total > bestTotal;) {
      total -= static_cast<double>(counts[i]) * members[i].Length;
      counts[i] = 0;
      if (i == 0) {
        done = true;
        break;
      }
      --i;
      ++counts[i];
      total += members[i].Length;
    }
    if (done) break;
    if (total > needed - 0.001 && total < bestTotal) {
      bestTotal = total;
      best = counts;
    }
  }
  if (best.empty()) {
    // Nothing found within the limit: enough bars of the longest member.
    auto longest = std::max_element(members.begin(), members.end(),
                                    [](const Member& a, const Member& b) { return a.Length < b.Length; });
    best.assign(k, 0);
    best[static_cast<std::size_t>(longest - members.begin())] = CeilReal(needed / longest->Length);
  }
  for (std::size_t i = k; i-- > 0;)
    if (best[i] > 0) PutMember(chain, members[i], static_cast<int32_t>(best[i]), members[i].EntryLength,
                               members[i].EntryLength);
  return limitHit;
}

// Type 3: every piece, longest first, into the shortest member bar that
// holds it (the longest when none does, the rest going on into the next
// bar), the space left in each bar filled with the longest pieces that fit.
// A piece is what is cut from the bar: its cut length (a gutter's second
// length is the run's overall length, corner pieces and all).
void OptimiseGroupCuts(EntryChain& chain, std::vector<Member> members, const EntryChain& work) {
  if (members.empty()) return;
  std::vector<double> pieces;
  for (const PartsListEntry& e : work.Nodes)
    for (int32_t i = 0; i < e.Quantity; ++i) pieces.push_back(e.Stock.CutLength);
  std::stable_sort(pieces.begin(), pieces.end(), [](double a, double b) { return a > b; });
  std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.Length < b.Length; });
  std::vector<bool> cut(pieces.size(), false);
  std::size_t next = 0;
  double rest = 0;
  bool haveRest = false;
  for (;;) {
    double piece = 0;
    if (haveRest) {
      piece = rest;
      haveRest = false;
    } else {
      while (next < pieces.size() && cut[next]) ++next;
      if (next == pieces.size()) break;
      piece = pieces[next];
      cut[next] = true;
    }
    auto bar = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.Length > piece - 0.001; });
    if (bar == members.end()) --bar;
    PutMember(chain, *bar, 1, bar->EntryLength, bar->EntryLength);
    if (bar->Length < piece - 0.001) {
      rest = piece - bar->Length;
      haveRest = true;
      continue;
    }
    double space = bar->Length - piece;
    for (std::size_t i = next; i < pieces.size(); ++i) {
      if (cut[i] || pieces[i] > space + 0.001) continue;
      cut[i] = true;
      space -= pieces[i];
    }
  }
}

// One placeholder group and finish: its entries become unpriced cut
// pieces, and the work chain gets what the group's type makes of them.
bool OptimiseGroup(int16_t groupNumber, int16_t finish) {
  EntryChain work;
  RewindBDList();
  while (PartsListEntry* e = CurrentBDRecord()) {
    if (e->StockItem == -groupNumber && e->Finish == finish) {
      e->StockItem = 0;
      RewriteBDRecord();
      // The copy is taken first: the memory of the work entry may move the
      // list to its file, and the entry with it.
      PartsListEntry copy = *e;
      NewChainEntry(work) = copy;
    }
    NextBDRecord();
  }
  const SetupRecord* group = StockGroupRecord(groupNumber);
  int32_t type = group ? GetInt16Field(*group, StockGroupRec::GroupType) : 0;
  EntryChain made;
  bool limitHit = false;
  double quantities = 0, lengths = 0, seconds = 0;
  for (const PartsListEntry& e : work.Nodes) {
    quantities += e.Quantity;
    lengths += e.Quantity * e.Stock.CutLength;
    seconds += e.Quantity * e.SecondLength;
  }
  switch (type) {
    case 2: limitHit = TotalandOptimise(made, MatchingMembers(*group, type, finish), seconds); break;
    case 8: limitHit = TotalandOptimise(made, MatchingMembers(*group, type, finish), quantities); break;
    case 3: OptimiseGroupCuts(made, MatchingMembers(*group, type, finish), work); break;
    case 9:
      for (const Member& m : MatchingMembers(*group, type, finish)) PutMember(made, m, 1, lengths, seconds);
      break;
    case 10:
    case 11: {
      int32_t low = GetInt32Field(*group, StockGroupRec::RangeMinimum);
      int32_t high = GetInt32Field(*group, StockGroupRec::RangeMaximum);
      int32_t pack = GetInt32Field(*group, StockGroupRec::PackSize);
      if (!RealInRange(low, high, quantities)) break;
      int32_t quantity = pack == 0 ? 1 : type == 10 ? CeilReal(quantities / pack) : TruncEps(quantities / pack);
      for (const Member& m : MatchingMembers(*group, type, finish)) PutMember(made, m, quantity, 1, 1);
      break;
    }
    default: AppendBDChain(work); return false;
  }
  AppendBDChain(made);
  if (limitHit) AddPickItem(GroupName(*group), BDList.CutShortGroups, groupNumber, false);
  return limitHit;
}

}  // namespace

bool OptimiseStockGroups() {
  bool limitHit = false;
  for (;;) {
    RewindBDList();
    PartsListEntry* e = CurrentBDRecord();
    while (e && e->StockItem >= 0) {
      NextBDRecord();
      e = CurrentBDRecord();
    }
    if (!e) return limitHit;
    limitHit = OptimiseGroup(static_cast<int16_t>(-e->StockItem), e->Finish) || limitHit;
  }
}

void GroupCutLengths() {
  RewindBDList();
  for (int32_t n = 1; PartsListEntry* e = CurrentBDRecord(); ++n) {
    const SetupRecord* item = e->Kind == EntryStockItem && e->StockItem > 0 ? StockItemRecord(e->StockItem) : nullptr;
    if (item && GetFlagField(*item, StockItemRec::MatchLengths) && !e->LengthChecked) {
      int16_t stockItem = e->StockItem;
      double length = e->Stock.CutLength;
      RewindBDList();
      while (PartsListEntry* other = CurrentBDRecord()) {
        if (other->Kind == EntryStockItem && other->StockItem == stockItem && !other->LengthGrouped) {
          double cut = other->Stock.CutLength;
          if (RealEqual(cut, length)) {
            other->LengthChecked = 1;
            RewriteBDRecord();
          } else if (cut > length && cut < length + 1.5) {
            other->LengthGrouped = 1;
            other->LengthChecked = 1;
            other->Stock.CutLength = length;
            RewriteBDRecord();
          }
        }
        NextBDRecord();
      }
      GotoBDRecord(n);
    }
    NextBDRecord();
  }
}

}  // namespace kelvor

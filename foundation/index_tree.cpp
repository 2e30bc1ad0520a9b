#include "foundation/index_tree.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "foundation/bounded_walk.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"

namespace kelvor {

namespace {

using NodeBytes = std::array<uint8_t, IndexNodeSize>;

constexpr std::size_t KeyLength = 12;
constexpr int BalanceOffset = 4;
constexpr int LeftOffset = 5;
constexpr int RightOffset = 9;
constexpr int MultiOffset = 13;
constexpr int KeyOffset = 14;
// Listing stops rather than take the last of the heap.
constexpr int64_t ListMemoryFloor = 10045;

enum Side { LeftSide = 0, RightSide = 1 };

Side Other(Side s) { return s == LeftSide ? RightSide : LeftSide; }
uint8_t Higher(Side s) { return s == LeftSide ? LeftHigher : RightHigher; }

// Searches, inserts and deletes work on the node bytes as read: the links
// and the balance code are read and set in place, and the key is compared
// where it lies.
int32_t ChildOf(const NodeBytes& b, Side s) { return GetI32(b.data() + (s == LeftSide ? LeftOffset : RightOffset)); }
void SetChild(NodeBytes& b, Side s, int32_t rec) { PutI32(b.data() + (s == LeftSide ? LeftOffset : RightOffset), rec); }
// The key of sound node bytes (its length checked), without a copy.
std::string_view NodeKey(const NodeBytes& b) {
  return std::string_view(reinterpret_cast<const char*>(b.data() + KeyOffset + 1), b[KeyOffset]);
}

std::string CutKey(const std::string& key) { return key.substr(0, KeyLength); }

// Eight bytes as one number that orders as the bytes do.
uint64_t BigEndianWord(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return __builtin_bswap64(word);
}

// Byte by byte as unsigned values; a prefix comes before the longer key.
// Eight bytes go at a time, then single bytes: the library's memcmp reads a
// short key with one masked vector load, which stalls on node bytes copied
// an instant before, and a search compares a key at every node it visits.
int CompareKeys(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
    uint64_t x = BigEndianWord(a.data() + i);
    uint64_t y = BigEndianWord(b.data() + i);
    if (x != y) return x < y ? -1 : 1;
  }
  for (; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The key of a target in a pointer node's subtree.
std::string TargetKey(int32_t target) { return RealToText(target, 10, 0); }

// One operation on one file: the record count bounds every walk and
// range-checks every child number before it is read.
struct Tree {
  platform::DosFile& F;
  const char* Routine;
  int32_t Records;
};

Tree OpenTree(platform::DosFile& f, const char* routine) { return Tree{f, routine, RecordCount(f, IndexNodeSize)}; }

BoundedWalk TreeWalk(const Tree& t) { return BoundedWalk{.Lowest = FirstFreeableRecord, .Highest = t.Records}; }

// What makes node bytes unusable, checked on the raw bytes before the key
// is used (loading would quietly cut a bad length).
bool NodeSound(const NodeBytes& b) {
  return b[KeyOffset] <= KeyLength && b[BalanceOffset] <= LeftHigher && b[MultiOffset] <= 1;
}

// The fault of unsound node bytes, for the integrity walk's message.
std::string NodeFault(const NodeBytes& b) {
  if (b[KeyOffset] > KeyLength) return "key length " + std::to_string(b[KeyOffset]);
  if (b[BalanceOffset] > LeftHigher) return "balance code " + std::to_string(b[BalanceOffset]);
  if (b[MultiOffset] > 1) return "multi flag " + std::to_string(b[MultiOffset]);
  return "";
}

bool ReadNode(Tree& t, int32_t rec, NodeBytes& b) {
  ReadRec(t.F, rec, b.data(), IndexNodeSize);
  if (NodeSound(b)) return true;
  FatalError(std::string("Damaged index node in ") + t.Routine, t.F.Path, rec);
  return false;
}

// A node is written as its codec writes it: the bytes after the key's
// length are zeros.
void WriteNode(Tree& t, int32_t rec, NodeBytes& b) {
  std::fill(b.begin() + KeyOffset + 1 + b[KeyOffset], b.end(), 0);
  WriteRec(t.F, rec, b.data(), IndexNodeSize);
}

// The same, decoded, for the routines that use a node's fields whole.
bool ReadNode(Tree& t, int32_t rec, IndexNode& node) {
  NodeBytes b;
  if (!ReadNode(t, rec, b)) return false;
  node = GetIndexNode(b.data());
  return true;
}

void WriteNode(Tree& t, int32_t rec, const IndexNode& node) {
  NodeBytes b;
  PutIndexNode(b.data(), node);
  WriteRec(t.F, rec, b.data(), IndexNodeSize);
}

// True (after the fatal error) when the walk met a loop or a number outside
// the file.
bool WalkFailed(Tree& t, const BoundedWalk& walk) {
  if (!walk.Fault) return false;
  FatalError(std::string("Damaged index in ") + t.Routine, t.F.Path, static_cast<int32_t>(walk.FaultAt));
  return true;
}

// A child that must be there: 0 is the caller's fatal error Missing.
bool ReadChild(Tree& t, int32_t rec, const char* missing, NodeBytes& b) {
  if (rec == 0) {
    FatalError(missing, "", 0);
    return false;
  }
  BoundedWalk walk = TreeWalk(t);
  if (!WalkStep(walk, rec)) {
    WalkFailed(t, walk);
    return false;
  }
  return ReadNode(t, rec, b);
}

// A root holder (or a pointer node acting as one), kept as read: only its
// target and multi flag are ever changed, its other bytes are written back.
struct Holder {
  int32_t Rec;
  NodeBytes Bytes;
  int32_t Root() const { return GetI32(Bytes.data()); }
};

Holder ReadHolder(Tree& t, int32_t rec) {
  Holder h{rec, {}};
  ReadRec(t.F, rec, h.Bytes.data(), IndexNodeSize);
  return h;
}

void WriteHolder(Tree& t, Holder& h, int32_t root) {
  PutI32(h.Bytes.data(), root);
  WriteRec(t.F, h.Rec, h.Bytes.data(), IndexNodeSize);
}

struct PathStep {
  int32_t Rec = 0;
  NodeBytes Bytes{};
  Side Went = LeftSide;  // the side the path goes on from this node
};

// Follows Key down from Root, putting each node passed on Path when there
// is one (a search keeps none). Found.Rec is the node with the key, 0 when
// none. False after a fatal error.
bool FindKey(Tree& t, BoundedWalk& walk, int32_t root, const std::string& key, std::vector<PathStep>* path,
             PathStep& found) {
  found.Rec = 0;
  PathStep step;
  for (int64_t r = root; WalkStep(walk, r);) {
    step.Rec = static_cast<int32_t>(r);
    if (!ReadNode(t, step.Rec, step.Bytes)) return false;
    int c = CompareKeys(key, NodeKey(step.Bytes));
    if (c == 0) {
      found = step;
      return true;
    }
    step.Went = c < 0 ? LeftSide : RightSide;
    r = ChildOf(step.Bytes, step.Went);
    if (path != nullptr) path->push_back(step);
  }
  return !WalkFailed(t, walk);
}

// Fatal errors of the rebalancing, by [deleting][heavy side]: no child on
// the heavy side, no grandchild for the double rotation, an even child (which
// an insert cannot leave).
struct BalanceTexts {
  const char* NoChild;
  const char* NoGrandchild;
  const char* EvenChild;
};
const BalanceTexts RebalanceTexts[2][2] = {
    {{"ERROR LEFT_BALANCE of INSERTI zero record number", "Error LEFT_BALANCE INSERTI node empty",
      "Logic error LEFT_BALANCE INSERTI can not be EQ"},
     {"Error in RIGHT_BALANCE OF INSERTI zero record number", "Error in LH of RIGHT_BALANCE of INSERTI zero node",
      "Logic error RightBalance of INSERTI can not be EQ"}},
    {{"DELETEI LEFT_BALANCE zero node", "DELETEI LEFT_BALANCE RH zero node", nullptr},
     {"DELETEI RIGHT_BALANCE zero node", "DELETEI RIGHT_BALANCE LH zero node", nullptr}}};

// Node N is two levels higher on side Heavy. Rotates, writes the nodes that
// changed and answers the subtree's new top (0 after a fatal error).
// HeightKept tells that the subtree kept its height, which happens only in a
// delete whose heavy child is even.
//
// Single rotation (the child C higher on the heavy side, or even): C takes
// N's place, N becomes C's child on the other side and takes C's former
// subtree there. Double rotation (C higher on the other side): C's child G on
// that side takes N's place with N and C as its children; G's two subtrees
// go to N and C. After it G is even, and N and C are even unless G leaned:
// the one of them that received G's shorter subtree leans away from it.
int32_t Rebalance(Tree& t, PathStep& n, Side heavy, bool deleting, bool& heightKept) {
  const BalanceTexts& texts = RebalanceTexts[deleting][heavy];
  Side other = Other(heavy);
  heightKept = false;
  int32_t cRec = ChildOf(n.Bytes, heavy);
  NodeBytes c;
  if (!ReadChild(t, cRec, texts.NoChild, c)) return 0;
  uint8_t& nBalance = n.Bytes[BalanceOffset];
  uint8_t& cBalance = c[BalanceOffset];
  if (cBalance == Higher(other)) {
    int32_t gRec = ChildOf(c, other);
    NodeBytes g;
    if (!ReadChild(t, gRec, texts.NoGrandchild, g)) return 0;
    SetChild(n.Bytes, heavy, ChildOf(g, other));
    SetChild(c, other, ChildOf(g, heavy));
    SetChild(g, other, n.Rec);
    SetChild(g, heavy, cRec);
    nBalance = g[BalanceOffset] == Higher(heavy) ? Higher(other) : EvenBalance;
    cBalance = g[BalanceOffset] == Higher(other) ? Higher(heavy) : EvenBalance;
    g[BalanceOffset] = EvenBalance;
    WriteNode(t, n.Rec, n.Bytes);
    WriteNode(t, cRec, c);
    WriteNode(t, gRec, g);
    return gRec;
  }
  if (cBalance == EvenBalance && !deleting) {
    FatalError(texts.EvenChild, "", 0);
    return 0;
  }
  SetChild(n.Bytes, heavy, ChildOf(c, other));
  SetChild(c, other, n.Rec);
  if (cBalance == EvenBalance) {
    nBalance = Higher(heavy);
    cBalance = Higher(other);
    heightKept = true;
  } else {
    nBalance = EvenBalance;
    cBalance = EvenBalance;
  }
  WriteNode(t, n.Rec, n.Bytes);
  WriteNode(t, cRec, c);
  return cRec;
}

// Carries a change up the path, from the bottom: Top, the new top of the
// subtree below the last step, and a change in its height (grown by an
// insert, shrunk by a delete). Every node that changes is rewritten; where
// neither the link nor the height changes, nothing above changes either.
// Top comes back as the tree's root. False after a fatal error.
//
// Balance rules, with Higher the side that has become relatively higher
// (the side of the path for an insert, the other side for a delete): a node
// higher on the opposite side becomes even (an insert stops growing there, a
// delete goes on shrinking); an even node becomes higher on that side (an
// insert goes on growing, a delete stops); a node already higher on that side
// is rebalanced (an insert stops, a delete goes on unless the rotation kept
// the height).
bool Unwind(Tree& t, std::vector<PathStep>& path, int32_t& top, bool deleting) {
  bool heightChanged = true;
  for (std::size_t i = path.size(); i-- > 0;) {
    PathStep& s = path[i];
    if (!heightChanged && ChildOf(s.Bytes, s.Went) == top) {
      top = path.front().Rec;
      return true;
    }
    SetChild(s.Bytes, s.Went, top);
    top = s.Rec;
    if (heightChanged) {
      Side higher = deleting ? Other(s.Went) : s.Went;
      uint8_t& balance = s.Bytes[BalanceOffset];
      if (balance == Higher(Other(higher))) {
        balance = EvenBalance;
        heightChanged = deleting;
      } else if (balance == EvenBalance) {
        balance = Higher(higher);
        heightChanged = !deleting;
      } else {
        bool kept = false;
        top = Rebalance(t, s, higher, deleting, kept);
        if (top == 0) return false;
        heightChanged = deleting && !kept;
        continue;
      }
    }
    WriteNode(t, s.Rec, s.Bytes);
  }
  return true;
}

// The key, target and multi flag of two nodes change places; their links
// and balance codes stay.
void SwapEntries(NodeBytes& a, NodeBytes& b) {
  std::swap_ranges(a.begin(), a.begin() + BalanceOffset, b.begin());
  std::swap_ranges(a.begin() + MultiOffset, a.end(), b.begin() + MultiOffset);
}

int32_t HolderRoot(platform::DosFile& f, int32_t holder) {
  NodeBytes b{};
  ReadRec(f, holder, b.data(), IndexNodeSize);
  return GetI32(b.data());
}

}  // namespace

void PutIndexNode(uint8_t* bytes, const IndexNode& node) {
  PutI32(bytes, node.Target);
  PutU8(bytes + BalanceOffset, node.Balance);
  PutI32(bytes + LeftOffset, node.Left);
  PutI32(bytes + RightOffset, node.Right);
  PutU8(bytes + MultiOffset, node.Multi);
  node.Key.Store(bytes + KeyOffset);
}

IndexNode GetIndexNode(const uint8_t* bytes) {
  IndexNode node;
  node.Target = GetI32(bytes);
  node.Balance = GetU8(bytes + BalanceOffset);
  node.Left = GetI32(bytes + LeftOffset);
  node.Right = GetI32(bytes + RightOffset);
  node.Multi = GetU8(bytes + MultiOffset);
  node.Key.Load(bytes + KeyOffset);
  return node;
}

void ClearRootHolder(platform::DosFile& f, int32_t recNo) {
  NodeBytes b{};
  ReadRec(f, recNo, b.data(), IndexNodeSize);
  IndexNode cleared;
  cleared.Multi = 1;
  // Every field but the key: the key bytes stay as they were.
  std::array<uint8_t, IndexNodeSize> fields{};
  PutIndexNode(fields.data(), cleared);
  std::copy(fields.begin(), fields.begin() + KeyOffset, b.begin());
  WriteRec(f, recNo, b.data(), IndexNodeSize);
}

void IndexSearch(platform::DosFile& f, const std::string& key, int32_t& nodeRec, int32_t& target, bool& multi) {
  Tree t = OpenTree(f, "IndexSearch");
  Holder h = ReadHolder(t, nodeRec);
  BoundedWalk walk = TreeWalk(t);
  PathStep found;
  if (!FindKey(t, walk, h.Root(), CutKey(key), nullptr, found)) found.Rec = 0;
  nodeRec = found.Rec;
  target = found.Rec != 0 ? GetI32(found.Bytes.data()) : 0;
  if (found.Rec != 0) multi = found.Bytes[MultiOffset] == 1;
}

void IndexInsert(platform::DosFile& f, int32_t target, const std::string& key, int32_t& holder) {
  Tree t = OpenTree(f, "IndexInsert");
  std::string cut = CutKey(key);
  Holder h = ReadHolder(t, holder);
  BoundedWalk walk = TreeWalk(t);
  std::vector<PathStep> path;
  PathStep found;
  if (!FindKey(t, walk, h.Root(), cut, &path, found)) return;
  if (found.Rec != 0) {
    FatalError("INSERTI target already inserted", cut, 0);
    return;
  }
  int32_t leaf = NewRecord(f, IndexNodeSize);
  if (leaf == 0) return;
  t.Records = std::max(t.Records, leaf);
  IndexNode node;
  node.Target = target;
  node.Key = cut;
  WriteNode(t, leaf, node);
  int32_t root = leaf;
  if (!Unwind(t, path, root, false)) return;
  if (root != h.Root() || h.Bytes[MultiOffset] != 1) {
    h.Bytes[MultiOffset] = 1;
    WriteHolder(t, h, root);
  }
  holder = leaf;
}

// The target is not needed to find the node: a tree holds each key once.
void IndexDelete(platform::DosFile& f, int32_t holder, int32_t /*target*/, const std::string& key) {
  Tree t = OpenTree(f, "IndexDelete");
  std::string cut = CutKey(key);
  Holder h = ReadHolder(t, holder);
  BoundedWalk walk = TreeWalk(t);
  std::vector<PathStep> path;
  PathStep found;
  if (!FindKey(t, walk, h.Root(), cut, &path, found)) return;
  if (found.Rec == 0) {
    FatalError("DELETEI target not found", cut, 0);
    return;
  }
  PathStep removed = found;
  if (ChildOf(found.Bytes, LeftSide) != 0 && ChildOf(found.Bytes, RightSide) != 0) {
    // A node with two children stays where it is and takes over the key,
    // target and multi flag of its in-order predecessor (one step left, then
    // right as far as possible), whose record is removed in its place.
    std::size_t foundAt = path.size();
    found.Went = LeftSide;
    path.push_back(found);
    for (int64_t r = ChildOf(found.Bytes, LeftSide);;) {
      if (!WalkStep(walk, r)) {
        WalkFailed(t, walk);
        return;
      }
      PathStep step;
      step.Rec = static_cast<int32_t>(r);
      step.Went = RightSide;
      if (!ReadNode(t, step.Rec, step.Bytes)) return;
      if (ChildOf(step.Bytes, RightSide) == 0) {
        removed = step;
        break;
      }
      path.push_back(step);
      r = ChildOf(step.Bytes, RightSide);
    }
    PathStep& kept = path[foundAt];
    SwapEntries(kept.Bytes, removed.Bytes);
    WriteNode(t, kept.Rec, kept.Bytes);
    WriteNode(t, removed.Rec, removed.Bytes);
  }
  // The removed node has at most one child, which takes its place. The
  // record is freed only once nothing links to it any more.
  int32_t left = ChildOf(removed.Bytes, LeftSide);
  int32_t root = left != 0 ? left : ChildOf(removed.Bytes, RightSide);
  if (!Unwind(t, path, root, true)) return;
  if (root != h.Root()) WriteHolder(t, h, root);
  FreeRecord(f, removed.Rec, IndexNodeSize);
}

void IndexInsertMN(platform::DosFile& f, int32_t holder, int32_t target, const std::string& key) {
  int32_t nodeRec = holder;
  int32_t found = 0;
  bool multi = false;
  IndexSearch(f, key, nodeRec, found, multi);
  if (nodeRec == 0) {
    IndexInsert(f, target, key, holder);
  } else if (multi) {
    IndexInsert(f, target, TargetKey(target), nodeRec);
  } else {
    MakePointerNode(f, nodeRec, target);
  }
}

void IndexDeleteMN(platform::DosFile& f, int32_t holder, int32_t target, const std::string& key) {
  int32_t nodeRec = holder;
  int32_t found = 0;
  bool multi = false;
  IndexSearch(f, key, nodeRec, found, multi);
  // A plain key node stands for one pair only: another target is not there.
  if (nodeRec == 0 || (!multi && found != target)) {
    FatalError("Target not found in IndexDeleteMN", CutKey(key), 0);
    return;
  }
  if (multi) {
    IndexDelete(f, nodeRec, target, TargetKey(target));
    if (HolderRoot(f, nodeRec) != 0) return;
  }
  IndexDelete(f, holder, target, key);
}

void IndexSetTarget(platform::DosFile& f, int32_t nodeRec, int32_t target) {
  Tree t = OpenTree(f, "IndexSetTarget");
  BoundedWalk walk = TreeWalk(t);
  NodeBytes b;
  if (!WalkStep(walk, nodeRec)) {
    if (!WalkFailed(t, walk)) FatalError("Error in IndexSetTarget", t.F.Path, nodeRec);
    return;
  }
  if (!ReadNode(t, nodeRec, b)) return;
  PutI32(b.data(), target);
  WriteNode(t, nodeRec, b);
}

void MakePointerNode(platform::DosFile& f, int32_t nodeRec, int32_t newTarget) {
  Tree t = OpenTree(f, "MakePointerNode");
  IndexNode n;
  if (!ReadNode(t, nodeRec, n)) return;
  // Checked before any record is taken, so that a refusal leaks none.
  if (n.Target == newTarget) {
    FatalError("Targets the same in MakePointerNode", "", 0);
    return;
  }
  int32_t oldRec = NewRecord(f, IndexNodeSize);
  int32_t newRec = NewRecord(f, IndexNodeSize);
  if (oldRec == 0 || newRec == 0) return;
  IndexNode oldNode;
  oldNode.Target = n.Target;
  oldNode.Key = TargetKey(n.Target);
  IndexNode newNode;
  newNode.Target = newTarget;
  newNode.Key = TargetKey(newTarget);
  if (newTarget < n.Target) {
    newNode.Right = oldRec;
    newNode.Balance = RightHigher;
  } else {
    newNode.Left = oldRec;
    newNode.Balance = LeftHigher;
  }
  // The subtree is complete on disk before the key node points to it.
  WriteNode(t, oldRec, oldNode);
  WriteNode(t, newRec, newNode);
  n.Target = newRec;
  n.Multi = 1;
  WriteNode(t, nodeRec, n);
}

PickList LoadIndexList(platform::DosFile& f, int32_t holder) {
  PickList list;
  Tree t = OpenTree(f, "LoadIndexList");
  Holder h = ReadHolder(t, holder);
  if (h.Root() == 0) return list;
  if (h.Bytes[MultiOffset] != 1) {
    AddPickItem(TargetKey(h.Root()), list, holder, true);
    list.Nodes.back().Id = h.Root();
    return list;
  }
  // In order: left subtree, node, right subtree. Before a node is read the
  // free memory is tested; when it is down to the floor that subtree is left
  // out and the list comes out shorter, still in order.
  struct Pending {
    int32_t Rec;
    IndexNode Node;
  };
  std::vector<Pending> pending;
  BoundedWalk walk = TreeWalk(t);
  for (int64_t r = h.Root();;) {
    while (WalkStep(walk, r) && platform::HeapFree() > ListMemoryFloor) {
      Pending p{static_cast<int32_t>(r), {}};
      if (!ReadNode(t, p.Rec, p.Node)) return list;
      pending.push_back(p);
      r = p.Node.Left;
    }
    if (WalkFailed(t, walk) || pending.empty()) return list;
    Pending p = pending.back();
    pending.pop_back();
    AddPickItem(p.Node.Key, list, p.Rec, true);
    list.Nodes.back().Flag = p.Node.Multi;
    list.Nodes.back().Id = p.Node.Target;
    r = p.Node.Right;
  }
}

namespace {

// Which tree a walk checks: a main tree, whose pointer nodes are collected;
// a pointer node's subtree of target keys; or a subtree of its owner's keys.
enum SubtreeKind { MainTree, TargetSubtree, KeyedSubtree };

// Checks the subtree under Root: balance codes against heights, keys in
// order, every node in range and reached once. No node of a pointer node's
// subtree may be a pointer node, and in a subtree of target keys every key
// must be its node's target as text; in a main tree the pointer nodes found
// are added to Pointers.
std::string CheckSubtree(Tree& t, int32_t root, SubtreeKind kind, std::vector<bool>& reached,
                         std::vector<std::pair<int32_t, int32_t>>& pointers) {
  struct Frame {
    int32_t Rec;
    IndexNode Node;
    int Stage;  // 0: left subtree next, 1: the node itself, 2: done with both
    int LeftHeight;
    int RightHeight;
  };
  std::vector<Frame> frames;
  BoundedWalk walk = TreeWalk(t);
  auto enter = [&](int32_t rec) -> std::string {
    std::string at = "node " + std::to_string(rec);
    if (!WalkStep(walk, rec)) return at + " is outside the file";
    if (reached[static_cast<std::size_t>(rec)]) return at + " reached twice";
    reached[static_cast<std::size_t>(rec)] = true;
    NodeBytes b{};
    ReadRec(t.F, rec, b.data(), IndexNodeSize);
    std::string fault = NodeFault(b);
    if (!fault.empty()) return at + " has a bad " + fault;
    frames.push_back(Frame{rec, GetIndexNode(b.data()), 0, 0, 0});
    return "";
  };
  std::string fault = root != 0 ? enter(root) : "";
  std::string previous;
  bool first = true;
  while (fault.empty() && !frames.empty()) {
    Frame& fr = frames.back();
    std::string at = "node " + std::to_string(fr.Rec);
    if (fr.Stage == 0) {
      fr.Stage = 1;
      if (fr.Node.Left != 0) fault = enter(fr.Node.Left);
    } else if (fr.Stage == 1) {
      fr.Stage = 2;
      const std::string& key = fr.Node.Key;
      if (!first && CompareKeys(previous, key) >= 0) return at + ": keys out of order";
      previous = key;
      first = false;
      if (kind != MainTree && fr.Node.Multi != 0) return at + ": a pointer node inside a subtree";
      if (kind == TargetSubtree && key != TargetKey(fr.Node.Target)) return at + ": not a target node";
      if (kind == MainTree && fr.Node.Multi == 1) pointers.emplace_back(fr.Rec, fr.Node.Target);
      if (fr.Node.Right != 0) fault = enter(fr.Node.Right);
    } else {
      int l = fr.LeftHeight;
      int r = fr.RightHeight;
      uint8_t expected = l == r ? EvenBalance : (r == l + 1 ? RightHigher : (l == r + 1 ? LeftHigher : 255));
      if (fr.Node.Balance != expected) return at + ": balance code does not match the subtree heights";
      int height = 1 + std::max(l, r);
      frames.pop_back();
      if (!frames.empty()) (frames.back().Stage == 1 ? frames.back().LeftHeight : frames.back().RightHeight) = height;
    }
  }
  return fault;
}

}  // namespace

std::string CheckIndexTree(platform::DosFile& f, int32_t holder, std::vector<bool>& reached, bool keyedSubtrees) {
  Tree t = OpenTree(f, "CheckIndexTree");
  if (reached.size() < static_cast<std::size_t>(t.Records) + 1) reached.resize(static_cast<std::size_t>(t.Records) + 1);
  std::vector<std::pair<int32_t, int32_t>> pointers;
  std::string fault = CheckSubtree(t, HolderRoot(f, holder), MainTree, reached, pointers);
  for (std::size_t i = 0; fault.empty() && i < pointers.size(); ++i) {
    if (pointers[i].second == 0) return "pointer node " + std::to_string(pointers[i].first) + " has no targets";
    fault = CheckSubtree(t, pointers[i].second, keyedSubtrees ? KeyedSubtree : TargetSubtree, reached, pointers);
  }
  return fault;
}

}  // namespace kelvor

#include "foundation/index_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/record_file.h"
#include "platform/memory_budget.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/view_threshold.h"

namespace kelvor {
namespace {

constexpr int32_t Holder = 3;

// An index file in a temporary directory: record 1 the owner's header,
// record 2 the space record, record 3 an empty root holder; growth allowed.
class IndexTreeTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  platform::DosFile F;
  std::string Path;

  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    ExitProc = nullptr;
    ErrorUnitInit();
    Env.DataDirectory = Dir.Dir();
    RecordFilesInit();
    AllowFileGrowth();
    platform::SetHeapBudget(-1);
    Path = Dir / "TEST.NDX";
    MakeFile(3);
    ClearRootHolder(F, Holder);
  }
  void TearDown() override {
    platform::CloseFile(F);
    platform::SetHeapBudget(-1);
    ExitProc = nullptr;
  }
  void MakeFile(int records) {
    platform::CloseFile(F);
    test::WriteWholeFile(Path, std::string(static_cast<std::size_t>(records) * IndexNodeSize, '\0'));
    ASSERT_EQ(platform::OpenFile(F, Path, platform::FileMode::ReadWrite), 0);
  }
  void Reopen() {
    platform::CloseFile(F);
    ASSERT_EQ(platform::OpenFile(F, Path, platform::FileMode::ReadWrite), 0);
  }
  std::string Bytes() { return test::ReadWholeFile(Path); }
  std::array<uint8_t, IndexNodeSize> Raw(int32_t rec) {
    std::string b = Bytes();
    std::array<uint8_t, IndexNodeSize> raw{};
    for (int i = 0; i < IndexNodeSize; ++i) raw[i] = static_cast<uint8_t>(b.at((rec - 1) * IndexNodeSize + i));
    return raw;
  }
  IndexNode Node(int32_t rec) { return GetIndexNode(Raw(rec).data()); }
  void Patch(int32_t rec, int offset, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(platform::WriteAt(F, (rec - 1) * IndexNodeSize + offset, bytes.data(), bytes.size()), 0);
  }
  void PatchI32(int32_t rec, int offset, int32_t value) {
    std::vector<uint8_t> b(4);
    PutI32(b.data(), value);
    Patch(rec, offset, b);
  }
  int32_t Insert(const std::string& key, int32_t target, int32_t holder = Holder) {
    IndexInsert(F, target, key, holder);
    return holder;
  }
  struct Found {
    int32_t Rec = 0;
    int32_t Target = 0;
    bool Multi = false;
  };
  Found Search(const std::string& key, int32_t holder = Holder) {
    Found r;
    r.Rec = holder;
    IndexSearch(F, key, r.Rec, r.Target, r.Multi);
    return r;
  }
  std::vector<std::string> Keys(int32_t holder = Holder) {
    std::vector<std::string> keys;
    for (const PickListNode& n : LoadIndexList(F, holder).Nodes) keys.push_back(n.Name);
    return keys;
  }
  // "" when the tree of Holder and the free list are sound and every record
  // from 4 up is either in the tree or free, once.
  std::string Integrity() {
    std::vector<bool> reached(4, false);
    std::string fault = CheckIndexTree(F, Holder, reached);
    if (fault.empty()) fault = CheckFreeList(F, IndexNodeSize, reached);
    for (std::size_t r = 4; fault.empty() && r < reached.size(); ++r)
      if (!reached[r]) fault = "record " + std::to_string(r) + " lost";
    return fault;
  }
  bool Logged(const std::string& msg1, const std::string& msg2) {
    return test::ReadWholeFile(Dir / "ERROR.LOG").find("\r\n" + msg1 + "\r\n" + msg2 + "\r\n") != std::string::npos;
  }
};

TEST_F(IndexTreeTest, NodeIsTwentySevenBytesFieldByField) {
  IndexNode n;
  n.Target = 0x01020304;
  n.Balance = LeftHigher;
  n.Left = 0x0A0B0C0D;
  n.Right = -2;
  n.Multi = 1;
  n.Key = "AB\x9C";
  std::array<uint8_t, IndexNodeSize> b{};
  b.fill(0xEE);
  PutIndexNode(b.data(), n);
  const std::array<uint8_t, IndexNodeSize> expected = {0x04, 0x03, 0x02, 0x01, 0x02, 0x0D, 0x0C, 0x0B, 0x0A,
                                                       0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x03, 'A',  'B',  0x9C,
                                                       0,    0,    0,    0,    0,    0,    0,    0,    0};
  EXPECT_EQ(b, expected);
  IndexNode back = GetIndexNode(b.data());
  EXPECT_EQ(back.Target, n.Target);
  EXPECT_EQ(back.Balance, n.Balance);
  EXPECT_EQ(back.Left, n.Left);
  EXPECT_EQ(back.Right, n.Right);
  EXPECT_EQ(back.Multi, n.Multi);
  EXPECT_EQ(back.Key.str(), "AB\x9C");
}

TEST_F(IndexTreeTest, RootHolderAndFirstNodeOnDisk) {
  // Clearing a holder sets every field but the key, whose bytes stay.
  Patch(Holder, 0, std::vector<uint8_t>(IndexNodeSize, 0xEE));
  ClearRootHolder(F, Holder);
  std::array<uint8_t, IndexNodeSize> holder = Raw(Holder);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(holder[i], 0) << i;
  EXPECT_EQ(holder[13], 1);
  for (int i = 14; i < IndexNodeSize; ++i) EXPECT_EQ(holder[i], 0xEE) << i;

  EXPECT_EQ(Insert("DOOR", 77), 4);
  EXPECT_EQ(Bytes().size(), 4u * IndexNodeSize);
  EXPECT_EQ(GetI32(Raw(Holder).data()), 4);
  EXPECT_EQ(Raw(Holder)[13], 1);
  EXPECT_EQ(Raw(Holder)[14], 0xEE);
  const std::array<uint8_t, IndexNodeSize> node = {77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   4, 'D', 'O', 'O', 'R', 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Raw(4), node);
  Found f = Search("DOOR");
  EXPECT_EQ(f.Rec, 4);
  EXPECT_EQ(f.Target, 77);
  EXPECT_FALSE(f.Multi);
  f = Search("DOO");
  EXPECT_EQ(f.Rec, 0);
  EXPECT_EQ(f.Target, 0);
}

TEST_F(IndexTreeTest, DescendingKeysMakeASingleRotation) {
  EXPECT_EQ(Insert("C", 1), 4);
  EXPECT_EQ(Insert("B", 2), 5);
  EXPECT_EQ(Insert("A", 3), 6);
  EXPECT_EQ(GetI32(Raw(Holder).data()), 5);
  IndexNode b = Node(5);
  EXPECT_EQ(b.Balance, EvenBalance);
  EXPECT_EQ(b.Left, 6);
  EXPECT_EQ(b.Right, 4);
  for (int32_t leaf : {4, 6}) {
    EXPECT_EQ(Node(leaf).Balance, EvenBalance);
    EXPECT_EQ(Node(leaf).Left, 0);
    EXPECT_EQ(Node(leaf).Right, 0);
  }
  EXPECT_EQ(Integrity(), "");
}

TEST_F(IndexTreeTest, ZigZagKeysMakeADoubleRotation) {
  Insert("A", 1);  // 4
  Insert("C", 2);  // 5
  Insert("B", 3);  // 6
  EXPECT_EQ(GetI32(Raw(Holder).data()), 6);
  IndexNode b = Node(6);
  EXPECT_EQ(b.Key.str(), "B");
  EXPECT_EQ(b.Balance, EvenBalance);
  EXPECT_EQ(b.Left, 4);
  EXPECT_EQ(b.Right, 5);
  EXPECT_EQ(Node(4).Right, 0);
  EXPECT_EQ(Node(5).Left, 0);
  EXPECT_EQ(Integrity(), "");

  // And the mirror image.
  MakeFile(3);
  ClearRootHolder(F, Holder);
  Insert("C", 1);
  Insert("A", 2);
  Insert("B", 3);
  EXPECT_EQ(GetI32(Raw(Holder).data()), 6);
  EXPECT_EQ(Node(6).Left, 5);
  EXPECT_EQ(Node(6).Right, 4);
  EXPECT_EQ(Integrity(), "");
}

TEST_F(IndexTreeTest, DeletingANodeWithTwoChildrenFreesThePredecessorsRecord) {
  Insert("M", 10);  // 4
  Insert("F", 20);  // 5
  Insert("T", 30);  // 6
  Insert("H", 40);  // 7: the predecessor of M
  IndexDelete(F, Holder, 10, "M");
  // Record 4 stays the root and now holds H; H's own record 7 is freed.
  EXPECT_EQ(GetI32(Raw(Holder).data()), 4);
  IndexNode root = Node(4);
  EXPECT_EQ(root.Key.str(), "H");
  EXPECT_EQ(root.Target, 40);
  EXPECT_EQ(root.Left, 5);
  EXPECT_EQ(root.Right, 6);
  EXPECT_EQ(Node(5).Right, 0);
  EXPECT_EQ(GetI32(Raw(2).data()), 7);
  Found h = Search("H");
  EXPECT_EQ(h.Rec, 4);
  EXPECT_EQ(h.Target, 40);
  EXPECT_EQ(Search("M").Rec, 0);
  EXPECT_EQ(Integrity(), "");
  EXPECT_EQ(Insert("Z", 50), 7);  // the freed record is used again

  // Deleting down to nothing empties the holder and frees every node.
  for (const char* k : {"H", "F", "T", "Z"}) {
    IndexDelete(F, Holder, 0, k);
    EXPECT_EQ(Integrity(), "") << k;
  }
  EXPECT_EQ(GetI32(Raw(Holder).data()), 0);
  EXPECT_TRUE(Keys().empty());
}

TEST_F(IndexTreeTest, LongKeysAreCutToTwelve) {
  int32_t rec = Insert("ABCDEFGHIJKLMNOP", 5);
  IndexNode n = Node(rec);
  EXPECT_EQ(n.Key.str(), "ABCDEFGHIJKL");
  EXPECT_EQ(Raw(rec)[14], 12);
  EXPECT_EQ(Search("ABCDEFGHIJKLXYZ").Rec, rec);
  EXPECT_EQ(Search("ABCDEFGHIJKL").Rec, rec);
  EXPECT_EQ(Search("ABCDEFGHIJK").Rec, 0);
  EXPECT_THROW(Insert("ABCDEFGHIJKLQ", 6), FatalExit);
  EXPECT_TRUE(Logged("INSERTI target already inserted", "ABCDEFGHIJKL"));
  IndexDelete(F, Holder, 5, "ABCDEFGHIJKLZZZZ");
  EXPECT_EQ(Search("ABCDEFGHIJKL").Rec, 0);
}

TEST_F(IndexTreeTest, KeysAreOrderedAsUnsignedBytesPrefixFirst) {
  for (const char* k : {"B", "\x9C", "AB", "a", "A", "", "A\x01"}) Insert(k, 1);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"", "A", "A\x01", "AB", "B", "a", "\x9C"}));
  EXPECT_EQ(Integrity(), "");

  // Long keys, differing in each of their twelve places, above 127 too.
  MakeFile(3);
  ClearRootHolder(F, Holder);
  const std::vector<std::string> ordered = {
      "ABCDEFG",      "ABCDEFGH",     "ABCDEFGH\x01", "ABCDEFGHA",    "ABCDEFGHIJKL", "ABCDEFGHIJK\xFF",
      "ABCDEFGI",     "ABCDEFG\x80",  "ABCDEFH",      "ABCDE\x9C" "A", "B",            "\x9C" "BCDEFGHIJKL"};
  for (std::size_t i = ordered.size(); i-- > 0;) Insert(ordered[(i * 5) % ordered.size()], 1);
  EXPECT_EQ(Keys(), ordered);
  for (const std::string& k : ordered) EXPECT_NE(Search(k).Rec, 0) << k;
  EXPECT_EQ(Search("ABCDEFGHIJK").Rec, 0);
  EXPECT_EQ(Search("ABCDEFGHIJKM").Rec, 0);
  EXPECT_EQ(Integrity(), "");
}

TEST_F(IndexTreeTest, ListGivesKeyFlagRecordAndTarget) {
  int32_t door = Insert("DOOR", 70);
  int32_t bay = Insert("BAY", 80);
  IndexInsertMN(F, Holder, 90, "DOOR");
  PickList list = LoadIndexList(F, Holder);
  ASSERT_EQ(list.Nodes.size(), 2u);
  const PickListNode& first = list.Nodes.front();
  const PickListNode& second = list.Nodes.back();
  EXPECT_EQ(first.Name.str(), "BAY");
  EXPECT_EQ(first.Flag, 0);
  EXPECT_EQ(first.Value, bay);
  EXPECT_EQ(first.Id, 80);
  EXPECT_FALSE(first.Text.has_value());
  EXPECT_EQ(second.Name.str(), "DOOR");
  EXPECT_EQ(second.Flag, 1);
  EXPECT_EQ(second.Value, door);
  EXPECT_EQ(second.Id, Node(door).Target);  // the root of its targets

  // A plain key node lists its one target.
  PickList one = LoadIndexList(F, bay);
  ASSERT_EQ(one.Nodes.size(), 1u);
  EXPECT_EQ(one.Nodes.front().Name.str(), "        80");
  EXPECT_EQ(one.Nodes.front().Id, 80);
  EXPECT_EQ(one.Nodes.front().Value, bay);
  EXPECT_EQ(one.Nodes.front().Flag, 0);
}

TEST_F(IndexTreeTest, KeyWithSeveralTargets) {
  IndexInsertMN(F, Holder, 7, "FRAME");
  int32_t rec = Search("FRAME").Rec;
  EXPECT_EQ(rec, 4);
  EXPECT_FALSE(Search("FRAME").Multi);
  IndexInsertMN(F, Holder, 3, "FRAME");
  // The key node becomes a pointer node over a subtree of target nodes: the
  // old target's node (5) and the new one's (6), the smaller first.
  Found f = Search("FRAME");
  EXPECT_EQ(f.Rec, 4);
  EXPECT_TRUE(f.Multi);
  EXPECT_EQ(f.Target, 6);
  IndexNode key = Node(4);
  EXPECT_EQ(key.Multi, 1);
  EXPECT_EQ(key.Key.str(), "FRAME");
  IndexNode seven = Node(5);
  EXPECT_EQ(seven.Key.str(), "         7");
  EXPECT_EQ(seven.Target, 7);
  EXPECT_EQ(seven.Multi, 0);
  IndexNode three = Node(6);
  EXPECT_EQ(three.Key.str(), "         3");
  EXPECT_EQ(three.Target, 3);
  EXPECT_EQ(three.Right, 5);
  EXPECT_EQ(three.Left, 0);
  EXPECT_EQ(three.Balance, RightHigher);

  IndexInsertMN(F, Holder, 12, "FRAME");
  std::vector<int32_t> targets;
  std::vector<std::string> names;
  for (const PickListNode& n : LoadIndexList(F, rec).Nodes) {
    targets.push_back(n.Id);
    names.push_back(n.Name);
  }
  EXPECT_EQ(targets, (std::vector<int32_t>{3, 7, 12}));
  EXPECT_EQ(names, (std::vector<std::string>{"         3", "         7", "        12"}));
  EXPECT_EQ(Integrity(), "");

  IndexDeleteMN(F, Holder, 7, "FRAME");
  EXPECT_EQ(Search("FRAME").Rec, rec);
  IndexDeleteMN(F, Holder, 3, "FRAME");
  EXPECT_EQ(Search("FRAME").Rec, rec);
  EXPECT_EQ(Integrity(), "");
  IndexDeleteMN(F, Holder, 12, "FRAME");
  EXPECT_EQ(Search("FRAME").Rec, 0);
  EXPECT_EQ(GetI32(Raw(Holder).data()), 0);
  EXPECT_EQ(Integrity(), "");  // every one of the four node records is free again
}

TEST_F(IndexTreeTest, RefusalsTakeNoRecordAndChangeNothing) {
  Insert("SASH", 5);
  IndexInsertMN(F, Holder, 8, "BEAD");
  IndexInsertMN(F, Holder, 9, "BEAD");
  std::string before = Bytes();
  struct Refusal {
    const char* Msg1;
    const char* Msg2;
    void (*Call)(platform::DosFile&);
  };
  const Refusal refusals[] = {
      {"INSERTI target already inserted", "SASH", [](platform::DosFile& f) {
         int32_t h = Holder;
         IndexInsert(f, 6, "SASH", h);
       }},
      {"Targets the same in MakePointerNode", "", [](platform::DosFile& f) { IndexInsertMN(f, Holder, 5, "SASH"); }},
      {"INSERTI target already inserted", "         9", [](platform::DosFile& f) { IndexInsertMN(f, Holder, 9, "BEAD"); }},
      {"DELETEI target not found", "GLASS", [](platform::DosFile& f) { IndexDelete(f, Holder, 0, "GLASS"); }},
      {"Target not found in IndexDeleteMN", "GLASS", [](platform::DosFile& f) { IndexDeleteMN(f, Holder, 1, "GLASS"); }},
      // A plain key node holds one pair: another target is not there to remove.
      {"Target not found in IndexDeleteMN", "SASH", [](platform::DosFile& f) { IndexDeleteMN(f, Holder, 6, "SASH"); }},
      {"DELETEI target not found", "         4", [](platform::DosFile& f) { IndexDeleteMN(f, Holder, 4, "BEAD"); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Msg1);
    EXPECT_THROW(r.Call(F), FatalExit);
    EXPECT_TRUE(Logged(r.Msg1, r.Msg2));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(IndexTreeTest, ListingStopsAtTheMemoryFloor) {
  const int keys = 40;
  for (int i = 0; i < keys; ++i) Insert("K" + std::to_string(100 + i), i);
  EXPECT_EQ(Keys().size(), static_cast<std::size_t>(keys));

  platform::SetHeapBudget(10045);
  EXPECT_TRUE(Keys().empty());

  // With room for a few nodes only, the list is shorter but still in order.
  platform::SetHeapBudget(10045 + 20 * 45);
  std::vector<std::string> some = Keys();
  EXPECT_GT(some.size(), 0u);
  EXPECT_LT(some.size(), static_cast<std::size_t>(keys));
  EXPECT_TRUE(std::is_sorted(some.begin(), some.end()));
  std::set<std::string> unique(some.begin(), some.end());
  EXPECT_EQ(unique.size(), some.size());
}

// Damaged trees: a tree of M (root), F and T with, in T's record, the damage
// given, met by a key whose search reaches it.
TEST_F(IndexTreeTest, DamagedTreesAreFatalAndNeverHang) {
  struct Damage {
    const char* Name;
    int Offset;  // in T's record
    std::vector<uint8_t> Bytes;
    const char* Key;
    const char* Check;  // what the integrity walk answers
    const char* Msg;    // the fatal error of the search
  };
  const char* walkFault = "Damaged index in IndexSearch";
  const char* nodeFault = "Damaged index node in IndexSearch";
  const std::vector<Damage> damages = {
      {"child loop to the root", 9, {4, 0, 0, 0}, "W", "node 4 reached twice", walkFault},
      {"child loop to itself", 5, {6, 0, 0, 0}, "P", "node 6 reached twice", walkFault},
      {"child past the end", 9, {99, 0, 0, 0}, "W", "node 99 is outside the file", walkFault},
      {"child is the space record", 5, {2, 0, 0, 0}, "P", "node 2 is outside the file", walkFault},
      {"negative child", 9, {0xFF, 0xFF, 0xFF, 0xFF}, "W", "node -1 is outside the file", walkFault},
      {"key length 13", 14, {13}, "W", "node 6 has a bad key length 13", nodeFault},
      {"balance code 3", 4, {3}, "P", "node 6 has a bad balance code 3", nodeFault},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.Name);
    MakeFile(3);
    ClearRootHolder(F, Holder);
    Insert("M", 1);  // 4
    Insert("F", 2);  // 5
    Insert("T", 3);  // 6
    Patch(6, d.Offset, d.Bytes);
    std::string before = Bytes();

    std::vector<bool> reached;
    EXPECT_EQ(CheckIndexTree(F, Holder, reached), d.Check);
    EXPECT_THROW(Search(d.Key), FatalExit);
    EXPECT_TRUE(Logged(d.Msg, Path));
    EXPECT_THROW(Insert(d.Key, 4), FatalExit);
    EXPECT_THROW(IndexInsertMN(F, Holder, 4, d.Key), FatalExit);
    EXPECT_THROW(IndexDelete(F, Holder, 0, d.Key), FatalExit);
    EXPECT_THROW(IndexDeleteMN(F, Holder, 0, d.Key), FatalExit);
    EXPECT_THROW(LoadIndexList(F, Holder), FatalExit);
    EXPECT_EQ(Bytes(), before);
  }
}

// Faults that searches pass over unnoticed, which only the integrity walk
// finds: a tree of M (4), F (5) and T (6), patched.
TEST_F(IndexTreeTest, IntegrityWalkFindsWhatSearchesDoNot) {
  struct Fault {
    const char* Name;
    int32_t Rec;
    int Offset;
    std::vector<uint8_t> Bytes;
    const char* Check;
  };
  const std::vector<Fault> faults = {
      {"root claims its left side higher", 4, 4, {LeftHigher}, "node 4: balance code does not match the subtree heights"},
      {"leaf claims a higher side", 6, 4, {RightHigher}, "node 6: balance code does not match the subtree heights"},
      {"right key smaller than the root", 6, 15, {'A'}, "node 6: keys out of order"},
      {"pointer node without targets", 5, 13, {1}, "pointer node 5 has no targets"},
  };
  for (const Fault& d : faults) {
    SCOPED_TRACE(d.Name);
    MakeFile(3);
    ClearRootHolder(F, Holder);
    Insert("M", 1);
    Insert("F", 0);
    Insert("T", 3);
    EXPECT_EQ(Integrity(), "");
    Patch(d.Rec, d.Offset, d.Bytes);
    EXPECT_EQ(Integrity(), d.Check);
  }
}

// A two-level tree: the key SASH made a pointer node by hand, heading a
// subtree of keys of its owner's (1 and 2). The walk of such trees accepts
// the subtree's keys and still refuses a pointer node inside it; the walk of
// target subtrees refuses those keys.
TEST_F(IndexTreeTest, IntegrityWalkOfTwoLevelTrees) {
  int32_t sash = Insert("SASH", 0);
  PatchI32(sash, 0, 0);
  Patch(sash, 13, {1});
  Insert("1", 40, sash);
  int32_t two = Insert("2", 41, sash);
  Insert("BAY", 7);
  auto walk = [&](bool keyed) {
    std::vector<bool> reached;
    return CheckIndexTree(F, Holder, reached, keyed);
  };
  EXPECT_EQ(walk(true), "");
  EXPECT_NE(walk(false), "");
  Patch(two, 13, {1});
  EXPECT_EQ(walk(true), "node " + std::to_string(two) + ": a pointer node inside a subtree");
}

// Balance codes that do not fit the tree reach the rebalancing with a child
// missing or even: the fatal errors of the rebalancing itself. The tree is M
// with one child; M's balance is patched to claim the other side higher.
TEST_F(IndexTreeTest, BalanceCodesThatDoNotFitAreFatal) {
  struct Case {
    const char* Msg;
    const char* Child;
    uint8_t Balance;
    bool Deleting;
    const char* Key;
  };
  const Case cases[] = {
      {"Logic error RightBalance of INSERTI can not be EQ", "F", RightHigher, false, "T"},
      {"Logic error LEFT_BALANCE INSERTI can not be EQ", "T", LeftHigher, false, "F"},
      {"DELETEI RIGHT_BALANCE zero node", "F", RightHigher, true, "F"},
      {"DELETEI LEFT_BALANCE zero node", "T", LeftHigher, true, "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Msg);
    MakeFile(3);
    ClearRootHolder(F, Holder);
    Insert("M", 1);      // 4
    Insert(c.Child, 2);  // 5
    Patch(4, 4, {c.Balance});
    if (c.Deleting) {
      EXPECT_THROW(IndexDelete(F, Holder, 0, c.Key), FatalExit);
    } else {
      EXPECT_THROW(Insert(c.Key, 3), FatalExit);
    }
    EXPECT_TRUE(Logged(c.Msg, ""));
  }
}

// A table of inserts and deletes run twice, once through the file's mapped
// view from its first access and once by pread and pwrite alone: after each
// step a second open of the file must read the same bytes in both runs.
TEST_F(IndexTreeTest, MappedViewAndPreadWriteTheSameBytes) {
  enum Op { Insert1, InsertMN, Delete1, DeleteMN };
  struct Step {
    Op Kind;
    std::string Key;
    int32_t Target;
  };
  std::vector<Step> steps = {
      {Insert1, "C", 3},   {Insert1, "B", 2},   {Insert1, "A", 1},     // a single rotation
      {Insert1, "E", 5},   {Insert1, "D", 4},                          // a double one
      {Insert1, "F", 6},   {Insert1, "G", 7},   {Insert1, "H", 8},
      {InsertMN, "D", 40}, {InsertMN, "D", 50}, {InsertMN, "D", 45},   // a pointer node and its subtree
      {Delete1, "B", 2},                                               // two children: the predecessor goes
      {Delete1, "A", 1},   {DeleteMN, "D", 40}, {DeleteMN, "D", 4},
      {DeleteMN, "D", 45}, {DeleteMN, "D", 50},                        // the key goes with its last target
      {Insert1, "ABCDEFGHIJKLMNOP", 9},                                // cut to twelve
  };
  for (int i = 0; i < 40; ++i) steps.push_back({Insert1, "K" + std::to_string(i * 37 % 40 + 10), i + 100});
  for (int i = 0; i < 40; i += 3) steps.push_back({Delete1, "K" + std::to_string(i * 37 % 40 + 10), i + 100});
  for (int i = 0; i < 10; ++i) steps.push_back({Insert1, "R" + std::to_string(i), i + 200});  // freed records again

  std::vector<std::string> after[2];
  for (int viewed = 1; viewed >= 0; --viewed) {
    SCOPED_TRACE(viewed ? "through the view" : "by pread");
    test::ScopedViewThreshold threshold(viewed);
    MakeFile(3);
    ClearRootHolder(F, Holder);
    for (const Step& step : steps) {
      switch (step.Kind) {
        case Insert1: Insert(step.Key, step.Target); break;
        case InsertMN: IndexInsertMN(F, Holder, step.Target, step.Key); break;
        case Delete1: IndexDelete(F, Holder, step.Target, step.Key); break;
        case DeleteMN: IndexDeleteMN(F, Holder, step.Target, step.Key); break;
      }
      ASSERT_EQ(F.View.Base != nullptr, viewed == 1) << step.Key;
      after[viewed].push_back(Bytes());
    }
    EXPECT_EQ(Integrity(), "");
  }
  ASSERT_EQ(after[0].size(), steps.size());
  ASSERT_EQ(after[1].size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) ASSERT_EQ(after[1][i], after[0][i]) << "step " << i;
  EXPECT_GT(after[0].back().size(), 40u * IndexNodeSize);
}

// A short open stays on pread: one search of a large tree does not reach
// the number of accesses that makes a view, a few searches do.
TEST_F(IndexTreeTest, OneSearchInAnOpenStaysOnPread) {
  int threshold = 0;
  {
    test::ScopedEnv unset("TQMAPVIEW", nullptr);
    threshold = platform::ViewThresholdSetting();
  }
  test::ScopedViewThreshold standard(threshold);
  for (int i = 0; i < 5000; ++i) Insert("K" + std::to_string(i * 7919 % 5000), i + 1);
  Reopen();
  // 7919 and 5000 have no common factor: the keys are distinct.
  EXPECT_EQ(Search("K" + std::to_string(1234 * 7919 % 5000)).Target, 1235);
  EXPECT_EQ(F.View.Base, nullptr);
  for (int i = 0; i < 3; ++i) Search("K" + std::to_string(i));
  EXPECT_NE(F.View.Base, nullptr);
}

// Random inserts, deletes and searches against a model, on two trees of one
// file: one of single keys (IndexInsert, IndexDelete), one of keys with
// several targets (IndexInsertMN, IndexDeleteMN). After each batch the file
// is closed and opened again, and the integrity walks must find every record
// in exactly one place: a tree, the free list, or the fixed records 1 to 4.
TEST_F(IndexTreeTest, RandomOperationsAgreeWithAModel) {
  constexpr int32_t Single = 3;
  constexpr int32_t Multi = 4;
  MakeFile(4);
  ClearRootHolder(F, Single);
  ClearRootHolder(F, Multi);
  std::map<std::string, std::set<int32_t>> model[2];
  std::mt19937 random(20240611);
  const std::string alphabet = "AB a\x9C\xE1";
  auto randomKey = [&](int longest) {
    std::string k(std::uniform_int_distribution<int>(1, longest)(random), ' ');
    for (char& c : k) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return k;
  };
  auto pick = [&](std::map<std::string, std::set<int32_t>>& m) {
    auto it = m.lower_bound(randomKey(12));
    return it == m.end() ? m.begin() : it;
  };
  std::uniform_int_distribution<int> percent(0, 99);
  int operations = 0;  // inserts, deletes and searches done
  for (int batch = 0; batch < 10; ++batch) {
    for (int done = 0; done < 10000;) {
      int which = percent(random) < 50 ? 0 : 1;
      int32_t holder = which == 0 ? Single : Multi;
      std::map<std::string, std::set<int32_t>>& m = model[which];
      int op = percent(random);
      if (op < 45) {
        std::string key = which == 0 ? randomKey(15) : randomKey(3);
        std::string cut = key.substr(0, 12);
        int32_t target = std::uniform_int_distribution<int32_t>(1, which == 0 ? 1000000 : 40)(random);
        if (m.count(cut) && (which == 0 || m[cut].count(target))) continue;  // already there: draw again
        if (which == 0) {
          int32_t h = holder;
          IndexInsert(F, target, key, h);
        } else {
          IndexInsertMN(F, holder, target, key);
        }
        m[cut].insert(target);
      } else if (op < 75) {
        if (m.empty()) continue;
        auto it = pick(m);
        std::string key = it->first;
        auto t = it->second.begin();
        std::advance(t, std::uniform_int_distribution<std::size_t>(0, it->second.size() - 1)(random));
        int32_t target = *t;
        if (which == 0) {
          // What follows the 12th character does not count.
          IndexDelete(F, holder, target, key.size() == 12 ? key + "xyz" : key);
        } else {
          IndexDeleteMN(F, holder, target, key);
        }
        it->second.erase(target);
        if (it->second.empty()) m.erase(it);
      } else {
        std::string key = m.empty() || percent(random) < 50 ? randomKey(which == 0 ? 15 : 3) : pick(m)->first;
        std::string cut = key.substr(0, 12);
        Found f = Search(key, holder);
        auto it = m.find(cut);
        ASSERT_EQ(f.Rec != 0, it != m.end()) << "key " << cut << " at operation " << operations;
        if (f.Rec != 0) {
          if (it->second.size() > 1) {
            ASSERT_TRUE(f.Multi);
          }
          std::set<int32_t> targets;
          for (const PickListNode& n : LoadIndexList(F, f.Rec).Nodes) targets.insert(n.Id);
          ASSERT_EQ(targets, it->second) << "key " << cut << " at operation " << operations;
        }
      }
      ++done;
      ++operations;
    }

    Reopen();
    std::vector<bool> reached(5, false);
    reached[1] = reached[2] = reached[3] = reached[4] = true;
    ASSERT_EQ(CheckIndexTree(F, Single, reached), "") << "batch " << batch;
    ASSERT_EQ(CheckIndexTree(F, Multi, reached), "") << "batch " << batch;
    ASSERT_EQ(CheckFreeList(F, IndexNodeSize, reached), "") << "batch " << batch;
    ASSERT_EQ(reached.size(), static_cast<std::size_t>(RecordCount(F, IndexNodeSize)) + 1);
    for (std::size_t r = 1; r < reached.size(); ++r) ASSERT_TRUE(reached[r]) << "record " << r << " lost";

    for (int which = 0; which < 2; ++which) {
      PickList list = LoadIndexList(F, which == 0 ? Single : Multi);
      ASSERT_EQ(list.Nodes.size(), model[which].size());
      auto it = model[which].begin();
      for (const PickListNode& n : list.Nodes) {
        ASSERT_EQ(n.Name.str(), it->first);
        if (which == 0) {
          ASSERT_EQ(n.Id, *it->second.begin());
        }
        ++it;
      }
    }
  }
  EXPECT_GE(operations, 100000);
  EXPECT_GT(model[0].size(), 1000u);
  std::size_t severalTargets = 0;
  for (const auto& [key, targets] : model[1]) severalTargets += targets.size() > 1;
  EXPECT_GT(severalTargets, 10u);
}

}  // namespace
}  // namespace kelvor

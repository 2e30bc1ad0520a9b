#pragma once
// Balanced (AVL) index trees kept in record files of 27-byte records, mapping
// keys of up to 12 characters to record numbers.
//
// A tree is reached through its root holder, a node outside the tree whose
// target is the root's record number (0 = empty) and whose multi flag is 1;
// a file may hold several trees, each at a holder record its owner fixes.
// A key with several targets is a pointer node: multi flag 1, and as target
// the root of a subtree holding one node per target, keyed by the target as
// text right-aligned in 10 characters (so text order is number order); the
// pointer node is that subtree's holder.
//
// Keys longer than 12 characters are cut to 12 before any search, insert or
// delete; they are ordered byte by byte as unsigned values, a prefix before
// the longer key. A tree never holds a key twice.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int IndexNodeSize = 27;

// Balance codes.
constexpr uint8_t EvenBalance = 0;
constexpr uint8_t RightHigher = 1;
constexpr uint8_t LeftHigher = 2;

// On disk, at these offsets: target (32-bit) 0, balance 4, left 5, right 9
// (32-bit), multi flag 13, key 14 (length byte and 12 bytes).
struct IndexNode {
  int32_t Target = 0;   // the record the key stands for; in holders and pointer nodes the root
  uint8_t Balance = EvenBalance;
  int32_t Left = 0;     // smaller keys (0 = none)
  int32_t Right = 0;    // greater keys (0 = none)
  uint8_t Multi = 0;    // 1 in root holders and pointer nodes
  CountedText<12> Key;
};

void PutIndexNode(uint8_t* bytes, const IndexNode& node);
IndexNode GetIndexNode(const uint8_t* bytes);

// Makes record RecNo an empty root holder; its key bytes stay as they were.
void ClearRootHolder(platform::DosFile& f, int32_t recNo);

// In: NodeRec the holder. Out: NodeRec the node holding Key (0 when none),
// Target its target (0 when none), Multi its multi flag (only when found).
void IndexSearch(platform::DosFile& f, const std::string& key, int32_t& nodeRec, int32_t& target, bool& multi);
// In: Holder the holder; out: the record of the new node. A key already in
// the tree is a fatal error.
void IndexInsert(platform::DosFile& f, int32_t target, const std::string& key, int32_t& holder);
// Removes Key from the tree and frees its record; a key not there is fatal.
void IndexDelete(platform::DosFile& f, int32_t holder, int32_t target, const std::string& key);
// Key -> Target, adding a further target to a key already there.
void IndexInsertMN(platform::DosFile& f, int32_t holder, int32_t target, const std::string& key);
// Removes one key-target pair; the key goes with its last target.
void IndexDeleteMN(platform::DosFile& f, int32_t holder, int32_t target, const std::string& key);
// Points the key node NodeRec at Target; its key, links and balance stay.
void IndexSetTarget(platform::DosFile& f, int32_t nodeRec, int32_t target);
// Turns the plain key node NodeRec into a pointer node holding its old
// target and NewTarget.
void MakePointerNode(platform::DosFile& f, int32_t nodeRec, int32_t newTarget);
// The keys of the tree of Holder in ascending order (name = key, Flag = multi
// flag, value = node record, id = target), or, when Holder is a plain key
// node, its one target. Stops early when free memory runs down to 10,045
// bytes.
PickList LoadIndexList(platform::DosFile& f, int32_t holder);

// Integrity walk of the tree of Holder and of the subtrees of its pointer
// nodes: "" when sound, else a message for the first fault (a balance code
// that does not match the subtree heights, keys out of order, a node outside
// 3 .. the record count, a bad node, a node already marked in Reached).
// Marks every node reached in Reached, grown to the record count + 1. The
// subtrees hold target keys, or with KeyedSubtrees keys of their owner's (a
// two-level tree, whose pointer nodes head subtrees of keys of their own).
std::string CheckIndexTree(platform::DosFile& f, int32_t holder, std::vector<bool>& reached,
                           bool keyedSubtrees = false);

}  // namespace kelvor

#pragma once
// The pick list: the list of named or texted items from which every choice
// list, menu and name list is built. Nodes are numbered from 1 in list order.
#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/lists.h"

namespace kelvor {

// What a node takes from the heap: the node itself, and its text block when
// it has one.
constexpr int64_t PickNodeBytes = 45;
constexpr int64_t PickTextBytes = 256;
// The longest text a text block holds.
constexpr std::size_t PickTextLimit = 255;

struct PickListNode {
  CountedText<12> Name;
  uint8_t Flag = 0;  // set by the index-list loader; 0 in nodes made by AddPickItem
  uint8_t Mark = 0;  // 0 or 1: the selection mark of multi-choice screens
  std::optional<std::string> Text;  // none: the node has only a name
  int32_t Value = 0;
  int32_t Id = 0;  // the item's number: a record number, a table index or a position
  std::array<uint8_t, 10> Payload{};  // the owner's own bytes, copied with the node
};

int64_t NodeHeapBytes(const PickListNode& node);

using PickList = LinkedList<PickListNode>;
using PickPredicate = bool (*)(const PickListNode& node);

// Appends a node whose value and id are Value. AsName: S (cut to 12) is the
// name and there is no text; otherwise S (cut to 255) is the text of a new
// text block and the name is empty.
void AddPickItem(const std::string& s, PickList& list, int32_t value, bool asName);
// Appends a node whose text is S whole, however long, and whose value and
// id are Value: the line lists of the documents, whose tails past the
// printed columns keep apart parts that differ only there. The text block
// is charged as any other.
void AddPickLine(const std::string& s, PickList& list, int32_t value);

// The name or text of node N: Default when N is 0, "ERROR" when there is no
// node N, "" for the text of a node that has none.
std::string PickItemOrDefault(const PickList& list, int32_t n, bool byText, const std::string& deflt);
std::string PickItemName(const PickList& list, int32_t n, const std::string& deflt);
std::string PickItemText(const PickList& list, int32_t n, const std::string& deflt);

// Node N's name := S (cut to 12); nothing when there is no node N.
void SetPickItemName(PickList& list, int32_t n, const std::string& s);
// Node N's text := S (cut to 255; a text block is given when the node has
// none) and its id := N; nothing when there is no node N.
void SetPickItemText(PickList& list, int32_t n, const std::string& s);

int32_t PickItemId(const PickList& list, int32_t n);  // 0 when there is no node N
bool HasPickId(const PickList& list, int32_t id);
// The position of the last node whose id is Id; 1 when there is none.
int32_t PickIdPosition(const PickList& list, int32_t id);

// The position of the first node whose name (ByText: text) equals S, both
// taken in upper case; 0 when there is none.
int32_t FindPickItem(const std::string& s, const PickList& list, bool byText);
// Halving search for the text S in a list sorted by text in ascending byte
// order: its position and the low 16 bits of its id, both 0 when S is not
// in the list.
void FindPickTextSorted(const std::string& s, const PickList& list, int32_t& pos, uint16_t& id);

void RenumberPickList(PickList& list);  // id := 1, 2, 3 ... in list order
void ClearPickMarks(PickList& list);
bool IsPickMarked(const PickListNode& node);

// Every node gets a text equal to its name.
void NamesToTexts(PickList& list);
// Every node with a text: name := the text cut to 12, and the text block is
// freed.
void TextsToNames(PickList& list);
// Every text trimmed of blanks at both ends, then given (Width - length) div 2
// + 1 blanks on each side and cut to Width: one column right of centre.
void CentrePickTexts(PickList& list, int32_t width);
int32_t MaxPickTextLength(const PickList& list);  // nodes without a text count 0

// Frees Dest's nodes, then copies Source node by node, every text a copy of
// its own.
void CopyPickList(PickList& dest, const PickList& source);
// Frees every node for which Keep gives false.
void FilterPickList(PickList& list, PickPredicate keep);

// Merge sort by name or by text in byte order (a prefix first). Equal keys
// come out with the node of the later half first: the sort is not stable.
void SortPickList(PickList& list, bool byName, bool ascending);
// The merge step of the sort, for two lists already sorted: takes A's head
// when it is before B's (Ascending) or after it (descending), otherwise B's.
PickList MergePickLists(PickList a, PickList b, bool byName, bool ascending);

void FreePickText(PickList& list, PickListNode& node);  // the node keeps its name only
void FreePickTexts(PickList& list);
void FreePickNode(PickList& list, PickListNode* node);  // unlinks and frees the node with its text
void FreePickList(PickList& list);

}  // namespace kelvor

/*
 * Builds, searches, edits, sorts and frees linked lists of items that carry a name, an optional
 * text and an id. New nodes go through AppendPickNode and late text blocks through GiveTextBlock;
 * both call ChargeSafe and raise the list's Charge by the same fixed sizes before they store
 * anything, and FreePickText gives a text's share back. Sorting and merging relink nodes instead
 * of copying them, so a sort leaves the charge as it was. FindPickTextSorted relies on the
 * ascending text order that SortPickList can produce.
 */
#include "foundation/pick_lists.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "foundation/text_convert.h"

namespace kelvor {

namespace {

std::string CutText(const std::string& s) { return s.substr(0, PickTextLimit); }

// The key a node is sorted and searched by; a node without a text sorts as
// the empty text.
std::string_view SortKey(const PickListNode& node, bool byName) {
  if (byName) return node.Name.str();
  return node.Text ? std::string_view(*node.Text) : std::string_view();
}

// Gives Node a text block when it has none; the list holds its charge.
void GiveTextBlock(PickList& list, PickListNode& node) {
  // A node that has a text was charged for it already; a second charge would leave the list's
  // balance too high by 256.
  if (node.Text) return;
  ChargeSafe(PickTextBytes);
  list.Charge += PickTextBytes;
  node.Text.emplace();
}

// Appends a copy of Node, its node and its text block taken as SafeGetMem
// takes memory.
PickListNode& AppendPickNode(PickList& list, const PickListNode& node) {
  ChargeSafe(PickNodeBytes);
  list.Charge += PickNodeBytes;
  if (node.Text) {
    ChargeSafe(PickTextBytes);
    list.Charge += PickTextBytes;
  }
  list.Nodes.push_back(node);
  return list.Nodes.back();
}

// Merges B into A: both sorted, B left empty.
void MergeNodes(std::list<PickListNode>& a, std::list<PickListNode>& b, bool byName, bool ascending) {
  std::list<PickListNode> merged;
  while (!a.empty() && !b.empty()) {
    std::string_view keyA = SortKey(a.front(), byName);
    std::string_view keyB = SortKey(b.front(), byName);
    bool takeA = ascending ? keyA < keyB : keyA > keyB;
    std::list<PickListNode>& from = takeA ? a : b;
    // The splice moves the node itself, so pointers to nodes stay valid through a sort. On equal
    // keys takeA is false and B's node goes first: three equal nodes 1, 2, 3 split into 1, 2 and
    // 3, and come out as 3, 2, 1.
    merged.splice(merged.end(), from, from.begin());
  }
  // One of the two lists is empty by now, so these lines append the sorted rest of the other.
  merged.splice(merged.end(), a);
  merged.splice(merged.end(), b);
  a.swap(merged);
}

void SortNodes(std::list<PickListNode>& nodes, bool byName, bool ascending) {
  if (nodes.size() < 2) return;
  // The first half keeps the first ceil(n/2) nodes.
  std::list<PickListNode> second;
  // With 5 nodes, (5 + 1) / 2 = 3 stay and 2 move. With 2 nodes one moves, so both halves shrink
  // and the recursion ends.
  second.splice(second.begin(), nodes, std::next(nodes.begin(), static_cast<long>((nodes.size() + 1) / 2)), nodes.end());
  SortNodes(nodes, byName, ascending);
  SortNodes(second, byName, ascending);
  MergeNodes(nodes, second, byName, ascending);
}

}  // namespace

int64_t NodeHeapBytes(const PickListNode& node) { return PickNodeBytes + (node.Text ? PickTextBytes : 0); }

void AddPickItem(const std::string& s, PickList& list, int32_t value, bool asName) {
  PickListNode node;
  node.Value = value;
  node.Id = value;
  if (asName)
    node.Name = s;
  else
    node.Text = CutText(s);
  AppendPickNode(list, node);
}

void AddPickLine(const std::string& s, PickList& list, int32_t value) {
  PickListNode node;
  node.Value = value;
  node.Id = value;
  node.Text = s;
  AppendPickNode(list, node);
}

std::string PickItemOrDefault(const PickList& list, int32_t n, bool byText, const std::string& deflt) {
  if (n == 0) return deflt;
  const PickListNode* node = GetListNode(list, n);
  if (!node) return "ERROR";
  return byText ? node->Text.value_or("") : node->Name.str();
}

std::string PickItemName(const PickList& list, int32_t n, const std::string& deflt) {
  return PickItemOrDefault(list, n, false, deflt);
}

std::string PickItemText(const PickList& list, int32_t n, const std::string& deflt) {
  return PickItemOrDefault(list, n, true, deflt);
}

void SetPickItemName(PickList& list, int32_t n, const std::string& s) {
  if (PickListNode* node = GetListNode(list, n)) node->Name = s;
}

void SetPickItemText(PickList& list, int32_t n, const std::string& s) {
  PickListNode* node = GetListNode(list, n);
  if (!node) return;
  // The block must exist before the assignment below dereferences Text.
  GiveTextBlock(list, *node);
  *node->Text = CutText(s);
  node->Id = n;
}

int32_t PickItemId(const PickList& list, int32_t n) {
  const PickListNode* node = GetListNode(list, n);
  return node ? node->Id : 0;
}

bool HasPickId(const PickList& list, int32_t id) {
  for (const PickListNode& node : list.Nodes)
    if (node.Id == id) return true;
  return false;
}

// Since 1 is also the answer for a missing id, HasPickId is needed to tell that from a match at
// the first node. With ids 7, 4, 7, id 7 gives 3 and id 9 gives 1.
int32_t PickIdPosition(const PickList& list, int32_t id) {
  int32_t found = 1;
  int32_t pos = 0;
  for (const PickListNode& node : list.Nodes) {
    ++pos;
    if (node.Id == id) found = pos;
  }
  return found;
}

int32_t FindPickItem(const std::string& s, const PickList& list, bool byText) {
  std::string wanted = UpperStr(s);
  int32_t pos = 0;
  for (const PickListNode& node : list.Nodes) {
    ++pos;
    if (UpperStr(std::string(SortKey(node, !byText))) == wanted) return pos;
  }
  return 0;
}

// Compares bytes as they are, unlike FindPickItem, so case matters. Among equal texts it reports
// whichever the halving meets first. Test pos rather than id for success, since an id such as
// 65536 is cut to 0.
void FindPickTextSorted(const std::string& s, const PickList& list, int32_t& pos, uint16_t& id) {
  pos = 0;
  id = 0;
  int32_t lo = 1;
  int32_t hi = CountListNodes(list);
  while (lo <= hi) {
    // Stays within 1 to the node count, so the node exists. Seeking the fourth of 5 nodes tries 3,
    // then 4 + (5 - 4) / 2 = 4.
    int32_t mid = lo + (hi - lo) / 2;
    const PickListNode& node = *GetListNode(list, mid);
    std::string_view text = SortKey(node, false);
    if (s == text) {
      pos = mid;
      id = static_cast<uint16_t>(node.Id);
      return;
    }
    if (std::string_view(s) < text)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
}

void RenumberPickList(PickList& list) {
  int32_t id = 0;
  for (PickListNode& node : list.Nodes) node.Id = ++id;
}

void ClearPickMarks(PickList& list) {
  for (PickListNode& node : list.Nodes) node.Mark = 0;
}

bool IsPickMarked(const PickListNode& node) { return node.Mark != 0; }

void NamesToTexts(PickList& list) {
  for (PickListNode& node : list.Nodes) {
    GiveTextBlock(list, node);
    *node.Text = node.Name.str();
  }
}

void TextsToNames(PickList& list) {
  for (PickListNode& node : list.Nodes) {
    if (!node.Text) continue;
    node.Name = *node.Text;
    // Freed last, because the name is taken from this text.
    FreePickText(list, node);
  }
}

void CentrePickTexts(PickList& list, int32_t width) {
  // A negative width must become 0 here, as its unsigned conversion would be huge and cut nothing.
  std::size_t cut = width > 0 ? static_cast<std::size_t>(width) : 0;
  for (PickListNode& node : list.Nodes) {
    if (!node.Text) continue;
    std::string text = TrimLeading(TrimTrailing(*node.Text));
    // For width 20 and a text of 4 this gives 16 / 2 + 1 = 9 blanks; 9 + 4 + 9 = 22 characters are
    // then cut to 20.
    std::string blanks = MakeSpaces((width - static_cast<int32_t>(text.size())) / 2 + 1);
    *node.Text = (blanks + text + blanks).substr(0, cut);
  }
}

int32_t MaxPickTextLength(const PickList& list) {
  std::size_t longest = 0;
  for (const PickListNode& node : list.Nodes)
    if (node.Text && node.Text->size() > longest) longest = node.Text->size();
  return static_cast<int32_t>(longest);
}

void CopyPickList(PickList& dest, const PickList& source) {
  // Copying a list onto itself would otherwise free the nodes about to be copied.
  if (&dest == &source) return;
  FreePickList(dest);
  for (const PickListNode& node : source.Nodes) AppendPickNode(dest, node);
}

void FilterPickList(PickList& list, PickPredicate keep) {
  // After an erase the walk goes on from the iterator EraseListNode returns, since the erased one
  // can no longer be advanced.
  for (auto it = list.Nodes.begin(); it != list.Nodes.end();) it = keep(*it) ? std::next(it) : EraseListNode(list, it);
}

void SortPickList(PickList& list, bool byName, bool ascending) { SortNodes(list.Nodes, byName, ascending); }

PickList MergePickLists(PickList a, PickList b, bool byName, bool ascending) {
  MergeNodes(a.Nodes, b.Nodes, byName, ascending);
  // B's nodes now belong to A, so their charge moves too and is counted in one list only.
  a.Charge += std::exchange(b.Charge, 0);
  return a;
}

void FreePickText(PickList& list, PickListNode& node) {
  // Makes a repeated call harmless: the 256 bytes are released once per text.
  if (!node.Text) return;
  node.Text.reset();
  ReleaseListCharge(list, PickTextBytes);
}

void FreePickTexts(PickList& list) {
  for (PickListNode& node : list.Nodes) FreePickText(list, node);
}

void FreePickNode(PickList& list, PickListNode* node) {
  auto it = FindListNode(list, node);
  if (it != list.Nodes.end()) EraseListNode(list, it);
}

void FreePickList(PickList& list) { FreeListNodes(list); }

}  // namespace kelvor

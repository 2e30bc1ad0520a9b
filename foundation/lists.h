#pragma once
// Linked lists of records, addressed by node number from 1 in list order.
// The nodes live in a std::list, so a node keeps its address while other
// nodes come and go. Each node's size is charged to the heap budget while the
// list holds it: the owner of a record type T says how many bytes a node
// takes with a function NodeHeapBytes(const T&) declared beside T.
// There is no limit on a list's length but the budget.
#include <cstdint>
#include <iterator>
#include <list>
#include <type_traits>
#include <utility>

#include "foundation/memory_blocks.h"

namespace kelvor {

template <typename T>
struct LinkedList {
  std::list<T> Nodes;
  int64_t Charge = 0;  // the bytes the list holds in the heap budget

  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  LinkedList(LinkedList&& other) noexcept : Nodes(std::move(other.Nodes)), Charge(std::exchange(other.Charge, 0)) {
    other.Nodes.clear();
  }
  LinkedList& operator=(LinkedList&& other) noexcept {
    if (this != &other) {
      ReleaseCharge(Charge);
      Nodes = std::move(other.Nodes);
      other.Nodes.clear();
      Charge = std::exchange(other.Charge, 0);
    }
    return *this;
  }
  ~LinkedList() { ReleaseCharge(Charge); }
};

// Takes a new node's Bytes through AllocBlock; when that is refused the
// program ends with "Out of memory in GetNewLink".
void ChargeListNode(int64_t bytes);

// Gives back Bytes that a node took from List (never more than it holds).
template <typename T>
void ReleaseListCharge(LinkedList<T>& list, int64_t bytes) {
  int64_t released = bytes < list.Charge ? bytes : list.Charge;
  list.Charge -= released;
  ReleaseCharge(released);
}

// Appends a new node (its fields at their defaults) after the last and
// returns it; its position is then CountListNodes(List).
template <typename T>
T& GetNewLink(LinkedList<T>& list) {
  T node{};
  int64_t bytes = NodeHeapBytes(node);
  ChargeListNode(bytes);
  list.Charge += bytes;
  list.Nodes.push_back(std::move(node));
  return list.Nodes.back();
}

template <typename T>
int32_t CountListNodes(const LinkedList<T>& list) {
  return static_cast<int32_t>(list.Nodes.size());
}

// The iterator of node N, or end() when N is below 1 or the list is shorter.
template <typename T>
typename std::list<T>::iterator ListNodeAt(LinkedList<T>& list, int32_t n) {
  if (n < 1 || n > CountListNodes(list)) return list.Nodes.end();
  return std::next(list.Nodes.begin(), n - 1);
}

// The iterator of the node at Node, or end() when it is not in the list.
template <typename T>
typename std::list<T>::iterator FindListNode(LinkedList<T>& list, const T* node) {
  for (auto it = list.Nodes.begin(); it != list.Nodes.end(); ++it)
    if (&*it == node) return it;
  return list.Nodes.end();
}

// Node N, or nullptr when N is 0 or the list is shorter.
template <typename T>
T* GetListNode(LinkedList<T>& list, int32_t n) {
  auto it = ListNodeAt(list, n);
  return it == list.Nodes.end() ? nullptr : &*it;
}
template <typename T>
const T* GetListNode(const LinkedList<T>& list, int32_t n) {
  return GetListNode(const_cast<LinkedList<T>&>(list), n);
}

// The last node, nullptr for an empty list.
template <typename T>
T* LastListNode(LinkedList<T>& list) {
  return list.Nodes.empty() ? nullptr : &list.Nodes.back();
}

// Frees the node at It and gives the iterator of the node after it.
template <typename T>
typename std::list<T>::iterator EraseListNode(LinkedList<T>& list, typename std::list<T>::iterator it) {
  ReleaseListCharge(list, NodeHeapBytes(*it));
  return list.Nodes.erase(it);
}

// Frees node N; nothing happens when there is no node N.
template <typename T>
void DeleteListNode(int32_t n, LinkedList<T>& list) {
  auto it = ListNodeAt(list, n);
  if (it != list.Nodes.end()) EraseListNode(list, it);
}

// Frees every node.
template <typename T>
void FreeListNodes(LinkedList<T>& list) {
  list.Nodes.clear();
  ReleaseListCharge(list, list.Charge);
}

// Takes Node out of List without freeing it: the result is a one-node list
// that holds it (and its charge), ready for InsertListNode or AppendListNode.
// An empty list when Node is not in List.
template <typename T>
LinkedList<T> UnlinkListNode(T* node, LinkedList<T>& list) {
  LinkedList<T> taken;
  auto it = FindListNode(list, node);
  if (it == list.Nodes.end()) return taken;
  int64_t bytes = NodeHeapBytes(*it);
  bytes = bytes < list.Charge ? bytes : list.Charge;
  list.Charge -= bytes;
  taken.Charge = bytes;
  taken.Nodes.splice(taken.Nodes.end(), list.Nodes, it);
  return taken;
}

// Links the nodes of Nodes into List after Prev (nullptr: at the head); they
// keep their addresses. Nothing happens when Prev is not in List.
template <typename T>
void InsertListNode(LinkedList<T>& nodes, std::type_identity_t<T>* prev, LinkedList<T>& list) {
  if (&nodes == &list) return;
  auto at = list.Nodes.begin();
  if (prev) {
    at = FindListNode(list, prev);
    if (at == list.Nodes.end()) return;
    ++at;
  }
  list.Nodes.splice(at, nodes.Nodes);
  list.Charge += std::exchange(nodes.Charge, 0);
}

// Links the nodes of Nodes after the last node of List.
template <typename T>
void AppendListNode(LinkedList<T>& list, LinkedList<T>& nodes) {
  if (&nodes == &list) return;
  list.Nodes.splice(list.Nodes.end(), nodes.Nodes);
  list.Charge += std::exchange(nodes.Charge, 0);
}

}  // namespace kelvor

/*
 * Exercises the pick list functions against exact node order, field values and heap totals. The
 * fixture takes a baseline of heap bytes before a test starts, and its helpers build small lists
 * and flatten them back into vectors that can be compared whole. A node is charged 45 bytes and
 * its text block another 256, so sums such as Base + 45 or Base + 2 * 301 tell which allocations
 * are alive at that step. Positions count from 1. The heap budget and the error log are global, so
 * a test that touches them has to put them back before it compares totals with Base.
 */
#include "foundation/pick_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using platform::HeapTaken;

class PickListsTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  // Heap bytes in use once the base units have started, so the expectations count only what the
  // test itself allocates.
  int64_t Base = 0;
  // Base is read last: whatever the units take while starting belongs to the baseline, and the
  // budget is already lifted by then.
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    platform::SetHeapBudget(-1);
    Base = HeapTaken();
  }
  // Lifts the budget even when a test stopped at a failed assertion, so its limit can't reach the
  // next test.
  void TearDown() override {
    ErrorUnitInit();
    BaseUnitInit();
    platform::SetHeapBudget(-1);
  }
  // Stores each string as the Name and numbers the nodes from 1. Value and Id therefore equal the
  // starting position, which lets a later check tell nodes with equal names apart.
  static PickList Named(std::initializer_list<const char*> names) {
    PickList list;
    int32_t value = 0;
    for (const char* n : names) AddPickItem(n, list, ++value, true);
    return list;
  }
  // Like Named, but each string becomes the Text and the Name stays empty, so every node costs 45
  // + 256 = 301 bytes.
  static PickList Texted(std::initializer_list<const char*> texts) {
    PickList list;
    int32_t value = 0;
    for (const char* t : texts) AddPickItem(t, list, ++value, false);
    return list;
  }
  static std::vector<std::string> Names(const PickList& list) {
    std::vector<std::string> out;
    for (const PickListNode& n : list.Nodes) out.push_back(n.Name.str());
    return out;
  }
  static std::vector<std::string> Texts(const PickList& list) {
    std::vector<std::string> out;
    for (const PickListNode& n : list.Nodes) out.push_back(n.Text.value_or("<none>"));
    return out;
  }
  // Value stays with its node through sorting and renumbering, so this shows where each original
  // node went.
  static std::vector<int32_t> Values(const PickList& list) {
    std::vector<int32_t> out;
    for (const PickListNode& n : list.Nodes) out.push_back(n.Value);
    return out;
  }
};

using Strings = std::vector<std::string>;
using Numbers = std::vector<int32_t>;

TEST_F(PickListsTest, AddPickItemMakesANamedOrATextedNode) {
  PickList list;
  // The 17 characters are cut to the 12 that a name holds, which drops "-LEFT".
  AddPickItem("CONSERVATORY-LEFT", list, 7, true);
  // A text keeps 255 characters, so 45 of these 300 are lost. Negative values are accepted.
  AddPickItem(std::string(300, 'T'), list, -3, false);
  ASSERT_EQ(CountListNodes(list), 2);
  const PickListNode& named = list.Nodes.front();
  EXPECT_EQ(named.Name.str(), "CONSERVATORY");
  EXPECT_FALSE(named.Text);
  EXPECT_EQ(named.Value, 7);
  EXPECT_EQ(named.Id, 7);
  EXPECT_EQ(named.Flag, 0);
  EXPECT_EQ(named.Mark, 0);
  const PickListNode& texted = list.Nodes.back();
  EXPECT_EQ(texted.Name.str(), "");
  EXPECT_EQ(texted.Text, std::string(255, 'T'));
  EXPECT_EQ(texted.Id, -3);
  // 45 bytes a node, 256 more for a text block.
  EXPECT_EQ(HeapTaken(), Base + 45 + 45 + 256);
  // Gives back all 346 bytes and leaves the list empty and usable.
  FreePickList(list);
  EXPECT_EQ(CountListNodes(list), 0);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(PickListsTest, ReadingByPositionGivesTheDefaultOrError) {
  PickList list = Named({"ABC", "DEF"});
  AddPickItem("a text", list, 9, false);
  // Position 0 gives the caller's default, while a position past the end or below 0 gives "ERROR".
  // The two must stay distinct.
  EXPECT_EQ(PickItemName(list, 0, "none"), "none");
  EXPECT_EQ(PickItemName(list, 2, "none"), "DEF");
  EXPECT_EQ(PickItemName(list, 4, "none"), "ERROR");
  EXPECT_EQ(PickItemName(list, -1, "none"), "ERROR");
  EXPECT_EQ(PickItemText(list, 3, "none"), "a text");
  EXPECT_EQ(PickItemText(list, 1, "none"), "");  // a node with only a name
  EXPECT_EQ(PickItemText(list, 0, "none"), "none");
  EXPECT_EQ(PickItemOrDefault(list, 5, true, "none"), "ERROR");
  // Here false reads the name, whereas in AddPickItem it is true that stores one.
  EXPECT_EQ(PickItemOrDefault(list, 1, false, "none"), "ABC");
  PickList empty;
  EXPECT_EQ(PickItemName(empty, 1, "none"), "ERROR");
  EXPECT_EQ(PickItemId(list, 3), 9);
  // A position past the end gives Id 0, which looks the same as a node whose Id really is 0.
  EXPECT_EQ(PickItemId(list, 4), 0);
}

TEST_F(PickListsTest, SettingByPositionChangesNodeNOrNothing) {
  PickList list = Named({"ABC", "DEF"});
  SetPickItemName(list, 2, "A NAME LONGER THAN TWELVE");
  // Positions 0 and 3 lie outside the two nodes, so these calls change nothing and add no node.
  SetPickItemName(list, 0, "zero");
  SetPickItemName(list, 3, "three");
  EXPECT_EQ(Names(list), (Strings{"ABC", "A NAME LONGE"}));
  PickList empty;
  SetPickItemName(empty, 1, "x");
  SetPickItemText(empty, 1, "x");
  EXPECT_EQ(CountListNodes(empty), 0);

  // A node with only a name is given a text block for its text.
  int64_t before = HeapTaken();
  SetPickItemText(list, 2, "first");
  EXPECT_EQ(HeapTaken(), before + 256);
  // The second text reuses the block the first one got, so the total doesn't grow again.
  SetPickItemText(list, 2, "second");
  EXPECT_EQ(HeapTaken(), before + 256);
  EXPECT_EQ(PickItemText(list, 2, ""), "second");
  EXPECT_EQ(PickItemId(list, 2), 2);
  SetPickItemText(list, 3, "missing");
  EXPECT_EQ(CountListNodes(list), 2);
}

TEST_F(PickListsTest, IdsArePositionsAfterRenumbering) {
  PickList list;
  for (int32_t v : {40, 7, 40, 12}) AddPickItem("X", list, v, true);
  EXPECT_TRUE(HasPickId(list, 7));
  EXPECT_FALSE(HasPickId(list, 8));
  EXPECT_EQ(PickIdPosition(list, 40), 3);  // the last one
  // An Id that isn't in the list gives position 1, not 0, even when the list is empty. HasPickId
  // is what tells a miss from a match on the first node.
  EXPECT_EQ(PickIdPosition(list, 99), 1);
  PickList empty;
  EXPECT_EQ(PickIdPosition(empty, 0), 1);
  EXPECT_FALSE(HasPickId(empty, 0));
  // Only the Ids become 1 to 4; the Values keep their original numbers.
  RenumberPickList(list);
  EXPECT_EQ(PickItemId(list, 1), 1);
  EXPECT_EQ(PickItemId(list, 4), 4);
  EXPECT_EQ(Values(list), (Numbers{40, 7, 40, 12}));
}

TEST_F(PickListsTest, FindPickItemComparesInUpperCase) {
  PickList list = Named({"XYZ", "ABC", "abc"});
  AddPickItem("Fr\x84nkische", list, 4, false);  // a-umlaut
  // Nodes 2 and 3 both match once upper-cased, and the first of them wins.
  EXPECT_EQ(FindPickItem("abc", list, false), 2);
  EXPECT_EQ(FindPickItem("ABC", list, false), 2);
  // The whole key has to match; a leading part of "ABC" is not enough.
  EXPECT_EQ(FindPickItem("ab", list, false), 0);
  // The upper-casing reaches characters above 127 too: \x84 in the list matches \x8E in the key.
  EXPECT_EQ(FindPickItem("FR\x8ENKISCHE", list, true), 4);  // A-umlaut
  EXPECT_EQ(FindPickItem("fr\x84nkische", list, false), 0);  // not a name
  // By text, the nodes without a text are empty texts.
  EXPECT_EQ(FindPickItem("", list, true), 1);
  PickList empty;
  EXPECT_EQ(FindPickItem("abc", empty, false), 0);
}

// The search relies on texts that already stand in ascending order. It answers through two output
// parameters, and a miss sets both to 0.
TEST_F(PickListsTest, FindPickTextSortedFindsFirstLastAndNothingBetween) {
  PickList list = Texted({"BAY", "CONSERVATORY", "DOOR", "HOUSE", "WINDOW"});
  RenumberPickList(list);
  // The Id output has 16 bits, so 0x12345 comes back as its low half, 0x2345.
  GetListNode(list, 5)->Id = 0x12345;
  struct Case {
    const char* Text;
    int32_t Pos;
    uint16_t Id;
  };
  // The misses cover a gap between two keys ("CAR"), a key with one letter more ("DOORS"), both
  // outer ends ("A" and "Z") and a difference in case ("bay"), which counts here but not in
  // FindPickItem.
  const std::vector<Case> cases = {
      {"BAY", 1, 1},    {"WINDOW", 5, 0x2345}, {"DOOR", 3, 3}, {"HOUSE", 4, 4}, {"CONSERVATORY", 2, 2},
      {"CAR", 0, 0},    {"DOORS", 0, 0},       {"A", 0, 0},    {"Z", 0, 0},     {"bay", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // No case expects these starting values, so an output that is left unwritten fails the test.
    int32_t pos = -1;
    uint16_t id = 99;
    FindPickTextSorted(c.Text, list, pos, id);
    EXPECT_EQ(pos, c.Pos);
    EXPECT_EQ(id, c.Id);
  }
  PickList empty;
  int32_t pos = -1;
  uint16_t id = 99;
  FindPickTextSorted("BAY", empty, pos, id);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(id, 0);
}

TEST_F(PickListsTest, MarksAndFilter) {
  PickList list = Texted({"one", "two", "three", "four"});
  GetListNode(list, 2)->Mark = 1;
  GetListNode(list, 4)->Mark = 1;
  EXPECT_TRUE(IsPickMarked(*GetListNode(list, 2)));
  EXPECT_FALSE(IsPickMarked(*GetListNode(list, 1)));
  // The pointer is held across the filter to show that a node which stays is kept in place, not
  // copied.
  PickListNode* four = GetListNode(list, 4);
  FilterPickList(list, IsPickMarked);
  EXPECT_EQ(Texts(list), (Strings{"two", "four"}));
  EXPECT_EQ(GetListNode(list, 2), four);
  EXPECT_EQ(HeapTaken(), Base + 2 * 301);
  // With no mark left the predicate accepts no node, so the second filter empties the list and
  // returns the remaining 602 bytes.
  ClearPickMarks(list);
  FilterPickList(list, IsPickMarked);
  EXPECT_EQ(CountListNodes(list), 0);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(PickListsTest, NamesAndTextsTurnIntoEachOther) {
  PickList list = Named({"FRAME", "SASH"});
  AddPickItem("a text", list, 3, false);
  // Every node's text becomes its name, the empty name of a texted node too.
  NamesToTexts(list);
  EXPECT_EQ(Texts(list), (Strings{"FRAME", "SASH", ""}));
  // The third node already had a text block; the first two each gained one.
  EXPECT_EQ(HeapTaken(), Base + 3 * 301);

  PickList texts = Texted({"A TEXT OF MORE THAN TWELVE", "SILL"});
  AddPickItem("NAME", texts, 3, true);
  // Cuts the texts to 12 characters and frees their blocks. The third node has no text and keeps
  // its own name, not an empty one.
  TextsToNames(texts);
  EXPECT_EQ(Names(texts), (Strings{"A TEXT OF MO", "SILL", "NAME"}));
  EXPECT_EQ(Texts(texts), (Strings{"<none>", "<none>", "<none>"}));
  EXPECT_EQ(HeapTaken(), Base + 3 * 301 + 3 * 45);
  // What the cut removed doesn't come back: the first text is now only "A TEXT OF MO".
  NamesToTexts(texts);
  EXPECT_EQ(Texts(texts), (Strings{"A TEXT OF MO", "SILL", "NAME"}));
}

TEST_F(PickListsTest, CentrePickTextsSitsOneColumnRightOfCentre) {
  struct Case {
    const char* Text;
    int32_t Width;
    const char* Expected;
  };
  // Outer spaces are stripped first, then the left margin is half the free columns, rounded down,
  // plus 1. "AB" in 10 columns has 8 free, so 5 go left and 3 right; in 9 columns it is 3 + 1 = 4
  // left and 3 right. The result is exactly Width long, and longer texts are cut on the right.
  const std::vector<Case> cases = {
      {"  AB ", 10, "     AB   "}, {"AB", 9, "    AB   "},         {"ABC", 5, "  ABC"},
      {"   ", 4, "    "},         {"ABCDEFGHIJKL", 10, "ABCDEFGHIJ"}, {"ABCDEFGHIJKLMNO", 10, "ABCDEFGHIJ"},
      {"A B", 7, "   A B "},      {"AB", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    PickList list = Texted({c.Text});
    // A node without a text must stay without one instead of getting a line of spaces.
    AddPickItem("NAME", list, 0, true);
    CentrePickTexts(list, c.Width);
    EXPECT_EQ(Texts(list), (Strings{c.Expected, "<none>"}));
  }
}

TEST_F(PickListsTest, MaxPickTextLengthCountsNodesWithoutTextAsZero) {
  PickList list = Named({"A LONG NAME"});
  // The name's own length doesn't count, only texts do.
  EXPECT_EQ(MaxPickTextLength(list), 0);
  AddPickItem("abc", list, 0, false);
  AddPickItem("abcdefg", list, 0, false);
  AddPickItem("", list, 0, false);
  EXPECT_EQ(MaxPickTextLength(list), 7);
  EXPECT_EQ(MaxPickTextLength(PickList{}), 0);
}

TEST_F(PickListsTest, CopyPickListFreesDestAndCopiesEveryByte) {
  PickList source = Texted({"north", "south"});
  AddPickItem("EAST", source, 3, true);
  PickListNode& second = *GetListNode(source, 2);
  second.Flag = 1;
  second.Mark = 1;
  second.Payload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  PickList dest = Named({"OLD1", "OLD2", "OLD3", "OLD4"});
  // Two texted nodes and one named node: 301 + 301 + 45 = 647 bytes.
  int64_t sourceBytes = source.Charge;
  // The four old nodes of dest, 180 bytes, have to be freed, or the total below would be too high
  // by that amount.
  CopyPickList(dest, source);
  EXPECT_EQ(Texts(dest), (Strings{"north", "south", "<none>"}));
  EXPECT_EQ(Names(dest), (Strings{"", "", "EAST"}));
  const PickListNode& copied = *GetListNode(dest, 2);
  EXPECT_EQ(copied.Flag, 1);
  EXPECT_EQ(copied.Mark, 1);
  EXPECT_EQ(copied.Payload, second.Payload);
  EXPECT_EQ(copied.Value, 2);
  EXPECT_EQ(copied.Id, 2);
  // The old nodes were given back; the copy holds as much as the source.
  EXPECT_EQ(dest.Charge, sourceBytes);
  EXPECT_EQ(HeapTaken(), Base + 2 * sourceBytes);
  // The texts are the copy's own.
  SetPickItemText(dest, 1, "changed");
  EXPECT_EQ(PickItemText(source, 1, ""), "north");
  SetPickItemText(source, 2, "moved");
  EXPECT_EQ(PickItemText(dest, 2, ""), "south");
  // Copying a list onto itself keeps it.
  CopyPickList(source, source);
  // Freeing dest before reading source would leave nothing here, since both are the same list.
  EXPECT_EQ(Texts(source), (Strings{"north", "moved", "<none>"}));
  EXPECT_EQ(HeapTaken(), Base + 2 * sourceBytes);
}

TEST_F(PickListsTest, SortByNameAndByTextInByteOrder) {
  struct Case {
    std::vector<const char*> Keys;
    bool ByName, Ascending;
    Strings Expected;
  };
  // A key that is the beginning of another sorts before it: "AB", "ABC", "ABCD" ascending, and the
  // reverse descending.
  const std::vector<Case> cases = {
      {{}, true, true, {}},
      {{"ONLY"}, true, false, {"ONLY"}},
      {{"SASH", "BEAD", "FRAME", "ABC", "ABCD", "AB"}, true, true, {"AB", "ABC", "ABCD", "BEAD", "FRAME", "SASH"}},
      {{"SASH", "BEAD", "FRAME", "ABC", "ABCD", "AB"}, true, false, {"SASH", "FRAME", "BEAD", "ABCD", "ABC", "AB"}},
      // Byte order: upper case before lower case before the characters above 127.
      {{"\x9C" "5", "b", "B", "a", "A"}, false, true, {"A", "B", "a", "b", "\x9C" "5"}},
      {{"\x9C" "5", "b", "B", "a", "A"}, false, false, {"\x9C" "5", "b", "a", "B", "A"}},
  };
  for (const Case& c : cases) {
    PickList list;
    for (const char* k : c.Keys) AddPickItem(k, list, 0, c.ByName);
    int64_t charge = list.Charge;
    SortPickList(list, c.ByName, c.Ascending);
    EXPECT_EQ(c.ByName ? Names(list) : Texts(list), c.Expected);
    // Sorting neither allocates nor frees, so the charge must be the same as before.
    EXPECT_EQ(list.Charge, charge);
  }
}

TEST_F(PickListsTest, SortPutsTheLaterOfEqualKeysFirst) {
  PickList two = Named({"SAME", "SAME"});
  SortPickList(two, true, true);
  EXPECT_EQ(Values(two), (Numbers{2, 1}));
  // The direction doesn't change the rule for ties: the list goes in as 2, 1 and comes out as 1,
  // 2.
  SortPickList(two, true, false);
  EXPECT_EQ(Values(two), (Numbers{1, 2}));
  // Three equal keys: the halves are (1 2) and (3); each merge takes the later half's node first.
  PickList three = Named({"SAME", "SAME", "SAME"});
  SortPickList(three, true, true);
  EXPECT_EQ(Values(three), (Numbers{3, 2, 1}));
  // Ties among other keys.
  PickList mixed = Named({"B", "A", "B", "A"});
  // The halves sort to A2 B1 and A4 B3. The merge prefers the later half on a tie, so A4 comes
  // before A2 and B3 before B1, which gives 4, 2, 3, 1.
  SortPickList(mixed, true, true);
  EXPECT_EQ(Names(mixed), (Strings{"A", "A", "B", "B"}));
  EXPECT_EQ(Values(mixed), (Numbers{4, 2, 3, 1}));
}

TEST_F(PickListsTest, SortOrdersAnyListAndKeepsTheNodes) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1993);
  for (int round = 0; round < 20; ++round) {
    PickList list;
    int n = static_cast<int>(random() % 60);
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
      // Keys of one to three letters from A to D allow just 84 different strings, so up to 59
      // nodes bring plenty of duplicates and shared beginnings.
      std::string key(1 + random() % 3, 'A');
      for (char& ch : key) ch = static_cast<char>('A' + random() % 4);
      keys.push_back(key);
      AddPickItem(key, list, i, false);
    }
    std::vector<const PickListNode*> addresses;
    for (const PickListNode& node : list.Nodes) addresses.push_back(&node);
    bool ascending = round % 2 == 0;
    SortPickList(list, false, ascending);
    std::sort(keys.begin(), keys.end());
    // Reversing is enough for the descending order because equal strings can't be told apart in
    // this comparison.
    if (!ascending) std::reverse(keys.begin(), keys.end());
    EXPECT_EQ(Texts(list), keys);
    std::vector<const PickListNode*> after;
    for (const PickListNode& node : list.Nodes) after.push_back(&node);
    // Both address lists are sorted since only the set of nodes must match; the order is meant to
    // change.
    std::sort(addresses.begin(), addresses.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, addresses);
  }
}

TEST_F(PickListsTest, MergePickListsMergesTwoSortedLists) {
  PickList a = Texted({"B", "D", "F"});
  PickList b = Texted({"A", "D", "G", "H"});
  // Taken before the lists are moved from: 7 nodes of 301 bytes make 2107.
  int64_t charge = a.Charge + b.Charge;
  // Both inputs must already be sorted in the requested direction. Their nodes pass to the result,
  // so the heap total stays the same.
  PickList merged = MergePickLists(std::move(a), std::move(b), false, true);
  EXPECT_EQ(Texts(merged), (Strings{"A", "B", "D", "D", "F", "G", "H"}));
  // The equal "D": B's first.
  EXPECT_EQ(GetListNode(merged, 3)->Value, 2);
  EXPECT_EQ(GetListNode(merged, 3)->Id, 2);
  EXPECT_EQ(merged.Charge, charge);
  EXPECT_EQ(HeapTaken(), Base + charge);
  // With an empty second list the first comes through in its own order.
  PickList down = MergePickLists(Texted({"C", "A"}), PickList{}, false, false);
  EXPECT_EQ(Texts(down), (Strings{"C", "A"}));
}

TEST_F(PickListsTest, FreeingTextsAndNodesGivesTheirBytesBack) {
  PickList list = Texted({"one", "two", "three"});
  AddPickItem("NAME", list, 4, true);
  EXPECT_EQ(HeapTaken(), Base + 3 * 301 + 45);
  // Returns the 256 bytes of the text but keeps the node and its 45.
  FreePickText(list, *GetListNode(list, 1));
  EXPECT_FALSE(GetListNode(list, 1)->Text);
  FreePickText(list, *GetListNode(list, 4));  // no text: nothing
  EXPECT_EQ(HeapTaken(), Base + 2 * 301 + 2 * 45);
  FreePickNode(list, GetListNode(list, 2));
  EXPECT_EQ(Texts(list), (Strings{"<none>", "three", "<none>"}));
  EXPECT_EQ(HeapTaken(), Base + 301 + 2 * 45);
  PickListNode stranger;
  // A node that isn't in the list is ignored, so neither the count nor the charge changes.
  FreePickNode(list, &stranger);
  EXPECT_EQ(CountListNodes(list), 3);
  // Only "three" still has a text, so this returns a single block of 256 bytes.
  FreePickTexts(list);
  EXPECT_EQ(HeapTaken(), Base + 3 * 45);
  EXPECT_EQ(Names(list), (Strings{"", "", "NAME"}));
  {
    // No explicit free: the list's destructor gives the 301 bytes back at the end of the block.
    PickList scoped = Texted({"gone with the list"});
    EXPECT_EQ(HeapTaken(), Base + 3 * 45 + 301);
  }
  EXPECT_EQ(HeapTaken(), Base + 3 * 45);
  FreePickList(list);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(PickListsTest, AddPickItemBeyondTheBudgetIsFatal) {
  PickList list;
  // Items draw on the reserve (there is no one to free memory) but not beyond the budget.
  platform::SetHeapBudget(HeapTaken() + 3 * 301);
  // Three texted items of 301 bytes use up the budget to the last byte.
  for (int i = 0; i < 3; ++i) AddPickItem("item", list, i, false);
  EXPECT_EQ(platform::HeapFree(), 0);
  // Even the 45 bytes of a named node no longer fit, and the failure arrives as an exception.
  EXPECT_THROW(AddPickItem("one too many", list, 4, true), FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text, "Out of Memory in SafeGetMem");
  // The failed call must not leave a half-made node behind.
  EXPECT_EQ(CountListNodes(list), 3);
  platform::SetHeapBudget(-1);
  FreePickList(list);
  // The log of last errors is itself a pick list, so it is freed as well before the total is
  // compared with Base.
  FreePickList(ErrorLog.LastErrorList);
  EXPECT_EQ(HeapTaken(), Base);
}

TEST_F(PickListsTest, ALongPickListIsFineUnbudgeted) {
  PickList list;
  for (int32_t i = 1; i <= 5000; ++i) AddPickItem("ITEM" + std::to_string(i), list, i, true);
  EXPECT_EQ(CountListNodes(list), 5000);
  EXPECT_EQ(PickItemName(list, 1456, ""), "ITEM1456");
  // The match is the very last node, so the search has to get through the whole list.
  EXPECT_EQ(FindPickItem("item5000", list, false), 5000);
  EXPECT_EQ(HeapTaken(), Base + 5000 * 45);
}

}  // namespace
}  // namespace kelvor

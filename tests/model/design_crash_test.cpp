// Crashes in the middle of the design library's and the job store's
// changes: every save, re-save and delete of a small library cut at each of
// its writes in turn, and child processes killed at random moments while
// they save and delete. After each crash the files are opened again (the
// journal rolled back): they pass their walk, every design saved before
// loads field for field as saved, the change cut short is wholly old or
// wholly new, and the next save and load work.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/record_file.h"
#include "jobs/job_records.h"
#include "tests/model/design_fixtures.h"
#include "tests/support/write_cuts.h"

namespace kelvor {
namespace {

constexpr DesignKind Cons = DesignKind::Conservatory;
constexpr DesignKind Bay = DesignKind::Bay;
constexpr DesignKind House = DesignKind::House;

// A design a test has stored: its size and variant; variant -1 is no
// design under that name.
struct Stored {
  test::DesignSize Size;
  int Variant = -1;
};
using Library = std::map<std::pair<DesignKind, std::string>, Stored>;

// The walk is sound with nothing lost, and every name of Library holds the
// design saved under it, field for field, or none.
void ExpectLibrary(const Library& library) {
  test::ExpectSoundLibrary();
  for (const auto& [key, stored] : library) {
    SCOPED_TRACE(key.second);
    if (stored.Variant < 0) {
      EXPECT_FALSE(DesignExists(key.first, key.second));
      continue;
    }
    ASSERT_TRUE(LoadDesign(key.first, key.second)) << DesignLibrary.Fault;
    test::BuildDesign(StructureTable.Slots[1], stored.Size, stored.Variant);
    test::ExpectSameStoredDesign(CurrentStructure(), StructureTable.Slots[1]);
  }
}

// The number of roll-backs of the journal Name on the error log of Dir.
int RollBacks(const test::TempDir& dir, const std::string& name) {
  const std::string log = test::ReadWholeFile(dir / "ERROR.LOG");
  const std::string line = name + ": an interrupted change was rolled back";
  int count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  return count;
}

class DesignCrashTest : public test::DesignLibraryFixture {
 protected:
  Library Saved;
  void Save(DesignKind kind, const std::string& name, const test::DesignSize& size, int variant) {
    test::BuildDesign(size, variant);
    ASSERT_EQ(SaveDesign(kind, name, false), DesignSaveResult::Saved) << DesignLibrary.Fault;
    Saved[{kind, name}] = {size, variant};
  }
  // Four designs of the three kinds, and the free records a fifth left
  // behind when it was deleted, for the next save to take.
  void StartSmallLibrary() {
    test::StartDesignLibraryUnits(Dir);
    Saved.clear();
    Save(Cons, "SUNROOM", test::SizeOfVariant(1), 1);
    Save(Cons, "GONE", test::SizeOfVariant(9), 9);
    Save(Bay, "BAY 1", test::SizeOfVariant(7), 7);
    Save(House, "GABLE", test::SizeOfVariant(8), 8);
    ASSERT_TRUE(DeleteDesign(Cons, "GONE"));
    Saved[{Cons, "GONE"}].Variant = -1;
  }
};

TEST_F(DesignCrashTest, EverySaveAndDeleteCutAtEachOfItsWritesLeavesEveryDesignWhole) {
  struct Change {
    const char* What;
    DesignKind Kind;
    const char* Name;
    int Variant;  // -1: a delete
  };
  const Change changes[] = {
      {"a save under a new name", Cons, "LEAN-TO", 14},
      {"a re-save of a larger design", Cons, "SUNROOM", 15},
      {"a re-save of a smaller design", House, "GABLE", 0},
      {"a delete", Bay, "BAY 1", -1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.What);
    int64_t cutAt = 0;
    for (bool cut = true; cut;) {
      StartSmallLibrary();
      cut = test::ChangeCutAt(++cutAt, [&] {
        if (c.Variant < 0) {
          DeleteDesign(c.Kind, c.Name);
          return;
        }
        test::BuildDesign(test::SizeOfVariant(c.Variant), c.Variant);
        SaveDesign(c.Kind, c.Name, false);
      });
      SCOPED_TRACE("cut at write " + std::to_string(cutAt));
      DesignLibraryInit();
      // Cut anywhere, the change is wholly absent; let through, wholly there.
      if (!cut) Saved[{c.Kind, c.Name}] = {test::SizeOfVariant(std::max(c.Variant, 0)), c.Variant};
      ExpectLibrary(Saved);
      Save(House, "EXTRA", test::SizeOfVariant(21), 21);
      ExpectLibrary(Saved);
      if (HasFailure()) return;
    }
    // The journal's two writes, one per record the change writes, and its
    // emptying.
    EXPECT_GT(cutAt, 8);
  }
}

// Step I of the killed runs: a save of variant I, or in one step of four a
// delete, under one of three names of each kind.
struct Step {
  DesignKind Kind;
  std::string Name;
  int Variant;  // -1: a delete
};

Step StepOf(int64_t i) {
  std::mt19937 random(static_cast<uint32_t>(i * 7919 + 17));
  const DesignKind kinds[] = {Cons, Bay, House};
  Step s{kinds[random() % 3], "D" + std::to_string(random() % 3), static_cast<int>(i)};
  if (random() % 4 == 0) s.Variant = -1;
  return s;
}

void RunStep(int64_t i) {
  const Step s = StepOf(i);
  if (s.Variant < 0) {
    DeleteDesign(s.Kind, s.Name);
    return;
  }
  test::BuildDesign(test::SizeOfVariant(s.Variant), s.Variant);
  SaveDesign(s.Kind, s.Name, false);
}

void Apply(Library& library, const Step& s) { library[{s.Kind, s.Name}] = {test::SizeOfVariant(std::max(s.Variant, 0)), s.Variant}; }

// Whether the step's change is in the library: its design (told by the
// shape number, 2 + its variant) or its delete.
bool StepDone(const Step& s) {
  if (s.Variant < 0) return !DesignExists(s.Kind, s.Name);
  return LoadDesign(s.Kind, s.Name) && CurrentStructure().ShapeNumber == 2 + s.Variant;
}

TEST_F(DesignCrashTest, ALibraryKilledAtRandomWhileItSavesAndDeletesKeepsEveryDesignWhole) {
  Library model;
  const test::KillRun run = test::KillAtRandom(1227, 4000, RunStep, [&](int64_t first, int64_t cut) {
    for (int64_t i = first; i < cut; ++i) Apply(model, StepOf(i));
    DesignLibraryInit();
    if (StepDone(StepOf(cut))) Apply(model, StepOf(cut));
    ExpectLibrary(model);
    return !HasFailure();
  });
  EXPECT_GE(run.Kills, 50);
  EXPECT_GT(run.Steps, run.Kills);
  // Some kills came in the middle of a commit, and their change was undone.
  EXPECT_GT(RollBacks(Dir, DesignJournalFileName), 0);
  test::BuildDesign(test::SizeOfVariant(2), 2);
  ASSERT_EQ(SaveDesign(Cons, "AFTER", false), DesignSaveResult::Saved);
  model[{Cons, "AFTER"}] = {test::SizeOfVariant(2), 2};
  ExpectLibrary(model);
}

// --- The job store -----------------------------------------------------------

// Order items 3 to 6 of KVROP.LNK, conservatories; each step saves a
// design of its own variant as one item's design (a new chain, the item
// pointed at it, the old chain freed), or in one step of five removes the
// item's design, all in one change.
constexpr int32_t FirstItem = 3;
constexpr int32_t Items = 4;

struct ItemStep {
  int32_t Item;
  int Variant;  // -1: the design removed
};

ItemStep ItemStepOf(int64_t i) {
  std::mt19937 random(static_cast<uint32_t>(i * 104729 + 3));
  ItemStep s{FirstItem + static_cast<int32_t>(random() % Items), static_cast<int>(i)};
  if (random() % 5 == 0) s.Variant = -1;
  return s;
}

int32_t ItemDesign(int32_t item) {
  std::array<uint8_t, OrderItemSize> bytes{};
  ReadRec(OrderFiles.Items, item, bytes.data(), OrderItemSize);
  return GetI32(bytes.data() + OrderItemDesignAt);
}

void RunItemStep(int64_t i) {
  const ItemStep s = ItemStepOf(i);
  OrderFilesOpen open;
  std::array<uint8_t, OrderItemSize> item{};
  ReadRec(OrderFiles.Items, s.Item, item.data(), OrderItemSize);
  int32_t first = GetI32(item.data() + OrderItemDesignAt);
  if (s.Variant < 0) {
    if (first != 0) FreeDesignChain(OrderFiles.Conservatories, OrderFiles.Boxes, first);
    first = 0;
  } else {
    test::BuildDesign(test::SizeOfVariant(s.Variant), s.Variant);
    WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, first, "ITEM" + std::to_string(s.Item));
  }
  PutI32(item.data() + OrderItemDesignAt, first);
  WriteRec(OrderFiles.Items, s.Item, item.data(), OrderItemSize);
}

// Marks Records in Reached; false when one was reached already.
bool MarkOnce(std::vector<bool>& reached, const std::vector<int32_t>& records) {
  for (int32_t r : records) {
    if (reached[static_cast<std::size_t>(r)]) return false;
    reached[static_cast<std::size_t>(r)] = true;
  }
  return true;
}

// Each item holds the design Variants says (-1: none), field for field; in
// KVROP.CON and KVROP.BOX every record from 3 up is reached once, by an
// item's design or by the free list.
void ExpectJobStore(const std::map<int32_t, int>& variants) {
  OrderFilesOpen open;
  std::vector<bool> designs(static_cast<std::size_t>(RecordCount(OrderFiles.Conservatories, DesignRecordSize)) + 1);
  std::vector<bool> boxes(static_cast<std::size_t>(RecordCount(OrderFiles.Boxes, BoxRecordSize)) + 1);
  for (std::vector<bool>* marks : {&designs, &boxes}) std::fill(marks->begin(), marks->begin() + 3, true);
  for (int32_t item = FirstItem; item < FirstItem + Items; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    const int variant = variants.count(item) ? variants.at(item) : -1;
    const int32_t first = ItemDesign(item);
    if (variant < 0) {
      EXPECT_EQ(first, 0);
      continue;
    }
    DesignChainRecords found;
    ASSERT_EQ(CheckDesignChain(OrderFiles.Conservatories, OrderFiles.Boxes, first, found), "");
    EXPECT_TRUE(MarkOnce(designs, found.Records));
    EXPECT_TRUE(MarkOnce(boxes, found.BoxRecords));
    ASSERT_TRUE(ReadStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, first)) << DesignChains.Fault;
    test::BuildDesign(StructureTable.Slots[1], test::SizeOfVariant(variant), variant);
    test::ExpectSameStoredDesign(CurrentStructure(), StructureTable.Slots[1]);
  }
  EXPECT_EQ(CheckFreeList(OrderFiles.Conservatories, DesignRecordSize, designs), "");
  EXPECT_EQ(CheckFreeList(OrderFiles.Boxes, BoxRecordSize, boxes), "");
  EXPECT_EQ(std::count(designs.begin(), designs.end(), false), 0);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), false), 0);
}

bool ItemStepDone(const ItemStep& s) {
  OrderFilesOpen open;
  const int32_t first = ItemDesign(s.Item);
  if (s.Variant < 0) return first == 0;
  return first != 0 && ReadStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, first) &&
         CurrentStructure().ShapeNumber == 2 + s.Variant;
}

TEST_F(DesignCrashTest, AJobStoreKilledAtRandomWhileItSavesItemDesignsKeepsEveryItemWhole) {
  // An empty job store, and four items with no design yet (kind 0, a
  // conservatory).
  ASSERT_EQ(CreateJobStore(Dir.Dir()), 0);
  test::WriteWholeFile(Dir / "KVROP.LNK", std::string((FirstItem + Items - 1) * static_cast<std::size_t>(OrderItemSize), '\0'));
  std::map<int32_t, int> model;
  const test::KillRun run = test::KillAtRandom(2812, 4000, RunItemStep, [&](int64_t first, int64_t cut) {
    for (int64_t i = first; i < cut; ++i) model[ItemStepOf(i).Item] = ItemStepOf(i).Variant;
    OrderFilesInit();
    if (ItemStepDone(ItemStepOf(cut))) model[ItemStepOf(cut).Item] = ItemStepOf(cut).Variant;
    ExpectJobStore(model);
    return !HasFailure();
  });
  EXPECT_GE(run.Kills, 50);
  EXPECT_GT(run.Steps, run.Kills);
  EXPECT_GT(RollBacks(Dir, "KVROP.JNL"), 0);
}

}  // namespace
}  // namespace kelvor

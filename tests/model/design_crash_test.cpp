// Crashes in the middle of the design library's changes: every save,
// re-save and delete of a small library cut at each of its writes in turn,
// and a child process killed at random moments while it saves and deletes.
// After each crash the library is opened again (its journal rolled back):
// it passes its walk, every design saved before loads field for field as
// saved, the change cut short is wholly old or wholly new, and the next
// save and load work.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/record_file.h"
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

}  // namespace
}  // namespace kelvor

// The design library under long runs of changes: random saves, re-saves
// and deletes of 200 designs checked against a plain map, and a save cut
// short at every one of its writes in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

using DesignLibraryRandomTest = test::DesignLibraryFixture;

// The size of the design of Variant: from one side with nothing on it to
// seven sides with three modules each.
test::DesignSize SizeOf(int variant) {
  const int sides = 1 + variant % 7;
  return {.Sides = sides,
          .Segments = sides - variant % 2,
          .ModulesPerSide = variant % 4,
          .Ridges = variant % 3,
          .RaftersPerSegment = variant % 5,
          .Answers = variant % 2 == 0};
}

const DesignKind Kinds[] = {DesignKind::House, DesignKind::Conservatory, DesignKind::Bay};

TEST_F(DesignLibraryRandomTest, TwoHundredDesignsSavedAndDeletedAtRandomKeepTheLibraryAsTheMapSays) {
  std::mt19937 random(20261227);
  // Kind and name to the variant stored.
  std::map<std::pair<int, std::string>, int> model;
  for (int step = 0; step < 600; ++step) {
    const int kind = static_cast<int>(random() % 3);
    const std::string name = "D" + std::to_string(random() % 200);
    const auto key = std::make_pair(kind, name);
    if (random() % 4 == 0) {
      EXPECT_TRUE(DeleteDesign(Kinds[kind], name));
      model.erase(key);
    } else {
      const int variant = static_cast<int>(random() % 40);
      test::BuildDesign(SizeOf(variant), variant);
      ASSERT_EQ(SaveDesign(Kinds[kind], name, model.count(key) == 0), DesignSaveResult::Saved) << DesignLibrary.Fault;
      model[key] = variant;
    }
    if (step % 50 == 49) test::ExpectSoundLibrary();
  }
  test::ExpectSoundLibrary();
  for (int kind = 0; kind < 3; ++kind) {
    PickList list;
    ListDesigns(Kinds[kind], list, false);
    std::vector<std::string> listed, expected;
    for (const PickListNode& n : list.Nodes) listed.push_back(n.Name);
    for (const auto& [key, variant] : model)
      if (key.first == kind) expected.push_back(StripBlanks(MakeStyleKey(key.second)));
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return MakeStyleKey(a) < MakeStyleKey(b); });
    EXPECT_EQ(listed, expected);
  }
  for (const auto& [key, variant] : model) {
    SCOPED_TRACE(key.second);
    ASSERT_TRUE(LoadDesign(Kinds[key.first], key.second));
    test::BuildDesign(StructureTable.Slots[1], SizeOf(variant), variant);
    test::ExpectSameStoredDesign(CurrentStructure(), StructureTable.Slots[1]);
  }
}

// Counts the writes and, once the count reaches Limit, cuts the change
// short as a crash would.
struct WriteCut {
  int64_t Writes = 0;
  int64_t Limit = -1;
};
WriteCut Cut;
struct CutShort {};
void CountWrite() {
  if (++Cut.Writes == Cut.Limit) throw CutShort{};
}

const test::DesignSize OldSize{.Sides = 5, .Segments = 5, .ModulesPerSide = 2, .Ridges = 2, .RaftersPerSegment = 2};
const test::DesignSize NewSize{.Sides = 3, .Segments = 2, .ModulesPerSide = 3, .Ridges = 1, .RaftersPerSegment = 3};

// Whether the current structure is the design of Size and Variant.
bool IsDesign(const test::DesignSize& size, int variant) {
  test::BuildDesign(StructureTable.Slots[1], size, variant);
  const Structure& a = CurrentStructure();
  const Structure& b = StructureTable.Slots[1];
  return test::HeaderFields(a) == test::HeaderFields(b) && a.PlanSides.Nodes.size() == b.PlanSides.Nodes.size();
}

TEST_F(DesignLibraryRandomTest, ASaveCutShortAtAnyWriteLeavesAWholeDesignAndASoundLibrary) {
  // The writes of one re-save over an old design, with another design in
  // the library beside it.
  auto start = [&] {
    test::StartDesignLibraryUnits(Dir);
    test::BuildDesign({.Sides = 2, .Segments = 2}, 9);
    ASSERT_EQ(SaveConsDesign("OTHER", true), DesignSaveResult::Saved);
    test::BuildDesign(OldSize, 1);
    ASSERT_EQ(SaveConsDesign("JOB", true), DesignSaveResult::Saved);
    ASSERT_EQ(DeleteConsDesign("OTHER"), true);  // leaves free records for the save to take
    test::BuildDesign({.Sides = 2, .Segments = 2}, 9);
    ASSERT_EQ(SaveConsDesign("OTHER", true), DesignSaveResult::Saved);
    test::BuildDesign(NewSize, 2);
    Cut = WriteCut{};
    RecordFiles.BeforeWrite = CountWrite;
  };
  start();
  ASSERT_EQ(SaveConsDesign("JOB", false), DesignSaveResult::Saved);
  const int64_t writes = Cut.Writes;
  ASSERT_GT(writes, 60);
  int oldKept = 0, newSaved = 0;
  for (int64_t k = 1; k <= writes; ++k) {
    SCOPED_TRACE("cut at write " + std::to_string(k));
    start();
    Cut.Limit = k;
    EXPECT_THROW(SaveConsDesign("JOB", false), CutShort);
    RecordFiles.BeforeWrite = NoWriteHook;
    DesignLibraryInit();
    // The old design until the index is switched, the new one after; the
    // other design untouched; the records the save had taken are at worst
    // lost, never shared.
    EXPECT_EQ(CheckDesignLibrary().Fault, "");
    ASSERT_TRUE(LoadConsDesign("JOB")) << DesignLibrary.Fault;
    const bool old = IsDesign(OldSize, 1), saved = IsDesign(NewSize, 2);
    EXPECT_TRUE(old || saved);
    oldKept += old;
    newSaved += saved;
    ASSERT_TRUE(LoadConsDesign("OTHER"));
    EXPECT_TRUE(IsDesign({.Sides = 2, .Segments = 2}, 9));
    // The library goes on working: a save after the crash is whole.
    test::BuildDesign(NewSize, 3);
    ASSERT_EQ(SaveConsDesign("JOB", false), DesignSaveResult::Saved);
    ASSERT_TRUE(LoadConsDesign("JOB"));
    EXPECT_TRUE(IsDesign(NewSize, 3));
    EXPECT_EQ(CheckDesignLibrary().Fault, "");
  }
  // The cuts before the switch keep the old design; those after it, while
  // the old chain is freed, already have the new one.
  EXPECT_GT(oldKept, 50);
  EXPECT_GT(newSaved, 10);
}

}  // namespace
}  // namespace kelvor

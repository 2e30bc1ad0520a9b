// The design library under long runs of changes: random saves, re-saves
// and deletes of 200 designs checked against a plain map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "foundation/text_convert.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

using DesignLibraryRandomTest = test::DesignLibraryFixture;

// The position in this array is the kind number in the map's keys.
const DesignKind Kinds[] = {DesignKind::House, DesignKind::Conservatory, DesignKind::Bay};

TEST_F(DesignLibraryRandomTest, TwoHundredDesignsSavedAndDeletedAtRandomKeepTheLibraryAsTheMapSays) {
  // The fixed seed gives the same run of changes every time, so a failure can be repeated.
  std::mt19937 random(20261227);
  // Kind and name to the variant stored.
  std::map<std::pair<int, std::string>, int> model;
  for (int step = 0; step < 600; ++step) {
    const int kind = static_cast<int>(random() % 3);
    const std::string name = "D" + std::to_string(random() % 200);
    const auto key = std::make_pair(kind, name);
    // About one step in four deletes, often a name that is not stored: the delete still returns
    // true and the erase does nothing.
    if (random() % 4 == 0) {
      EXPECT_TRUE(DeleteDesign(Kinds[kind], name));
      model.erase(key);
    } else {
      const int variant = static_cast<int>(random() % 40);
      test::BuildDesign(test::SizeOfVariant(variant), variant);
      // The last argument is true only for a name the map does not hold, so this must come before
      // the map is updated.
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
    // The map orders names as plain text, D12 before D7; the list follows the keys, whose
    // right-aligned digits put D7 first.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return MakeStyleKey(a) < MakeStyleKey(b); });
    EXPECT_EQ(listed, expected);
  }
  for (const auto& [key, variant] : model) {
    SCOPED_TRACE(key.second);
    ASSERT_TRUE(LoadDesign(Kinds[key.first], key.second));
    // The variant number alone rebuilds the whole expected design, in slot 2, leaving the loaded
    // one current.
    test::BuildDesign(StructureTable.Slots[1], test::SizeOfVariant(variant), variant);
    test::ExpectSameStoredDesign(CurrentStructure(), StructureTable.Slots[1]);
  }
}

}  // namespace
}  // namespace kelvor

// The style library on real files in a temporary data directory: the empty
// layout, the key rule, styles and bespoke designs saved, listed by
// category, saved again and deleted, the library sound after every change.
#include "editors/styles/style_library.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/styles/style_library_check.h"
#include "foundation/byte_order.h"
#include "foundation/index_tree.h"
#include "model/box_chains.h"
#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

class StyleLibraryTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override { test::StartStyleLibrary(Dir); }
  void TearDown() override { StyleLibraryInit(); }

  int64_t BoxRecords() { return test::RecordsIn(Dir, StyleBoxFileName, BoxRecordSize); }
  // The first box record of a style (tree 4) or bespoke design (tree 9).
  int32_t FirstRecord(int32_t tree, const std::string& name) {
    StyleFilesOpen open;
    int32_t node = tree, target = 0;
    bool multi = false;
    IndexSearch(StyleLibrary.Index, MakeStyleKey(name), node, target, multi);
    return target;
  }
};

TEST_F(StyleLibraryTest, AnEmptyLibraryIsTheFourFilesWithTheirRootHolders) {
  // KVR2D.NDX: record 1, the space record, then the holders 3 to 9, each
  // with no root, no children and the multi flag (byte 13) set.
  std::string index(9 * 27, '\0');
  for (int tree = 3; tree <= 9; ++tree) index[static_cast<std::size_t>((tree - 1) * 27 + 13)] = 1;
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVR2D.NDX"), index);
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVR2D.BOX"), std::string(2 * 145, '\0'));
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVR2D.TAB"), std::string(2 * 84, '\0'));
  EXPECT_EQ(test::ReadWholeFile(Dir / "KVR2D.IND"), std::string(2 * 40, '\0'));
  EXPECT_EQ(CheckStyleLibrary(), "");
  for (int category : {0, 1, 2, 4, 8}) EXPECT_TRUE(test::Listed(category).empty());
}

TEST(MakeStyleKey, PadsRunsOfDigitsSoThatTheySortByValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"A1", "A   1"},              // five characters
      {"SASH12", "SASH  12"},
      {"SASH1234", "SASH1234"},     // a run of four digits takes no blanks
      {"WINDOW123", "WINDOW123"},   // its padded form, WINDOW and " 123", has 10 characters
      {"W1X2", "W1X2"},             // padded, W and "   1" and X and "   2", has 10 characters
      {"1", "   1"},
      {"A1B", "A   1B"},
      {"TOPHUNG", "TOPHUNG"},
      {"", ""},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},  // cut to 12
      {"007", " 007"},
      // A name's own blanks are dropped: the key is that of the name as
      // listed.
      {"SMITH 12", "SMITH  12"},
      {" A 1 ", "A   1"},
      {"WINDOW 123", "WINDOW123"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(MakeStyleKey(name), key) << name;
}

TEST_F(StyleLibraryTest, StylesAreListedInKeyOrderSoA10ComesAfterA2) {
  BoxList design;
  test::LightsDesign(design, 1);
  for (const char* name : {"A10", "B", "A2", "A1"}) ASSERT_TRUE(WriteStyle(name, design));
  EXPECT_EQ(test::Listed(StyleCategoryAll), (std::vector<std::string>{"A1", "A2", "A10", "B"}));
  PickList list;
  ListStyles(StyleCategoryAll, list);
  for (const PickListNode& n : list.Nodes) {
    EXPECT_EQ(n.Mark, 0);
    EXPECT_EQ(n.Id, FirstRecord(StyleTree, n.Name));
  }
}

TEST_F(StyleLibraryTest, StylesAreListedByTheCategoryOfTheirOutline) {
  BoxList design;
  test::LightsDesign(design, 2);
  ASSERT_TRUE(WriteStyle("PAIR", design));
  test::RakedDesign(design, 300, 300, 0);  // raked, both ends at the same height
  ASSERT_TRUE(WriteStyle("GABLE", design));
  test::RakedDesign(design, 0, 500, 200);  // high at the left with a level part there
  ASSERT_TRUE(WriteStyle("LEANLEFT", design));
  test::RakedDesign(design, 400, 0, 0);  // high at the right, sloping all the way
  ASSERT_TRUE(WriteStyle("LEANRIGHT", design));
  test::LightsDesign(design, 1);
  WriteBespokeDesign("SPECIAL", design);

  EXPECT_EQ(test::Listed(StyleCategoryAll), (std::vector<std::string>{"GABLE", "LEANLEFT", "LEANRIGHT", "PAIR"}));
  EXPECT_EQ(test::Listed(StyleCategoryNotRaked), std::vector<std::string>{"PAIR"});
  EXPECT_EQ(test::Listed(StyleCategoryLevelRaked), std::vector<std::string>{"GABLE"});
  EXPECT_EQ(test::Listed(StyleCategoryOneEndHigher), (std::vector<std::string>{"LEANLEFT", "LEANRIGHT"}));
  EXPECT_EQ(test::Listed(StyleCategoryBespoke), std::vector<std::string>{"SPECIAL"});
  EXPECT_TRUE(test::Listed(3).empty());
  EXPECT_TRUE(StyleExists("PAIR"));
  EXPECT_FALSE(StyleExists("SPECIAL"));
  EXPECT_TRUE(BespokeExists("SPECIAL"));
  EXPECT_FALSE(BespokeExists("PAIR"));
  EXPECT_EQ(CheckStyleLibrary(), "");
}

TEST_F(StyleLibraryTest, AStoredDesignComesBackWithoutItsGlazingChoices) {
  BoxList design;
  test::LightsDesign(design, 3);
  for (WindowBox& b : design.Nodes) {
    b.GlassUnit = 4;
    b.GlassUnitDetails = {5, 6, 7, 8, 9, 10};
    b.GlassChoice = 3;
  }
  ASSERT_TRUE(WriteStyle("3LIGHT", design));
  WriteBespokeDesign("3LIGHT", design);
  BoxList expected;
  test::LightsDesign(expected, 3);  // the same boxes with the first glazing entries
  for (auto read : {ReadStyleDesign, ReadBespokeDesign}) {
    BoxList list;
    ASSERT_TRUE(read("3LIGHT", list));
    EXPECT_EQ(test::StoredBoxes(list), test::StoredBoxes(expected));
    for (const WindowBox& b : list.Nodes) EXPECT_EQ(b.GlassChoice, 1);
  }
  BoxList none;
  EXPECT_FALSE(ReadStyleDesign("MISSING", none));
  EXPECT_TRUE(none.Nodes.empty());
}

// A style saved again is written as a new chain before the index is switched
// to it, so that the old design stays whole until the new one is: the old
// chain is freed afterwards and its records serve the next save.
TEST_F(StyleLibraryTest, AStyleSavedAgainIsANewChainAndKeepsItsCategory) {
  BoxList design;
  test::LightsDesign(design, 3);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  EXPECT_EQ(FirstRecord(StyleTree, "SASH1"), 3);  // records 3, 4 and 5
  test::RakedDesign(design, 0, 400, 100);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  EXPECT_EQ(FirstRecord(StyleTree, "SASH1"), 6);
  EXPECT_EQ(FirstRecord(NotRakedTree, "SASH1"), 6);
  EXPECT_EQ(BoxRecords(), 6);
  // Stored under another shape, the style stays in its first category.
  EXPECT_EQ(test::Listed(StyleCategoryNotRaked), std::vector<std::string>{"SASH1"});
  EXPECT_TRUE(test::Listed(StyleCategoryOneEndHigher).empty());
  BoxList read;
  ASSERT_TRUE(ReadStyleDesign("SASH1", read));
  EXPECT_EQ(test::StoredBoxes(read), test::StoredBoxes(design));
  EXPECT_EQ(CheckStyleLibrary(), "");

  // Five boxes: the three freed records, then two new ones.
  test::LightsDesign(design, 5);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  EXPECT_EQ(BoxRecords(), 8);
  ASSERT_TRUE(ReadStyleDesign("SASH1", read));
  EXPECT_EQ(test::StoredBoxes(read), test::StoredBoxes(design));
  EXPECT_EQ(CheckStyleLibrary(), "");
}

// A style stored again under another shape keeps its first category entry;
// deleting it must take the key out of that tree, not out of the tree its
// present shape would choose, or the key is left pointing at freed records.
TEST_F(StyleLibraryTest, DeletingAStyleStoredUnderAnotherShapeLeavesNoStaleKey) {
  BoxList design;
  test::LightsDesign(design, 2);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  test::RakedDesign(design, 0, 400, 100);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  ASSERT_TRUE(DeleteStyle("SASH1"));
  for (int category : {0, 1, 2, 4}) EXPECT_TRUE(test::Listed(category).empty()) << category;
  EXPECT_FALSE(StyleExists("SASH1"));
  EXPECT_EQ(CheckStyleLibrary(), "");
  // The freed records serve the next style, which is listed alone.
  test::LightsDesign(design, 1);
  ASSERT_TRUE(WriteStyle("OTHER", design));
  EXPECT_EQ(test::Listed(StyleCategoryNotRaked), std::vector<std::string>{"OTHER"});
  EXPECT_EQ(CheckStyleLibrary(), "");
}

TEST_F(StyleLibraryTest, DeletingAStyleTakesItsBespokeDesignAndItsRecords) {
  BoxList design;
  test::LightsDesign(design, 2);
  ASSERT_TRUE(WriteStyle("BAY7", design));
  test::LightsDesign(design, 3);
  WriteBespokeDesign("BAY7", design);
  WriteBespokeDesign("OTHER", design);
  ASSERT_TRUE(DeleteStyle("BAY7"));
  EXPECT_FALSE(StyleExists("BAY7"));
  EXPECT_FALSE(BespokeExists("BAY7"));
  EXPECT_TRUE(BespokeExists("OTHER"));
  // Every record of both designs is free again: none is lost.
  EXPECT_EQ(CheckStyleLibrary(), "");

  // A style that is not stored changes nothing.
  const std::string before = test::LibraryBytes(Dir);
  EXPECT_TRUE(DeleteStyle("BAY7"));
  EXPECT_EQ(test::LibraryBytes(Dir), before);
}

// Within one station: the lock is taken once, kept through saves (which move
// the style to a new first record) and given back by UnlockStyle or by
// deleting the style.
TEST_F(StyleLibraryTest, AStationsOwnEditLockFollowsItsStyle) {
  BoxList design;
  EXPECT_FALSE(LockStyle("SASH1"));  // not stored: no lock taken
  EXPECT_TRUE(StyleLibrary.EditLocks.empty());
  test::LightsDesign(design, 2);
  ASSERT_TRUE(WriteStyle("SASH1", design));
  EXPECT_FALSE(LockStyle("SASH1"));
  EXPECT_FALSE(LockStyle("SASH1"));  // held by this station already
  EXPECT_EQ(StyleLibrary.EditLocks, std::set<int32_t>{FirstRecord(StyleTree, "SASH1")});
  ASSERT_TRUE(WriteStyle("SASH1", design));
  EXPECT_EQ(StyleLibrary.EditLocks, std::set<int32_t>{FirstRecord(StyleTree, "SASH1")});
  UnlockStyle("SASH1");
  EXPECT_TRUE(StyleLibrary.EditLocks.empty());
  EXPECT_FALSE(LockStyle("SASH1"));
  ASSERT_TRUE(DeleteStyle("SASH1"));
  EXPECT_TRUE(StyleLibrary.EditLocks.empty());
  UnlockStyle("SASH1");  // not stored: nothing
}

TEST_F(StyleLibraryTest, MisuseAndMissingFilesAreClearErrors) {
  OpenStyleFiles();
  EXPECT_EQ(test::FatalLines([] { OpenStyleFiles(); }).first, "Error in OpenStyleFiles");
  EXPECT_FALSE(StyleLibrary.FilesOpen);

  BoxList empty;
  EXPECT_EQ(test::FatalLines([&] { WriteStyle("NONE", empty); }).first, "Empty box list in WriteBoxChain");
  EXPECT_FALSE(StyleExists("NONE"));

  // A missing file ends the program through the run-time error, with the
  // files opened so far closed and the group lock given back.
  std::filesystem::remove(Dir / PriceListFileName);
  EXPECT_THROW(StyleExists("NONE"), FatalExit);
  EXPECT_FALSE(StyleLibrary.FilesOpen);
  EXPECT_LT(StyleLibrary.Index.Handle, 0);
}

}  // namespace
}  // namespace kelvor

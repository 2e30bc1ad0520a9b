#include "model/opener_details.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/code_matching.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class OpenerDetailsTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  WindowSpec Descriptor;

  void SetUp() override {
    test::StartModelUnits(Dir);
    SetupTablesInit();
    // Window system 1: the column of codes 9 and 17 (offset 56) starts its
    // four kinds at opener details 1, 5, 8 and 4; code 1's column (offset
    // 48) at 4; code 16's (offset 104) nowhere.
    std::vector<SetupRecord> systems = test::NewRecords(PLSystemLayout, 1);
    const int starts[] = {1, 5, 8, 4};
    for (int k = 0; k < 4; ++k) SetInt16Field(systems[0], 56 + 2 * k, starts[k]);
    SetInt16Field(systems[0], 48, 4);
    ASSERT_TRUE(StoreTableBlock(SetupTables.PLSystems, std::move(systems)));
    // Opener details: 1 -> 2 -> 3 -> 1 a ring of furniture types 3, 4, 5;
    // 4 alone, furniture type 0; 5 -> 6 -> 7 -> 6 a loop that misses its
    // start; 8 links to 99, beyond the table.
    std::vector<SetupRecord> openers = test::NewRecords(OpenerLayout, 8);
    const int links[] = {2, 3, 1, 0, 6, 7, 6, 99};
    const int types[] = {3, 4, 5, 0, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
      SetInt16Field(openers[i], OpenerRec::N1, links[i]);
      SetInt16Field(openers[i], OpenerRec::N3, types[i]);
    }
    ASSERT_TRUE(StoreTableBlock(SetupTables.Openers, std::move(openers)));
    Descriptor.WindowSystem = 1;
  }
  void TearDown() override { SetupTablesInit(); }

  void SetStyleMask(const std::string& mask) {
    SetTextField(*TableRecord(SetupTables.PLSystems, 1), PLSystemRec::StyleMask, 12, mask);
  }
};

TEST_F(OpenerDetailsTest, FollowsTheChainToTheFurnitureType) {
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 5, Descriptor), 3);
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 4, Descriptor), 2);
  EXPECT_EQ(FindOpenerDetailsNo(17, 1, 5, Descriptor), 3);  // 17 shares the column of 9
  // Furniture type 0 on either side suits at once.
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 0, Descriptor), 1);
  EXPECT_EQ(FindOpenerDetailsNo(1, 1, 7, Descriptor), 4);
  // Round the ring without a match.
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 9, Descriptor), 0);
}

TEST_F(OpenerDetailsTest, NoDetailsForFixedPanesAndMissingColumns) {
  EXPECT_EQ(FindOpenerDetailsNo(0, 1, 0, Descriptor), 0);
  EXPECT_EQ(FindOpenerDetailsNo(5, 1, 0, Descriptor), 0);
  EXPECT_EQ(FindOpenerDetailsNo(16, 1, 0, Descriptor), 0);
  Descriptor.WindowSystem = 2;
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 0, Descriptor), 0);
  Descriptor.WindowSystem = 0;
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 0, Descriptor), 0);
}

TEST_F(OpenerDetailsTest, KindNumbersChooseTheEntryOnlyWithAStyleMask) {
  // No mask: entry 1 whatever the kind.
  for (int kind : {0, 1, 2, 3, 4, 9}) EXPECT_EQ(FindOpenerDetailsNo(9, kind, 5, Descriptor), 3) << kind;
  SetStyleMask("CASE*");
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 5, Descriptor), 3);
  EXPECT_EQ(FindOpenerDetailsNo(9, 2, 1, Descriptor), 5);
  EXPECT_EQ(FindOpenerDetailsNo(9, 3, 1, Descriptor), 8);
  EXPECT_EQ(FindOpenerDetailsNo(9, 4, 6, Descriptor), 4);
  // A fifth opener of a category goes on with the fourth entry; a box not
  // numbered yet takes the first.
  EXPECT_EQ(FindOpenerDetailsNo(9, 5, 6, Descriptor), 4);
  EXPECT_EQ(FindOpenerDetailsNo(9, 0, 5, Descriptor), 3);
}

TEST_F(OpenerDetailsTest, DamagedChainsEndTheWalk) {
  SetStyleMask("CASE*");
  // 5, 6, 7, 6, 7 ... never comes back to 5: the walk ends after as many
  // steps as there are records.
  EXPECT_EQ(FindOpenerDetailsNo(9, 2, 2, Descriptor), 0);
  // 8 names record 99 of 8.
  EXPECT_EQ(FindOpenerDetailsNo(9, 3, 2, Descriptor), 0);
  // A start beyond the table.
  SetInt16Field(*TableRecord(SetupTables.PLSystems, 1), 56, 40);
  SetStyleMask("");
  EXPECT_EQ(FindOpenerDetailsNo(9, 1, 0, Descriptor), 0);
}

TEST(CodeMatchingTest, ZeroMatchesAnything) {
  struct Case {
    int32_t a, b;
    bool codesMatch, filterMatch;
  };
  const Case cases[] = {{3, 3, true, true},  {3, 4, false, false}, {0, 4, true, true},
                        {4, 0, true, false}, {0, 0, true, true},   {-1, 1, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CodesMatch(c.a, c.b), c.codesMatch) << c.a << " " << c.b;
    EXPECT_EQ(CodeMatchesFilter(c.a, c.b), c.filterMatch) << c.a << " " << c.b;
  }
  EXPECT_TRUE(MatchOrAll(true, 1, 2));
  EXPECT_TRUE(MatchOrAll(false, 2, 2));
  EXPECT_FALSE(MatchOrAll(false, 1, 2));
}

}  // namespace
}  // namespace kelvor

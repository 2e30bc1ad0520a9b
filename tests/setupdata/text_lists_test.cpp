/*
 * Tests the lists and small calculations around the setup tables: rows and bands of the glass
 * price lists, reading and writing of text lists, comment files, and lists derived from other
 * lists. The text list tests feed lines to a reader, look at the resulting nodes and compare the
 * written text. Comments and derived lists go into the global TextLists, which the fixture resets
 * before and after a test.
 */
#include "setupdata/text_lists.h"

#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/memory_budget.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

class TextListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextListsInit();
    Env.SetupDirectory = Dir.Dir();
    Env.DataDirectory = Dir.Dir();
  }
  void TearDown() override { TextListsInit(); }
  test::TempDir Dir;
};

TEST_F(TextListsTest, GlassPriceListRows) {
  TextLists.GlassTypeCount = 5;
  // Both values fit six rows per unit, one more than the glass types: (3 - 2) * 6 + 2 = 8 and (2 -
  // 2) * 6 + 1 = 1.
  EXPECT_EQ(GlassPLSIndex(3, 2), 8);
  EXPECT_EQ(GlassPLSIndex(2, 1), 1);
  int32_t unit = 0, glass = 0;
  SplitGlassPLSIndex(8, unit, glass);
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(glass, 2);
  for (int32_t row = 1; row < 30; ++row) {
    SplitGlassPLSIndex(row, unit, glass);
    EXPECT_EQ(GlassPLSIndex(unit, glass), row);
  }
}

TEST_F(TextListsTest, GlassPriceBands) {
  std::vector<double> limits{1.0, 2.5, 4.0};
  // Bands count from one. The result is one more than the number of limits not above the value,
  // held to the number of bands: 2.5 reaches two limits and gives 3, and 9.0 would give 4 but
  // stays at 3.
  EXPECT_EQ(FindGlassPriceBand(limits, 0.5), 1);
  EXPECT_EQ(FindGlassPriceBand(limits, 1.0), 2);  // a limit value falls in the next band
  EXPECT_EQ(FindGlassPriceBand(limits, 2.5), 3);
  EXPECT_EQ(FindGlassPriceBand(limits, 3.9), 3);
  EXPECT_EQ(FindGlassPriceBand(limits, 9.0), 3);  // above every limit: the last band
  EXPECT_EQ(FindGlassPriceBand({}, 1.0), 0);
}

SetupReader Lines(std::vector<std::string> lines) {
  SetupReader in;
  in.Lines = std::move(lines);
  return in;
}

TEST_F(TextListsTest, TextListsWithNamesRoundTrip) {
  // An item takes two lines, its text and then its name. Underscores stand for blanks, and one
  // alone is an empty text. The line of blanks is skipped without taking a name, while the empty
  // line ends the list.
  SetupReader in = Lines({"Clear_Float", "FLOAT", "   ", "Low_E", "SOFT_COAT", "_", "NONE", "", "next"});
  PickList list;
  ReadTextList(in, list);
  ASSERT_EQ(CountListNodes(list), 3);
  EXPECT_EQ(PickItemText(list, 1, ""), "Clear Float");
  EXPECT_EQ(PickItemName(list, 2, ""), "SOFT COAT");
  EXPECT_EQ(PickItemId(list, 2), 3);  // the line of blanks counts
  EXPECT_EQ(PickItemText(list, 3, "?"), "");
  EXPECT_EQ(ReadSetupLine(in), "next");

  SetupWriter out;
  WriteTextList(out, list);
  EXPECT_EQ(out.Text, "Clear_Float\r\nFLOAT\r\nLow_E\r\nSOFT_COAT\r\n_\r\nNONE\r\n\r\n");
  FreePickList(list);
}

TEST_F(TextListsTest, PlainTextListsAndEmptyList) {
  SetupReader in = Lines({"Espag", "Cockspur", "", "x"});
  PickList list;
  ReadTextListPlain(in, list, false);
  ASSERT_EQ(CountListNodes(list), 2);
  EXPECT_EQ(PickItemText(list, 2, ""), "Cockspur");
  SetupWriter out;
  WriteTextListPlain(out, list);
  EXPECT_EQ(out.Text, "Espag\r\nCockspur\r\n\r\n");

  SetupReader empty = Lines({"", "x"});
  ReadTextListPlain(empty, list, true);
  EXPECT_EQ(CountListNodes(list), 0);
  EXPECT_EQ(ReadSetupLine(empty), "x");
  FreePickList(list);
}

TEST_F(TextListsTest, CommentsAreSharedAndReadWhole) {
  // The last line has no line end: it is kept all the same.
  test::WriteWholeFile(Dir / "ROOFA.DFT", "Title\r\n\r\nFirst_line of text\r\n" + std::string(150, 'x'));
  test::WriteWholeFile(Dir / "SHORT.DFT", "Title\r\n\r\n");
  test::WriteWholeFile(Dir / "SECRET.DFT", "a\r\nb\r\nc\r\n");
  LoadComments({"ROOFA", "", "ROOFA", "SHORT", "MISSING", "../SECRET", "/tmp/SECRET"});
  auto& entries = TextLists.Comments;
  // The table has one entry per name asked for, including repeated and empty ones. Those that were
  // found fill it from the front.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].Name.str(), "ROOFA");
  ASSERT_EQ(entries[0].Lines.size(), 2u);
  EXPECT_EQ(entries[0].Lines[0].str(), "First line of text");
  EXPECT_EQ(entries[0].Lines[1].str(), std::string(132, 'x'));
  EXPECT_EQ(entries[1].Name.str(), "SHORT");  // one entry per distinct name
  EXPECT_TRUE(entries[1].Lines.empty());
  for (std::size_t i = 2; i < entries.size(); ++i) EXPECT_TRUE(entries[i].Name.empty()) << i;
  EXPECT_GT(TextLists.CommentCharge, 0);
}

TEST_F(TextListsTest, CommentTableOutOfMemoryIsFatal) {
  platform::SetHeapBudget(1000);
  EXPECT_THROW(LoadComments(std::vector<std::string>(1000, "X")), FatalExit);
  // TearDown in this fixture does not touch the budget, so the test has to lift it for the ones
  // that follow.
  platform::SetHeapBudget(-1);
}

bool KeepEven(const PickListNode& node) { return node.Value % 2 == 0; }

TEST_F(TextListsTest, DerivedListsKeepRecordNumbers) {
  PickList suppliers;
  for (int i = 1; i <= 5; ++i) AddPickItem("SUPPLIER" + std::to_string(i), suppliers, i, true);
  BuildGlassSupplierList(suppliers, KeepEven);
  ASSERT_EQ(CountListNodes(TextLists.GlassSuppliers), 2);
  EXPECT_EQ(PickItemName(TextLists.GlassSuppliers, 2, ""), "SUPPLIER4");
  EXPECT_EQ(PickItemId(TextLists.GlassSuppliers, 2), 2);
  // The kept nodes are numbered afresh, 1 and 2, but Value still holds 4, the supplier's number in
  // the full list.
  EXPECT_EQ(TextLists.GlassSuppliers.Nodes.back().Value, 4);
  BuildFinishSubList(suppliers, KeepEven);
  BuildFinishSubList(suppliers, KeepEven);  // rebuilt, not appended
  EXPECT_EQ(CountListNodes(TextLists.FinishSubList), 2);
  FreePickList(suppliers);
}

}  // namespace
}  // namespace kelvor

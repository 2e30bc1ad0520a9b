// A random sequence of 200 changes to the style library (styles saved and
// saved again under other shapes, bespoke designs, deletes, price lists and
// style index records stored and removed) checked against a model of plain
// maps: after every change the library passes its integrity walk, and at
// intervals every listing and every stored item is compared with the model.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

using Stored = std::vector<std::vector<uint8_t>>;

// Model of an ordinary style. Saving over a name replaces Design but leaves Category alone; only a
// delete followed by a new save lets the category change.
struct ModelStyle {
  int Category = 0;  // that of its first design
  Stored Design;
};

// Model of a price list. Cells has one row and one column more than Rows and Columns, because row
// 0 and column 0 hold the headings; the corner [0][0] is unused.
struct ModelList {
  int16_t Rows = 0, Columns = 0;
  std::vector<std::vector<PriceCell>> Cells;  // [row][column], 0 .. rows and columns
  double Markup = 0;
  int16_t Sill = 0;
  uint8_t FromGrid = 0;
};

using ItemKey = std::pair<std::string, int16_t>;  // name, price-list number

// Each map mirrors one kind of stored item, and a missing key means the library must hold nothing
// there. A name can be in Styles and Bespoke at the same time, with different designs.
class StyleLibraryRandomTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  // The fixed seed makes a build repeat the same changes on every run, so a failing step can be
  // reached again. Adding or removing a draw anywhere shifts all that follow it.
  std::mt19937 Random{20260117};
  std::map<std::string, ModelStyle> Styles;
  std::map<std::string, Stored> Bespoke;
  std::map<ItemKey, ModelList> Lists;
  std::map<ItemKey, StyleIndexRecord> Records;
  // Names whose keys differ, A10 sorting after A2 among them.
  const std::vector<std::string> Names = {"A1", "A2", "A10", "SASH12", "FIX", "TH3", "W100", "BAY7"};

  void SetUp() override { test::StartStyleLibrary(Dir); }
  // Runs after a failed assertion too, and before Dir is destroyed.
  void TearDown() override { StyleLibraryInit(); }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  // The upper bound is the last index of Names and must follow its length.
  const std::string& AnyName() { return Names[static_cast<std::size_t>(Uniform(0, 7))]; }

  // A random design and the category its outline gives.
  int AnyDesign(BoxList& design) {
    switch (Uniform(0, 2)) {
      case 0:
        test::LightsDesign(design, Uniform(1, 5), 300 * Uniform(2, 8));
        return StyleCategoryNotRaked;
      case 1: {
        int32_t head = 100 * Uniform(1, 5);
        // Both ends of the head get the same height, which makes the rake level.
        test::RakedDesign(design, head, head, 0);
        return StyleCategoryLevelRaked;
      }
      default:
        // One end is at 0 and the other at 100 to 500, so the two always differ. The smaller Y is
        // the higher end, and the level part of 0 to 200 lies there.
        if (Uniform(0, 1) == 0) {
          test::RakedDesign(design, 0, 100 * Uniform(1, 5), 50 * Uniform(0, 4));
        } else {
          test::RakedDesign(design, 100 * Uniform(1, 5), 0, 50 * Uniform(0, 4));
        }
        return StyleCategoryOneEndHigher;
    }
  }

  // Fills grid and descriptor for the caller to write and returns the same content as the model.
  // The descriptor's SystemChoice is left as the caller set it.
  ModelList AnyList(PriceGrid& grid, WindowSpec& descriptor) {
    ModelList m;
    m.Rows = static_cast<int16_t>(Uniform(1, 12));
    m.Columns = static_cast<int16_t>(Uniform(1, 12));
    m.Cells.assign(static_cast<std::size_t>(m.Rows) + 1, std::vector<PriceCell>(static_cast<std::size_t>(m.Columns) + 1));
    for (int r = 0; r <= m.Rows; ++r)
      for (int c = 0; c <= m.Columns; ++c) {
        if (r == 0 && c == 0) continue;
        PriceCell& cell = m.Cells[r][c];
        // Headings rise by 100 from 400, so the third column's is 100 * 3 + 300 = 600. Prices are
        // whole cents from 0 to 999999.99.
        cell.Value = (r == 0 || c == 0) ? 100.0 * (r + c) + 300 : Uniform(0, 99999999) / 100.0;
        // A price of 0 is never marked as entered by hand.
        cell.HandEntered = Uniform(0, 3) == 0 && cell.Value != 0;
        cell.AlternativeGlass = Uniform(0, 3) == 0;
      }
    m.Markup = Uniform(0, 500) / 10.0;
    m.Sill = static_cast<int16_t>(Uniform(1, 5));
    m.FromGrid = static_cast<uint8_t>(Uniform(0, 1));
    grid = PriceGrid{};
    grid.LastRow = m.Rows;
    grid.LastColumn = m.Columns;
    for (int r = 0; r <= m.Rows; ++r)
      for (int c = 0; c <= m.Columns; ++c) grid.Cells[r][c] = m.Cells[r][c];
    descriptor.Markup = m.Markup;
    descriptor.SillNumber = m.Sill;
    descriptor.PriceFromGrid = m.FromGrid;
    return m;
  }

  static WindowSpec SpecFor(int16_t number) {
    WindowSpec descriptor;
    descriptor.SystemChoice = number;
    return descriptor;
  }

  // One random change, made to the library and to the model; its text for
  // the trace.
  std::string Change() {
    const std::string name = AnyName();
    const int16_t number = static_cast<int16_t>(Uniform(0, 3));
    BoxList design;
    switch (Uniform(0, 7)) {
      case 0:
      case 1: {
        int category = AnyDesign(design);
        EXPECT_TRUE(WriteStyle(name, design));
        ModelStyle& s = Styles[name];
        // An empty Design means that Styles[name] has just made the entry, since AnyDesign gives
        // at least one box. A style first saved with level lights therefore stays in
        // StyleCategoryNotRaked when a raked design is saved over it.
        if (s.Design.empty()) s.Category = category;
        s.Design = test::StoredBoxes(design);
        return "style " + name;
      }
      case 2:
        AnyDesign(design);
        WriteBespokeDesign(name, design);
        Bespoke[name] = test::StoredBoxes(design);
        return "bespoke " + name;
      case 3:
        // Must succeed even when no style of that name is stored.
        EXPECT_TRUE(DeleteStyle(name));
        // The bespoke design goes only together with an ordinary style; a bespoke design standing
        // alone survives the delete.
        if (Styles.erase(name) != 0) Bespoke.erase(name);
        return "delete " + name;
      case 4: {
        PriceGrid grid;
        WindowSpec descriptor = SpecFor(number);
        ModelList m = AnyList(grid, descriptor);
        EXPECT_TRUE(WritePriceGrid(name, grid, descriptor));
        Lists[{name, number}] = m;
        return "price list " + name + " " + std::to_string(number);
      }
      case 5: {
        StyleFilesOpen open;
        DeletePriceGrid(name, SpecFor(number));
        // Often nothing is stored under this number; the erase then does nothing, and the library
        // must be just as unaffected.
        Lists.erase({name, number});
        return "delete price list " + name + " " + std::to_string(number);
      }
      case 6: {
        StyleIndexRecord rec;
        rec.MinWidth = Uniform(0, 1000);
        rec.MaxWidth = rec.MinWidth + Uniform(0, 2000);
        rec.MaxWidthPlusHeight = Uniform(0, 9);
        rec.YesNo = static_cast<uint8_t>(Uniform(0, 1));
        // Quarters are exact in binary, so the value read back can be compared without a
        // tolerance.
        rec.Value = Uniform(0, 1000) / 4.0;
        WriteStyleIndexRec(name, SpecFor(number), rec);
        // Set only in the model's copy, after the write: a stored record must read back as
        // present.
        rec.Present = 1;
        Records[{name, number}] = rec;
        return "index record " + name + " " + std::to_string(number);
      }
      default: {
        StyleFilesOpen open;
        DeleteStyleIndexRec(name, SpecFor(number));
        Records.erase({name, number});
        return "delete index record " + name + " " + std::to_string(number);
      }
    }
  }

  // The model's names of a category in key order.
  std::vector<std::string> Expected(int category) {
    // Sorting by MakeStyleKey rather than by name puts A2 before A10, where plain text order would
    // reverse them. Two names with one key would overwrite each other here.
    std::map<std::string, std::string> byKey;
    if (category == StyleCategoryBespoke) {
      for (const auto& [name, design] : Bespoke) byKey[MakeStyleKey(name)] = name;
    } else {
      for (const auto& [name, s] : Styles)
        if (category == StyleCategoryAll || s.Category == category) byKey[MakeStyleKey(name)] = name;
    }
    std::vector<std::string> names;
    for (const auto& [key, name] : byKey) names.push_back(name);
    return names;
  }

  void CompareWithModel() {
    for (int category : {0, 1, 2, 4, 8}) EXPECT_EQ(test::Listed(category), Expected(category)) << category;
    for (const std::string& name : Names) {
      SCOPED_TRACE(name);
      BoxList read;
      EXPECT_EQ(ReadStyleDesign(name, read), Styles.count(name) == 1);
      EXPECT_EQ(test::StoredBoxes(read), Styles.count(name) ? Styles[name].Design : Stored{});
      EXPECT_EQ(ReadBespokeDesign(name, read), Bespoke.count(name) == 1);
      // The list still holds the style's boxes from the read above, so a missing bespoke design
      // must also leave it emptied.
      EXPECT_EQ(test::StoredBoxes(read), Bespoke.count(name) ? Bespoke[name] : Stored{});
      for (int16_t number = 0; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const ItemKey item{name, number};
        PriceGrid grid;
        WindowSpec descriptor = SpecFor(number);
        // Fatal on a mismatch, since the cell comparison below relies on a list having been read.
        ASSERT_EQ(ReadPriceGrid(name, grid, descriptor), Lists.count(item) == 1);
        if (Lists.count(item) != 0) {
          const ModelList& m = Lists[item];
          ASSERT_EQ(grid.LastRow, m.Rows);
          ASSERT_EQ(grid.LastColumn, m.Columns);
          for (int r = 0; r <= m.Rows; ++r)
            for (int c = 0; c <= m.Columns; ++c) {
              if (r == 0 && c == 0) continue;
              // Stored cells keep a 39-bit mantissa. Just below 2^20, where the largest price
              // lies, one step is 2^-20, about 0.00000095, which still fits the tolerance.
              EXPECT_NEAR(grid.Cells[r][c].Value, m.Cells[r][c].Value, 1e-6);
              EXPECT_EQ(grid.Cells[r][c].HandEntered, m.Cells[r][c].HandEntered);
              EXPECT_EQ(grid.Cells[r][c].AlternativeGlass, m.Cells[r][c].AlternativeGlass);
            }
          EXPECT_NEAR(descriptor.Markup, m.Markup, 1e-9);
          EXPECT_EQ(descriptor.SillNumber, m.Sill);
          EXPECT_EQ(descriptor.PriceFromGrid, m.FromGrid);
        }
        StyleIndexRecord rec;
        ReadStyleIndexRec(name, descriptor, rec);
        // With no record in the model, the read must give the defaults in the compared fields,
        // with Present unset.
        const StyleIndexRecord want = Records.count(item) ? Records[item] : StyleIndexRecord{};
        EXPECT_EQ(rec.Present, want.Present);
        EXPECT_EQ(rec.MinWidth, want.MinWidth);
        EXPECT_EQ(rec.MaxWidth, want.MaxWidth);
        EXPECT_EQ(rec.MaxWidthPlusHeight, want.MaxWidthPlusHeight);
        EXPECT_EQ(rec.YesNo, want.YesNo);
        EXPECT_EQ(rec.Value, want.Value);
      }
    }
  }
};

TEST_F(StyleLibraryRandomTest, TwoHundredChangesKeepTheLibrarySoundAndAsTheModelSays) {
  for (int step = 1; step <= 200; ++step) {
    const std::string change = Change();
    SCOPED_TRACE("change " + std::to_string(step) + ": " + change);
    ASSERT_EQ(CheckStyleLibrary(), "");
    // Steps 20, 40 and so on to 200, so the final state is compared as well.
    if (step % 20 == 0) CompareWithModel();
    // A failed ASSERT inside CompareWithModel leaves only that function, and EXPECT failures in
    // Change do not stop anything. Without this check the loop would go on and bury the first
    // wrong change under later ones.
    if (HasFatalFailure() || HasFailure()) return;
  }
  // The sequence reached every kind of item.
  EXPECT_FALSE(Styles.empty());
  EXPECT_FALSE(Bespoke.empty());
  EXPECT_FALSE(Lists.empty());
  EXPECT_FALSE(Records.empty());
}

}  // namespace
}  // namespace kelvor

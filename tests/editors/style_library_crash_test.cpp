// Crashes in the middle of the style library's changes: every style save,
// delete and price-list change of a small library cut at each of its writes
// in turn, and a child process killed at random moments while it makes
// such changes. After each crash the library is opened again (its journal
// rolled back): it passes its walk, every style, price list and style index
// record stored before reads back as stored, the change cut short is wholly
// old or wholly new, and the next save works.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "editors/styles/style_price_lists.h"
#include "tests/editors/price_grid_fixture.h"
#include "tests/editors/style_library_support.h"
#include "tests/support/write_cuts.h"

namespace kelvor {
namespace {

// What is stored for each style name: the variant of its design, of its
// price list and of its style index record (price-list number 1).
struct StoredStyle {
  int Design = -1;  // -1: none
  int Grid = -1;
  int Record = -1;
};
using Styles = std::map<std::string, StoredStyle>;

// The design of variant V: 1 to 4 lights over a width of its own.
BoxList DesignOf(int v) {
  BoxList list;
  test::LightsDesign(list, 1 + v % 4, 600 + v);
  return list;
}

// The price list of variant V: 1 to 12 widths by 1 to 3 heights, so that
// a list written again takes more or fewer records; each price its own.
PriceGrid GridOf(int v) {
  PriceGrid g;
  g.LastRow = static_cast<int16_t>(1 + v % 12);
  g.LastColumn = static_cast<int16_t>(1 + v % 3);
  for (int r = 1; r <= g.LastRow; ++r) g.Cells[r][0].Value = 300 + 100 * r;
  for (int c = 1; c <= g.LastColumn; ++c) g.Cells[0][c].Value = 400 + 200 * c;
  for (int r = 1; r <= g.LastRow; ++r)
    for (int c = 1; c <= g.LastColumn; ++c) g.Cells[r][c].Value = 1000 + v + 10 * r + c;
  g.Cells[1][1].HandEntered = v % 2 == 0;
  return g;
}

StyleIndexRecord RecordOf(int v) {
  StyleIndexRecord rec;
  rec.MinWidth = v;
  rec.MaxWidth = v + 100;
  rec.MinHeight = 5;
  rec.MaxHeight = 500;
  rec.MaxWidthPlusHeight = 2 * v;
  rec.YesNo = static_cast<uint8_t>(v % 2);
  rec.Value = 1.5 + v;
  return rec;
}

const WindowSpec& ListOne() {
  static const WindowSpec window = [] {
    WindowSpec s;
    s.SystemChoice = 1;
    s.Markup = 12.5;
    s.SillNumber = 2;
    return s;
  }();
  return window;
}

// The walk is sound, the styles are listed as Stored has them, and each
// name holds what Stored says, field for field, or nothing.
void ExpectStyles(const Styles& stored) {
  EXPECT_EQ(CheckStyleLibrary(), "");
  std::vector<std::string> listed;
  for (const auto& [name, s] : stored)
    if (s.Design >= 0) listed.push_back(name);
  EXPECT_EQ(test::Listed(StyleCategoryAll), listed);  // names of one letter and one digit sort as text
  for (const auto& [name, s] : stored) {
    SCOPED_TRACE(name);
    BoxList design;
    EXPECT_EQ(ReadStyleDesign(name, design), s.Design >= 0);
    if (s.Design >= 0) {
      EXPECT_EQ(test::StoredBoxes(design), test::StoredBoxes(DesignOf(s.Design)));
    }
    ASSERT_EQ(PriceListExists(name, ListOne()), s.Grid >= 0);
    if (s.Grid >= 0) {
      PriceGrid grid;
      WindowSpec header;
      header.SystemChoice = 1;
      ASSERT_TRUE(ReadPriceGrid(name, grid, header));
      test::ExpectSameCells(grid, GridOf(s.Grid));
      EXPECT_EQ(header.Markup, 12.5);
    }
    StyleIndexRecord rec;
    ReadStyleIndexRec(name, ListOne(), rec);
    const StyleIndexRecord expected = s.Record >= 0 ? RecordOf(s.Record) : StyleIndexRecord{};
    EXPECT_EQ(rec.Present, s.Record >= 0);
    EXPECT_EQ(std::make_tuple(rec.MinWidth, rec.MaxWidth, rec.MinHeight, rec.MaxHeight, rec.MaxWidthPlusHeight,
                              rec.YesNo, rec.Value),
              std::make_tuple(expected.MinWidth, expected.MaxWidth, expected.MinHeight, expected.MaxHeight,
                              expected.MaxWidthPlusHeight, expected.YesNo, expected.Value));
  }
}

// One change of the library; variant -1 removes what the change stores.
enum class Kind { Design, Grid, Record, DeleteStyle, DeleteList };
struct Change {
  Kind What;
  std::string Name;
  int Variant;
};

void Make(const Change& c) {
  switch (c.What) {
    case Kind::Design: WriteStyle(c.Name, DesignOf(c.Variant)); break;
    case Kind::Grid: WritePriceGrid(c.Name, GridOf(c.Variant), ListOne()); break;
    case Kind::Record: WriteStyleIndexRec(c.Name, ListOne(), RecordOf(c.Variant)); break;
    case Kind::DeleteStyle: DeleteStyle(c.Name); break;
    case Kind::DeleteList: {
      // The price-list screens remove a number's list and record together.
      StyleFilesOpen open;
      DeletePriceGrid(c.Name, ListOne());
      DeleteStyleIndexRec(c.Name, ListOne());
      break;
    }
  }
}

void Apply(Styles& styles, const Change& c) {
  StoredStyle& s = styles[c.Name];
  switch (c.What) {
    case Kind::Design: s.Design = c.Variant; break;
    case Kind::Grid: s.Grid = c.Variant; break;
    case Kind::Record: s.Record = c.Variant; break;
    case Kind::DeleteStyle: s.Design = -1; break;
    case Kind::DeleteList: s.Grid = s.Record = -1; break;
  }
}

// Whether the change is in the library, told by what its variant stored.
bool Done(const Change& c) {
  switch (c.What) {
    case Kind::Design: {
      BoxList design;
      return ReadStyleDesign(c.Name, design) && test::StoredBoxes(design) == test::StoredBoxes(DesignOf(c.Variant));
    }
    case Kind::Grid: {
      PriceGrid grid;
      WindowSpec header;
      header.SystemChoice = 1;
      return ReadPriceGrid(c.Name, grid, header) && grid.Cells[1][1].Value == GridOf(c.Variant).Cells[1][1].Value;
    }
    case Kind::Record: {
      StyleIndexRecord rec;
      ReadStyleIndexRec(c.Name, ListOne(), rec);
      return rec.Present && rec.MinWidth == c.Variant;
    }
    case Kind::DeleteStyle: return !StyleExists(c.Name);
    case Kind::DeleteList: {
      StyleIndexRecord rec;
      ReadStyleIndexRec(c.Name, ListOne(), rec);
      return !PriceListExists(c.Name, ListOne()) && !rec.Present;
    }
  }
  return false;
}

class StyleLibraryCrashTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  Styles Stored;
  void SetUp() override { test::StartStyleLibrary(Dir); }
  void TearDown() override { StyleLibraryInit(); }
  void Store(const Change& c) {
    Make(c);
    Apply(Stored, c);
  }
  // Three styles, each with a price list and a style index record, and
  // the records a fourth style's design and list left free.
  void StartSmallLibrary() {
    test::StartStyleLibraryUnits(Dir);
    Stored.clear();
    for (const char* name : {"A1", "B2", "C3", "D4"}) {
      const int v = name[0] - 'A' + 1;
      Store({Kind::Design, name, v});
      Store({Kind::Grid, name, 2 * v});
      Store({Kind::Record, name, v});
    }
    Store({Kind::DeleteList, "D4", -1});
    Store({Kind::DeleteStyle, "D4", -1});
  }
};

TEST_F(StyleLibraryCrashTest, EveryStyleChangeCutAtEachOfItsWritesLeavesEveryStyleWhole) {
  const Change changes[] = {
      {Kind::Design, "E5", 7},      // a new style
      {Kind::Design, "B2", 6},      // a design of more boxes over one of fewer
      {Kind::Design, "C3", 4},      // and the other way
      {Kind::Grid, "E5", 11},       // a new price list
      {Kind::Grid, "A1", 3},        // one written again, with more widths
      {Kind::Grid, "C3", 0},        // and with fewer
      {Kind::Record, "B2", 9},      // a style index record written again
      {Kind::Record, "E5", 10},     // and a new one
      {Kind::DeleteStyle, "A1", -1},
      {Kind::DeleteList, "B2", -1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.Name + " variant " + std::to_string(c.Variant) + ", change " + std::to_string(static_cast<int>(c.What)));
    int64_t cutAt = 0;
    for (bool cut = true; cut;) {
      StartSmallLibrary();
      cut = test::ChangeCutAt(++cutAt, [&] { Make(c); });
      SCOPED_TRACE("cut at write " + std::to_string(cutAt));
      StyleLibraryInit();
      if (!cut) Apply(Stored, c);
      ExpectStyles(Stored);
      Store({Kind::Design, "F6", 13});
      ExpectStyles(Stored);
      if (HasFailure()) return;
    }
    EXPECT_GT(cutAt, 3);
  }
}

// Change I of the killed runs, on one of four names: mostly saves of
// designs, price lists and records of variant I, now and then a delete.
Change ChangeOf(int64_t i) {
  std::mt19937 random(static_cast<uint32_t>(i * 6151 + 29));
  const std::string name = std::string(1, static_cast<char>('P' + random() % 4)) + "1";
  const Kind kinds[] = {Kind::Design, Kind::Design, Kind::Grid, Kind::Grid, Kind::Record, Kind::DeleteStyle, Kind::DeleteList};
  const Kind kind = kinds[random() % 7];
  return {kind, name, kind == Kind::DeleteStyle || kind == Kind::DeleteList ? -1 : static_cast<int>(i)};
}

TEST_F(StyleLibraryCrashTest, ALibraryKilledAtRandomInItsChangesKeepsEveryStyleWhole) {
  Styles model;
  const test::KillRun run =
      test::KillAtRandom(3010, 3000, [](int64_t i) { Make(ChangeOf(i)); }, [&](int64_t first, int64_t cut) {
        for (int64_t i = first; i < cut; ++i) Apply(model, ChangeOf(i));
        StyleLibraryInit();
        if (Done(ChangeOf(cut))) Apply(model, ChangeOf(cut));
        ExpectStyles(model);
        return !HasFailure();
      });
  EXPECT_GE(run.Kills, 50);
  EXPECT_GT(run.Steps, run.Kills);
  const std::string log = test::ReadWholeFile(Dir / "ERROR.LOG");
  EXPECT_NE(log.find(std::string(StyleJournalFileName) + ": an interrupted change was rolled back"), std::string::npos);
}

}  // namespace
}  // namespace kelvor

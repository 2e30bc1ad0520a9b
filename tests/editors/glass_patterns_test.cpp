// The glass patterns of panes: a panel's lines tiled over the glass,
// clipped to the glass outline and drawn onto the pane on the headless
// screen. The panels are written by hand from the panel file's layout: each
// line four fields of eleven bytes, a 16-bit first and second offset, a
// six-byte real factor and a centring byte.
#include "editors/views/glass_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "setupdata/glass_sections.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

using Field = std::array<uint8_t, 11>;

// Six-byte reals: exponent byte (biased by 129), then the 39-bit fraction
// least significant byte first. 1/3 = 2^-2 x (1 + 2AAAAAAAABh / 2^39),
// 2/3 the same fraction at 2^-1, 1 = 2^0 with no fraction.
constexpr std::array<uint8_t, 6> Zero{0, 0, 0, 0, 0, 0};
constexpr std::array<uint8_t, 6> Third{0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A};
constexpr std::array<uint8_t, 6> TwoThirds{0x80, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A};
constexpr std::array<uint8_t, 6> One{0x81, 0, 0, 0, 0, 0};

Field MakeField(int16_t first, int16_t second, const std::array<uint8_t, 6>& factor, uint8_t centred = 0) {
  Field f{};
  f[0] = static_cast<uint8_t>(first & 0xFF);
  f[1] = static_cast<uint8_t>((first >> 8) & 0xFF);
  f[2] = static_cast<uint8_t>(second & 0xFF);
  f[3] = static_cast<uint8_t>((second >> 8) & 0xFF);
  std::copy(factor.begin(), factor.end(), f.begin() + 4);
  f[10] = centred;
  return f;
}

PanelLine MakeLine(const Field& x1, const Field& y1, const Field& x2, const Field& y2) {
  PanelLine line;
  line.Fields = {x1, y1, x2, y2};
  return line;
}

// Georgian bars at a third and two thirds of the glass each way, no repeat.
PanelEntry GeorgianPanel() {
  PanelEntry p;
  p.Loaded = true;
  const Field zero = MakeField(0, 0, Zero), one = MakeField(0, 0, One);
  for (const auto& at : {Third, TwoThirds}) {
    const Field f = MakeField(0, 0, at);
    p.Lines.push_back(MakeLine(f, zero, f, one));  // down the glass
    p.Lines.push_back(MakeLine(zero, f, one, f));  // across it
  }
  return p;
}

class GlassPatternTest : public test::ViewTest {
 public:
  void SetUp() override {
    test::ViewTest::SetUp();
    TextLists.GlassTypeCount = 1;
  }
  // Glass style 1 names panel 1.
  static void StyleNamesPanel() {
    SetupRecord& style = test::AddRecord(SetupTables.GlassStyles, GlassStyleLayout);
    SetInt16Field(style, GlassStyleRec::P, 1);
  }
  // The price list of unit type 2 and glass type 1 (row 0 + 1 + 2 x 0 = 1)
  // names Panel, for glass from 0 to MaxWidth wide (0: any), its first flag
  // set or not.
  static void PriceListNamesPanel(int32_t panel, int32_t maxWidth, bool firstFlag) {
    SetupTables.GlassPriceLists.resize(2);
    for (GlassPriceRow& row : SetupTables.GlassPriceLists) row.Row = NewSetupRecord(GlassPriceListLayout);
    SetupRecord& row = SetupTables.GlassPriceLists[1].Row;
    SetInt16Field(row, GlassPriceListRec::Panel, panel);
    SetInt32Field(row, GlassPriceListRec::A2, maxWidth);
    SetFlagField(row, GlassPriceListRec::Q1, firstFlag);
  }
};

// A pane of unit type 2 and glass type 1 with glass style 1: its rectangle
// in pixels, its glass (the working outline) in millimetres.
WindowBox Pane(int32_t left, int32_t top, int32_t right, int32_t bottom, double glassWidth, double glassHeight) {
  WindowBox b = test::MakeBox(left, top, right, bottom, {1, 1, 1, 1});
  b.GlassUnit = 2;
  b.GlassUnitDetails[1] = 1;
  b.GlassUnitDetails[5] = 1;
  b.Work.LeftX = 0;
  b.Work.TopY = 0;
  b.Work.RightX = glassWidth;
  b.Work.BottomY = glassHeight;
  return b;
}

using Segment = std::tuple<int, int, int, int>;
std::set<Segment> LinesDrawn() {
  std::set<Segment> lines;
  for (const platform::DrawingCall& c : test::ViewTest::Calls("Line"))
    lines.insert({c.Arguments[0], c.Arguments[1], c.Arguments[2], c.Arguments[3]});
  return lines;
}

TEST_F(GlassPatternTest, GeorgianBarsFallAtThirdsOfTheDrawnGlass) {
  SetupTables.Panels.push_back(GeorgianPanel());
  StyleNamesPanel();
  // A fixed pane 96 x 66 pixels: its glass drawn inside the 3-pixel inset,
  // 3..93 by 3..63, 90 x 60 pixels for 900 x 600 mm: thirds at 3 + 30 and
  // 3 + 60 across, 3 + 20 and 3 + 40 down.
  BoxList boxes;
  test::AddBox(boxes, Pane(0, 0, 96, 66, 900, 600));
  platform::StartDrawingRecord();
  DrawWindowDefault(nullptr, &boxes, false, 1);
  const std::set<Segment> lines = LinesDrawn();
  for (const Segment& s : {Segment{33, 3, 33, 63}, Segment{63, 3, 63, 63}, Segment{3, 23, 93, 23},
                           Segment{3, 43, 93, 43}})
    EXPECT_TRUE(lines.count(s)) << std::get<0>(s) << "," << std::get<1>(s);
  EXPECT_TRUE(Inked(33, 10));
  EXPECT_TRUE(Inked(63, 50));
  EXPECT_TRUE(Inked(80, 23));
  EXPECT_TRUE(Inked(10, 43));
  EXPECT_FALSE(Inked(48, 33));
  // Unit type 1 (no glazing) has no pattern.
  ClearScreen();
  boxes.Nodes.front().GlassUnit = 1;
  DrawWindowDefault(nullptr, &boxes, false, 1);
  EXPECT_FALSE(Inked(33, 10));
}

TEST_F(GlassPatternTest, APriceListNamingAPanelSetsItsSizeLimits) {
  SetupTables.Panels.push_back(GeorgianPanel());
  // The price list names the panel; the glass style names none.
  PriceListNamesPanel(1, 1000, true);
  SetupTables.GlassStyles.Block.push_back(NewSetupRecord(GlassStyleLayout));
  BoxList boxes;
  test::AddBox(boxes, Pane(0, 0, 96, 66, 900, 600));
  DrawWindowDefault(nullptr, &boxes, false, 1);
  EXPECT_TRUE(Inked(33, 10));
  // Glass wider than the list's largest width: none.
  ClearScreen();
  PriceListNamesPanel(1, 800, true);
  DrawWindowDefault(nullptr, &boxes, false, 1);
  EXPECT_FALSE(Inked(33, 10));
  // A largest width of 0 is no limit.
  PriceListNamesPanel(1, 0, true);
  DrawWindowDefault(nullptr, &boxes, false, 1);
  EXPECT_TRUE(Inked(33, 10));

  // The two results of the clipping: the list names the panel, so the first
  // is set and the second says the list's first flag is clear.
  bool a = false, b = true;
  ClipLineList lines;
  ClipLinesToBoxes(boxes.Nodes.front(), a, b, lines);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(CountListNodes(lines), 4);
  FreeClipList(lines);
  EXPECT_EQ(CountListNodes(lines), 0);
  // Named by the pane's glazing word instead: only the first result, the
  // first flag clear.
  PriceListNamesPanel(0, 0, false);
  boxes.Nodes.front().GlassChoice = 1;
  a = false;
  b = false;
  ClipLinesToBoxes(boxes.Nodes.front(), a, b, lines);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(CountListNodes(lines), 4);
}

TEST_F(GlassPatternTest, ALineCrossingARakedHeadEndsOnTheHead) {
  // One line from the bottom left to the top right of the glass's box.
  PanelEntry p;
  p.Loaded = true;
  const Field zero = MakeField(0, 0, Zero), one = MakeField(0, 0, One);
  p.Lines.push_back(MakeLine(zero, one, one, zero));
  SetupTables.Panels.push_back(p);
  // Glass 1000 wide and from its head down to 1000: the head falls from 0
  // at the left to 500 at the right. The line y = 1000 - x meets the head
  // y = x / 2 where 1000 - x = x / 2: x = 2000 / 3, y = 1000 / 3.
  WindowBox box = test::MakeRakedBox(0, 1000, 1000, 0, 500, 0, {1, 1, 1, 1});
  box.GlassUnit = 2;
  box.GlassChoice = 1;
  box.Work = {0, 500, 0, 0, 0, 1000, 1000};
  bool a = false, b = false;
  ClipLineList lines;
  ClipLinesToBoxes(box, a, b, lines);
  ASSERT_EQ(CountListNodes(lines), 1);
  const ClipLine& l = lines.Nodes.front();
  EXPECT_NEAR(l.X1, 0, 1e-6);
  EXPECT_NEAR(l.Y1, 1000, 1e-6);
  EXPECT_NEAR(l.X2, 2000.0 / 3, 1e-6);
  EXPECT_NEAR(l.Y2, 1000.0 / 3, 1e-6);
  // A line wholly above the head is left out: from (600, 0) to (1000, 0).
  PanelEntry& above = SetupTables.Panels.front();
  above.Lines = {MakeLine(MakeField(600, 0, Zero), zero, one, zero)};
  FreeClipList(lines);
  ClipLinesToBoxes(box, a, b, lines);
  EXPECT_EQ(CountListNodes(lines), 0);
}

TEST_F(GlassPatternTest, TilesRepeatOverTheGlassAtMostOnePerPixel) {
  // A diamond in tiles of 150 x 200: over glass of 900 x 600, 6 columns
  // from 0 and 3 rows (600 / 200), 18 tiles of 4 lines, all inside.
  PanelEntry p;
  p.Loaded = true;
  p.D1 = 150;
  p.D2 = 200;
  const Field zero = MakeField(0, 0, Zero);
  auto at = [](int16_t mm) { return MakeField(0, mm, Zero); };
  p.Lines = {MakeLine(at(75), zero, at(150), at(100)), MakeLine(at(150), at(100), at(75), at(200)),
             MakeLine(at(75), at(200), zero, at(100)), MakeLine(zero, at(100), at(75), zero)};
  SetupTables.Panels.push_back(p);
  bool a = false, b = false;
  ClipLineList lines;
  WindowBox glass = Pane(0, 0, 900, 600, 900, 600);
  glass.GlassChoice = 1;
  ClipLinesToBoxes(glass, a, b, lines);
  EXPECT_EQ(CountListNodes(lines), 72);
  // The last tile's right corner at 750 + 150 = 900, its bottom at 400 + 200.
  double right = 0, bottom = 0;
  for (const ClipLine& l : lines.Nodes) {
    right = std::max({right, l.X1, l.X2});
    bottom = std::max({bottom, l.Y1, l.Y2});
  }
  EXPECT_NEAR(right, 900, 1e-9);
  EXPECT_NEAR(bottom, 600, 1e-9);

  // A 1 mm repeat over glass of 3000 x 2000 drawn 30 x 20 pixels would be
  // six million tiles: at most 30 across and 20 down are started.
  SetupTables.Panels.front().D1 = 1;
  SetupTables.Panels.front().D2 = 1;
  SetupTables.Panels.front().Lines = {MakeLine(zero, zero, at(1), at(1))};
  StyleNamesPanel();
  platform::StartDrawingRecord();
  DrawGlassPattern(Pane(10, 10, 40, 30, 3000, 2000));
  const std::size_t drawn = Calls("Line").size();
  EXPECT_GT(drawn, 0u);
  EXPECT_LE(drawn, 30u * 20u);
}

}  // namespace
}  // namespace kelvor

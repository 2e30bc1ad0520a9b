#include "drawing/stroked_text.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor {
namespace {

namespace fs = std::filesystem;

std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// Six-byte reals: 0 is all zeros; 1 is 2^0 with no fraction, exponent 129.
const std::string Real0(6, '\0');
const std::string Real1 = std::string("\x81", 1) + std::string(5, '\0');

// A font written by hand: every code points at the blank glyph at 1024,
// "A" at 1025 has the one stroke (0, 0)-(1, 1); "Z" points past the end of
// the file and "Y" claims two strokes where only one follows.
std::string HandFont() {
  const uint32_t blank = 1024, a = 1025, y = 1050;
  std::string table;
  for (int code = 0; code < 256; ++code)
    table += Le32(code == 'A' ? a : code == 'Y' ? y : code == 'Z' ? 99999 : blank);
  std::string glyphs = std::string(1, '\0') + '\x01' + Real0 + Real0 + Real1 + Real1 + '\x02' + Real0 + Real0 +
                       Real1 + Real1;
  return table + glyphs;
}

struct Line {
  int32_t X1, Y1, X2, Y2;
  uint16_t Pen;
  bool Style;
  bool operator==(const Line&) const = default;
};

struct StrokedTextTest : test::DrawingTest {
  DisplayListPtr L;

  void SetUp() override {
    test::DrawingTest::SetUp();
    test::WriteWholeFile(Dir / "KELVOR.CHR", HandFont());
  }
  void TearDown() override {
    FreeDisplayList(L);
    test::DrawingTest::TearDown();
  }
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (const DisplayListEntity& e : L->Entities) {
      EXPECT_FALSE(IsDisplayText(e));
      out.push_back({e.X1, e.Y1, e.X2, e.Y2, e.Pen, e.SecondStyle});
    }
    return out;
  }
  int LogLinesWith(const std::string& what) const {
    std::string log = ErrorLog();
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
};

// Two characters in (0, 100)-(220, 0): cells 110 wide; the glyph fills
// 15/22 of its cell and 0.8 of the height, so (1, 1) of the first character
// lands at (110 x 15/22, 100 x 0.8) = (75, 80). The text's second style is
// not carried to its strokes; other entities stay as they were.
TEST_F(StrokedTextTest, TextBecomesTheStrokesOfItsGlyphs) {
  AddDisplayEntity(L, 5, 5, 9, 9, 2, true, 0, "");
  AddDisplayEntity(L, 0, 100, 220, 0, 5, true, 0, "AB");
  StrokeDisplayTexts(L);
  EXPECT_EQ(Lines(), (std::vector<Line>{{0, 0, 75, 80, 5, false}, {5, 5, 9, 9, 2, true}}));
}

TEST_F(StrokedTextTest, BoxesTheWrongWayRoundTurnTheCells) {
  // X2 < X1: cells -110 wide from the right. A stroke of the first "A" runs
  // from 220 to 220 - 75 = 145, of the second from 110 to 35.
  AddDisplayEntity(L, 220, 100, 0, 0, 1, false, 0, "AA");
  StrokeDisplayTexts(L);
  EXPECT_EQ(Lines(), (std::vector<Line>{{110, 0, 35, 80, 1, false}, {220, 0, 145, 80, 1, false}}));
  // Y1 < Y2: the glyph hangs from the baseline 100 down to 100 - 80 = 20.
  FreeDisplayList(L);
  AddDisplayEntity(L, 0, 0, 110, 100, 1, false, 0, "A");
  StrokeDisplayTexts(L);
  EXPECT_EQ(Lines(), (std::vector<Line>{{0, 100, 75, 20, 1, false}}));
}

TEST_F(StrokedTextTest, LongTextIsStrokedFromItsFirstEightyCharacters) {
  StrokeFont font;
  ASSERT_TRUE(OpenStrokeFont(font));
  // 85 characters in a box 800 wide: 80 cells of 10; the last from x 790 to
  // 790 + 10 x 15/22 = 796.8, rounded 797.
  StrokeText(L, font, std::string(85, 'A'), 0, 10, 800, 0, 0, 3);
  CloseStrokeFont(font);
  ASSERT_EQ(L->Entities.size(), 80u);
  const DisplayListEntity& last = L->Entities.front();
  EXPECT_EQ(last.X1, 790);
  EXPECT_EQ(last.X2, 797);
  EXPECT_EQ(last.Y2, 8);
}

// A glyph outside the font is blank and logged once; its cell is kept.
TEST_F(StrokedTextTest, BadGlyphsAreBlankAndLoggedOnce) {
  AddDisplayEntity(L, 0, 10, 40, 0, 1, false, 0, "ZYZA");
  AddDisplayEntity(L, 0, 10, 40, 0, 1, false, 0, "YZ");
  StrokeDisplayTexts(L);
  // The "A" in the fourth cell of 10: from 30 to 30 + 10 x 15/22 = 36.8.
  EXPECT_EQ(Lines(), (std::vector<Line>{{30, 0, 37, 8, 1, false}}));
  EXPECT_EQ(LogLinesWith("code 90 lies outside the font"), 1);
  EXPECT_EQ(LogLinesWith("code 89 runs past the end of the font"), 1);
}

TEST_F(StrokedTextTest, WithoutAFontTheTextsStayTexts) {
  fs::remove(Dir.Path / "KELVOR.CHR");
  AddDisplayEntity(L, 0, 10, 40, 0, 1, false, 0, "AA");
  StrokeDisplayTexts(L);
  ASSERT_EQ(L->Entities.size(), 1u);
  EXPECT_TRUE(IsDisplayText(L->Entities.front()));
  EXPECT_NE(ErrorLog().find("KELVOR.CHR cannot be read"), std::string::npos);
  // Start-up refuses a missing font and one shorter than its table.
  EXPECT_THROW(CheckStrokeFont(), FatalExit);
  test::WriteWholeFile(Dir / "KELVOR.CHR", HandFont().substr(0, 1023));
  EXPECT_THROW(CheckStrokeFont(), FatalExit);
  test::WriteWholeFile(Dir / "KELVOR.CHR", HandFont());
  EXPECT_NO_THROW(CheckStrokeFont());
}

// A spilled list keeps its texts; a list that spills while strokes are
// added stops there, the texts not reached going to the file as texts.
TEST_F(StrokedTextTest, SpillingStopsTheStroking) {
  AddDisplayEntity(L, 0, 10, 800, 0, 1, false, 0, "KEEP");
  AddDisplayEntity(L, 0, 10, 800, 0, 1, false, 0, std::string(80, 'A'));
  LeaveFree(DisplaySpillThreshold + 10 * 40);
  StrokeDisplayTexts(L);
  ASSERT_TRUE(L->Spilled);
  const std::string file = test::ReadWholeFile(L->FilePath);
  // Record 105 x n + 24 is the text's length byte.
  int texts = 0;
  for (std::size_t r = 0; r + 105 <= file.size(); r += 105)
    if (file[r + 24] != 0) {
      ++texts;
      EXPECT_EQ(file.substr(r + 25, 4), "KEEP");
    }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(file.size() / 105, 81u);  // KEEP and the 80 strokes of the other
  StrokeDisplayTexts(L);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), file);
}

// The font the build makes: a glyph table inside the file for every code,
// the printable codes from the Hershey font, the others blank.
TEST(StrokeFontFileTest, BuiltFontHasAGlyphForEveryCode) {
  const std::string font = test::ReadWholeFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR");
  ASSERT_GT(font.size(), 1024u);
  auto u32 = [&](std::size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(font[at])) | static_cast<uint8_t>(font[at + 1]) << 8 |
           static_cast<uint8_t>(font[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(font[at + 3])) << 24;
  };
  for (int code = 0; code < 256; ++code) {
    uint32_t offset = u32(code * 4);
    ASSERT_LT(offset, font.size()) << code;
    uint8_t count = static_cast<uint8_t>(font[offset]);
    EXPECT_LE(offset + 1 + 24u * count, font.size()) << code;
    bool printable = code >= 33 && code <= 126;
    EXPECT_EQ(count > 0, printable) << code;
  }
  // "H": two uprights and a bar, 14 Hershey units apart about the centre of
  // the cell on the 21 units from baseline to cap top: A = 0.5 -+ 7/21.
  uint32_t h = u32('H' * 4);
  ASSERT_EQ(font[h], 3);
  std::vector<double> a;
  for (int s = 0; s < 3; ++s) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(font.data()) + h + 1 + 24 * s;
    a.push_back(DecodeFloat6(p));
    EXPECT_GE(DecodeFloat6(p + 6), -1e-9);
    EXPECT_LE(DecodeFloat6(p + 6), 1 + 1e-9);
  }
  EXPECT_NEAR(a[0], 0.5 - 7.0 / 21, 1e-9);
  EXPECT_NEAR(a[1], 0.5 + 7.0 / 21, 1e-9);
}

TEST_F(StrokedTextTest, BuiltFontStrokesAText) {
  fs::copy_file(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR", Dir.Path / "KELVOR.CHR",
                fs::copy_options::overwrite_existing);
  EXPECT_NO_THROW(CheckStrokeFont());
  AddDisplayEntity(L, 0, 210, 3000, 0, 1, false, 0, "H-I");
  StrokeDisplayTexts(L);
  // H: 3 strokes, "-": 1, I: 1; every stroke inside the text's box.
  EXPECT_EQ(L->Entities.size(), 5u);
  for (const DisplayListEntity& e : L->Entities) {
    EXPECT_FALSE(IsDisplayText(e));
    for (int32_t x : {e.X1, e.X2}) EXPECT_TRUE(x >= 0 && x <= 3000) << x;
    for (int32_t y : {e.Y1, e.Y2}) EXPECT_TRUE(y >= 0 && y <= 210) << y;
  }
  EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace kelvor

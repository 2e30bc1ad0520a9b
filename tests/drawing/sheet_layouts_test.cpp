#include "drawing/layout/sheet_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/dxf/dxf_reader.h"
#include "shell/session_vars.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor {
namespace {

struct SheetLayoutsTest : test::DrawingTest {
  void SetUp() override {
    test::DrawingTest::SetUp();
    InitSheetLayouts();
    SessionVars.Settings.LayoutName = "SHEET";
  }
  void TearDown() override {
    InitSheetLayouts();
    test::DrawingTest::TearDown();
  }
  void WriteLayout(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Dir / (name + ".LAY"), text);
  }
  LayoutElementList Elements() {
    LayoutElementList list;
    EXPECT_EQ(ReadLayoutElements(list), 0);
    return list;
  }
};

TEST_F(SheetLayoutsTest, ALayoutOfOnlyItsTitleGivesNothing) {
  WriteLayout("SHEET", {"Just a title"});
  EXPECT_TRUE(Elements().empty());
  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  EXPECT_EQ(SheetLayout.ViewCount + SheetLayout.BlockCount + SheetLayout.TitleCount, 0);
  EXPECT_TRUE(SheetLayout.Views.empty());
}

// A block opened by a BLCK line of zero rectangle: its two FT texts fill
// texts 1 and 2 and are the only elements; the underscore is a blank.
TEST_F(SheetLayoutsTest, AZeroBlockLineOpensTheBlockForItsTexts) {
  WriteLayout("SHEET", {"Title", "BLCK1 0 0 0 0 1 NAME 0 2 Customer", "TEXT1 0.1 0.9 0.3 0.95 2 ^C 20 FT1 Job_name",
                        "TEXT2 0.1 0.8 0.3 0.85 3 ^U 12 FT2 Site"});
  LayoutElementList list = Elements();
  ASSERT_EQ(list.size(), 2u);
  const LayoutElement& a = list.front();
  EXPECT_EQ(a.Kind, LayoutText);
  EXPECT_EQ(a.Source, FromBlockText);
  EXPECT_EQ(a.Number, 1);
  EXPECT_EQ(a.Block, 1);
  EXPECT_EQ(a.Size, 20);
  EXPECT_EQ(a.Pen, 2);
  EXPECT_TRUE(a.Centre);
  EXPECT_FALSE(a.Underline);
  EXPECT_EQ(a.Text.str(), "Job name");
  EXPECT_DOUBLE_EQ(a.Y2, 0.95);
  EXPECT_TRUE(list.back().Underline);

  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  ASSERT_EQ(SheetLayout.BlockCount, 1);
  const LayoutBlock& b = SheetLayout.Blocks[0];
  EXPECT_EQ(b.TextCount, 2);
  EXPECT_EQ(b.Caption.str(), "Customer");
  ASSERT_EQ(b.Texts.size(), 2u);
  EXPECT_EQ(b.Texts[0].Text.str(), "Job name");
  EXPECT_EQ(b.Texts[0].Number, 20);
  EXPECT_EQ(b.Texts[1].Text.str(), "Site");
}

// Every kind of line, with the words the renderer reads.
TEST_F(SheetLayoutsTest, EachKeywordMakesItsElement) {
  WriteLayout("SHEET", {"Title", "VIEW1 0 0 0.5 0.5 US 2", "VIEW2 0.5 0 1 0.5 DX LOGO.DXF",
                        "SCLE3 0.1 0.1 0.2 0.2 4 X 8", "TBLK1 0 0 1 1 5 TITLE.TXT Drawn_by",
                        "DATE1 0 0 1 1 6 12 %D%S_%N", "BORD1 0.1 0.1 0.9 0.1 1 NC CL 2", "BORD2 0 0 1 1 1 X NC 0",
                        "CNTL1 0 0 0 0 LAND", "TEXT9 0 0 1 1 1 X 10 VT2 Logo", "TEXT9 0 0 1 1 1 X 10 ZZ Own",
                        "BLCK2 0.1 0.2 0.3 0.4 7 ^C 9 1 Caption"});
  LayoutElementList list = Elements();
  std::vector<LayoutElement> e(list.begin(), list.end());
  ASSERT_EQ(e.size(), 10u);  // CNTL makes none
  EXPECT_EQ(e[0].Kind, LayoutView);
  EXPECT_EQ(e[0].Number, 1);
  EXPECT_EQ(e[0].Group, 2);
  EXPECT_EQ(e[1].Group, 0);  // a DXF box has no scale group
  EXPECT_EQ(e[2].Kind, LayoutScale);
  EXPECT_EQ(e[2].Group, 3);
  EXPECT_EQ(e[2].Size, 8);
  EXPECT_EQ(e[2].Pen, 4);
  EXPECT_EQ(e[3].Kind, LayoutTitle);
  EXPECT_EQ(e[3].Pen, 5);
  EXPECT_EQ(e[4].Kind, LayoutDate);
  EXPECT_EQ(e[4].Pen, 6);
  EXPECT_EQ(e[4].Size, 12);
  EXPECT_EQ(e[4].Text.str(), "%D%S %N");
  EXPECT_EQ(e[5].Kind, LayoutBorder);
  EXPECT_TRUE(e[5].FirstNoCorner);
  EXPECT_TRUE(e[5].Clockwise);
  EXPECT_EQ(e[5].Block, 2);
  EXPECT_TRUE(e[6].SecondNoCorner);
  EXPECT_FALSE(e[6].Clockwise);
  EXPECT_EQ(e[7].Source, FromViewCaption);
  EXPECT_EQ(e[7].Number, 2);
  EXPECT_EQ(e[8].Source, OwnText);
  EXPECT_EQ(e[9].Kind, LayoutText);  // a block with a rectangle is a text of its own
  EXPECT_EQ(e[9].Block, 2);
  EXPECT_EQ(e[9].Number, 0);
  EXPECT_EQ(e[9].Text.str(), "Caption");
  EXPECT_TRUE(e[9].Centre);
}

TEST_F(SheetLayoutsTest, ControlLineBarsOrientations) {
  struct Case {
    const char* Orientation;
    bool Portrait, Landscape;
  };
  for (Case c : {Case{"BOTH", false, false}, Case{"LAND", true, false}, Case{"PORT", false, true},
                 Case{"XX", true, true}}) {
    WriteLayout("SHEET", {"Title", std::string("CNTL1 0 0 0 0 ") + c.Orientation});
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
    EXPECT_EQ(portrait, c.Portrait) << c.Orientation;
    EXPECT_EQ(landscape, c.Landscape) << c.Orientation;
  }
}

// Numbers outside their counts ignore their lines; a bad layout name reads
// nothing.
TEST_F(SheetLayoutsTest, NumbersOutsideTheirCountsAreIgnored) {
  WriteLayout("SHEET", {"Title", "VIEW5 0 0 1 1 US 1", "TEXT1 0 0 1 1 1 X 1 VT7 Far", "TEXT1 0 0 1 1 1 X 1 FT1 None",
                        "BLCK1 0 0 0 0 1 X 0 1 B", "TEXT1 0 0 1 1 1 X 1 FT3 Beyond", "TBLK0 0 0 1 1 1 T.TXT T"});
  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  EXPECT_EQ(SheetLayout.ViewCount, 1);
  EXPECT_TRUE(SheetLayout.Views[0].Kind.empty());
  EXPECT_TRUE(SheetLayout.Views[0].Caption.empty());
  EXPECT_TRUE(SheetLayout.Blocks[0].Texts[0].Text.empty());
  EXPECT_TRUE(SheetLayout.Titles[0].FileName.empty());

  SessionVars.Settings.LayoutName = "../SHEET";
  LayoutElementList list;
  EXPECT_NE(ReadLayoutElements(list), 0);
  EXPECT_TRUE(list.empty());
}

// The settings file of two views (a US box and a DX box), a block of three
// texts and a title block, written out by hand from the record table.
std::string HandWrittenSet(bool textsEntered) {
  std::string b;
  auto counted = [&b](const std::string& s, int n) {
    b += static_cast<char>(s.size());
    b += s;
    b += std::string(n - s.size(), '\0');
  };
  auto word = [&b](int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
  };
  // 1.0 as a six-byte real: exponent 129 + 1 = 81h, mantissa 0.
  const std::string one("\x81\0\0\0\0\0", 6);
  const std::string zero(6, '\0');
  // View 1: caption "Front" (VT number 3), "US", set, the identity matrix,
  // distance 1, choice 2, toggles 1 2 3 ... and settings 26 x 'Y'.
  counted("Front", 50);
  word(3);
  counted("US", 10);
  b += '\x01';
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) b += r == c ? one : zero;
  word(4);
  word(4);
  b += one;
  word(2);
  for (int i = 1; i <= 14; ++i) b += static_cast<char>(i);
  b += std::string(26, 'Y');
  // View 2: "DX": the layout's file, then at byte 13 of the view the chosen one.
  counted("", 50);
  word(0);
  counted("DX", 10);
  b += '\0';
  counted("LOGO.DXF", 12);
  counted("OTHER.DXF", 80);
  b += std::string(100 - 13 - 81, '\0');
  b += zero;
  word(0);
  b += std::string(40, '\0');
  // The block: its flag and, when entered, three texts.
  b += textsEntered ? '\x01' : '\0';
  if (textsEntered) {
    for (const char* t : {"Smith", "", "Leeds"}) {
      counted(t, 50);
      word(7);
    }
  }
  // The title block: flag, caption, file name, 81 bytes of entries.
  b += '\x01';
  counted("Drawn by", 50);
  counted("TITLE.TXT", 12);
  b += std::string(80, 'e') + '\x42';
  return b;
}

TEST_F(SheetLayoutsTest, SettingsFileIsByteForByteTheTable) {
  WriteLayout("SHEET", {"Title", "VIEW1 0 0 1 1 US 1", "VIEW2 0 0 1 1 DX LOGO.DXF", "BLCK1 0 0 0 0 1 X 0 3 Block",
                        "TBLK1 0 0 1 1 1 TITLE.TXT Drawn_by"});
  for (bool entered : {false, true}) {
    std::string fixture = HandWrittenSet(entered);
    ASSERT_EQ(fixture.size(), entered ? 2u * 213 + 1 + 3 * 53 + 146 : 2u * 213 + 1 + 146);
    test::WriteWholeFile(Dir / "SHEET.SET", fixture);
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
    ASSERT_EQ(ReadLayoutSet(SheetLayout), 0);
    const LayoutBox& v = SheetLayout.Views[0];
    EXPECT_EQ(v.Caption.str(), "Front");
    EXPECT_EQ(v.CaptionNumber, 3);
    EXPECT_EQ(v.ViewSet, 1);
    EXPECT_DOUBLE_EQ(v.View.Entries[2][2], 1);
    EXPECT_DOUBLE_EQ(v.View.Entries[0][1], 0);
    EXPECT_DOUBLE_EQ(v.ViewDistance, 1);
    EXPECT_EQ(v.ViewChoice, 2);
    EXPECT_EQ(v.ViewOptions[13], 14);
    EXPECT_EQ(SheetLayout.Views[1].DxfName.str(), "LOGO.DXF");
    EXPECT_EQ(SheetLayout.Views[1].DxfChoice.str(), "OTHER.DXF");
    EXPECT_EQ(SheetLayout.Blocks[0].TextsEntered, entered ? 1 : 0);
    if (entered) {
      EXPECT_EQ(SheetLayout.Blocks[0].Texts[2].Text.str(), "Leeds");
    }
    EXPECT_EQ(SheetLayout.Titles[0].Caption.str(), "Drawn by");
    EXPECT_EQ(SheetLayout.Titles[0].Entries[80], 0x42);
    // Written back unchanged, through a new file.
    test::WriteWholeFile(Dir / "SHEET.SET", "");
    ASSERT_EQ(WriteLayoutSet(SheetLayout), 0);
    EXPECT_EQ(test::ReadWholeFile(Dir / "SHEET.SET"), fixture);
    EXPECT_FALSE(std::filesystem::exists(Dir / "SHEET.SE$"));
  }
}

// After a view is added to the layout the old settings no longer fit: they
// are ignored (and logged), the layout's own values kept.
TEST_F(SheetLayoutsTest, SettingsOfAnotherShapeAreIgnored) {
  WriteLayout("SHEET", {"Title", "VIEW1 0 0 1 1 US 1", "VIEW2 0 0 1 1 DX LOGO.DXF", "VIEW3 0 0 1 1 BR 1",
                        "BLCK1 0 0 0 0 1 X 0 3 Block", "TBLK1 0 0 1 1 1 TITLE.TXT Drawn_by"});
  test::WriteWholeFile(Dir / "SHEET.SET", HandWrittenSet(true));
  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  ASSERT_EQ(ReadLayoutSet(SheetLayout), 0);
  EXPECT_TRUE(SheetLayout.Views[0].Caption.empty());
  EXPECT_EQ(SheetLayout.Views[2].Kind.str(), "BR");
  EXPECT_NE(ErrorLog().find("SHEET.SET"), std::string::npos);

  std::filesystem::remove(Dir / "SHEET.SET");
  EXPECT_NE(ReadLayoutSet(SheetLayout), 0);  // a missing file gives its error
}

TEST_F(SheetLayoutsTest, LayoutListMarksThoseWithSettings) {
  WriteLayout("A3SHEET", {"A3 sheet with views"});
  WriteLayout("A4PLAN", {"Plan on A4"});
  test::WriteWholeFile(Dir / "A4PLAN.SET", "x");
  PickList list;
  BuildLayoutList(list);
  ASSERT_EQ(list.Nodes.size(), 2u);
  EXPECT_EQ(*list.Nodes.front().Text, "  A3SHEET   A3 SHEET WITH VIEWS");
  EXPECT_EQ(*list.Nodes.back().Text, "* A4PLAN    PLAN ON A4");
  FreePickList(list);
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// The demo layouts: A3SHEET allows only landscape and has its views (two
// structure views, a base and the logo), a block of three texts and a title
// block; its logo drawing reads as a ringed H with the maker's name.
TEST_F(SheetLayoutsTest, TheDemoLayoutsRead) {
  for (const char* name : {"A3SHEET.LAY", "A4PLAN.LAY", "KVRTITLE.TXT", "LOGO.DXF"})
    std::filesystem::copy_file(std::string(KELVOR_SOURCE_DIR) + "/data/demo/" + name, Dir / name);
  SessionVars.Settings.LayoutName = "A3SHEET";
  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  EXPECT_TRUE(portrait);
  EXPECT_FALSE(landscape);
  EXPECT_EQ(SheetLayout.ViewCount, 4);
  EXPECT_EQ(SheetLayout.Views[2].Kind.str(), "BR");
  EXPECT_EQ(SheetLayout.Views[3].DxfName.str(), "LOGO.DXF");
  EXPECT_EQ(SheetLayout.Views[0].Caption.str(), "3D view");
  ASSERT_EQ(SheetLayout.BlockCount, 1);
  EXPECT_EQ(SheetLayout.Blocks[0].Texts[1].Text.str(), "Site address");
  EXPECT_EQ(SheetLayout.Titles[0].FileName.str(), "KVRTITLE.TXT");
  LayoutElementList list = Elements();
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const LayoutElement& e) { return e.Kind == LayoutBorder; }),
            8);
  PickList layouts;
  BuildLayoutList(layouts);
  EXPECT_EQ(layouts.Nodes.size(), 2u);
  FreePickList(layouts);

  DisplayListPtr logo;
  bool failed = false;
  ReadDXF(DxfFilePath("LOGO.DXF"), logo, failed);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Entities.size(), 5u);
  EXPECT_EQ(logo->MaxX, 980000);  // the ring's right end, 98 of the extent of 100
  FreeDisplayList(logo);
}

}  // namespace
}  // namespace kelvor

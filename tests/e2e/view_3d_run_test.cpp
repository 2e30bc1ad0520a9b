// The 3D view in the real program on a fresh demo installation: the demo
// Victorian made in Conservatory Design and shown with F6; turned at the
// finest detail and plotted on COM1 (rendered by hp2xx); a sheet layout
// chosen and plotted through the DXF writer (read by ezdxf); the design
// deleted from the view after the question; the detail listing of an
// order's item printed from the view's job output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/drivers/printer_decoders.h"
#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/dxf_read_back.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
// While a view, a sheet or a picture is drawn the program looks for Escape
// and takes the keys that come next; a mouse record first keeps the keys
// after it for what follows.
const std::string AfterDrawing = "move 5,5\n";
// Main menu entry 3, a new design VIC: the Victorian (first of the type
// list) with a bow of three facets; then the 3D view.
const std::string VictorianKeys = "key Down\nkey Down\nkey Enter\ntype \"VIC\"\nkey Enter\nkey Enter\n"
                                  "type \"3\"\nkey Enter\nkey F6\n" + AfterDrawing;

// The title is drawn in the stroked font on the title bar: the ink of the
// ten characters of "3D DISPLAY" is about 7.5 pixels each (a longer title
// such as "3D DISPLAY SCREEN" would take 17).
constexpr int ViewTitleWidth = 75;
int TitleInkWidth(const PngPicture& shot) {
  int first = shot.Width, last = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 100; x < 540; ++x)
      if (shot.At(x, y) == Black) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last - first;
}

struct View3DRunTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
    Settings.push_back("TQCOM1=" + (Top / "COM1.OUT"));
    Settings.push_back("TQLPT1=" + (Top / "LPT1.OUT"));
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  std::string SettingsLine(int n) { return SplitLines(ReadWholeFile(Top / "pers/KVRVARS.DFT")).at(n - 1); }
  bool InPersonal(const std::string& name) { return std::filesystem::exists(Top.Path / "pers" / name); }
  ProgramRun Shell(const std::string& command) {
    return RunProgram("/bin/sh", {"-c", command + " 2>&1"}, Top.Path.string(), {});
  }
};

// The script ends in the view (status 3): the screen shows the frame
// titled "3D DISPLAY" and the picture in the work window, pen 1 black.
TEST_F(View3DRunTest, TheVictorianIsShownIn3D) {
  MakeEventFile("SHOW", "wait 0.3\n" + LoginKeys + VictorianKeys);
  ProgramRun run = Run({"/P", "SHOW"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  const PngPicture shot = ReadPng(Top / "shot.png");
  ASSERT_GT(shot.Width, 0);
  EXPECT_NEAR(TitleInkWidth(shot), ViewTitleWidth, 6);
  // The work area of the EGA screen, inside the frame: the paper and the
  // lines of the picture in the pens' colours (pen 1 black, 2 brown, 3
  // blue, 4 green), with plenty of pen 1.
  const std::array<std::array<uint8_t, 3>, 5> allowed = {
      {{255, 255, 255}, Black, {170, 85, 0}, {0, 0, 170}, {0, 170, 0}}};
  int ink = 0, other = 0;
  for (int y = 30; y < 300; ++y)
    for (int x = 15; x < 535; ++x) {
      ink += shot.At(x, y) == Black;
      other += std::find(allowed.begin(), allowed.end(), shot.At(x, y)) == allowed.end();
    }
  EXPECT_GT(ink, 300);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(DataLog(), "");
}

// Detail 5 in the view options (the last of its 15 fields), Right, then
// F12: the library design's dialog 66 on A3 (field 14) to the plotter (the
// printer switch, field 16, cleared). The demo plotter plots through the
// copy file: the copy question is answered yes, Start sends the copy to
// COM1, which hp2xx renders; no to the next question. F10 leaves the view at TQRL's level
// 3 after the turn (working-settings line 9), the editor and the program:
// status 0, no copy files left, no errors logged.
TEST_F(View3DRunTest, TheTurnedVictorianIsPlottedOnCom1) {
  MakeEventFile("PLOT", "wait 0.3\n" + LoginKeys + VictorianKeys + "key F6\n" + Downs(14) +
                            "type \" \"\nkey F2\nkey Right\nkey F12\n" + Downs(13) + "type \" \"\n" + Downs(2) +
                            "type \" \"\nkey F1\ntype \"S\"\ntype \"Y\"\ntype \"S\"\ntype \"N\"\n" +
                            "key F10\nkey F10\n" + LeaveKeys);
  WriteWholeFile(Top / "COM1.OUT", "");  // the port, there before the run as a device is
  ProgramRun run = Run({"/P", "PLOT"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(SettingsLine(9), "3");
  EXPECT_FALSE(InPersonal("MIRROR.$$$"));
  EXPECT_FALSE(InPersonal("DRAWING.$$$"));
  ASSERT_TRUE(std::filesystem::exists(Top.Path / "COM1.OUT"));
  ASSERT_EQ(Shell("command -v hp2xx").Status, 0) << "hp2xx is missing: tools/install-deps.sh installs it";
  ProgramRun render = Shell("hp2xx -N -m pbm -f COM1.PBM COM1.OUT");
  ASSERT_EQ(render.Status, 0) << render.Output;
  const std::string pbm = ReadWholeFile(Top / "COM1.PBM");
  ASSERT_EQ(pbm.compare(0, 2, "P4"), 0);
  std::istringstream header(pbm.substr(2, 40));
  int width = 0, height = 0;
  header >> width >> height;
  EXPECT_GT(width, 100);
  EXPECT_GT(height, 100);
}

// With the plotter set to the DXF writer (driver 11) in the setup: F3
// picks A3SHEET by name, its first view box (Enter, then Continue in
// dialog 151) takes the current view; F12 asks for the layout (field 10)
// on A3 to the plotter, the copy goes to COM1. ezdxf reads the sheet:
// every line inside the A3 plot area (0, 0)-(16800, 11880), the four
// corners of the outer border arcs of radius 5 mm, 200 units. Leaving
// keeps A3SHEET.SET in the personal directory and the name on line 62.
TEST_F(View3DRunTest, ALayoutSheetIsPlottedThroughTheDxfWriter) {
  std::string setup = ReadWholeFile(Top / "setup/KVRUTILS.DFT");
  const std::string plotter = "         2     1     1     1     2 Y N Y N";
  ASSERT_NE(setup.find(plotter), std::string::npos);
  setup.replace(setup.find(plotter), plotter.size(), "        11     1     1     1     2 Y N Y N");
  WriteWholeFile(Top / "setup/KVRUTILS.DFT", setup);
  WriteWholeFile(Top / "COM1.OUT", "");
  MakeEventFile("SHEET", "wait 0.3\n" + LoginKeys + VictorianKeys + "key F3\ntype \"A3SHEET\"\nkey F2\nkey Enter\n" +
                             AfterDrawing + "key F3\n" + AfterDrawing + "key F12\n" + Downs(9) + "type \" \"\n" + Downs(4) + "type \" \"\n" + Downs(2) +
                             "type \" \"\nkey F1\ntype \"S\"\n" + AfterDrawing + "type \"Y\"\ntype \"S\"\ntype \"N\"\n" +
                             AfterDrawing + "key F10\nkey F10\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "SHEET"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_TRUE(InPersonal("A3SHEET.SET"));
  EXPECT_EQ(SettingsLine(62), "A3SHEET");
  EXPECT_FALSE(InPersonal("MIRROR.$$$"));
  const DxfReadBack dxf = ReadDxfBack(Top.Path.string(), "COM1.OUT");
  ASSERT_EQ(dxf.Status, 0) << dxf.Output << " (python3-ezdxf: tools/install-deps.sh installs it)";
  EXPECT_EQ(LinesOutside(dxf, 16800, 11880), 0);
  EXPECT_EQ(dxf.ArcRadii, std::vector<std::string>(4, "200.0"));
  EXPECT_GT(dxf.Lines.size(), 100u);
}

// F11 on the library design (box 58): No keeps the view (the run ends
// there, status 3, the frame's title on the screen); Yes leaves it and the
// design is gone from the library: Conservatory Design asks for a name
// again instead of opening it.
TEST_F(View3DRunTest, DeleteFromTheViewAsksFirst) {
  MakeEventFile("MAKE", "wait 0.3\n" + LoginKeys + VictorianKeys + "key F10\nkey F10\n" + LeaveKeys);
  ASSERT_EQ(Run({"/P", "MAKE"}).Status, 0);
  const std::string opened = "wait 0.3\n" + LoginKeys + "key Down\nkey Down\nkey Enter\nkey F6\n";
  MakeEventFile("KEEP", opened + "key F11\ntype \"N\"\n");
  EXPECT_EQ(Run({"/P", "KEEP"}).Status, 3);
  PngPicture shot = ReadPng(Top / "shot.png");
  EXPECT_NEAR(TitleInkWidth(shot), ViewTitleWidth, 6);

  MakeEventFile("GONE", opened + "key F11\ntype \"Y\"\n" + LeaveKeys);
  EXPECT_EQ(Run({"/P", "GONE"}).Status, 0);
  EXPECT_EQ(DataLog(), "");
  // The next visit finds no design to open: the name dialog waits.
  MakeEventFile("AGAIN", "wait 0.3\n" + LoginKeys + "key Down\nkey Down\nkey Enter\n");
  EXPECT_EQ(Run({"/P", "AGAIN"}).Status, 3);
  shot = ReadPng(Top / "shot.png");
  EXPECT_FALSE(ImageShowsText(shot, "VIC VICTORIAN", Black));
}

// The demo order H000001 found by its number (customer records, order
// number on line 5, F10), F8 and its first item, the Victorian (the plan
// editor of an order's item), F6 the 3D view; F12 gives dialog 67, whose
// twelfth field asks for the detail listing, to the printer; Start on the
// ready question. The demo printer (the 9-pin on LPT1) prints the listing
// of 66-line pages: the first page the drawing under the order's heading,
// every page after it headed with the maker's name, "(CONT)" and "PAGE n
// OF m", m the pages printed; the plan's block, the base, the windows'
// blocks, the roof's details and segments, and the totals page.
TEST_F(View3DRunTest, TheDetailListingOfAnOrdersItemIsPrinted) {
  MakeEventFile("DETAIL", "wait 0.3\n" + LoginKeys + Downs(4) + "key Enter\nkey Enter\n" + Downs(4) +
                              "type \"1\"\nkey F10\n" + AfterDrawing + "key F8\n" + AfterDrawing +
                              "key Home\nkey Enter\n" + AfterDrawing + "key F6\n" + AfterDrawing + "key F12\n" +
                              Downs(11) + "type \" \"\nkey F1\n" + AfterDrawing + "type \"S\"\n" + AfterDrawing);
  WriteWholeFile(Top / "LPT1.OUT", "");
  ProgramRun run = Run({"/P", "DETAIL"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_EQ(DataLog(), "");
  const PrintedPage printed = DecodeColumnGraphics(ReadWholeFile(Top / "LPT1.OUT"), 36);
  EXPECT_FALSE(printed.Dots.empty());
  const std::map<int, std::string> lines = TrimmedLines(printed);
  ASSERT_FALSE(lines.empty());
  constexpr int PageLength = 66;
  const int pages = lines.rbegin()->first / PageLength + 1;
  ASSERT_GE(pages, 4);
  auto line = [&](int n) { return lines.count(n) ? lines.at(n) : std::string(); };
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const auto& l) { return l.second.find(text) != std::string::npos; });
  };
  EXPECT_NE(line(2).find("CONSERVATORY DETAIL FROM HARTWELL GLAZING LTD"), std::string::npos) << line(2);
  EXPECT_NE(line(2).find("PAGE 1 OF " + std::to_string(pages)), std::string::npos) << line(2);
  EXPECT_NE(line(5).find("ORDER NUMBER  : H000001"), std::string::npos) << line(5);
  for (int p = 2; p <= pages; ++p) {
    const std::string heading = line((p - 1) * PageLength + 2);
    EXPECT_NE(heading.find("CONSERVATORY DETAIL FROM HARTWELL GLAZING LTD (CONT)"), std::string::npos) << heading;
    EXPECT_NE(heading.find("PAGE " + std::to_string(p) + " OF " + std::to_string(pages)), std::string::npos)
        << heading;
  }
  EXPECT_EQ(count("EXTERNAL DIMENSIONS"), 1);
  EXPECT_GE(count("BASE DIMENSIONS"), 1);
  EXPECT_GE(count("SIDE         : "), 1);
  EXPECT_EQ(count("ROOF DETAILS"), 1);
  EXPECT_GE(count("SEGMENT        : "), 1);
  EXPECT_EQ(count("COMMON TOTAL"), 1);
  // The structure's total under the drawing (page 1, line 64) and on the
  // totals page (its box's twelfth line, 66 - 2).
  const std::string total = line(63).substr(50);
  EXPECT_EQ(total.substr(0, 5), "TOTAL");
  EXPECT_EQ(line((pages - 1) * PageLength + 63).substr(50), total);
}

}  // namespace
}  // namespace kelvor

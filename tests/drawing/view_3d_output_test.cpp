// The 3D view's sheet layouts (F3) and job output (F12) on the demo
// Victorian, driven headless by scripted keys: the layout name dialog and
// the copy of a new layout, the element list and its view dialogs, the
// dialog of output options and what keeps it open, the drawing plotted
// through the DXF writer and read back by ezdxf, a copy sent from the copy
// file, the preview of the drawing records read back from the screen, and
// a sheet printed through the printer's drawing raster read back by its
// decoder.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "drivers/output_channel.h"
#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "drivers/printers/printer_drivers.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "tests/drawing/view_3d_fixture.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/support/dxf_read_back.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using namespace test;

constexpr uint8_t ScanF12 = 0x86;
std::size_t DrawnLines = 0;
int64_t PreviewRecords = 0;
std::vector<uint8_t> TitleBar;

// A layout written by hand: a view of the job, its caption, a DXF box
// that the operator cannot set up, a block of two texts and a title block.
constexpr const char* SheetLayoutText =
    "Test sheet: a view and a block\r\n"
    "VIEW1 0.05 0.90 0.60 0.30 US 1\r\n"
    "TEXT1 0.05 0.95 0.60 0.91 2 ^C 24 VT1 Front_view\r\n"
    "VIEW2 0.65 0.90 0.95 0.60 SV OTHER.DXF\r\n"
    "BLCK1 0 0 0 0 1 CUSTOMER 0 2 Customer\r\n"
    "TEXT2 0.65 0.50 0.95 0.45 2 X 20 FT1 Name\r\n"
    "TEXT3 0.65 0.44 0.95 0.40 2 X 20 FT2 Town\r\n"
    "TBLK1 0.65 0.30 0.95 0.05 3 TITLE.TXT Title_block\r\n";

class View3DOutputTest : public View3DTest {
 public:
  void SetUp() override {
    View3DTest::SetUp();
    std::filesystem::create_directories(Top.Path / "pers");
    Env.PersonalDirectory = Top.Dir() + "pers/";
    InitOutputChannel();
    InitPenPlotters();
    InitDxfWriter();
    FixedBlocks.Devices.Plotter.DriverNumber = DxfPlotterNumber;
    FixedBlocks.Devices.Plotter.Port = "PLOT.DXF";
    FixedBlocks.Devices.DrawingFlags = {};
    test::WriteWholeFile(Top / "SHEET.LAY", SheetLayoutText);
  }
  void TearDown() override {
    CloseOutputs();
    InitOutputChannel();
    View3DTest::TearDown();
  }
  // Layout Name read as the layout in use.
  static void ReadLayout(const std::string& name) {
    SessionVars.Settings.LayoutName = name;
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  }
  static bool SawDialog(int n) {
    for (const SeenWait& w : Waits)
      if (w.Dialog == n) return true;
    return false;
  }
  static int WaitsIn(int n) {
    int count = 0;
    for (const SeenWait& w : Waits) count += w.Dialog == n;
    return count;
  }
  bool InPersonal(const std::string& name) const { return std::filesystem::exists(Top.Path / "pers" / name); }
  // What ezdxf reads from a DXF file of the test folder.
  test::DxfReadBack ReadDxf(const std::string& file) const {
    test::DxfReadBack back = test::ReadDxfBack(Top.Path.string(), file);
    EXPECT_EQ(back.Status, 0) << back.Output << " (python3-ezdxf: tools/install-deps.sh installs it)";
    return back;
  }
};

// Keys typed in a step of their own.
void KeysStep(const std::string& keys) {
  test::TypeKeys(keys);
  test::Script.push_back(test::MouseAt(0, 0, false));
}

// The output dialog's fields: from field 1, Down moves to the next one.
std::string ToField(int from, int to) { return std::string(static_cast<std::size_t>(to - from), 'v'); }

// Layouts: a new name with no layout file, and Esc on box 148: the name
// dialog again; Esc there gives up with the name in use unchanged and no
// settings file written when the view is left.
TEST_F(View3DOutputTest, ANewLayoutNameGivenUpAsksTheNameAgain) {
  SessionVars.Settings.LayoutName = "OLDNAME";
  ViewKey(ScanF3);
  test::TypeKeys("NEWSHEET");
  ViewKey(ScanF2);  // Get
  ViewKey(test::ScanEsc);  // box 148
  ViewKey(test::ScanEsc);  // the name dialog again
  ViewKey(test::ScanF10);
  Run();
  std::vector<int16_t> dialogs;
  for (const SeenWait& w : Waits)
    if (dialogs.empty() || dialogs.back() != w.Dialog) dialogs.push_back(w.Dialog);
  const std::vector<int16_t> road = {LayoutNameDialog, LayoutNotFoundBox, LayoutNameDialog};
  EXPECT_NE(std::search(dialogs.begin(), dialogs.end(), road.begin(), road.end()), dialogs.end());
  EXPECT_EQ(SessionVars.Settings.LayoutName.str(), "OLDNAME");
  EXPECT_FALSE(std::filesystem::exists(Top.Path / "NEWSHEET.LAY"));
  EXPECT_TRUE(std::filesystem::is_empty(Top.Path / "pers"));
}

// A new name copied from a chosen layout: the copy is the layout in use.
TEST_F(View3DOutputTest, ANewLayoutIsACopyOfTheOneChosen) {
  ViewKey(ScanF3);
  test::TypeKeys("COPYSHT");
  ViewKey(ScanF2);
  ViewKey(test::ScanF1);  // box 148: Continue
  KeysStep("\n");  // SHEET, the only layout
  KeysStep("\x1b");  // the element list
  ViewKey(test::ScanF10);
  Run();
  EXPECT_EQ(SessionVars.Settings.LayoutName.str(), "COPYSHT");
  EXPECT_EQ(test::ReadWholeFile(Top / "COPYSHT.LAY"), SheetLayoutText);
}

// F3 picks SHEET, its view box takes the current view (Continue in dialog
// 151); leaving writes SHEET.SET in the personal directory and keeps the
// name. An SV box chosen in the element list only shows the list again:
// Up and Enter then reach the view box.
TEST_F(View3DOutputTest, AViewBoxTakesTheCurrentViewAndLeavingKeepsIt) {
  ViewKey(ScanF3);
  test::TypeKeys("SHEET");
  ViewKey(ScanF2);
  KeysStep("v\n");  // VIEW2, the SV box
  KeysStep("^\n");  // the list again: VIEW1
  ViewKey(test::ScanF3);  // dialog 151: Continue
  ViewKey(test::ScanF10);
  Run();
  EXPECT_TRUE(SawDialog(JobViewDialog));
  EXPECT_FALSE(SawDialog(ViewCaptionDialog));
  EXPECT_EQ(SessionVars.Settings.LayoutName.str(), "SHEET");
  ASSERT_TRUE(InPersonal("SHEET.SET"));
  // Two boxes of 213 bytes, the block's flag alone (its texts were not
  // entered), then the title block's 146 bytes.
  const std::string set = test::ReadWholeFile(Top.Path / "pers" / "SHEET.SET");
  EXPECT_EQ(set.size(), 2u * 213 + 1 + 146);
  // Read back into the layout: box 1 set with the view the screen used.
  ReadLayout("SHEET");
  ASSERT_EQ(ReadLayoutSet(SheetLayout), 0);
  const LayoutBox& box = SheetLayout.Views[0];
  EXPECT_EQ(box.ViewSet, 1);
  EXPECT_EQ(box.Caption.str(), "Front view");
  EXPECT_DOUBLE_EQ(box.ViewDistance, HiddenLine.ViewDistance);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(box.View.Entries[r][c], HiddenLine.ViewMatrix.Entries[r][c], 1e-6);
  EXPECT_EQ(SheetLayout.Views[1].ViewSet, 0);
}

// Dialog 152: T13 (field 15) without T11 (field 10) is refused and the
// fields after 15 are not taken; after the dialog the level is the
// highest whose preset the toggles follow, 0 when none.
TEST_F(View3DOutputTest, TheViewDetailsRefuseT13AloneAndFindTheLevel) {
  ReadLayout("SHEET");
  LayoutBox& box = SheetLayout.Views[0];
  box.ViewSet = 1;
  LayoutDialogs.Box = 1;
  FreeFormLines(Dialogs.FormLines);
  Dialogs.FormLines = std::move(LoadResource(862).FormLines);
  box.ViewOptions.fill(0);
  box.ViewOptions[13] = 1;
  LoadViewDetails();
  if (FormLine* s5 = GetListNode(Dialogs.FormLines, 16)) s5->Text = "Y";
  Keyboard.CommandCode = DialogAccept;
  EXPECT_EQ(StoreViewDetails(), 15);
  EXPECT_EQ(box.DrawingOptions[5], 0);
  if (FormLine* t11 = GetListNode(Dialogs.FormLines, 10)) t11->Text = "Y";
  EXPECT_EQ(StoreViewDetails(), 0);
  EXPECT_EQ(box.DrawingOptions[5], 1);
  FreeFormLines(Dialogs.FormLines);

  struct Case {
    std::vector<int> On;  // toggles set before the dialog
    int16_t Level;
  };
  const Case cases[] = {
      {{2}, 2},                        // level 2: toggle 2 only
      {{2, 5, 6}, 3},                  // level 3
      {{1, 2}, 2},                     // toggles 0, 1, 3 and 4 do not count
      {{5}, 0},                        // fine detail without windows: no preset
      {{2, 5, 6, 7, 8, 9, 10, 11}, 4}, // level 4
  };
  for (const Case& c : cases) {
    box.ViewOptions.fill(0);
    for (int t : c.On) box.ViewOptions[static_cast<std::size_t>(t)] = 1;
    test::Script.clear();
    test::Script.push_back(test::Key(ScanF2));  // Continue
    EditViewDetails(1);
    EXPECT_EQ(box.ViewChoice, c.Level) << c.On.size();
  }
  // T13 without T11 through the dialog: Continue beeps and stays; Esc
  // leaves the box as it was.
  box.ViewOptions.fill(0);
  box.ViewOptions[13] = 1;
  const LayoutBox before = box;
  Waits.clear();
  test::Script.clear();
  ViewKey(ScanF2);
  test::Script.push_back(test::Key(test::ScanEsc));
  const int tones = platform::ToneCount();
  EditViewDetails(1);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_GE(WaitsIn(ViewDetailsDialog), 2);
  EXPECT_EQ(box.ViewOptions, before.ViewOptions);
}

// A typed name that is not a plain file name cannot be accepted: the
// dialog beeps and stays; nothing is copied or written outside.
TEST_F(View3DOutputTest, ALayoutNameMustBeAPlainFileName) {
  ViewKey(ScanF3);
  test::TypeKeys("../EVIL");
  ViewKey(ScanF2);
  ViewKey(test::ScanEsc);
  ViewKey(test::ScanF10);
  const int tones = platform::ToneCount();
  Run();
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_GE(WaitsIn(LayoutNameDialog), 2);
  EXPECT_FALSE(SawDialog(LayoutNotFoundBox));
  EXPECT_FALSE(std::filesystem::exists(Top.Path.parent_path() / "EVIL.LAY"));
  EXPECT_EQ(SessionVars.Settings.LayoutName.str(), "");
}

// A block's texts: one field for each of its texts, holding the layout's
// own ("Name", "Town"); each emptied (Ctrl-Y) and typed, the texts are
// kept and the block is set.
TEST_F(View3DOutputTest, ABlocksTextsAreTypedInOneDialog) {
  ReadLayout("SHEET");
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("J SMITHv");
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("LEEDS");
  test::Script.push_back(test::Key(test::ScanF1));  // Continue
  EditBlockTexts(1);
  const LayoutBlock& block = SheetLayout.Blocks[0];
  ASSERT_EQ(block.Texts.size(), 2u);
  EXPECT_EQ(block.Texts[0].Text.str(), "J SMITH");
  EXPECT_EQ(block.Texts[1].Text.str(), "LEEDS");
  EXPECT_EQ(block.TextsEntered, 1);
}

// A drawing box lists the files of the data directory that match its
// mask, each under its comment line when it has one; the one chosen goes
// into the box. With no file to match, the box is not set and the view
// beeps.
TEST_F(View3DOutputTest, ADrawingBoxTakesAFileOfTheDataDirectory) {
  std::filesystem::create_directories(Top.Path / "dxf");
  Env.DataDirectory = Top.Dir() + "dxf/";
  test::WriteWholeFile(Top / "DRAWN.LAY", "Drawing sheet\r\nVIEW1 0.1 0.9 0.9 0.1 DX *.DXF\r\n");
  test::WriteWholeFile(Top.Path / "dxf" / "A.DXF", "  0\r\nSECTION\r\n");
  test::WriteWholeFile(Top.Path / "dxf" / "B.DXF", "999\r\nThe firm's logo\r\n  0\r\nSECTION\r\n");
  ReadLayout("DRAWN");
  ViewKey(ScanF2);  // dialog 153: Continue
  test::TypeKeys("v\n");  // the second file
  SelectViewDrawing(1);
  EXPECT_EQ(SheetLayout.Views[0].ViewSet, 1);
  EXPECT_EQ(SheetLayout.Views[0].DxfChoice.str(), "B.DXF");

  std::filesystem::remove(Top.Path / "dxf" / "A.DXF");
  std::filesystem::remove(Top.Path / "dxf" / "B.DXF");
  test::Script.clear();
  const int tones = platform::ToneCount();
  SelectViewDrawing(1);
  EXPECT_EQ(platform::ToneCount(), tones + 2);
  EXPECT_EQ(SheetLayout.Views[0].ViewSet, 0);
}

// A DXF file that opens with a comment group (" 999 ") is listed under its
// second line; any other file under its name.
TEST_F(View3DOutputTest, ADrawingIsListedUnderItsCommentLine) {
  struct Case {
    const char* Text;
    const char* Entry;
  };
  const Case cases[] = {
      {" 999 \r\nOur logo\r\n  0\r\nSECTION\r\n", "Our logo"},
      {"999\r\nPlan of the site\r\n", "Plan of the site"},
      {"  0\r\nSECTION\r\n", "F.DXF"},
      {" 99 \r\n999\r\n", "F.DXF"},  // trimmed only while longer than 3: "99 "
  };
  for (const Case& c : cases) {
    test::WriteWholeFile(Top / "F.DXF", c.Text);
    EXPECT_EQ(DrawingEntryText(Top.Dir() + "F.DXF", "F.DXF"), c.Entry) << c.Text;
  }
  EXPECT_EQ(DrawingEntryText(Top.Dir() + "NONE.DXF", "NONE.DXF"), "NONE.DXF");
}

// Job output: what keeps dialog 67 open (the field the operator is sent
// back to): a layout before one is chosen 10; rotated with portrait barred
// or not rotated with landscape barred 5; without a layout, the detail
// listing to the plotter or an empty drawing 11.
TEST_F(View3DOutputTest, TheOutputOptionsThatKeepTheDialogOpen) {
  struct Case {
    bool Layout, Chosen, Rotate, PortraitBarred, LandscapeBarred, Detail, Printer, Drawing;
    int Field;
  };
  const Case cases[] = {
      {true, false, false, false, false, false, true, true, 10},
      {true, true, true, true, false, false, true, true, 5},
      {true, true, false, false, true, false, false, true, 5},
      {true, true, true, false, true, false, false, true, 0},
      {true, true, false, false, false, false, false, false, 0},  // a sheet needs no drawing
      {false, false, false, false, false, true, false, true, 11},
      {false, false, false, false, false, true, true, true, 0},
      {false, false, false, false, false, false, false, false, 11},
      {false, false, false, false, false, false, false, true, 0},
  };
  for (const Case& c : cases) {
    FreeDisplayList(HiddenLine.MainDisplayList);
    if (c.Drawing) AddDisplayEntity(HiddenLine.MainDisplayList, 0, 0, 100, 100, 1, false, 0, "");
    JobOutputView = {!c.Chosen, c.PortraitBarred, c.LandscapeBarred, true};
    SessionSettings& s = SessionVars.Settings;
    s.JobOutputLayout = c.Layout;
    s.RotatePlot = c.Rotate;
    s.JobOutputDetailListing = c.Detail;
    s.JobOutputToPrinter = c.Printer;
    FreeFormLines(Dialogs.FormLines);
    Dialogs.FormLines = std::move(LoadResource(853).FormLines);
    FillJobOutputForm();
    Keyboard.CommandCode = DialogAccept;
    EXPECT_EQ(StoreJobOutputForm(), c.Field) << c.Layout << c.Chosen << c.Rotate << c.Detail << c.Printer;
  }
  FreeFormLines(Dialogs.FormLines);
  FreeDisplayList(HiddenLine.MainDisplayList);
}

// Through the view of a job item (dialog 67, with the detail listing): the
// layout asked for before one was chosen: Continue beeps and the dialog
// stays; Esc leaves without output.
TEST_F(View3DOutputTest, ALayoutAskedBeforeOneIsChosenKeepsTheDialogOpen) {
  StructureTable.DesignMode = 6;
  ViewKey(ScanF12);
  test::TypeKeys(ToField(1, 10) + " ");
  ViewKey(test::ScanF1);  // Continue
  ViewKey(test::ScanEsc);
  ViewKey(test::ScanF10);
  const int tones = platform::ToneCount();
  Run();
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_GE(WaitsIn(JobOutputDetailDialog), 2);
  EXPECT_FALSE(SawDialog(PlotterReadyDialog));
  EXPECT_FALSE(SawDialog(PrinterReadyDialog));
  EXPECT_FALSE(std::filesystem::exists(Top.Path / "PLOT.DXF"));
}

// F12 on a library design (dialog 66: no detail listing, so A3 is field 14
// and the printer switch 16) to the plotter (the DXF writer) on A3 with a
// top title: ezdxf reads the file: every line inside the A3 plot area
// (0, 0)-(16800, 11880) and the title among the texts. The copy files are
// gone afterwards.
TEST_F(View3DOutputTest, TheDrawingPlotsWithItsTitle) {
  // The lines of the drawing on the screen when F12 is read.
  platform::InputExhaustedHook = [] {
    if (Waits.empty() && HiddenLine.MainDisplayList) DrawnLines = HiddenLine.MainDisplayList->Entities.size();
    NoteWaitAndStep();
  };
  ViewKey(ScanF12);
  test::TypeKeys(ToField(1, 2) + "VICTORIAN" + ToField(2, 14) + " " + ToField(14, 16) + " ");
  ViewKey(test::ScanF1);  // Continue
  KeysStep("S");  // dialog 7: Start
  ViewKey(test::ScanF10);
  Run();
  EXPECT_TRUE(SawDialog(PlotterReadyDialog));
  EXPECT_TRUE(SawDialog(JobOutputDialog));
  EXPECT_EQ(SessionVars.Settings.JobOutputPaperSize, 3);
  EXPECT_FALSE(SessionVars.Settings.JobOutputToPrinter);
  ASSERT_TRUE(std::filesystem::exists(Top.Path / "PLOT.DXF"));
  const test::DxfReadBack dxf = ReadDxf("PLOT.DXF");
  EXPECT_EQ(test::LinesOutside(dxf, 16800, 11880), 0);
  bool title = false;
  for (const std::string& text : dxf.Texts) title |= text.find("'VICTORIAN'") != std::string::npos;
  // Every line of the picture, each once.
  EXPECT_GT(DrawnLines, 20u);
  EXPECT_EQ(dxf.Lines.size(), DrawnLines);
  EXPECT_TRUE(title);
  EXPECT_FALSE(InPersonal(MirrorFileName));
  EXPECT_FALSE(InPersonal(DrawingFileName));
}

// Plotted through the copy file with the first-copy wording: the plot goes
// to MIRROR.$$$ only; box 243 and Start send it to the plotter, once and
// whole (the DXF file has one header and reads in ezdxf); No on box 244
// ends the copies.
TEST_F(View3DOutputTest, TheCopyFileGoesToThePlotterWhole) {
  FixedBlocks.Devices.DrawingFlags[2] = true;  // plot through the copy file
  FixedBlocks.Devices.DrawingFlags[3] = true;  // the first copy's wording
  ViewKey(ScanF12);
  test::TypeKeys(ToField(1, 14) + " " + ToField(14, 16) + " ");
  ViewKey(test::ScanF1);
  KeysStep("S");
  ViewKey(test::ScanF1);  // box 243: Continue
  KeysStep("S");
  KeysStep("N");  // box 244
  ViewKey(test::ScanF10);
  Run();
  EXPECT_TRUE(SawDialog(FirstCopyBox));
  EXPECT_TRUE(SawDialog(AnotherCopyBox));
  ASSERT_TRUE(std::filesystem::exists(Top.Path / "PLOT.DXF"));
  const std::string dxf = test::ReadWholeFile(Top / "PLOT.DXF");
  std::size_t headers = 0;
  for (std::size_t at = dxf.find("HEADER"); at != std::string::npos; at = dxf.find("HEADER", at + 1)) ++headers;
  EXPECT_EQ(headers, 1u);
  EXPECT_FALSE(ReadDxf("PLOT.DXF").Lines.empty());
  EXPECT_FALSE(InPersonal(MirrorFileName));
  EXPECT_FALSE(InPersonal(DrawingFileName));
}

// With the plotter preview (and no plotting through the copy file) the
// plot goes to the plotter and its lines to DRAWING.$$$, which the preview
// shows before the first copy is offered; F9 there gives up: no copy is
// sent and the copy files are gone afterwards.
TEST_F(View3DOutputTest, ThePlotterPreviewShowsTheDrawingRecords) {
  FixedBlocks.Devices.DrawingFlags[1] = true;
  ViewKey(ScanF12);
  KeysStep(ToField(1, 14) + " " + ToField(14, 16) + " ");
  ViewKey(test::ScanF1);
  KeysStep("S");
  ViewKey(ScanF9);  // the preview: stop
  ViewKey(test::ScanF10);
  platform::InputExhaustedHook = [] {
    int64_t size = 0;
    const std::string path = Env.PersonalDirectory + DrawingFileName;
    if (platform::FileExists(path) && platform::PlainFileSize(path, size) == platform::IoOk)
      PreviewRecords = std::max<int64_t>(PreviewRecords, size / DrawingRecordSize);
    NoteWaitAndStep();
  };
  PreviewRecords = 0;
  Run();
  // Every line of the plot recorded (the picture's lines, none of them
  // an arc), and the copy question never asked.
  const test::DxfReadBack dxf = ReadDxf("PLOT.DXF");
  EXPECT_EQ(static_cast<std::size_t>(PreviewRecords), dxf.Lines.size());
  EXPECT_GT(PreviewRecords, 20);
  EXPECT_FALSE(SawDialog(AnotherCopyBox));
  EXPECT_FALSE(InPersonal(DrawingFileName));
}

// The preview as the screen shows it: every pixel of the work window in
// the colour of pen 2 (6).
std::set<std::pair<int, int>> PreviewShown;
void NotePreview() {
  const TextWindow& w = Windows.Slots[static_cast<std::size_t>(Screen.WorkWindow)];
  const auto page = platform::PagePixels(Screen.DrawPage);
  const int stride = platform::GetMaxX() + 1;
  for (int y = WorkAreaTop + w.Top; y <= WorkAreaTop + w.Bottom; ++y)
    for (int x = WorkAreaLeft + w.Left; x <= WorkAreaLeft + w.Right; ++x)
      if (page[static_cast<std::size_t>(y * stride + x)] == 6) PreviewShown.insert({x, y});
}

// Which corners of the bounding box of a set of (column, row) points, rows
// running down, hold a point within a tenth of the box's size: top left,
// top right, bottom left, bottom right.
std::array<bool, 4> InkedCorners(const std::set<std::pair<int, int>>& points) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (const auto& [x, y] : points) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  const int dx = std::max(1, (x1 - x0) / 10), dy = std::max(1, (y1 - y0) / 10);
  auto near = [&](int cx, int cy) {
    for (const auto& [x, y] : points)
      if (std::abs(x - cx) <= dx && std::abs(y - cy) <= dy) return true;
    return false;
  };
  return {near(x0, y0), near(x1, y0), near(x0, y1), near(x1, y1)};
}

// A sheet for the printer: DRAWING.$$$ (two records written by hand, an L
// of a tall stroke on the left standing on a long foot) is previewed (the
// printer preview of the device set-up), F10 prints it on the LaserJet.
// The printed dots, read back by the printer's decoder, make the same L as
// the preview on the screen: ink in the top left, bottom left and bottom
// right corners, none in the top right.
TEST_F(View3DOutputTest, ASheetForThePrinterComesOutTheWayRoundOfItsPreview) {
  std::string records;
  auto put = [&](int16_t pen, std::array<int32_t, 4> xy) {
    records += static_cast<char>(pen);
    records += '\0';
    for (int32_t v : xy)
      for (int i = 0; i < 4; ++i) records += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  put(2, {2000, 2000, 2000, 9000});   // the stroke, up from the foot
  put(2, {2000, 2000, 14000, 2000});  // the foot
  test::WriteWholeFile(Top.Path / "pers" / DrawingFileName, records);
  FixedBlocks.Devices.DrawingFlags[0] = true;
  FixedBlocks.Devices.Printer.Port = "PRINT.OUT";
  FixedBlocks.Devices.Printer.DriverNumber = 6;
  FixedBlocks.PaperLengths.Kinds[2] = {66, 80, 132};
  FixedBlocks.PaperLengths.PageBufferSize = std::max(FixedBlocks.PaperLengths.PageBufferSize, 66);
  InitPrinterDrivers();
  Channel.Metrics.AreaWidth = 16800;
  Channel.Metrics.AreaHeight = 11880;

  PreviewShown.clear();
  platform::InputExhaustedHook = [] {
    if (PreviewShown.empty()) NotePreview();
    NoteWaitAndStep();
  };
  ViewKey(test::ScanF10);  // the preview: print
  PrintDrawingFile();
  FreeDisplayList(HiddenLine.MainDisplayList);
  ASSERT_FALSE(PreviewShown.empty());
  const std::array<bool, 4> ell = {true, false, true, true};
  EXPECT_EQ(InkedCorners(PreviewShown), ell);

  const std::string printed = test::ReadWholeFile(Top.Path / "PRINT.OUT");
  const test::PrintedPage page = test::DecodePageDescription(printed);
  ASSERT_FALSE(page.Dots.empty());
  EXPECT_EQ(InkedCorners(page.Dots), ell);
}

// Config on the plotter's ready question opens the plotter's set-up;
// leaving it, the screen is drawn again, its frame titled "3D DISPLAY
// SCREEN", and the question asked again (Esc there: no plot).
TEST_F(View3DOutputTest, ConfigOnTheReadyQuestionAsksAgainAfterTheSetUp) {
  ViewKey(ScanF12);
  KeysStep(ToField(1, 16) + " ");
  ViewKey(test::ScanF1);
  KeysStep("C");           // dialog 7: Config
  ViewKey(test::ScanEsc);  // the plotter's set-up
  ViewKey(test::ScanEsc);  // dialog 7 again: Cancel
  ViewKey(test::ScanF10);
  // The title bar at the waits after dialog 7 opened, the last kept.
  platform::InputExhaustedHook = [] {
    if (Dialogs.Current == PlotterReadyDialog) {
      const auto page = platform::PagePixels(Screen.ShowPage);
      TitleBar.assign(page.begin(), page.begin() + (platform::GetMaxX() + 1) * 16);
    }
    NoteWaitAndStep();
  };
  TitleBar.clear();
  Run();
  EXPECT_GE(WaitsIn(PlotterReadyDialog), 3);  // the question, the set-up behind it, the question
  EXPECT_FALSE(std::filesystem::exists(Top.Path / "PLOT.DXF"));
  ASSERT_FALSE(TitleBar.empty());
  SetDrawPage(Screen.ShowPage);
  DrawScreenFrame("\x03" "3D DISPLAY SCREEN");
  const auto page = platform::PagePixels(Screen.ShowPage);
  EXPECT_EQ(TitleBar, std::vector<uint8_t>(page.begin(), page.begin() + (platform::GetMaxX() + 1) * 16));
}

// The preview of DRAWING.$$$ (four records written by hand: pens 2, 3, 4
// and 1) on the A3 plot area of 16800 x 11880: each line in its pen's
// colour (6, 1, 2, 0), read back from the screen. Without a device area
// nothing is drawn.
TEST_F(View3DOutputTest, ThePreviewDrawsTheRecordsInThePensColours) {
  std::string records;
  auto put32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) records += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  // Horizontal lines across the middle half, at heights 2000 to 8000.
  const int16_t pens[] = {2, 3, 4, 1};
  for (int i = 0; i < 4; ++i) {
    records += static_cast<char>(pens[i]);
    records += '\0';
    put32(4200);
    put32(2000 + 2000 * i);
    put32(12600);
    put32(2000 + 2000 * i);
  }
  test::WriteWholeFile(Top.Path / "pers" / DrawingFileName, records);
  const TextWindow& w = Windows.Slots[static_cast<std::size_t>(Screen.WorkWindow)];
  const double width = w.Right - w.Left, height = w.Bottom - w.Top;
  // The scale: the smaller of the two ratios; the picture centred across
  // when the width's ratio is the larger.
  const double across = width / 16800, down = height / 11880;
  const double s = std::min(across, down);
  const double left = across > down ? std::round(w.Left + (width - 16800 * s) / 2) : w.Left;
  const int midX = static_cast<int>(std::lround(8400 * s + left));
  auto pixel = [&](int i) {
    const int y = static_cast<int>(std::lround(w.Bottom - (2000 + 2000 * i) * s));
    const auto page = platform::PagePixels(Screen.DrawPage);
    return page[static_cast<std::size_t>((WorkAreaTop + y) * (platform::GetMaxX() + 1) + WorkAreaLeft + midX)];
  };

  Channel.Metrics.AreaWidth = 0;
  Channel.Metrics.AreaHeight = 0;
  PreviewDrawingFile();
  const int paper = pixel(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(i), paper) << i;

  Channel.Metrics.AreaWidth = 16800;
  Channel.Metrics.AreaHeight = 11880;
  PreviewDrawingFile();
  const int colours[] = {6, 1, 2, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(i), colours[i]) << "pen " << pens[i];
  EXPECT_NE(paper, 0);
}

}  // namespace
}  // namespace kelvor

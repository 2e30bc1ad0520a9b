#include "drawing/job_output.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/hidden_lines.h"
#include "drawing/layout/layout_renderer.h"
#include "drawing/plot/display_list_plot.h"
#include "drawing/raster_output.h"
#include "drawing/view_3d.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/serial_setup.h"
#include "editors/views/plan_drawing.h"
#include "foundation/text_convert.h"
#include "model/structures.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/device_setup.h"
#include "shell/main_menu.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

JobOutputState JobOutputView;
JobOutputHookSet JobOutputHooks;

namespace {

constexpr const char* SetupFrameTitle = "\x03" "3D DISPLAY SCREEN";
constexpr uint8_t SetupButton = 3;
constexpr uint8_t CmdF9 = CmdF1 + 8;
constexpr uint8_t CmdF10 = CmdF1 + 9;
constexpr int NoticeFrame = 2;
constexpr int DrawingReportKind = 3;
constexpr double DisplayFactor = 0.1;
constexpr int16_t TitlePen = 3;
constexpr int DetailLine = 12;
constexpr int FirstPaperLine = 13;
constexpr int PaperLines = 4;
constexpr int PrinterLine = 17;
constexpr int16_t BoxLinesOn = 2;

// The device options of the printer and plotter set-up.
constexpr std::size_t PrinterPreviewOption = 0;
constexpr std::size_t PlotterPreviewOption = 1;
constexpr std::size_t PlotThroughCopyOption = 2;
constexpr std::size_t AskAgainOption = 3;

SessionSettings& Settings() { return SessionVars.Settings; }
bool DeviceOption(std::size_t n) { return FixedBlocks.Devices.DrawingFlags[n]; }

// The field of dialog line N (1-17): dialog 66 has no detail-listing line,
// so the lines after it move up one. 0 for the missing line.
int FieldOfLine(int n) {
  if (JobOutputView.DetailOffered || n < DetailLine) return n;
  return n == DetailLine ? 0 : n - 1;
}

FormLine* LineField(int n) {
  return GetListNode(Dialogs.FormLines, FieldOfLine(n));
}

void PutLine(int n, const std::string& text) {
  if (FormLine* line = LineField(n)) line->Text = text;
}

bool LineFlag(int n) {
  const FormLine* line = LineField(n);
  return line && line->Text.str() == "Y";
}

std::string LineText(int n) {
  const FormLine* line = LineField(n);
  return line ? line->Text.str().substr(0, 80) : "";
}

int16_t Paper() { return Settings().JobOutputPaperSize; }

// The drawing on the screen again after a set-up screen: the frame, the
// view's keys and the main display list.
void RedrawAfterSetup() {
  DrawScreenFrame(SetupFrameTitle);
  ShowKeyBar(View3DKeyBar);
  SetWorkView();
  ClearTextWindow(Screen.WorkWindow, 0);
  if (HiddenLine.MainDisplayList) DrawDisplayListLines(*HiddenLine.MainDisplayList, DisplayFactor);
}

// A notice left open while the output runs: its window. Without its
// background kept, a window that the output opens (the hidden-line
// progress of a sheet's views) may keep its own.
int OpenNotice(int dialog, bool keepBackground) {
  DialogCall call;
  call.Number = static_cast<int16_t>(dialog);
  call.SaveBackground = keepBackground ? 1 : 0;
  RunDialog(call);
  SetMouseShape(MouseBusy);
  return Dialogs.Window;
}

// The whole of a copy file; empty when it cannot be read.
std::string ReadCopyFile(const char* name) {
  platform::DosFile f;
  if (platform::OpenFile(f, OutputCopyPath(name), platform::FileMode::ReadOnly) != platform::IoOk) return "";
  int64_t size = 0;
  std::string bytes;
  if (platform::FileSize(f, size) == platform::IoOk && size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    if (platform::ReadAt(f, 0, bytes.data(), bytes.size()) != platform::IoOk) bytes.clear();
  }
  platform::CloseFile(f);
  return bytes;
}

int32_t Int32At(const std::string& bytes, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return static_cast<int32_t>(v);
}

// The records of DRAWING.$$$, each handed to Use(pen, x1, y1, x2, y2); a
// short tail is left out.
template <typename F>
void ForEachDrawingRecord(F use) {
  const std::string bytes = ReadCopyFile(DrawingFileName);
  for (std::size_t at = 0; at + DrawingRecordSize <= bytes.size(); at += DrawingRecordSize) {
    const int16_t pen =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
    use(pen, Int32At(bytes, at + 2), Int32At(bytes, at + 6), Int32At(bytes, at + 10), Int32At(bytes, at + 14));
  }
}

// Preview answers read until accept or Escape.
void WaitPreviewDecision() {
  do {
    WaitPreviewAnswer();
  } while (Keyboard.CommandCode != DialogAccept && Keyboard.CommandCode != CmdEscape);
}

void NotBuiltDetail(bool&) { ShowNotBuiltBox("Detail listing"); }
void NotBuiltSnap(bool&) { ShowNotBuiltBox("Drawing snap"); }

void DeleteCopyFiles() {
  for (const char* name : {MirrorFileName, DrawingFileName}) {
    const std::string path = OutputCopyPath(name);
    if (platform::FileExists(path)) platform::EraseFile(path);
  }
}

}  // namespace

void InitJobOutput() {
  SessionSettings& s = Settings();
  for (auto& text : s.JobOutputTexts) text = "";
  s.RotatePlot = false;
  s.DrawingSnapTotal = false;
  s.JobOutputBoxLines = BoxLinesOn;
  s.JobOutputOptionsCD = {true, false};
  s.JobOutputLayout = false;
  s.JobOutputDetailListing = false;
  s.JobOutputPaperSize = 0;
  s.JobOutputToPrinter = true;
  s.DrawingToggles.fill(0);
  s.DrawingToggles[ToggleWireFrame] = 1;
  s.LayoutName = "";
  JobOutputView = JobOutputState{};
  JobOutputHooks = {NotBuiltDetail, NotBuiltSnap};
}

int FillJobOutputForm() {
  const SessionSettings& s = Settings();
  for (int n = 1; n <= 4; ++n) PutLine(n, s.JobOutputTexts[static_cast<std::size_t>(n - 1)].str());
  const bool flags[] = {s.RotatePlot,     s.DrawingSnapTotal,         s.JobOutputBoxLines == BoxLinesOn,
                        s.ReportDraft,    s.JobOutputOptionsCD[0],    s.JobOutputLayout,
                        s.JobOutputOptionsCD[1], s.JobOutputDetailListing};
  for (int n = 5; n <= DetailLine; ++n) PutLine(n, BoolToYN(flags[n - 5]));
  for (int p = 1; p <= PaperLines; ++p) PutLine(FirstPaperLine + p - 1, BoolToYN(s.JobOutputPaperSize == p));
  PutLine(PrinterLine, BoolToYN(s.JobOutputToPrinter));
  return 0;
}

int StoreJobOutputForm() {
  // Escape put the form back as it opened: nothing to take.
  if (Keyboard.CommandCode == DialogCancel) return 0;
  SessionSettings& s = Settings();
  for (int n = 1; n <= 4; ++n) s.JobOutputTexts[static_cast<std::size_t>(n - 1)] = LineText(n);
  s.RotatePlot = LineFlag(5);
  s.DrawingSnapTotal = LineFlag(6);
  s.JobOutputBoxLines = LineFlag(7) ? BoxLinesOn : 0;
  s.ReportDraft = LineFlag(8);
  s.JobOutputOptionsCD[0] = LineFlag(9);
  s.JobOutputLayout = LineFlag(10);
  s.JobOutputOptionsCD[1] = LineFlag(11);
  s.JobOutputDetailListing = JobOutputView.DetailOffered && LineFlag(DetailLine);
  s.JobOutputPaperSize = 0;
  for (int p = 1; p <= PaperLines; ++p)
    if (LineFlag(FirstPaperLine + p - 1)) s.JobOutputPaperSize = static_cast<int16_t>(p);
  s.JobOutputToPrinter = LineFlag(PrinterLine);
  if (s.JobOutputLayout) {
    if (JobOutputView.NoLayoutChosen) return NoLayoutYetField;
    if (s.RotatePlot ? JobOutputView.PortraitBarred : JobOutputView.LandscapeBarred) return OrientationBarredField;
    return 0;
  }
  const DisplayList* list = HiddenLine.MainDisplayList.get();
  const bool empty = !list || (list->Entities.empty() && !list->Spilled);
  if ((s.JobOutputDetailListing && !s.JobOutputToPrinter) || empty) return NothingToPlotField;
  return 0;
}

void ReadyOutputDevice(bool printer) {
  for (;;) {
    ShowMessageBox(printer ? PrinterReadyDialog : PlotterReadyDialog);
    if (Keyboard.CommandCode != SetupButton) return;
    ClearTextWindow(Screen.WorkWindow, 0);
    if (printer)
      PrinterDetailsSetup();
    else
      PlotterDetailsSetup();
    RedrawAfterSetup();
  }
}

void PlotJobDrawing(int paper, bool& failed) {
  const bool throughCopy = DeviceOption(PlotThroughCopyOption);
  // With the plotter preview the lines also go to the drawing records, so
  // that the preview has something to show.
  StartPlotter(paper, !throughCopy, throughCopy, DeviceOption(PlotterPreviewOption));
  if (Channel.OutputOn && !failed) {
    PlotDisplayList(HiddenLine.MainDisplayList.get(), 0.05, 0.15, 0.95, 0.90, false, 0);
    const SessionSettings& s = Settings();
    const std::string top = s.JobOutputTexts[1].str();
    const std::string bottom = s.JobOutputTexts[2].str();
    if (!top.empty()) {
      Channel.PlotPen = TitlePen;
      CurrentPlotter().SelectPen();
      PlotText(1, 2, top, 1.5, true);
    }
    if (!bottom.empty()) {
      Channel.PlotPen = TitlePen;
      CurrentPlotter().SelectPen();
      PlotText(1, Channel.Metrics.TextRows, bottom, 1, true);
    }
  }
  EndPlotter();
}

void PreviewDrawingFile() {
  const int win = Screen.WorkWindow;
  ClearTextWindow(win, 0);
  const RasterMetrics& m = Channel.Metrics;
  // Without the area of a device that ran there is no scale to draw at.
  if (m.AreaWidth <= 0 || m.AreaHeight <= 0) return;
  const TextWindow& w = Windows.Slots[static_cast<std::size_t>(win)];
  const double width = w.Right - w.Left, height = w.Bottom - w.Top;
  const double across = width / m.AreaWidth, down = height / m.AreaHeight;
  const double s = std::min(across, down);
  const double left = across > down ? std::round(w.Left + (width - m.AreaWidth * s) / 2) : w.Left;
  const double bottom = w.Bottom;
  SetWorkView();
  HideMouse(HideDrawing);
  ForEachDrawingRecord([&](int16_t pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    platform::SetColour(pen == 2 ? 6 : pen == 3 ? 1 : pen == 4 ? 2 : 0);
    platform::Line(static_cast<int>(std::lround(x1 * s + left)), static_cast<int>(std::lround(bottom - y1 * s)),
                   static_cast<int>(std::lround(x2 * s + left)), static_cast<int>(std::lround(bottom - y2 * s)));
  });
  platform::SetColour(0);
  ShowMouse(HideDrawing);
}

void WaitPreviewAnswer() {
  Keyboard.CommandCode = CmdNone;
  while (Keyboard.CommandCode == CmdNone) {
    WaitClickOrKey();
    if (Mouse.LastLeft) WaitMouseRelease();
  }
  if (Keyboard.CommandCode == CmdF9) Keyboard.CommandCode = CmdEscape;
  if (Keyboard.CommandCode == CmdF10) Keyboard.CommandCode = DialogAccept;
}

void PrintDrawingFile() {
  uint8_t answer = DialogAccept;
  if (DeviceOption(PrinterPreviewOption)) {
    PreviewDrawingFile();
    ShowKeyBar(PreviewKeyBar);
    WaitPreviewDecision();
    answer = Keyboard.CommandCode;
  }
  if (answer != DialogAccept) return;
  bool failed = false;
  StartReport(DrawingReportKind, Settings().ReportDraft, failed);
  if (failed) return;
  DisplayListPtr& list = HiddenLine.MainDisplayList;
  FreeDisplayList(list);
  // The records' y runs up the sheet, as the preview draws it, and the
  // printer's rows run down the page: y turned over for the printer.
  ForEachDrawingRecord([&](int16_t pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    AddDisplayEntity(list, x1, -static_cast<double>(y1), x2, -static_cast<double>(y2), static_cast<uint16_t>(pen),
                     false, 0, "");
  });
  PrintDrawingRaster(list, 0.02, 0.02, 0.98, 0.98, 0, 0, nullptr, failed);
  EndPrinter();
}

void ReprintCopy() {
  const bool preview = DeviceOption(PlotterPreviewOption);
  if (preview) {
    PreviewDrawingFile();
    ShowKeyBar(PreviewKeyBar);
  }
  for (bool first = true;; first = false) {
    if (first && preview)
      WaitPreviewDecision();
    else
      ShowMessageBox(first && DeviceOption(AskAgainOption) ? FirstCopyBox : AnotherCopyBox);
    if (Keyboard.CommandCode == DialogAccept) {
      ReadyOutputDevice(false);
      if (Keyboard.CommandCode != CmdEscape) {
        const int notice = OpenNotice(PlotterNoticeDialog, true);
        // The copy holds the whole stream the plotter took, its start
        // included: the device is opened and the bytes sent as they are.
        const OutputDeviceRecord& plotter = FixedBlocks.Devices.Plotter;
        SetupComPort(plotter);
        OpenOutputs(plotter, true, false, false, CurrentPlotter().WholeFile);
        const std::string copy = ReadCopyFile(MirrorFileName);
        for (std::size_t i = 0; i < copy.size() && Channel.OutputOn; ++i) OutCodes(std::string(1, copy[i]));
        CloseOutputs();
        int win = notice;
        CloseTextWindow(win, NoticeFrame, false, true);
        SetMouseShape(MouseArrow);
      }
    }
    if (Keyboard.CommandCode == CmdEscape || !Channel.OutputOn) break;
  }
  Keyboard.CommandCode = CmdNone;
}

void JobOutput(bool& redraw) {
  SessionSettings& s = Settings();
  JobOutputView.DetailOffered = !IsLibraryMode(StructureTable.DesignMode);
  if (!JobOutputView.DetailOffered && s.JobOutputDetailListing) {
    s.JobOutputDetailListing = false;
    s.JobOutputOptionsCD[0] = true;
  }
  DialogCall call;
  call.Number = static_cast<int16_t>(JobOutputView.DetailOffered ? JobOutputDetailDialog : JobOutputDialog);
  call.Init = FillJobOutputForm;
  call.Check = StoreJobOutputForm;
  RunDialog(call);
  if (Keyboard.CommandCode == CmdEscape) return;

  const bool printer = s.JobOutputDetailListing || s.JobOutputToPrinter;
  ReadyOutputDevice(printer);
  if (Keyboard.CommandCode == CmdEscape) return;

  int notice = OpenNotice(printer ? PrinterNoticeDialog : PlotterNoticeDialog, false);
  Channel.ToMirror = false;  // until this job writes the copy file
  bool failed = false;
  bool sheet = false;
  if (s.JobOutputDetailListing) {
    JobOutputHooks.PrintStructureDetail(failed);
  } else if (s.JobOutputLayout) {
    RenderLayout(Paper(), s.JobOutputToPrinter, failed);
    redraw = sheet = true;
    if (s.JobOutputToPrinter && Channel.OutputOn && !failed) PrintDrawingFile();
  } else if (s.JobOutputToPrinter) {
    JobOutputHooks.PrintDrawingSnap(failed);
  } else {
    PlotJobDrawing(Paper(), failed);
  }
  SetMouseShape(MouseArrow);
  // After a sheet the screen is drawn afresh; otherwise the notice is
  // cleared away and the drawing under it drawn again.
  CloseTextWindow(notice, NoticeFrame, !sheet, false);
  if (!sheet && HiddenLine.MainDisplayList) DrawDisplayListLines(*HiddenLine.MainDisplayList, DisplayFactor);

  if (failed)
    ShowMessageBox(OutputFailedDialog);
  else if (Channel.OutputOn && (Channel.ToMirror || DeviceOption(PlotterPreviewOption))) {
    ReprintCopy();
    // The preview took the work window and the key bar: the view is drawn
    // afresh.
    if (DeviceOption(PlotterPreviewOption)) redraw = true;
  }
  DeleteCopyFiles();
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor

/*
 * Runs printer and plotter jobs, which share the single global Channel. A start routine opens the
 * outputs, lets the driver picked by the device record's number fill in its strings or page
 * metrics, then derives the remaining geometry from them. Plot calls leave their operands in
 * Channel fields before calling a driver procedure. Drivers must be registered before a job
 * starts, or the do-nothing column answers for them.
 */
#include "drivers/output_jobs.h"

#include "drivers/serial_setup.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"

namespace kelvor {

namespace {

template <typename Table>
const typename Table::value_type& DriverColumn(const Table& table, int n) {
  // Numbers 1 to 11 pick their own column of the 12; 0, 12 or -1 falls back to column 0, so
  // callers can call through the result unchecked.
  return table[n >= 1 && n < static_cast<int>(table.size()) ? static_cast<std::size_t>(n) : 0];
}

// The raster metrics a printer job derives from the page and the driver's
// dots per column and line.
void SetPrinterMetrics() {
  RasterMetrics& m = Channel.Metrics;
  m.AreaHeight = CeilReal(Channel.PageLines * m.DrawingDotsPerLine);
  m.PageRasterHeight = CeilReal(Channel.PageLines * m.PageDotsPerLine);
  m.AreaWidth = CeilReal(Channel.LineWidth * m.DrawingDotsPerColumn);
  m.PageRasterWidth = CeilReal(Channel.LineWidth * m.PageDotsPerColumn);
  // An area of 1000 by 500 with aspect 1.6 gives 2 / 1.6 = 1.25; a zero aspect gives 1.
  m.UnitRatio = SafeDivide(SafeDivide(m.AreaWidth, m.AreaHeight, 0), m.PageAspect, 1);
  m.PageRasterUnitRatio = SafeDivide(SafeDivide(m.PageRasterWidth, m.PageRasterHeight, 0), m.PageAspect, 1);
  m.PageWidthMm = Channel.LineWidth * 25.4 / 10;  // ten characters to the inch
  m.PageLengthMm = Channel.PageLines * 25.4 / 6;  // six lines to the inch
}

}  // namespace

const PlotterDriver& CurrentPlotter() { return DriverColumn(Channel.Plotters, Channel.CurrentDevice.DriverNumber); }
const PrinterDriver& CurrentPrinter() { return DriverColumn(Channel.Printers, Channel.CurrentDevice.DriverNumber); }

void StartReport(int kind, bool draft, bool& failed) {
  ReportPaperLengths::Kind paper;
  if (kind >= 1 && kind <= ReportKindCount) paper = FixedBlocks.PaperLengths.Kinds[static_cast<std::size_t>(kind - 1)];
  Channel.NormalWidth = paper.NormalWidth;
  Channel.CondensedWidth = paper.CondensedWidth;
  Channel.PageLines = paper.PageLength;
  Channel.LineWidth = Channel.NormalWidth;
  // Checked after the page fields are overwritten, so a failed start still changes them.
  failed = Channel.NormalWidth == 0 || Channel.CondensedWidth == 0 || Channel.PageLines == 0;
  if (!failed) StartPrinter(FixedBlocks.Devices.Printer, draft);
}

void StartPrinter(const OutputDeviceRecord& device, bool draft) {
  SetupComPort(device);
  OpenOutputs(device, true, false, false);
  // Fills in the driver's strings, so it must run before SetNormalPrint and the mode codes read
  // them. After a cancelled open these steps still run, but OutCodes sends nothing.
  CurrentPrinter().PrinterStart();
  const OutputDeviceRecord& d = Channel.CurrentDevice;
  SendCodeList(d.Codes[InitCodes]);
  SetNormalPrint(true);
  // The device's own list for the print mode, else the driver's.
  const std::string& own = d.Codes[draft ? DraftCodes : QualityCodes];
  if (own.empty())
    OutCodes(draft ? Channel.Printer.DraftCodes : Channel.Printer.QualityCodes);
  else
    SendCodeList(own);
  SetPrinterMetrics();
}

void EndPrinter() {
  if (Channel.OutputOn) {
    SendCodeList(Channel.CurrentDevice.Codes[EndCodes]);
    CurrentPrinter().PrinterEnd();
  }
  CloseOutputs();
}

void StartPlotter(int paper, bool toDevice, bool toMirror, bool toDrawing) {
  // A suffix left by an earlier printer job would be sent after every character OutText writes.
  Channel.CharSuffix = "";
  const OutputDeviceRecord& plotter = FixedBlocks.Devices.Plotter;
  SetupComPort(plotter);
  // CurrentPlotter would still see the previous job's device here, because OpenOutputs is what
  // copies the new record into Channel.
  OpenOutputs(plotter, toDevice, toMirror, toDrawing, DriverColumn(Channel.Plotters, plotter.DriverNumber).WholeFile);
  CurrentPlotter().StartPlot(paper);
  RasterMetrics& m = Channel.Metrics;
  m.TextColumns = TruncEps(m.TextRows * m.PageAspect);
  m.UnitRatio = SafeDivide(SafeDivide(m.AreaWidth, m.AreaHeight, 0), m.PageAspect, 1);
}

void EndPlotter() {
  if (Channel.OutputOn) CurrentPlotter().FinishPlot();
  CloseOutputs();
}

void PlotMoveTo(double x, double y) {
  Channel.PlotX = x;
  Channel.PlotY = y;
  CurrentPlotter().MoveDraw();
}

void PlotText(int column, int row, const std::string& text, double size, bool centre) {
  const RasterMetrics& m = Channel.Metrics;
  double length = SafeDivide(static_cast<double>(text.size()) * size * m.AreaWidth, m.TextColumns, 0);
  // Column 0 starts one cell in from the left, at 1/108 of the width when TextColumns is 106.
  double x = centre ? (m.AreaWidth - length) / 2 : m.AreaWidth * (column + 1.0) / (m.TextColumns + 2.0);
  // Plotter y grows upwards, so the row share is taken from 1: with 75 rows, row 0 lies at 76/77
  // of the height.
  double y = m.AreaHeight * (1 - (row + 1.0) / (m.TextRows + 2.0));
  const PlotterDriver& plotter = CurrentPlotter();
  plotter.PenUp();
  PlotMoveTo(x, y);
  Channel.PlotCharSize = size;
  plotter.RelativeSize();
  Channel.PlotLabel = text;
  plotter.WriteLabel();
}

void RegisterPrinter(const std::string& name, PrinterProc start, PrinterProc end, PrinterProc drawingRaster,
                     PrinterProc pageRaster) {
  if (Channel.PrinterCount >= PrinterSlots) FatalError("Too many printers in RegisterPrinter", name, 0);
  // Numbers start at 1, which leaves column 0 to the do-nothing driver.
  int n = ++Channel.PrinterCount;
  AddPickItem(name, Channel.PrinterNameList, n, false);
  PrinterDriver& column = Channel.Printers[static_cast<std::size_t>(n)];
  column.PrinterStart = start;
  column.PrinterEnd = end;
  column.PrinterPageRaster = pageRaster;
  column.PrinterDrawingRaster = drawingRaster;
}

void RegisterPlotter(int number, const std::string& name, const PlotterDriver& driver) {
  if (number < 1 || number > PlotterSlots) FatalError("Bad plotter number in RegisterPlotter", name, number);
  Channel.Plotters[static_cast<std::size_t>(number)] = driver;
  AddPickItem(name, Channel.PlotterNameList, number, false);
}

}  // namespace kelvor

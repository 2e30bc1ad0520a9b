#pragma once
// The output channel: the one road by which every printed or plotted byte
// leaves the program. It keeps the state of the one output job that can run
// at a time: the device record in use, the outputs open (the port or file,
// the copy MIRROR.$$$ and the drawing records DRAWING.$$$, both in the
// personal directory), whether output is still on, the page geometry of the
// running report and the page metrics of the running printer or plotter.
// The drivers send bytes only through OutCodes and OutText; a write that
// fails asks the operator to retry or cancel (dialog 60), or, on a COM port,
// is retried silently until a key is pressed; Escape typed while bytes are
// sent switches the output off for the rest of the job.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

// The copies of a job's output, in the personal directory.
constexpr const char* MirrorFileName = "MIRROR.$$$";
constexpr const char* DrawingFileName = "DRAWING.$$$";
// Where a copy file of that name lives: the personal directory, which no
// other station shares.
std::string OutputCopyPath(const char* name);
// A record of DRAWING.$$$: a 16-bit pen, then x1, y1, x2, y2 as 32-bit integers.
constexpr int DrawingRecordSize = 18;

// Plotters are numbered 1 to 11 (11 the DXF writer); printers 1 to 11 in
// the order they register.
constexpr int PlotterSlots = 11;
constexpr int PrinterSlots = 11;

// One column of the plotter operation table: a plotter driver's ten
// procedures. They take their operands from the channel's plotter operands
// (PlotX, PlotY, PlotSweep, PlotPen, PlotLabel, PlotCharSize); StartPlot
// takes the paper size 1 to 4, sets the plotter's page metrics and answers
// whether it knows that paper.
using PlotterProc = void (*)();
using PlotterStartProc = bool (*)(int paper);
void NoPlotterOperation();
bool NoPlotterStart(int paper);
struct PlotterDriver {
  PlotterProc PenDown = NoPlotterOperation;       // table 1
  PlotterProc PenUp = NoPlotterOperation;         // table 2
  PlotterProc SelectPen = NoPlotterOperation;     // table 3: PlotPen
  PlotterProc PlotArc = NoPlotterOperation;       // table 4: centre PlotX, PlotY; PlotSweep degrees
  PlotterProc MoveDraw = NoPlotterOperation;      // table 5: PlotX, PlotY
  PlotterProc WriteLabel = NoPlotterOperation;    // table 6: PlotLabel
  PlotterProc RelativeSize = NoPlotterOperation;  // table 7: PlotCharSize
  PlotterProc AbsoluteSize = NoPlotterOperation;  // table 8: PlotX width, PlotY height
  PlotterProc FinishPlot = NoPlotterOperation;    // table 9
  PlotterStartProc StartPlot = NoPlotterStart;    // table 10
  // The driver writes a whole file for each plot (a drawing file, which a
  // reader reads only up to its first end): a plot to a file name makes that
  // file afresh instead of appending to it.
  bool WholeFile = false;
};
// Indexed by plotter number; column 0 is the do-nothing driver that a device
// record with an unknown driver number gets.
using PlotterOperationTable = std::array<PlotterDriver, PlotterSlots + 1>;

// One column of the printer operation table: a printer driver's four
// procedures (their results are not used).
using PrinterProc = bool (*)();
bool NoPrinterOperation();
struct PrinterDriver {
  PrinterProc PrinterStart = NoPrinterOperation;          // table 1
  PrinterProc PrinterEnd = NoPrinterOperation;            // table 2
  PrinterProc PrinterPageRaster = NoPrinterOperation;     // table 3
  PrinterProc PrinterDrawingRaster = NoPrinterOperation;  // table 4
};
using PrinterOperationTable = std::array<PrinterDriver, PrinterSlots + 1>;

// What the printer driver's start procedure fills in.
struct PrinterControlStrings {
  CountedText<20> CondensedCharSuffix;  // sent after every character in condensed print
  CountedText<20> NormalCharSuffix;     // the same in normal print
  CountedText<20> DraftCodes;           // the draft start when the device's own list is empty
  CountedText<20> QualityCodes;         // the quality start likewise
  CountedText<20> UnderlineOnCodes;
  CountedText<20> UnderlineOffCodes;
  CountedText<20> CondensedPitchCodes;
  CountedText<20> NormalPitchCodes;
};

// The page geometry in device units. The driver's start procedure sets the
// aspect and, for a printer, the four dot counts, for a plotter the area,
// the text rows and the page size; the channel works out the rest.
struct RasterMetrics {
  double PageAspect = 0;  // width to height
  double DrawingDotsPerColumn = 0;
  double DrawingDotsPerLine = 0;
  double PageDotsPerColumn = 0;
  double PageDotsPerLine = 0;
  // Screen rows in a band of the page raster (set again before every band
  // by the printers whose bands vary), and the drawing band's dot rows plus
  // one; the band layout, 0: bands are held column by column.
  int32_t PageBandRows = 0;
  int32_t DrawingBandSpan = 0;
  uint8_t BandLayout = 0;
  int32_t AreaWidth = 0;  // plotter units, or the drawing raster's dots across
  int32_t AreaHeight = 0;
  int32_t PageRasterWidth = 0;  // the page raster's dots across and down
  int32_t PageRasterHeight = 0;
  int32_t TextRows = 0;  // the text grid of a plot page
  int32_t TextColumns = 0;
  double UnitRatio = 0;
  double PageRasterUnitRatio = 0;
  double PageWidthMm = 0;
  double PageLengthMm = 0;
};

// One output of the job. Bytes for a regular file are gathered and written
// in blocks; a port, a pipe or any other device is written byte by byte, so
// that a stopped printer or an Escape is noticed at once.
struct ChannelOutput {
  platform::DosFile File;  // Handle -1: not open
  std::string Name;        // as the operator knows it: "LPT1", "MIRROR.$$$"
  bool Gathered = false;   // a regular file
  bool Dropped = false;    // the operator cancelled a write to it
  std::string Pending;     // gathered bytes not yet written
  bool IsOpen() const { return File.Handle >= 0; }
};

struct OutputChannelState {
  // False after Cancel in the output error dialog or Escape during output:
  // every byte operation then does nothing until the next job starts.
  bool OutputOn = false;
  bool ToDevice = false;
  bool ToMirror = false;
  bool ToDrawing = false;
  bool ComPortInUse = false;  // the device is "COM1" to "COM4"
  OutputDeviceRecord CurrentDevice;  // a copy of the running job's record
  ChannelOutput DeviceFile;
  ChannelOutput MirrorFile;
  ChannelOutput DrawingFile;  // only created and closed here

  // The running report's page: length in lines, the two line widths and the
  // one in force, and the page number and count the documents keep.
  int32_t PageLines = 0;
  int32_t NormalWidth = 0;
  int32_t CondensedWidth = 0;
  int32_t LineWidth = 0;
  int32_t PageNumber = 0;
  int32_t PageCount = 0;

  PrinterControlStrings Printer;
  CountedText<20> CharSuffix;  // in force; empty while plotting
  RasterMetrics Metrics;

  // The plotter operands.
  double PlotX = 0;  // plotter units
  double PlotY = 0;
  double PlotSweep = 0;  // degrees
  int16_t PlotPen = 0;
  CountedText<255> PlotLabel;
  double PlotCharSize = 0;

  PlotterOperationTable Plotters;
  PrinterOperationTable Printers;
  PickList PlotterNameList;  // value and id: the plotter number
  PickList PrinterNameList;  // value and id: the printer number
  int32_t PrinterCount = 0;

  // How long a port may take no byte before the write counts as failed.
  double PortWaitSeconds = 10;
  // What the output error dialog says went wrong.
  std::string FailureText;
};
extern OutputChannelState Channel;

// The dialog that asks to retry or cancel a failed output, and its text.
constexpr int OutputErrorDialog = 60;

// Byte output; each does nothing while OutputOn is false.
// OutCodes: the bytes of S unchanged, all to the device, then all to the
// mirror. OutText: each character to the device, to the mirror, then
// CharSuffix through OutCodes. OutLine: OutText, then CR and LF.
void OutCodes(const std::string& s);
void OutText(const std::string& s);
void OutLine(const std::string& s);
// The bytes of a code list: each blank-separated word read as a number
// (fraction cut off; no number gives 0), its low eight bits one byte.
std::string CodeListBytes(const std::string& list);
void SendCodeList(const std::string& list);
// Width and suffix to condensed or normal print, with the pitch codes sent
// first when SendCodes.
void SetCondensedPrint(bool sendCodes);
void SetNormalPrint(bool sendCodes);

// Starts a job on Device: OutputOn, the device record and the three flags,
// then the device, the mirror and the drawing file opened in that order,
// each only when asked for. A failed open asks dialog 60; after a cancel the
// job runs with output off and that output counts as not open. A device
// file is appended to, or with FreshFile made afresh when it is a file (a
// port or other device is only ever opened).
void OpenOutputs(const OutputDeviceRecord& device, bool toDevice, bool toMirror, bool toDrawing,
                 bool freshFile = false);
// Writes what is gathered and closes every output that is open.
void CloseOutputs();

// Saves the screen and dialog state, runs dialog 60 with FailureText, and
// sets OutputOn when the operator chose to retry (the command code is 22).
void AskRetryOutput();

// The unit initialisation: nothing open, both name lists empty, no printer
// registered, RotatePlot off. Runs before any driver unit's initialisation.
void InitOutputChannel();

}  // namespace kelvor

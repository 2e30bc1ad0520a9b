#pragma once
// The jobs of the output channel: a report or label run on a printer, a plot
// on the plotter, and the drivers' registration into the operation tables
// and name lists. Documents start with StartReport and end with EndPrinter;
// drawings start with StartPlotter, set the plotter operands and call the
// current plotter's operations (PlotMoveTo and PlotText place the pen and
// texts), and end with EndPlotter.
#include <string>

#include "drivers/output_channel.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

// The columns of the current device record's driver; the do-nothing column
// when its driver number names no registered driver.
const PlotterDriver& CurrentPlotter();
const PrinterDriver& CurrentPrinter();

// The page length and both widths of report kind Kind (1 to 21, or any other
// row of the report paper-lengths table); LineWidth := the normal width.
// Failed when any of the three is 0, or the table has no such row: nothing
// is opened. Otherwise the report printer's job starts with the draft or the
// quality codes.
void StartReport(int kind, bool draft, bool& failed);
// A printer job on Device: its COM port set up, the device opened, the
// driver's start, the device's init codes, normal print, the draft or
// quality codes, and the raster metrics of the page.
void StartPrinter(const OutputDeviceRecord& device, bool draft);
// While output is on: the device's end codes and the driver's end; then the
// outputs close in any case.
void EndPrinter();

// A plot on the plotter device with paper size 1 to 4 to the outputs asked
// for: no character suffix, the COM port set up, the outputs opened, the
// driver's start, then TextColumns and UnitRatio from its page metrics.
void StartPlotter(int paper, bool toDevice, bool toMirror, bool toDrawing);
// While output is on: the driver's finish; then the outputs close.
void EndPlotter();

// PlotX, PlotY := X, Y (plotter units), then the driver's move or draw.
void PlotMoveTo(double x, double y);
// Writes Text of character size Size in the cell at Column, Row (from 0, rows
// counted down from the top) of a grid of TextColumns by TextRows on the plot
// page, or centred across the page.
void PlotText(int column, int row, const std::string& text, double size, bool centre);

// Registers the next printer: its number is the new printer count; Name goes
// into PrinterNameList with that number as value and id.
void RegisterPrinter(const std::string& name, PrinterProc start, PrinterProc end, PrinterProc drawingRaster,
                     PrinterProc pageRaster);
// Puts a plotter driver into column Number (1 to 11) and its Name into
// PlotterNameList with the number as value and id.
void RegisterPlotter(int number, const std::string& name, const PlotterDriver& driver);

}  // namespace kelvor

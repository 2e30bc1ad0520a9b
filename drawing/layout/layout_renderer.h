#pragma once
// A drawing sheet plotted from its layout: the elements of the layout file
// in turn (DXF views first, base views last, views of equal options one
// after another so that they share one 3D model), each into its rectangle
// of the sheet through the plotter operations: views of the job's
// structures or its base, one scale for each group of views; views of DXF
// files; texts from the view boxes, the blocks or the layout itself; the
// date; the scale; title blocks read from their text files; borders with
// rounded corners. The sheet goes to the plotter device, its copy
// MIRROR.$$$ and, for the preview or the report printer, DRAWING.$$$.
#include <cstdint>
#include <string>

#include "drawing/layout/sheet_layouts.h"
#include "drawing/view_options.h"

namespace kelvor {

struct LayoutRendererState {
  bool PenDown = false;
  bool Cancelled = false;  // Escape was typed during the sheet
  bool Failed = false;     // a drawing step failed: the rest is skipped
  // The options the current 3D model was built with, to reuse it.
  bool ModelBuilt = false;
  bool ModelRoofOnly = false;
  DrawingToggles ModelToggles{};
  WindowDrawingSettings ModelSettings{};
  bool ModelConcave = false;
  double LayoutMargin = 0;  // 5 mm in plotter units
};
extern LayoutRendererState LayoutRenderer;

// Text lists of the month and weekday names of FormatDate.
constexpr int MonthNamesList = 661;
constexpr int MonthShortNamesList = 662;
constexpr int DayNamesList = 663;
constexpr int DayShortNamesList = 664;

// Plots the current layout on paper size 1 to 4: to the report printer's
// drawing records only (ToPrinter), else to the plotter device (unless the
// plotter is set to plot through the copy file), its copy and, with the
// plotter preview, DRAWING.$$$. Failed when a drawing step failed.
void RenderLayout(int paper, bool toPrinter, bool& failed);

// Text fitted into the sheet rectangle X1-X2 by Y2-Y1 (Y1 the top), meant
// for N characters: unless centred, a shorter text keeps the size of a full
// line and takes the left part of the rectangle.
void PlotLayoutText(const std::string& text, int n, double x1, double y2, double x2, double y1, bool centre, int pen);
// The date in Format: %D day, %S its "st", "nd", "rd" or "th", %M month,
// %N and %O the month's names, %Y the year's last two digits, %C the
// century, %W and %X the weekday's names (day 0 Sunday), %% a "%"; any other
// pair vanishes and a "%" at the end stays.
std::string FormatDate(const std::string& format, int year, int month, int day, int dayOfWeek);
// The pen, lifted first when it is down and changes.
void SetLayoutPen(int pen);
// Moves to (X, Y) in plotter units, drawing when Down, recorded in
// DRAWING.$$$ when drawn; nothing when already there.
void LayoutMoveTo(double x, double y, bool down);
// Reads a waiting key (Escape cancels the sheet); true when the sheet is
// cancelled, a step failed or output is off.
bool LayoutCancelled();

}  // namespace kelvor

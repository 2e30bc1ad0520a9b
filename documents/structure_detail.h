#pragma once
// The documents of the 3D view's output menu printed on the report
// printer: the drawing snap, the current drawing alone on one page in a
// box between the operator's two titles, with the structure's TOTAL in a
// box under it when asked for. The page is composed in a page buffer whose
// lines carry the box marks of the printer's raster ("!" the box's top,
// "@" its sides, "#" its bottom) and is printed with the drawing beside
// them.
#include <cstdint>
#include <string>

#include "drivers/page_buffers.h"

namespace kelvor {

constexpr int DetailReportKind = 2;
constexpr int SnapReportKind = 3;

// The order item's sell total of one item type (1 windows, 2 roof, 4 side
// junctions, 8 common parts, 16 base).
double ItemTypeSell(int32_t itemType);
// The structure's total as the documents show it: the sell totals of the
// order item's windows, roof, side junctions, common parts and base.
double StructureTotal();

// A line of a total's box in columns 50 to 79: Left, Rule and Right at 50,
// 68 and 79, with Horizontal the style's line between them; and the row of
// Label at 51 and Value (9 characters, 2 decimals) at 69.
std::string TotalBoxLine(int style, char left, char rule, char right, bool horizontal);
std::string TotalBoxRow(int style, const std::string& label, double value);
// The three lines of a total's box in columns 50 to 79 (a rule at 68) of a
// line LineWidth wide: the top, the label at 51 with the value (9
// characters, 2 decimals) at 69, and the bottom; box characters of Style
// (none for 0).
void TotalBoxLines(int style, const std::string& label, double value, std::string& top, std::string& middle,
                   std::string& bottom);

// Report Kind started on the report printer in the job output's print
// mode; message box 246 and false when it cannot start.
bool StartStructureReport(int kind);

// The snap's page in Page: the first title centred on line 3, the box from
// line 5 to the page length - 4 (the TOTAL box on the three lines after it
// when asked for), the second title centred on the next line.
void ComposeDrawingSnapPage(PageBuffer& page, bool totalBox, const std::string& firstTitle,
                            const std::string& secondTitle);

// The drawing snap of the main display list on report kind 3; message box
// 246 when the printer cannot start; Aborted when the page buffer cannot be
// had. The command code is cleared afterwards.
void PrintDrawingSnap(bool& aborted);

// The structure detail listing of the current structure on report kind 2:
// the drawing with its heading, the plan, the base at each brick height,
// every module with its picture, style, size, glass, price and notes, the
// roof and its segments, each section with its total, and a page of
// totals. Message box 246 when the printer cannot start; Aborted when the
// page buffer cannot be had or a picture cannot be printed.
void PrintStructureDetail(bool isQuote, bool& aborted);
// The same for the working job's structure: a quote's listing while the
// job has no order number.
void PrintJobStructureDetail(bool& aborted);

}  // namespace kelvor

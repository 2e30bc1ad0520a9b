#pragma once
// The page frame of the commercial documents (quote, order confirmation,
// invoice) and a few others: the first-page heading with the order's
// numbers, dates and the customer's name and address, the shorter heading
// of every following page, and the glass style texts of a window or a
// structure. Lines are LineWidth characters with fixed columns, in the
// frame style the caller passes.
#include <string>

#include "drivers/page_buffers.h"
#include "model/structures.h"

namespace kelvor {

// The page line the commercial documents print next (1 is the first line
// of a page), shared by their heading, item, extras and totals routines.
extern int PageRow;

// Word := "QUOTE" or "ORDER"; Number := the quote or order number with the
// job's prefix, at most 12 characters.
void DocumentNumberText(bool isQuote, std::string& word, std::string& number);
// N empty lines, printed when Printing.
void PrintBlankLines(int n, bool printing);

// The 14 lines of the first page's heading, from Row on: each stored in
// line Row of Buffer when one is given, printed when Printing.
void FirstPageHeading(bool isQuote, bool printing, int style, int& row, PageBuffer* buffer, const std::string& title);
// The heading of a following page: two empty lines, the page heading of
// Title with " (CONT)", an empty line, then the box with the numbers and
// dates; the page's content starts on line 10.
void ContinuationHeading(bool isQuote, bool printing, int style, int& row, const std::string& title);

// Extras row N (1 to 10) has a quantity, a description, a code or a price.
bool ExtraPresent(int n);

// The glass style of a window's boxes: the last box with a glass style
// above 1 names it; empty when none has one. For the current structure the
// same over every module with a window, "UN-GLAZED" when no module's window
// is glazed.
std::string WindowGlassStyleText(const BoxList& boxes);
std::string StructureGlassStyleText();

}  // namespace kelvor

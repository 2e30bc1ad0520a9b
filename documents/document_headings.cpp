/*
 * Builds page headings as fixed-column text lines. Each line goes through HeadingLine, which can
 * store it in a page buffer, print it, or just count it. The caller's row advances in all three
 * cases, so a counting pass and a printing pass reach the same row. The first-page and
 * continuation headings share NumberLines, so numbers and dates look alike on both. The glass
 * style texts walk window boxes and, for a structure, its modules, with a later style replacing an
 * earlier one.
 */
#include "documents/document_headings.h"

#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

int PageRow = 1;

namespace {

// Puts a line in line Row of the buffer and prints it as asked; Row + 1.
void HeadingLine(const std::string& line, bool printing, int& row, PageBuffer* buffer) {
  // Row counts from 1. A line outside the buffer is not stored, but it is still printed when asked
  // and still counted.
  if (buffer && row >= 1 && row <= static_cast<int>(buffer->Lines.size()))
    buffer->Lines[static_cast<std::size_t>(row - 1)] = line;
  if (printing) OutLine(line);
  ++row;
}

std::string Labelled(int style, const std::string& left, const std::string& leftValue, const std::string& right,
                     const std::string& rightValue) {
  // An empty label leaves its whole half blank, value included. The right half is written last,
  // from column 42.
  std::string line = BlankBoxLine(style);
  if (!left.empty()) {
    OverwriteAt(left, line, 2);
    OverwriteAt(": " + leftValue, line, 16);
  }
  if (!right.empty()) {
    OverwriteAt(right, line, 42);
    OverwriteAt(": " + rightValue, line, 56);
  }
  return line;
}

// Lines 4, 5 and 6 of the heading: the number, the client's reference, the
// dates and times.
std::array<std::string, 3> NumberLines(bool isQuote, int style) {
  const OrderRecord& o = JobStore.Order;
  std::string word, number;
  DocumentNumberText(isQuote, word, number);
  // The third line has no right half, so its last two arguments are empty.
  return {Labelled(style, word + " NUMBER", number, word + " DATE", isQuote ? o.QuoteDate : o.OrderDate),
          Labelled(style, "CLIENT REF.", o.ClientRef, word + " TIME", isQuote ? o.QuoteTime : o.OrderTime),
          Labelled(style, "DATE REQUIRED", isQuote ? o.QuoteDateRequired : o.OrderDateRequired, "", "")};
}

std::string AddressLine(int style, const std::string& text) {
  std::string line = BlankBoxLine(style);
  // Column 58 lines the text up with the first address line, where Labelled puts ": " at 56 and
  // the value two columns later.
  OverwriteAt(text, line, 58);
  return line;
}

// The glass style number of a window's boxes: the last box above 1.
int16_t GlassStyleOf(const BoxList& boxes) {
  int16_t style = 0;
  for (const WindowBox& box : boxes.Nodes)
    if (box.GlassUnitDetails[DetailGlassStyle] > 1) style = box.GlassUnitDetails[DetailGlassStyle];
  return style;
}

std::string GlassStyleName(int16_t n) { return n > 1 ? PickItemName(SetupTables.Names.GlassStyles, n, "") : ""; }

}  // namespace

void DocumentNumberText(bool isQuote, std::string& word, std::string& number) {
  word = isQuote ? "QUOTE" : "ORDER";
  // The cut to 12 characters comes after the prefix is added, so the prefix uses up part of that
  // length.
  number = PrefixJobNo(isQuote ? JobStore.Order.QuoteNo : JobStore.Order.OrderNo).substr(0, 12);
}

void PrintBlankLines(int n, bool printing) {
  // No row is moved here; a caller that counts lines must add N itself, as ContinuationHeading
  // does.
  if (!printing) return;
  for (int i = 0; i < n; ++i) OutLine("");
}

void FirstPageHeading(bool isQuote, bool printing, int style, int& row, PageBuffer* buffer, const std::string& title) {
  const JobHeader& h = JobStore.Header;
  const std::array<std::string, 3> numbers = NumberLines(isQuote, style);
  std::string address2 = AddressLine(style, h.Address[1]);
  OverwriteAt("FIRST NAME", address2, 2);
  OverwriteAt(": " + h.FirstName.str(), address2, 16);
  std::string address3 = AddressLine(style, h.Address[2]);
  OverwriteAt("COMPANY", address3, 2);
  OverwriteAt(": " + h.Company.str(), address3, 16);
  const std::string lines[14] = {
      PageHeadingText(title),
      "",
      BoxTopText(style, 0),
      numbers[0],
      numbers[1],
      numbers[2],
      BlankBoxLine(style),
      Labelled(style, "SURNAME", h.Surname, "ADDRESS", h.Address[0]),
      address2,
      address3,
      AddressLine(style, h.Address[3]),
      AddressLine(style, h.Address[4]),
      AddressLine(style, h.PostCode),
      BoxBottomText(style, 0),
  };
  for (const std::string& line : lines) HeadingLine(line, printing, row, buffer);
}

void ContinuationHeading(bool isQuote, bool printing, int style, int& row, const std::string& title) {
  PrintBlankLines(2, printing);
  row = 3;
  if (printing) {
    PrintPageHeading(title + " (CONT)");
    OutLine("");
  }
  row += 2;
  const std::array<std::string, 3> numbers = NumberLines(isQuote, style);
  for (const std::string& line : {BoxTopText(style, 0), numbers[0], numbers[1], numbers[2], BoxBottomText(style, 0)})
    HeadingLine(line, printing, row, nullptr);
}

bool ExtraPresent(int n) {
  if (n < 1 || n > ExtrasRows || !JobStore.HasExtras) return false;
  const OrderExtras& e = JobStore.Extras;
  const std::size_t i = static_cast<std::size_t>(n - 1);
  // One filled field is enough, so a row with only a code or only a price counts as present.
  return e.Quantity[i] != 0 || !e.Description[i].empty() || !e.Code[i].empty() || !RealEqual(e.UnitPrice[i], 0);
}

std::string WindowGlassStyleText(const BoxList& boxes) { return GlassStyleName(GlassStyleOf(boxes)); }

std::string StructureGlassStyleText() {
  int16_t style = 0;
  bool glazed = false;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      const Module* m = SideModule(side, i);
      if (!m || m->Blank) continue;
      if (m->Window.Glazed) glazed = true;
      // The style is taken from unglazed modules too; Glazed only decides whether the name or
      // "UN-GLAZED" is returned.
      if (int16_t s = GlassStyleOf(m->Boxes); s > 1) style = s;
    }
  return glazed ? GlassStyleName(style) : "UN-GLAZED";
}

}  // namespace kelvor

/*
 * Lays out the invoice step by step, keeping the row reached, the row limit and the running sheet
 * total in Invoice between calls. PrintInvoiceDocument begins with the page heading, then sends
 * items to ItemLine, extras to ExtrasLines and the close to InvoiceEnd. With printing off, the
 * same code still advances rows and page numbers but puts no lines out, so a change to the row
 * counting must hold for both modes. The first step has to come before the others, because it sets
 * the row limit and starts the first page.
 */
#include "documents/invoice_document.h"

#include <string>

#include "documents/document_headings.h"
#include "documents/picture_page.h"
#include "documents/report_options.h"
#include "documents/totals_block.h"
#include "drawing/plan_pictures.h"
#include "drawing/raster_output.h"
#include "drawing/window_picture.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "drivers/page_buffers.h"
#include "drivers/raster_bands.h"
#include "editors/views/window_titles.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

namespace {

constexpr int BlockTextColumn = 26;
constexpr int PictureColumns = 10;
constexpr int StructurePictureLines = 5;
constexpr int WindowPictureLines = 3;
constexpr int LastRowAllowance = 12;  // the sheet total's lines at the foot of a page
constexpr uint16_t InvoiceWindowChains = 0;

// What the calls of one invoice share.
struct InvoiceState {
  int Row = 1;      // the page line printed next
  int LastRow = 0;  // PageLines - 12
  double SheetTotal = 0;
};
InvoiceState Invoice;

// Made anew for each step, unlike Invoice. The page obtained through NewDocumentPage is given back
// with FreePageBuffer at the end of the same call.
struct InvoiceCall {
  bool Printing = false;
  PageBuffer Page;
  PicturePort Port;
};

void PrintIf(bool printing, const std::string& line) {
  if (printing) OutLine(line);
}

// Takes and returns the line by value, so calls can be nested, one for each text on the line.
// Columns count from 1.
std::string Put(std::string line, const std::string& text, int column) {
  OverwriteAt(text, line, column);
  return line;
}

// Nine columns, two decimals: a zero as 0.00 (item lines) or as blanks
// (extras, below 0.001 in size).
std::string Money(double x) { return RealToText(x, 9, 2); }
std::string MoneyOrBlanks(double x) { return RealEqual(x, 0) ? MakeSpaces(9) : Money(x); }
std::string CountText(int16_t n) { return n == 0 ? MakeSpaces(3) : RealToText(n, 3, 0); }
std::string WholeText(int32_t n) { return n == 0 ? std::string() : std::to_string(n); }

// The lines are composed in a vector indexed by heading line, then put out in order. Entries 0 and
// 1 are not put out: the loop runs from 2 to 26, which is 25 lines and takes Row from 1 to 26 in
// both modes.
void InvoiceHeading(bool printing) {
  Invoice.Row = 1;
  const int width = Channel.LineWidth;
  const BoxLineCharacters& box = BoxLines(ReportOptions.InnerLineStyle);
  const CompanyDetails& c = FixedBlocks.Company;
  const JobHeader& h = JobStore.Header;
  const OrderRecord& o = JobStore.Order;
  std::string boxed = MakeSpaces(width);
  // The sides stand at columns 7 and 44, which leaves room for the 36 line characters between the
  // corners of the top and bottom edges.
  boxed = Put(Put(boxed, std::string(1, box.Vertical), 7), std::string(1, box.Vertical), 44);
  const std::string blank = MakeSpaces(width);
  std::vector<std::string> lines(26, blank);
  lines[2] = Put(blank, box.TopLeft + HorizontalLine(ReportOptions.InnerLineStyle, 36) + box.TopRight, 7);
  for (int n = 3; n <= 12; ++n) lines[static_cast<std::size_t>(n)] = boxed;
  lines[3] = Put(lines[3], c.Name.str(), 8);
  for (int i = 0; i < 5; ++i) lines[static_cast<std::size_t>(4 + i)] = Put(lines[static_cast<std::size_t>(4 + i)], c.Address[static_cast<std::size_t>(i)].str(), 8);
  lines[7] = Put(lines[7], "INVOICE   PAGE " + WholeText(Channel.PageNumber) + " OF " + WholeText(Channel.PageCount), 54);
  // The company's telephone, fax and VAT lines are its three heading lines.
  for (int i = 0; i < 3; ++i)
    lines[static_cast<std::size_t>(9 + i)] = Put(lines[static_cast<std::size_t>(9 + i)], c.HeadingLines[static_cast<std::size_t>(i)].str(), 8);
  lines[12] = Put(blank, box.BottomLeft + HorizontalLine(ReportOptions.InnerLineStyle, 36) + box.BottomRight, 7);
  lines[13] = Put(Put(blank, "CLIENT REF.", 54), o.ClientRef.str(), 70);
  lines[15] = Put(Put(blank, h.FirstName.str() + " " + h.Surname.str(), 8), o.InvoiceNo.str(), 70);
  lines[16] = Put(blank, h.Company.str(), 8);
  lines[17] = Put(Put(blank, h.Address[0].str(), 8), o.InvoiceDate.str(), 70);
  lines[18] = Put(blank, h.Address[1].str(), 8);
  lines[19] = Put(Put(blank, h.Address[2].str(), 8), PrefixJobNo(o.OrderNo), 70);
  lines[20] = Put(blank, h.Address[3].str(), 8);
  // The post code shares the fifth address line. The empty case is separate so that the post code
  // does not start with a space.
  const std::string fifth = h.Address[4].empty() ? h.PostCode.str() : h.Address[4].str() + " " + h.PostCode.str();
  lines[21] = Put(Put(blank, fifth, 8), h.AccountCode.str(), 70);
  lines[25] = Put(Put(Put(Put(blank, "QTY.", 6), "DESCRIPTION", 11), "UNIT PRICE", 54), "TOTAL", 68);
  for (int n = 2; n <= 26; ++n) {
    PrintIf(printing, n < 26 ? lines[static_cast<std::size_t>(n)] : blank);
    ++Invoice.Row;
  }
}

void PrintSheetTotal() {
  while (Invoice.Row < Invoice.LastRow) {
    OutLine("");
    ++Invoice.Row;
  }
  OutLine("");
  ++Invoice.Row;
  OutLine(Put(Put(MakeSpaces(Channel.LineWidth), "SHEET TOTAL", 51), Money(Invoice.SheetTotal), 69));
  ++Invoice.Row;
}

// The total is printed before it is cleared, and the page number is raised before the heading,
// which prints it.
void PageBreak(bool printing) {
  if (printing) {
    PrintSheetTotal();
    FinishBoxPage(0, 0, Invoice.Row);
  }
  Invoice.SheetTotal = 0;
  Invoice.Row = 1;
  ++Channel.PageNumber;
  InvoiceHeading(printing);
}

// Text at Column of page-buffer line N, the line blank up to it.
void PutBlockText(PageBuffer& page, int n, const std::string& text, int column) {
  if (n < 1 || n > static_cast<int>(page.Lines.size())) return;
  std::string line = page.Lines[static_cast<std::size_t>(n - 1)].str();
  // A short line is padded up to the column before the text, so text for column 26 needs 25
  // characters ahead of it.
  if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
  page.Lines[static_cast<std::size_t>(n - 1)] = Put(line, text, column);
}

void ItemLine(InvoiceCall& q, ReportRun& run, ReportStep& step) {
  const bool whole = (step.Flags & StepWhole) != 0;
  // Set even when not printing, because the measuring turn below needs the port's area.
  SetPicturePort(1, 1, 11, 11, PictureColumns, whole ? StructurePictureLines : WindowPictureLines, q.Port);
  const double price = JobStore.Item.UnitPrice;
  const double amount = step.Quantity * price;
  if (q.Printing) {
    platform::ViewportSettings view;
    StartPicturePage(view);
    ClearPicturePage();
    ClearPageBuffer(q.Page);
    if (whole) {
      Draw3DPicture(q.Port.PictureLeft, q.Port.PictureTop, q.Port.PictureRight, q.Port.PictureBottom);
      // The 14-character caption and at most 12 characters of style name fill columns 26 to 51,
      // clear of the unit price at 54.
      PutBlockText(q.Page, 2, "STYLE       : " + step.StyleName.substr(0, 12), BlockTextColumn);
      PutBlockText(q.Page, 3, "GLASS STYLE : " + StructureGlassStyleText(), BlockTextColumn);
    } else {
      DrawSidePicture(*step.Boxes, q.Port.PictureLeft, q.Port.PictureTop, q.Port.PictureRight, q.Port.PictureBottom,
                      step.Window, InvoiceWindowChains, 1, Channel.Metrics.PageRasterUnitRatio);
      PutBlockText(q.Page, 2, "STYLE       : " + step.StyleName.substr(0, 12), BlockTextColumn);
      PutBlockText(q.Page, 3, "SIZE        : " + GetSizeText(step.Window), BlockTextColumn);
      PutBlockText(q.Page, 4, "GLASS STYLE : " + WindowGlassStyleText(*step.Boxes), BlockTextColumn);
    }
    PutBlockText(q.Page, 2, CountText(step.Quantity), 7);
    PutBlockText(q.Page, 2, Money(price), 54);
    PutBlockText(q.Page, 2, Money(amount), 69);
    EndPicturePage(view);
  }
  int saved = Invoice.Row;
  // The first turn runs the raster with printing off just to learn the row where the item ends;
  // the second prints it from the saved row. This keeps a picture from being split over two pages.
  for (int turn = 0; turn < 2; ++turn) {
    const bool printingTurn = turn == 1;
    if (printingTurn && run.Aborted) break;
    int32_t line = saved;
    bool failed = false;
    PrintPageRaster(q.Port.AreaLeft, q.Port.AreaTop, q.Port.AreaRight, q.Port.AreaBottom,
                    ReportOptions.OuterLineStyle, 0, &q.Page, false, printingTurn && q.Printing, line, failed);
    if (failed) run.Aborted = true;
    Invoice.Row = line;
    // The item would run into the foot of the page. Row goes back to where the item began, so the
    // sheet total is padded from there, and the second turn starts under the new heading.
    if (Invoice.Row >= Invoice.LastRow - 1) {
      Invoice.Row = saved;
      PageBreak(q.Printing);
      saved = Invoice.Row;
    }
  }
  // Added after the turns, so an item moved to a new page counts in that page's total and not in
  // the one just printed.
  Invoice.SheetTotal += amount;
}

void ExtrasLines(bool printing) {
  const OrderExtras& e = JobStore.Extras;
  for (int row = 1; row <= ExtrasRows; ++row) {
    if (Invoice.Row >= Invoice.LastRow - 1) PageBreak(printing);
    if (!ExtraPresent(row)) continue;
    const std::size_t r = static_cast<std::size_t>(row - 1);
    // An extra with quantity 3 at 12.50 adds 37.50 to the sheet total, whether or not it is
    // printed.
    const double amount = e.Quantity[r] * e.UnitPrice[r];
    Invoice.SheetTotal += amount;
    if (printing) {
      OutLine("");
      std::string line = Put(MakeSpaces(Channel.LineWidth), CountText(e.Quantity[r]), 7);
      const std::string code = e.Code[r].str();
      // Code and description together are cut to 42 characters, columns 11 to 52, to stay clear of
      // the unit price at 54.
      line = Put(line, ((code.empty() ? "" : code + " ") + e.Description[r].str()).substr(0, 42), 11);
      line = Put(Put(line, MoneyOrBlanks(e.UnitPrice[r]), 54), MoneyOrBlanks(amount), 69);
      OutLine(line);
    }
    // One blank line and one text line, counted in both modes.
    Invoice.Row += 2;
  }
}

// Closes the last page. PrintSheetTotal is not called on this path; the totals block takes the
// foot of the page instead.
void InvoiceEnd(bool printing) {
  if (Invoice.Row >= TotalsBlockTop() - 1) {
    // The totals go to a page of their own: this break has no sheet total.
    if (printing) FinishBoxPage(0, 0, Invoice.Row);
    Invoice.Row = 1;
    ++Channel.PageNumber;
    InvoiceHeading(printing);
    Invoice.SheetTotal = 0;
  }
  if (!printing) return;
  TotalsBlock(0, Env.SetupDirectory + "INVOICET.DFT", Invoice.Row);
  FinishBoxPage(0, 0, Invoice.Row);
}

}  // namespace

void PrintInvoiceDocument(ReportRun& run, ReportStep& step, bool printNow) {
  InvoiceCall q;
  q.Printing = printNow;
  if (!NewDocumentPage(q.Page, run.Aborted)) return;
  // LastRow and the heading must be in place before an item or extra is laid out, since each
  // compares its row with LastRow.
  if (step.Flags & StepFirst) {
    Invoice.LastRow = Channel.PageLines - LastRowAllowance;
    InvoiceHeading(q.Printing);
    Invoice.SheetTotal = 0;
  }
  // A window item needs its boxes for the picture and the glass style text; a whole structure is
  // drawn without them.
  if ((step.Flags & StepWhole) || ((step.Flags & StepWindow) && step.Boxes)) ItemLine(q, run, step);
  if (step.Flags & StepExtras) ExtrasLines(q.Printing);
  if (step.Flags & StepClosing) InvoiceEnd(q.Printing);
  FreePageBuffer(q.Page);
}

void InitInvoiceDocument() { ReportHooks.Documents[ReportInvoice] = PrintInvoiceDocument; }

}  // namespace kelvor

/*
 * Lays out one step of a quote or order confirmation, row by row. The caller runs the document
 * twice, first with printing off and then with it on; both passes move PageRow and
 * Channel.PageNumber alike, so the first yields the page total for the second. Pictures are drawn
 * on the hidden screen page while their text goes into a page buffer, and PlaceBlock puts both out
 * together. PageRow and the page number carry over between calls, so the steps must come in
 * document order.
 */
#include "documents/quote_document.h"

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
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

namespace {

constexpr int TextColumn = 40;
constexpr int PictureColumns = 30;
constexpr int StructurePictureLines = 9;
constexpr int WindowPictureLines = 7;
// The elevation's chains: the whole width and height and the head's angles
// on a quote; the columns and rows as well on a confirmation.
constexpr uint16_t QuoteWindowChains = WindowChainsOverall | WindowHeadAngles;
constexpr uint16_t ConfirmationWindowChains =
    WindowChainsOverall | WindowChainsOverall2 | WindowChainsDivisions | WindowHeadAngles;
// The extras table's column rules.
constexpr int ExtrasRules[] = {5, 53, 68};

// What one call hands to its helpers. Nothing here outlives the call; the place on the paper is
// kept in PageRow and Channel instead.
struct QuoteCall {
  bool IsQuote = true;
  bool Printing = false;
  std::string Title;
  PageBuffer Page;
  PicturePort Port;
  bool ExtrasContinued = false;
};

int Outer() { return ReportOptions.OuterLineStyle; }
int Inner() { return ReportOptions.InnerLineStyle; }

// Callers raise PageRow themselves whether or not the line goes out, which keeps the measuring
// pass in step with the printing pass.
void PrintIf(bool printing, const std::string& line) {
  if (printing) OutLine(line);
}

// The text at column Column (from 1) of line N of the page buffer.
void PutPageText(PageBuffer& page, int n, const std::string& text) {
  // Rows outside the buffer are dropped, so the block writers need not know how many lines it has.
  if (n < 1 || n > static_cast<int>(page.Lines.size())) return;
  std::string line = page.Lines[static_cast<std::size_t>(n - 1)].str();
  OverwriteAt(text, line, TextColumn);
  page.Lines[static_cast<std::size_t>(n - 1)] = line;
}

// Every line a side line of the frame marked '@', the picture's page
// white.
void StartPictureBlock(QuoteCall& q) {
  std::string side = BlankBoxLine(Outer());
  if (!side.empty()) side[0] = '@';
  for (CountedText<140>& line : q.Page.Lines) line = side;
  ClearPicturePage();
}

// Nine columns, two decimals; blanks for an amount below 0.001 in size.
std::string MoneyColumn(double x) { return RealEqual(x, 0) ? MakeSpaces(9) : RealToText(x, 9, 2); }

std::string AmountText(double price) { return TrimBoth(RealToTextOrEmpty(price, 12, 2)); }

// A mode that is neither house nor conservatory counts as a bay.
std::string StructureWord() {
  const uint8_t mode = StructureTable.DesignMode;
  return IsHouseMode(mode) ? "HOUSE" : IsConservatoryMode(mode) ? "CONSERVATORY" : "BAY";
}

// The drawing fills the port on the hidden page and the text takes rows 4 to 10 of the buffer.
// SetPicturePort must have set the port first.
void QuoteStructureBlock(QuoteCall& q, const ReportStep& step, double price) {
  Draw3DPicture(q.Port.PictureLeft, q.Port.PictureTop, q.Port.PictureRight, q.Port.PictureBottom);
  PutPageText(q.Page, 4, "QUANTITY    : " + TrimBoth(RealToText(step.Quantity, 6, 0)));
  PutPageText(q.Page, 5, "STYLE       : " + step.StyleName.substr(0, 12));
  PutPageText(q.Page, 6, "GLASS STYLE : " + StructureGlassStyleText());
  PutPageText(q.Page, 7, "PRICE       : " + AmountText(price));
  PutPageText(q.Page, 8, "COMMENTS    :");
  PutPageText(q.Page, 9, step.Notes[0].str());
  PutPageText(q.Page, 10, step.Notes[1].str());
}

void QuoteWindowBlock(QuoteCall& q, ReportStep& step, bool ofStructure, double price, uint16_t chains) {
  DrawSidePicture(*step.Boxes, q.Port.PictureLeft, q.Port.PictureTop, q.Port.PictureRight, q.Port.PictureBottom,
                  step.Window, chains, 1, Channel.Metrics.PageRasterUnitRatio);
  // N is a running row, so leaving out the price closes the gap: a window item has its notes in
  // rows 10 and 11, a structure's window in rows 9 and 10.
  int n = 4;
  PutPageText(q.Page, n++,
              ofStructure ? "FOR         : " + StructureWord() : "QUANTITY    : " + TrimBoth(RealToText(step.Quantity, 6, 0)));
  PutPageText(q.Page, n++, "STYLE       : " + step.StyleName.substr(0, 12));
  PutPageText(q.Page, n++, "SIZE        : " + GetSizeText(step.Window));
  PutPageText(q.Page, n++, "GLASS STYLE : " + WindowGlassStyleText(*step.Boxes));
  if (!ofStructure) PutPageText(q.Page, n++, "PRICE       : " + AmountText(price));
  PutPageText(q.Page, n++, "COMMENTS    :");
  PutPageText(q.Page, n++, step.Notes[0].str());
  PutPageText(q.Page, n, step.Notes[1].str());
}

// The old page is finished with the old PageRow, so that comes before the reset to 1. The page
// number rises with printing off as well, because the measuring pass has to count this page.
void NewPage(QuoteCall& q) {
  if (q.Printing) FinishBoxPage(0, 0, PageRow);
  PageRow = 1;
  ++Channel.PageNumber;
  ContinuationHeading(q.IsQuote, q.Printing, Outer(), PageRow, q.Title);
}

// The block measured, moved whole to a new page when it would end beyond
// PageLines - 3, then printed.
void PlaceBlock(QuoteCall& q, ReportRun& run) {
  int saved = PageRow;
  // Turn 0 runs the raster with printing off just to learn where the block ends; turn 1 starts
  // from the saved row again and prints if this pass prints. A failure in turn 0 returns before
  // anything of the block is printed.
  for (int turn = 0; turn < 2; ++turn) {
    const bool printingTurn = turn == 1;
    PageRow = saved;
    if (printingTurn && q.Printing) PrintBoxTop(Outer(), 0);
    ++PageRow;
    int32_t line = PageRow;
    bool failed = false;
    PrintPageRaster(q.Port.AreaLeft, q.Port.AreaTop, q.Port.AreaRight, q.Port.AreaBottom, Outer(), 0, &q.Page, false,
                    printingTurn && q.Printing, line, failed);
    if (failed) run.Aborted = true;
    PageRow = line;
    if (printingTurn && q.Printing) PrintBoxBottom(Outer(), 0);
    ++PageRow;
    // With PageLines 66 the limit is 63: a block that leaves PageRow at 63 stays, one that leaves
    // it at 64 moves.
    if (PageRow > Channel.PageLines - 3) {
      PageRow = saved;
      NewPage(q);
      // Turn 1 must start below the new page's heading, not at the row where the block did not
      // fit.
      saved = PageRow;
    }
    if (run.Aborted) return;
  }
}

// The pictures are drawn on the page not shown, over the whole screen; the
// screen is left as it was.
void PictureBlocks(QuoteCall& q, ReportRun& run, ReportStep& step) {
  platform::ViewportSettings view;
  StartPicturePage(view);
  const bool whole = (step.Flags & StepWhole) != 0;
  const double itemPrice = JobStore.Item.UnitPrice;
  // The first turn raises this to 0, for which NextModuleWindow finds nothing, so that turn
  // belongs to the structure's own picture. With two windows the turns run 0 (structure), 1, 2,
  // and 3, which finds none and ends the loop. An item that is not whole takes a single turn with
  // its own boxes.
  int moduleIndex = -1;
  bool firstTime = true;
  bool found = false;
  ReportStep windowStep;
  ReportStep* current = &step;
  do {
    found = false;
    // Wipes the previous block's text and picture, since all the blocks share one buffer and one
    // hidden page.
    if (q.Printing) StartPictureBlock(q);
    if (whole) {
      found = firstTime;
      if (firstTime) {
        SetPicturePort(1, 1, 2, 2, PictureColumns, StructurePictureLines, q.Port);
        if (q.Printing) QuoteStructureBlock(q, step, itemPrice);
      }
      ++moduleIndex;
      windowStep = ReportStep{};
      bool windowFound = false;
      NextModuleWindow(moduleIndex, windowStep, windowFound);
      current = &windowStep;
    }
    if (!found && current->Boxes) {
      found = true;
      const uint16_t chains = q.IsQuote ? QuoteWindowChains : ConfirmationWindowChains;
      int top = 0, bottom = 0, left = 0, right = 0;
      SidePictureMargins(*current->Boxes, current->Window, chains, top, bottom, left, right);
      // The port is set with printing off too, because PlaceBlock measures its area. The margins
      // leave room for the chains, which differ between quote and confirmation.
      SetPicturePort(top + 3, bottom + 3, left + 2, right + 2, PictureColumns, WindowPictureLines, q.Port);
      if (q.Printing) QuoteWindowBlock(q, *current, whole, whole ? 0 : itemPrice, chains);
      // Drops just the borrowed pointer; the box list still belongs to the module.
      if (whole) current->Boxes = nullptr;
    }
    if (found) PlaceBlock(q, run);
    firstTime = false;
    // Leaves the loop rather than the function, so that EndPicturePage still restores the screen.
    if (run.Aborted) break;
  } while (found && !(step.Flags & StepWindow) && whole);
  EndPicturePage(view);
}

// The rules are columns counted from 1, so the rule at 5 replaces the character at index 4.
// Columns beyond a shorter line are skipped.
std::string RuledLine(const std::string& base, char rule) {
  std::string line = base;
  for (int c : ExtrasRules)
    if (c <= static_cast<int>(line.size())) line[static_cast<std::size_t>(c - 1)] = rule;
  return line;
}

// Takes five rows: top, title, divider, column titles, divider. The rule character changes with
// the row, so the column rules join the lines above and below.
void ExtrasHeading(QuoteCall& q) {
  if (q.Printing) PrintBoxTop(Outer(), 0);
  ++PageRow;
  std::string title = BlankBoxLine(Outer());
  const std::string text = q.ExtrasContinued ? "EXTRAS (CONT)" : "EXTRAS";
  // Centres the title: with a width of 80, the 6 letters of EXTRAS start at (80 - 6) / 2 + 1 = 38
  // and leave 37 columns on either side.
  OverwriteAt(text, title, (Channel.LineWidth - static_cast<int>(text.size())) / 2 + 1);
  PrintIf(q.Printing, title);
  ++PageRow;
  const BoxLineCharacters& inner = BoxLines(Inner());
  PrintIf(q.Printing, RuledLine(BoxDividerText(Outer(), Inner()), inner.JunctionDown));
  ++PageRow;
  std::string titles = RuledLine(BlankBoxLine(Outer()), inner.Vertical);
  OverwriteAt("QTY", titles, 2);
  OverwriteAt("DESCRIPTION", titles, 6);
  OverwriteAt("    PRICE", titles, 54);
  OverwriteAt("    TOTAL", titles, 69);
  PrintIf(q.Printing, titles);
  ++PageRow;
  PrintIf(q.Printing, RuledLine(BoxDividerText(Outer(), Inner()), inner.Crossing));
  ++PageRow;
}

void ExtrasBottom(QuoteCall& q) {
  const BoxLineCharacters& outer = BoxLines(Outer());
  std::string line = std::string(1, outer.BottomLeft) + HorizontalLine(Outer(), Channel.LineWidth - 2) + outer.BottomRight;
  PrintIf(q.Printing, RuledLine(line, outer.JunctionUp));
  ++PageRow;
}

void PrintExtrasTable(QuoteCall& q) {
  if (!JobStore.HasExtras) return;
  if (PageRow >= Channel.PageLines - 5) NewPage(q);
  q.ExtrasContinued = false;
  ExtrasHeading(q);
  const OrderExtras& e = JobStore.Extras;
  for (int row = 1; row <= ExtrasRows; ++row) {
    // The bottom line still needs a row: with 66 lines the table is closed at row 64 and resumed
    // on the next page.
    if (PageRow >= Channel.PageLines - 2) {
      ExtrasBottom(q);
      NewPage(q);
      // Must be set before the heading is made, which picks its title by it.
      q.ExtrasContinued = true;
      ExtrasHeading(q);
    }
    // Absent entries take no row, so the table closes up over them.
    if (!ExtraPresent(row)) continue;
    const std::size_t r = static_cast<std::size_t>(row - 1);
    if (q.Printing) {
      std::string line = RuledLine(BlankBoxLine(Outer()), BoxLines(Inner()).Vertical);
      // A zero quantity is left blank, and so is its total, since MoneyColumn gives blanks for 0.
      if (e.Quantity[r] != 0) OverwriteAt(RealToText(e.Quantity[r], 3, 0), line, 2);
      const std::string code = e.Code[r].str();
      // Code and description fill the column up to its rule at 53.
      OverwriteAt(((code.empty() ? "" : code + " ") + e.Description[r].str()).substr(0, 47), line, 6);
      OverwriteAt(MoneyColumn(e.UnitPrice[r]), line, 54);
      OverwriteAt(MoneyColumn(e.Quantity[r] * e.UnitPrice[r]), line, 69);
      OutLine(line);
    }
    ++PageRow;
  }
  ExtrasBottom(q);
}

void PrintQuoteTotals(QuoteCall& q) {
  // Comes before the printing test so that the measuring pass counts a page added for the totals.
  if (PageRow >= TotalsBlockTop() - 1) NewPage(q);
  if (!q.Printing) return;
  const std::string name = q.IsQuote ? "QUOTET.DFT" : "ORDCONFT.DFT";
  TotalsBlock(Inner(), Env.SetupDirectory + name, PageRow);
  FinishBoxPage(0, 0, PageRow);
}

// Goes by the global design mode, which must already be that of the item in hand.
bool WindowBlocksOn() {
  const uint8_t mode = StructureTable.DesignMode;
  if (IsConservatoryMode(mode)) return ReportToggle(10, 1);
  if (IsBayMode(mode)) return FixedBlocks.Misc.DocumentFlag;
  // Houses: no setup screen offers the switch; their windows print in the
  // 3D picture only.
  return false;
}

}  // namespace

// Counts from the first module on each call, so no position is kept between calls. Missing and
// blank modules are not numbered: with window, blank, window, N = 2 gives the third module. Step's
// boxes point into the module and hold only while the structure stays loaded; its quantity is not
// filled in.
void NextModuleWindow(int n, ReportStep& step, bool& found) {
  found = false;
  step.Boxes = nullptr;
  if (n < 1 || !WindowBlocksOn()) return;
  int count = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t m = 1; m <= side.ModuleCount; ++m) {
      Module* module = SideModule(side, m);
      if (!module || module->Blank) continue;
      if (++count != n) continue;
      found = true;
      step.Boxes = &module->Boxes;
      step.Window = module->Window;
      step.StyleName = module->StyleName.str();
      step.Notes[0] = module->Texts[0].str();
      step.Notes[1] = module->Texts[1].str();
      return;
    }
}

// One call may carry several flags, handled in the order they stand on paper. Any kind other than
// ReportQuote is laid out as a confirmation. Without a page buffer it returns before anything is
// printed, with the run aborted.
void PrintQuoteDocument(ReportRun& run, ReportStep& step, bool printNow) {
  QuoteCall q;
  q.IsQuote = run.Kind == ReportQuote;
  q.Printing = printNow;
  if (!NewDocumentPage(q.Page, run.Aborted)) return;
  q.Title = std::string(q.IsQuote ? "QUOTE FROM " : "ORDER CONFIRMATION FROM ") + FixedBlocks.Company.Name.str();
  if (step.Flags & StepFirst) {
    PrintBlankLines(2, q.Printing);
    // The two blank lines fill rows 1 and 2, so the heading starts at row 3.
    PageRow = 3;
    FirstPageHeading(q.IsQuote, q.Printing, Outer(), PageRow, nullptr, q.Title);
  }
  if (step.Boxes || (step.Flags & StepWhole)) PictureBlocks(q, run, step);
  if (step.Flags & StepExtras) PrintExtrasTable(q);
  if (step.Flags & StepClosing) PrintQuoteTotals(q);
  FreePageBuffer(q.Page);
}

// Must run after InitReportRun, which replaces ReportHooks and would drop both entries.
void InitQuoteDocument() {
  ReportHooks.Documents[ReportQuote] = PrintQuoteDocument;
  ReportHooks.Documents[ReportConfirmation] = PrintQuoteDocument;
}

}  // namespace kelvor

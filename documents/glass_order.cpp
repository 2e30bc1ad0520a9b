/*
 * Prints the glass units of a job as a boxed, paged table, either one supplier's order or a
 * summary of every unit. PrintGlassOrder runs once per step and lays out the shaped units first,
 * then the rectangular ones; the first step resets the state and the closing step ends the table
 * and adds the total area. Table lines go through Send, which counts them even when nothing is
 * printed, so a unit can be measured before it is placed. Row, unit number and area stay in Glass
 * between calls, so a document's steps must arrive in order, without another document in between.
 */
#include "documents/glass_order.h"

#include <algorithm>
#include <string>

#include "calc/partslist/parts_list.h"
#include "documents/document_headings.h"
#include "documents/glass_table.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/table_lines.h"
#include "documents/title_block.h"
#include "drawing/plan_pictures.h"
#include "drawing/raster_output.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "drivers/raster_bands.h"
#include "editors/views/window_titles.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "model/module_allowances.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/report_toggles.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// What one document keeps over the calls of its run.
struct GlassDocumentState {
  // The next line to fill on the current page, counted from 1.
  int Row = 1;
  double TotalArea = 0;
  // Stays false in an order until a wanted unit turns up; while it is false the closing step
  // prints nothing.
  bool HeadingPrinted = false;
  int32_t UnitNo = 0;
  // Set at the start of each summary step and cleared once the caption is out, so a step without
  // listed glass leaves no caption.
  bool CaptionPending = false;
  int HeadingEndRow = 0;  // the line after the last table heading
};
GlassDocumentState Glass;

// Holds references to the caller's run and step, so it must not outlive the call.
struct GlassCall {
  ReportRun& Run;
  ReportStep& Step;
  // LayOutShapedUnit turns this off for its counting pass and puts it back afterwards.
  bool Printing;
  bool Summary;
  std::string Title;
};

int Outer() { return ReportOptions.OuterLineStyle; }
const BoxLineCharacters& Inner() { return BoxLines(ReportOptions.InnerLineStyle); }

// Row advances whether or not the line is printed; the page breaks depend on this.
void Send(const GlassCall& c, const std::string& line) {
  if (c.Printing) OutLine(line);
  ++Glass.Row;
}

// The summary takes every entry, excluded ones too. The order takes an entry only if it is not
// excluded and its glass type belongs to the run's supplier.
bool Wanted(const GlassCall& c, const PartsListEntry& e) {
  return c.Summary || (!e.Excluded && GetGlassSupplier(e.Glass.GlassType) == c.Run.GlassSupplier);
}

bool NoTotalArea(const GlassCall& c) { return c.Summary ? GlassSummaryNoTotalArea() : GlassOrderNoTotalArea(); }

// A box of the inner line style from column From to To on the lines.
void SmallBox(std::vector<std::string>& lines, std::size_t top, std::size_t bottom, int from, int to) {
  const BoxLineCharacters& b = Inner();
  for (std::size_t n = top; n <= bottom; ++n) {
    std::string& line = lines[n];
    const bool edge = n == top || n == bottom;
    // Columns count from 1 and string positions from 0, hence the minus 1. The lines are written
    // in place, so each must already reach column To; those between top and bottom get only the
    // two sides and keep their text.
    for (int col = from + 1; col < to && edge; ++col) line[static_cast<std::size_t>(col - 1)] = b.Horizontal;
    line[static_cast<std::size_t>(from - 1)] = n == top ? b.TopLeft : n == bottom ? b.BottomLeft : b.Vertical;
    line[static_cast<std::size_t>(to - 1)] = n == top ? b.TopRight : n == bottom ? b.BottomRight : b.Vertical;
  }
}

void PrintTitleLines(const GlassCall& c, const std::string& title) {
  int row = Glass.Row;
  PrintBlankLines(2, c.Printing);
  if (c.Printing) PrintPageHeading(title);
  // Neither call above goes through Send, so the two blank lines and the title line are added here
  // by hand.
  Glass.Row = row + 3;
}

// The first page of the glass order: its title, the invoice and delivery
// addresses and the order's comments in their boxes, the order's numbers
// beside them.
void GlassOrderHeadBlock(const GlassCall& c) {
  const OrderRecord& o = JobStore.Order;
  PrintTitleLines(c, c.Title);
  Send(c, BoxTopText(Outer(), 0));
  // All 23 lines are composed before any is sent, because the address boxes on the left and the
  // numbers on the right share the same lines.
  std::vector<std::string> lines(23, BlankBoxLine(Outer()));
  OverwriteAt("INVOICE ADDRESS :", lines[0], 2);
  SmallBox(lines, 1, 8, 5, 40);
  const auto& company = FixedBlocks.Company.Address;
  // The box runs from entry 1 to 8, which leaves 2 to 7 inside: six address lines, and a longer
  // company address is cut there.
  for (std::size_t n = 0; n < company.size() && n < 6; ++n) OverwriteAt(company[n].str(), lines[2 + n], 7);
  OverwriteAt("DELIVERY ADDRESS :", lines[9], 2);
  SmallBox(lines, 10, 17, 5, 40);
  for (std::size_t n = 0; n < o.DeliveryAddress.size(); ++n) OverwriteAt(o.DeliveryAddress[n].str(), lines[11 + n], 7);
  OverwriteAt("ADDITIONAL ORDER COMMENTS :", lines[18], 2);
  SmallBox(lines, 19, 22, 7, 77);
  OverwriteAt(o.OrderNote1.str().substr(0, 40), lines[20], 8);
  OverwriteAt(o.OrderNote2.str().substr(0, 40), lines[21], 8);
  const std::pair<const char*, std::string> beside[] = {
      {"ORDER NUMBER", PrefixJobNo(o.OrderNo.str())}, {"ORDER DATE", o.OrderDate.str()},
      {"ORDER TIME", o.OrderTime.str()},              {"DATE REQUIRED", o.WorksDateRequired.str()},
      {"ORDER REFERENCE", o.ClientRef.str()},         {"UNIT SHAPE", o.UnitShape.str()},
      {"DIMENSIONS", o.Dimensions.str()},             {"CONTACT", o.Contact.str()},
      {"TELEPHONE", o.ContactPhone.str()}};
  // The nine labels take every second entry, 2, 4 and so on up to 18, to the right of the address
  // boxes that end at column 40.
  for (std::size_t k = 0; k < std::size(beside); ++k) {
    std::string& line = lines[2 + 2 * k];
    // The longest label reaches column 57: the colon stands after it.
    OverwriteAt(beside[k].first, line, 43);
    OverwriteAt(": " + beside[k].second, line, 58);
  }
  // An order that starts at row 1 is at row 4 after its title, 5 after the box top and 28 after
  // these lines; the five heading lines then bring it to 33.
  for (const std::string& line : lines) Send(c, line);
}

void TableHeading(const GlassCall& c) {
  for (const std::string& line : GlassHeadingLines()) Send(c, line);
  // Lets LayOutShapedUnit leave out its blank line when a unit comes directly under the heading.
  Glass.HeadingEndRow = Glass.Row;
}

// Opens a follow-on page up to and including the table heading, so callers can go straight on with
// unit lines.
void ContinuationLines(const GlassCall& c) {
  if (c.Summary) {
    ContinuationHeading(false, c.Printing, Outer(), Glass.Row, c.Title);
    Send(c, BoxTopText(Outer(), 0));
  } else {
    const OrderRecord& o = JobStore.Order;
    PrintTitleLines(c, c.Title + " (CONT)");
    Send(c, BoxTopText(Outer(), 0));
    std::string line = BlankBoxLine(Outer());
    OverwriteAt("ORDER NUMBER", line, 2);
    OverwriteAt(": " + PrefixJobNo(o.OrderNo.str()), line, 16);
    OverwriteAt("UNIT SHAPE", line, 40);
    OverwriteAt(": " + o.UnitShape.str(), line, 54);
    Send(c, line);
    line = BlankBoxLine(Outer());
    OverwriteAt("ORDER REFERENCE", line, 2);
    OverwriteAt(": " + o.ClientRef.str(), line, 16);
    OverwriteAt("DIMENSIONS", line, 40);
    OverwriteAt(": " + o.Dimensions.str(), line, 54);
    Send(c, line);
    Send(c, BlankBoxLine(Outer()));
  }
  TableHeading(c);
}

// Closes the table on this page and opens it again on the next. Row must be 1 before
// ContinuationLines counts the new page's lines; the unit number and the total area carry on
// across the break.
void EndGlassPage(const GlassCall& c) {
  Send(c, GlassTableBottom());
  if (c.Printing) FinishBoxPage(Outer(), 0, Glass.Row);
  Glass.Row = 1;
  ++Channel.PageNumber;
  ContinuationLines(c);
}

// The first heading of a document that has found its first unit.
void StartTable(const GlassCall& c) {
  // An order comes here only with its first wanted unit, so it prints no head block for a supplier
  // without units. The summary comes here in its first step regardless.
  c.Run.DocumentPrinted = true;
  if (!c.Summary) GlassOrderHeadBlock(c);
  TableHeading(c);
  Glass.HeadingPrinted = true;
  Glass.UnitNo = 0;
}

std::string CaptionText(const std::string& text) {
  std::string line = BlankBoxLine(Outer());
  // The text starts at column 2 and must leave the last column to the border: with a width of 80
  // it is cut to 78 characters and ends at column 79. A width below 2 gives an empty text.
  OverwriteAt(text.substr(0, static_cast<std::size_t>(std::max(Channel.LineWidth - 2, 0))), line, 2);
  return line;
}

// The summary's caption of the item and step.
void PrintCaption(const GlassCall& c) {
  // Takes three lines in the short form and five in the long one; the page check in
  // PrintRectangularUnits has to leave room for the longer. CaptionPending is left to the callers,
  // since a counting pass must not clear it.
  const ReportStep& s = c.Step;
  Send(c, BlankBoxLine(Outer()));
  if (s.Boxes && s.Side == 0) {
    Send(c, CaptionText("STYLE : " + s.StyleName + " " + GetSizeText(s.Window)));
  } else {
    Send(c, CaptionText(StructureKindName() + " : " + c.Run.ItemStyleName.str()));
    Send(c, BlankBoxLine(Outer()));
    if (s.Flags & StepRoof)
      // A roof described by its segments, or a roof step of no segment, is
      // the roof as a whole.
      Send(c, CaptionText(CurrentStructure().RoofMode || s.Side == 0 ? std::string("ROOF")
                                                                      : "ROOF SEGMENT " + std::to_string(s.Side)));
    else
      Send(c, CaptionText("SIDE : " + std::to_string(s.Side) + " MODULE : " + std::to_string(s.Module) +
                          " STYLE : " + s.StyleName + " " + GetSizeText(s.Window)));
  }
  Send(c, BlankBoxLine(Outer()));
}

void PrintUnitPicture(const GlassCall& c, const PartsListEntry& entry) {
  PicturePort port;
  SetPicturePort(entry.ShapeCode >= 5 ? 5 : 3, 4, 10, 10, 20, 7, port);
  PageBuffer strip;
  bool noStrip = true;
  if (c.Printing) {
    NewPageBuffer(strip, noStrip);
    // The strip is filled with empty table lines first, so that the frame and the rule after the
    // number column run on beside the picture.
    for (int n = 1; !noStrip && n <= 20 && n <= static_cast<int>(strip.Lines.size()); ++n) {
      std::string line = BlankBoxLine(Outer());
      PutSeparators(line, {4}, SeparatorChar());
      strip.Lines[static_cast<std::size_t>(n - 1)] = line;
    }
    ClearScreen();
    bool failed = false;
    DrawUnitShapePicture(entry, port.PictureLeft, port.PictureTop, port.PictureRight, port.PictureBottom, 1, failed);
  }
  if (!c.Run.Aborted) {
    // This also runs when nothing is printed, because the rows the picture takes come back in line
    // and the counting pass needs them.
    int32_t line = Glass.Row;
    bool failed = false;
    PrintPageRaster(port.AreaLeft, port.AreaTop, port.AreaRight, port.AreaBottom, Outer(), 0,
                    noStrip ? nullptr : &strip, false, c.Printing, line, failed);
    Glass.Row = line;
  }
  FreePageBuffer(strip);
}

// The number is put in only when a line is printed, as rectangular units are numbered after equal
// lines have been merged.
std::string NumberedLine(std::string line, int32_t n) {
  OverwriteAt(RealToTextOrEmpty(n, 2, 0), line, 2);
  return line;
}

// One shaped unit from the current line.
void LayOutShapedUnit(GlassCall& c, const PartsListEntry& outer, int32_t unit, bool print) {
  const bool printing = c.Printing;
  // Prints only if both the call and this pass allow it, so a call with printing off merely counts
  // in both passes.
  c.Printing = printing && print;
  if (Glass.Row != Glass.HeadingEndRow) Send(c, BlankBoxLine(Outer()));
  if (Glass.CaptionPending) PrintCaption(c);
  Send(c, NumberedLine(GlassUnitLine(outer, 0, c.Step.Quantity, "SEE BELOW"), Glass.UnitNo));
  PrintUnitPicture(c, outer);
  bool later = false;
  // This lookup moves the current record to the unit's inner pane, which gets a picture of its own
  // if there is one.
  FindGlassEntry(unit, 0, later);
  if (const PartsListEntry* inner = CurrentBDRecord()) {
    const PartsListEntry pane = *inner;
    PrintUnitPicture(c, pane);
  }
  c.Printing = printing;
}

void PrintShapedUnits(GlassCall& c) {
  bool later = true;
  // The entry found when later turns false is still handled, as the loop tests it only before the
  // next unit.
  for (int32_t unit = 1; later && Channel.OutputOn && !c.Run.Aborted; ++unit) {
    FindGlassEntry(unit, 1, later);
    const PartsListEntry* found = CurrentBDRecord();
    if (!found || found->ShapeCode <= 2 || !Wanted(c, *found)) continue;
    // Copied because LayOutShapedUnit looks up the inner pane and so changes the current record.
    const PartsListEntry outer = *found;
    // Only the entry of the outer pane adds to the area, times the step's quantity: 1.2 for a
    // quantity of 3 adds 3.6.
    Glass.TotalArea += outer.Glass.OwnArea * c.Step.Quantity;
    if (!Glass.HeadingPrinted) StartTable(c);
    ++Glass.UnitNo;
    // The first pass counts, the second prints. On a page of 60 lines, a unit starting at row 40
    // whose count ends at 58 or more has the page ended first; at 57 or less, Row goes back to 40
    // and the unit is printed there.
    for (bool print : {false, true}) {
      const int start = Glass.Row;
      LayOutShapedUnit(c, outer, unit, print);
      if (Glass.Row > Channel.PageLines - 3) {
        Glass.Row = start;
        EndGlassPage(c);
        if (print) LayOutShapedUnit(c, outer, unit, true);
      } else if (!print) {
        Glass.Row = start;
      }
    }
    // Cleared only after both passes, so that the count includes the caption that the printing
    // pass will put out.
    Glass.CaptionPending = false;
  }
}

void PrintRectangularUnits(GlassCall& c) {
  PickList lines;
  bool later = true;
  for (int32_t unit = 1; later; ++unit) {
    FindGlassEntry(unit, 1, later);
    const PartsListEntry* found = CurrentBDRecord();
    if (!found || found->ShapeCode != 2 || !Wanted(c, *found)) continue;
    Glass.TotalArea += found->Glass.OwnArea * c.Step.Quantity;
    // The line carries its unit number as value, by which the inner panes find their place below.
    AddPickLine(GlassUnitLine(*found, 0, c.Step.Quantity, ""), lines, unit);
  }
  if (lines.Nodes.empty()) return;
  // The 40 and 3 match the quantity, three characters from column 41 on. The summary keeps a line
  // for each unit.
  if (!c.Summary) MergeEqualLines(lines, 40, 3);
  // The inner panes: each after the line of its unit, else (its unit's
  // line merged into an earlier one, or not listed) after the last line.
  PickList all;
  std::vector<std::pair<int32_t, std::string>> inners;
  later = true;
  for (int32_t unit = 1; later; ++unit) {
    FindGlassEntry(unit, 0, later);
    const PartsListEntry* found = CurrentBDRecord();
    if (found && found->ShapeCode == 2 && Wanted(c, *found)) inners.emplace_back(unit, GlassPaneLine(*found));
  }
  std::vector<bool> placed(inners.size(), false);
  for (const PickListNode& node : lines.Nodes) {
    // In this second list the value no longer means a unit: 0 marks an outer line, 1 an inner
    // pane, which gets no number.
    AddPickLine(node.Text.value_or(""), all, 0);
    for (std::size_t k = 0; k < inners.size(); ++k)
      if (!placed[k] && inners[k].first == node.Value) {
        AddPickLine(inners[k].second, all, 1);
        placed[k] = true;
      }
  }
  for (std::size_t k = 0; k < inners.size(); ++k)
    if (!placed[k]) AddPickLine(inners[k].second, all, 1);
  FreePickList(lines);

  if (Glass.HeadingPrinted)
    Send(c, BlankBoxLine(Outer()));
  else
    StartTable(c);
  for (const PickListNode& node : all.Nodes) {
    const bool inner = node.Value == 1;
    if (!inner) ++Glass.UnitNo;
    if (Glass.CaptionPending) {
      // Keeps the caption together with its first unit. With 60 lines, row 53 still passes: five
      // caption lines end at 57, the unit takes 58 and the table bottom 59.
      if (Glass.Row > Channel.PageLines - 7) EndGlassPage(c);
      PrintCaption(c);
      Glass.CaptionPending = false;
    }
    Send(c, inner ? node.Text.value_or("") : NumberedLine(node.Text.value_or(""), Glass.UnitNo));
    if (Glass.Row > Channel.PageLines - 3 && !inner) EndGlassPage(c);
  }
  FreePickList(all);
}

void PrintTotalArea(const GlassCall& c) {
  Send(c, BoxTopText(Outer(), 0));
  Send(c, CentredBoxLine("TOTAL AREA : " + RealToText(Glass.TotalArea, 8, 3) + "m2"));
  Send(c, BoxBottomText(Outer(), 0));
}

}  // namespace

void PrintGlassOrder(ReportRun& run, ReportStep& step, bool printNow) {
  const bool summary = run.Kind == ReportGlassSummary;
  GlassCall c{run, step, printNow, summary, summary ? "GLASS SUMMARY" : "GLASS ORDER"};
  // Set for every step, and again below because the reset clears it.
  Glass.CaptionPending = summary;
  if (step.Flags & StepFirst) {
    Glass = GlassDocumentState{};
    Glass.CaptionPending = summary;
    if (summary) {
      PrintBlankLines(2, c.Printing);
      Glass.Row = 3;
      FirstPageHeading(false, c.Printing, Outer(), Glass.Row, nullptr, c.Title);
      // The order's head block draws its own box top; the summary has no such block, so its box is
      // opened here.
      Send(c, BoxTopText(Outer(), 0));
      StartTable(c);
    }
  }
  // The filter works on a copy: a step whose units are left out of the summary must still be seen
  // as closing below.
  uint16_t flags = step.Flags;
  if (summary)
    StepFilter(flags, true, GlassSummaryJunctionSteps(), GlassSummaryWindowSteps(), GlassSummaryRoofSteps(), true);
  if (flags & (StepWindow | StepRoof)) {
    PrintShapedUnits(c);
    if (!run.Aborted) PrintRectangularUnits(c);
  }
  if ((step.Flags & StepClosing) && Glass.HeadingPrinted && printNow) {
    Send(c, GlassTableBottom());
    // The total takes three lines. The table bottom has already been sent, so the page is ended
    // here and not through EndGlassPage, which would send it again.
    if (Glass.Row > Channel.PageLines - 5) {
      FinishBoxPage(Outer(), 0, Glass.Row);
      Glass.Row = 1;
      ++Channel.PageNumber;
      ContinuationLines(c);
    }
    if (!NoTotalArea(c)) PrintTotalArea(c);
    FinishBoxPage(Outer(), 0, Glass.Row);
  }
}

// Both report kinds share one routine and one state; the run's kind tells them apart at each call.
void InitGlassOrder() {
  Glass = GlassDocumentState{};
  ReportHooks.Documents[ReportGlassOrder] = PrintGlassOrder;
  ReportHooks.Documents[ReportGlassSummary] = PrintGlassOrder;
}

}  // namespace kelvor

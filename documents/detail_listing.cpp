// The structure detail listing: laid out twice, a counting pass that only
// moves the line counter and the page number (so that every heading can
// say "PAGE n OF m"), then the printing pass. Each picture block is
// measured before it is printed and starts a new page when it would not
// fit on this one.
#include <algorithm>
#include <set>
#include <vector>

#include "calc/roof/roof_helpers.h"
#include "documents/document_headings.h"
#include "documents/picture_page.h"
#include "documents/step_pictures.h"
#include "documents/structure_detail.h"
#include "drawing/hidden_lines.h"
#include "drawing/plan_pictures.h"
#include "drawing/raster_output.h"
#include "drawing/roof_pictures.h"
#include "drawing/window_picture.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/raster_bands.h"
#include "editors/views/window_titles.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/report_toggles.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"

namespace kelvor {

namespace {

constexpr uint16_t PlanFlags = 20503, RoofPlanFlags = 33154, RoofSideFlags = 12290;
// The elevation's chains: fewer on a quote's listing.
constexpr uint16_t QuoteModuleFlags = 9, OrderModuleFlags = 15;
constexpr int WideText = 50;    // the text beside the plan, the base and the roof
constexpr int NarrowText = 39;  // beside a module and a segment
constexpr int BlockTextLines = 40, SegmentTextLines = 30;
constexpr char DegreeSign = '\xF8';

struct DetailRun {
  bool IsQuote = false;
  bool Printing = false;
  int Style = 0;  // the frame line style
  std::string Title;
  PageBuffer* Page = nullptr;
  bool* Aborted = nullptr;
  int Row = 1;  // the page line printed next
};

bool Going(const DetailRun& r) { return Channel.OutputOn && !*r.Aborted; }

// The totals' boxes are drawn in single lines whenever a frame is.
int TotalStyle(const DetailRun& r) { return r.Style > 0 ? 1 : 0; }

void Print(DetailRun& r, const std::string& line) {
  if (r.Printing) OutLine(line);
  ++r.Row;
}

void FinishPage(DetailRun& r) {
  if (r.Printing) FinishBoxPage(0, 0, r.Row);
  r.Row = 1;
}

void StartPage(DetailRun& r) {
  r.Row = 1;
  ++Channel.PageNumber;
  ContinuationHeading(r.IsQuote, r.Printing, r.Style, r.Row, r.Title);
}

// A block's text column: lines 1 to Lines blank box lines marked as the
// box's sides.
void StartBlockText(DetailRun& r, int lines) {
  ClearPageBuffer(*r.Page);
  std::string side = BlankBoxLine(r.Style);
  if (!side.empty()) side[0] = '@';
  for (int n = 1; n <= lines && n <= static_cast<int>(r.Page->Lines.size()); ++n)
    r.Page->Lines[static_cast<std::size_t>(n - 1)] = side;
}

void PutText(DetailRun& r, int n, int column, const std::string& text) {
  if (n < 1 || n > static_cast<int>(r.Page->Lines.size())) return;
  std::string line = r.Page->Lines[static_cast<std::size_t>(n - 1)].str();
  OverwriteAt(text, line, column);
  r.Page->Lines[static_cast<std::size_t>(n - 1)] = line;
}

// The block between a box top and bottom, the picture beside its text; a
// block that would end beyond the page's last lines goes whole to the next
// page. A segment's block is printed in its own area and must leave three
// lines free.
void PrintBlock(DetailRun& r, const PicturePort& p, bool segment) {
  const RasterMetrics& m = Channel.Metrics;
  const int32_t across = segment ? 0 : static_cast<int32_t>(m.PageDotsPerColumn);
  const int32_t down = segment ? 0 : static_cast<int32_t>(m.PageDotsPerLine);
  const int limit = Channel.PageLines - (segment ? 3 : 1);
  int start = r.Row;
  for (int turn = 0; turn < 2 && Going(r); ++turn) {
    const bool print = turn == 1 && r.Printing;
    r.Row = start;
    if (print) PrintBoxTop(r.Style, 0);
    int32_t line = r.Row + 1;
    bool failed = false;
    PrintPageRaster(p.AreaLeft - across, p.AreaTop - down, p.AreaRight + across, p.AreaBottom + down, r.Style, 0,
                    r.Page, false, print, line, failed);
    if (failed) *r.Aborted = true;
    r.Row = line;
    if (print) PrintBoxBottom(r.Style, 0);
    ++r.Row;
    if (turn == 0 && r.Row > limit) {
      r.Row = start;
      FinishPage(r);
      StartPage(r);
      start = r.Row;
    }
  }
}

// A section's total in a box on the page's last lines.
void PrintSectionTotal(DetailRun& r, const std::string& label, double value) {
  if (r.Row + 2 > Channel.PageLines - 1) {
    FinishPage(r);
    StartPage(r);
  }
  while (r.Row <= Channel.PageLines - 4) Print(r, "");
  std::string top, middle, bottom;
  TotalBoxLines(TotalStyle(r), label, value, top, middle, bottom);
  for (const std::string& line : {top, middle, bottom}) Print(r, line);
}

// The first value above 1, else the last one met (0 when none is).
int16_t FirstAboveOne(const std::vector<int16_t>& values) {
  int16_t last = 0;
  for (int16_t v : values) {
    if (v > 1) return v;
    last = v;
  }
  return last;
}

std::string Name(const PickList& list, int32_t n) { return n > 0 ? PickItemName(list, n, "") : ""; }

// The drawing under the first page's heading, the structure's TOTAL in a
// box below it.
void DrawingPage(DetailRun& r) {
  PageBuffer& page = *r.Page;
  ClearPageBuffer(page);
  const auto put = [&page](int n, const std::string& text) {
    if (n >= 1 && n <= static_cast<int>(page.Lines.size())) page.Lines[static_cast<std::size_t>(n - 1)] = text;
  };
  const int last = Channel.PageLines - 3;
  int row = 3;
  FirstPageHeading(r.IsQuote, false, r.Style, row, &page, r.Title);
  put(row, "!");
  for (int n = row + 1; n <= last - 2; ++n) put(n, "@");
  put(last - 1, "#");
  std::string top, middle, bottom;
  TotalBoxLines(TotalStyle(r), "TOTAL", StructureTotal(), top, middle, bottom);
  put(last, top);
  put(last + 1, middle);
  put(last + 2, bottom);
  // The drawing from 0.1 to 0.9 of the page across, and down from under
  // the heading (0.3) to above the TOTAL box (0.8).
  bool failed = false;
  PrintDrawingRaster(HiddenLine.MainDisplayList, 0.1, 0.3, 0.9, 0.8, r.Style, 0, &page, failed);
  if (failed) *r.Aborted = true;
}

void DimensionsBlock(DetailRun& r) {
  const Structure& st = CurrentStructure();
  PicturePort p;
  SetPicturePort(7, 5, 5, 5, 40, 8, p);
  if (r.Printing) {
    ClearPicturePage();
    DrawPlanPicture(p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, PlanFlags, PictureAspect());
  }
  std::vector<int16_t> poles, packers;
  for (const PlanSide& side : st.PlanSides.Nodes) {
    poles.push_back(side.StartBayPole);
    poles.push_back(side.EndBayPole);
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (const Module* m = SideModule(side, i)) packers.push_back(m->Packer);
  }
  StartBlockText(r, BlockTextLines);
  PutText(r, 5, WideText, st.InternalDimensions ? "INTERNAL DIMENSIONS" : "EXTERNAL DIMENSIONS");
  PutText(r, 7, WideText, "BAY-POLES     : " + Name(SetupTables.Names.BayPoles, FirstAboveOne(poles)));
  PutText(r, 8, WideText, "PACKER        : " + Name(SetupTables.Names.Packers, FirstAboveOne(packers)));
  PrintBlock(r, p, false);
}

void BaseBlock(DetailRun& r, double height) {
  PicturePort p;
  SetPicturePort(7, 5, 5, 5, 40, 8, p);
  if (r.Printing) {
    ClearPicturePage();
    bool failed = false;
    DrawBasePicture(height, p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, PictureAspect(), failed);
  }
  StartBlockText(r, BlockTextLines);
  PutText(r, 5, WideText, "BASE DIMENSIONS");
  if (height > 0) PutText(r, 7, WideText, "BRICK HEIGHT  : " + TrimBoth(RealToText(height, 8, 0)) + "mm");
  PrintBlock(r, p, false);
}

// One block for each brick height the modules stand on, in the order the
// heights are first met; one block of no height when none is above 0.
void BaseBlocks(DetailRun& r) {
  Structure& st = CurrentStructure();
  std::set<const Module*> marked;
  for (bool first = true; Going(r); first = false) {
    const Module* found = nullptr;
    for (const PlanSide& side : st.PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount && !found; ++i) {
        const Module* m = SideModule(side, i);
        if (m && !marked.count(m) && m->Height > 0) found = m;
      }
    const double height = found ? found->Height : 0;
    if (found)
      for (const PlanSide& side : st.PlanSides.Nodes)
        for (int32_t i = 1; i <= side.ModuleCount; ++i)
          if (const Module* m = SideModule(side, i); m && RealEqual(m->Height, height)) marked.insert(m);
    if (found || first) BaseBlock(r, height);
    if (!found) return;
  }
}

void ModuleBlock(DetailRun& r, const PlanSide& side, int32_t position, Module& m) {
  const uint16_t flags = r.IsQuote ? QuoteModuleFlags : OrderModuleFlags;
  int top = 0, bottom = 0, left = 0, right = 0;
  SidePictureMargins(m.Boxes, m.Window, flags, top, bottom, left, right);
  PicturePort p;
  SetPicturePort(top + 1, bottom + 1, left + 1, right + 1, 30, 10, p);
  if (r.Printing) {
    ClearPicturePage();
    DrawSidePicture(m.Boxes, p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, m.Window, flags, 1,
                    PictureAspect());
  }
  StartBlockText(r, BlockTextLines);
  std::string where = "SIDE         : " + RealToText(side.OwnNumber, 2, 0);
  if (side.ModuleCount > 1)
    where += " MODULE  : " + RealToText(position, 2, 0) + " OF " + std::to_string(side.ModuleCount);
  PutText(r, 5, NarrowText, where);
  PutText(r, 7, NarrowText, "STYLE        : " + m.StyleName.str());
  PutText(r, 8, NarrowText, "SIZE         : " + GetSizeText(m.Window));
  PutText(r, 9, NarrowText, "GLASS STYLE  : " + WindowGlassStyleText(m.Boxes));
  PutText(r, 10, NarrowText, "PRICE        : " + TrimBoth(RealToTextOrEmpty(m.Price, 12, 2)));
  PutText(r, 11, NarrowText, "COMMENTS     : ");
  for (int k = 0; k < 3; ++k) PutText(r, 12 + k, NarrowText, m.Texts[static_cast<std::size_t>(k)].str());
  PrintBlock(r, p, false);
}

void ModuleBlocks(DetailRun& r) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (side.ModuleCount > 1 && Going(r)) {
      PicturePort p;
      SetPicturePort(2, 2, 2, 2, 55, 10, p);
      if (r.Printing) {
        ClearPicturePage();
        DrawModulePicture(side, p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, 1, PictureAspect());
      }
      StartBlockText(r, BlockTextLines);
      PrintBlock(r, p, false);
    }
    for (int32_t i = 1; i <= side.ModuleCount && Going(r); ++i)
      if (Module* m = SideModule(side, i); m && !m->Blank) ModuleBlock(r, side, i, *m);
  }
  if (!Going(r)) return;
  PrintSectionTotal(r, "WINDOW TOTAL", ItemTypeSell(1));
  FinishPage(r);
}

// The roof's plan with the unit, glass and pattern the facets have: a
// later facet's value over an earlier one's.
void RoofDetailsBlock(DetailRun& r) {
  const Structure& st = CurrentStructure();
  PicturePort p;
  SetPicturePort(7, 5, 5, 5, 40, 8, p);
  if (r.Printing) {
    ClearPicturePage();
    DrawRoofPlanPicture(p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, RoofPlanFlags,
                        PictureAspect());
  }
  int16_t unit = 1, glass = 0, pattern = 0;
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    if (s.NotAFacet) continue;
    const auto& d = s.GlassUnitDetails;
    if (s.UnitType > 1) unit = s.UnitType;
    if (const int16_t g = d[1] != 0 ? d[1] : d[3]; g != 0) glass = g;
    if (const int16_t q = d[0] != 0 ? d[0] : d[2]; q != 0) pattern = q;
  }
  StartBlockText(r, BlockTextLines);
  PutText(r, 5, WideText, "ROOF DETAILS");
  PutText(r, 7, WideText, "RIDGE HEIGHT   : " + TrimBoth(RealToTextOrEmpty(st.Height, 8, 0)) + "mm");
  PutText(r, 8, WideText, "UNIT TYPE      : " + Name(SetupTables.Names.UnitTypes, unit));
  PutText(r, 9, WideText, "GLASS TYPE     : " + Name(SetupTables.Names.GlassTypes, glass));
  PutText(r, 10, WideText, "GLASS PATTERN  : " + Name(SetupTables.Names.GlassPatterns, pattern));
  PrintBlock(r, p, false);
}

void SegmentBlock(DetailRun& r, int32_t n, const RoofSegment& s) {
  PicturePort p;
  SetPicturePort(4, 4, 4, 4, 25, 10, p);
  if (r.Printing) {
    ClearPicturePage();
    bool failed = false;
    DrawRoofSidePicture(n, p.PictureLeft, p.PictureTop, p.PictureRight, p.PictureBottom, RoofSideFlags,
                        PictureAspect(), failed);
  }
  const auto& d = s.GlassUnitDetails;
  StartBlockText(r, SegmentTextLines);
  PutText(r, 5, NarrowText, "SEGMENT        : " + std::to_string(n));
  PutText(r, 7, NarrowText, "ANGLE INCLINED : " + TrimBoth(RealToText(s.Pitch, 6, 1)) + DegreeSign);
  PutText(r, 8, NarrowText, "UNIT TYPE      : " + Name(SetupTables.Names.UnitTypes, s.UnitType));
  PutText(r, 9, NarrowText, "GLASS TYPE     : " + Name(SetupTables.Names.GlassTypes, std::max(d[1], d[3])));
  PutText(r, 10, NarrowText, "GLASS PATTERN  : " + Name(SetupTables.Names.GlassPatterns, std::max(d[0], d[2])));
  PrintBlock(r, p, true);
}

// The roof's page (unless the roof is described by its segments alone),
// the glazed facets' pages, and the roof's total.
void RoofPages(DetailRun& r) {
  const Structure& st = CurrentStructure();
  if (st.Ridges.Nodes.empty() || !Going(r)) return;
  const bool details = !st.RoofMode;
  if (details) {
    StartPage(r);
    RoofDetailsBlock(r);
  }
  if (st.RoofMode || !DetailSegmentsOnlyInRoofMode()) {
    if (details) FinishPage(r);
    StartPage(r);
    int32_t n = 0;
    for (const RoofSegment& s : st.RoofSegments.Nodes) {
      ++n;
      if (!Going(r)) return;
      if (IsRoofFacet(s) && st.GlazedRoof) SegmentBlock(r, n, s);
    }
  }
  if (!Going(r)) return;
  PrintSectionTotal(r, "ROOF TOTAL", ItemTypeSell(2));
  FinishPage(r);
}

// The five totals and the structure's in a box at the foot of a page.
void TotalsPage(DetailRun& r) {
  if (DetailNoTotalsPage() || !Going(r)) return;
  StartPage(r);
  while (r.Row <= Channel.PageLines - 14) Print(r, "");
  const int style = TotalStyle(r);
  const BoxLineCharacters& c = BoxLines(style);
  const std::pair<const char*, double> rows[] = {
      {"WINDOW TOTAL", ItemTypeSell(1)}, {"ROOF TOTAL", ItemTypeSell(2)},  {"MISC. TOTAL", ItemTypeSell(4)},
      {"COMMON TOTAL", ItemTypeSell(8)}, {"BASE TOTAL", ItemTypeSell(16)}, {"TOTAL", StructureTotal()},
  };
  Print(r, TotalBoxLine(style, c.TopLeft, c.JunctionDown, c.TopRight, true));
  bool divider = false;
  for (const auto& [label, value] : rows) {
    if (divider) Print(r, TotalBoxLine(style, c.JunctionRight, c.Crossing, c.JunctionLeft, true));
    Print(r, TotalBoxRow(style, label, value));
    divider = true;
  }
  Print(r, TotalBoxLine(style, c.BottomLeft, c.JunctionUp, c.BottomRight, true));
  FinishPage(r);
}

void DetailPass(DetailRun& r) {
  Channel.PageNumber = 1;
  r.Row = 1;
  if (r.Printing) DrawingPage(r);
  StartPage(r);
  DimensionsBlock(r);
  if (!DetailNoBaseDimensions()) BaseBlocks(r);
  if (Going(r)) ModuleBlocks(r);
  RoofPages(r);
  TotalsPage(r);
  Channel.PageCount = Channel.PageNumber;
}

std::string DetailTitle() {
  const uint8_t mode = StructureTable.DesignMode;
  const char* kind = IsHouseMode(mode)          ? "HOUSE DETAIL FROM "
                     : IsConservatoryMode(mode) ? "CONSERVATORY DETAIL FROM "
                                                : "BAY DETAIL FROM ";
  return (kind + FixedBlocks.Company.Name.str()).substr(0, 100);
}

}  // namespace

void PrintStructureDetail(bool isQuote, bool& aborted) {
  if (!StartStructureReport(DetailReportKind)) return;
  PageBuffer page;
  bool failed = false;
  NewPageBuffer(page, failed);
  if (failed) {
    aborted = true;
  } else {
    platform::ViewportSettings view;
    StartPicturePage(view);
    DetailRun r;
    r.IsQuote = isQuote;
    r.Style = SessionVars.Settings.JobOutputBoxLines;
    r.Title = DetailTitle();
    r.Page = &page;
    r.Aborted = &aborted;
    for (int pass = 0; pass < 2 && Going(r); ++pass) {
      r.Printing = pass == 1;
      DetailPass(r);
    }
    EndPicturePage(view);
    FreePageBuffer(page);
  }
  EndPrinter();
}

void PrintJobStructureDetail(bool& aborted) { PrintStructureDetail(JobStore.Order.OrderNo.empty(), aborted); }

}  // namespace kelvor

/*
 * Draws the chosen sheet layout on the plotter or printer channel: views, texts, scales, dates,
 * title blocks and borders. RenderLayout opens the output, reads and orders the elements, then
 * draws and removes them from the front of the list one at a time, asking LayoutCancelled before
 * each. LayoutRenderer carries the pen state, the failed and cancelled flags and the options of
 * the last structure model, so that a following view with equal options can use the model again.
 * Views and title blocks pass through HiddenLine.MainDisplayList, while texts use a list of their
 * own. A scale text depends on a view of its group having been drawn before it.
 */
#include "drawing/layout/layout_renderer.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "calc/partslist/parts_list_entry.h"
#include "documents/template_fields.h"
#include "drawing/auto_dimensions.h"
#include "drawing/drawing_scale.h"
#include "drawing/dxf/dxf_reader.h"
#include "drawing/hidden_lines.h"
#include "drawing/plot/display_list_plot.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/stroked_text.h"
#include "drawing/walls/brick_base.h"
#include "drawing/walls/structure_walls.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

// Valid for one run: RenderLayout resets it at the start, so a kept model, a cancel or a failure
// is not carried into the next layout.
LayoutRendererState LayoutRenderer;

namespace {

// The plotter options of the device set-up.
constexpr std::size_t PlotterPreviewOption = 1;
constexpr std::size_t PlotThroughCopyOption = 2;
// Both the inset of a border's rounded corner and the radius of its arc. RenderLayout turns it
// into area units: with an area 4000 units wide on a 200 mm page it becomes 4000 * 5 / 200 = 100.
constexpr double LayoutMarginMm = 5;

using ElementIt = LayoutElementList::iterator;

// Boxes are numbered from 1. Null stands both for a number out of range and for a box that is not
// set, so callers need one test only.
LayoutBox* InUseBox(int16_t n) {
  if (n < 1 || n > static_cast<int>(SheetLayout.Views.size())) return nullptr;
  LayoutBox& box = SheetLayout.Views[n - 1];
  return box.ViewSet != 0 ? &box : nullptr;
}

// As InUseBox, for blocks: null when the number is out of range or no texts have been entered.
LayoutBlock* InUseBlock(int16_t n) {
  if (n < 1 || n > static_cast<int>(SheetLayout.Blocks.size())) return nullptr;
  LayoutBlock& block = SheetLayout.Blocks[n - 1];
  return block.TextsEntered != 0 ? &block : nullptr;
}

bool IsDxfBox(const LayoutBox& box) { return box.Kind.str() == "DX" || box.Kind.str() == "SV"; }
bool IsModelBox(const LayoutBox& box) { return box.Kind.str() == "US" || box.Kind.str() == "BR"; }
// Guards the text plots against an empty rectangle. The corners are compared exactly, and corners
// in reverse order still count as an area.
bool HasArea(const LayoutElement& e) { return e.X2 != e.X1 && e.Y2 != e.Y1; }

void LiftPen() {
  if (LayoutRenderer.PenDown) CurrentPlotter().PenUp();
  LayoutRenderer.PenDown = false;
}

// A list plotted into the element's rectangle (y up: Y1 is its top edge).
void PlotIntoElement(DisplayListPtr& list, const LayoutElement& e, bool fixedScale, int16_t scale) {
  // The lower edge goes first, so Y2 and Y1 change places in the call.
  PlotDisplayList(list.get(), e.X1, e.Y2, e.X2, e.Y1, fixedScale, scale);
  LayoutRenderer.PenDown = false;  // the plot ends with the pen up
}

// A negative result asks for l to stand before e. It is 0 when l is not a view or its box is not
// in use, so such elements are never exchanged. The box of e is used without a null test: the
// caller starts from a view in use and swaps in only views in use.
int CompareViewOrder(const LayoutElement& e, const LayoutElement& l) {
  if (l.Kind != LayoutView) return 0;
  const LayoutBox* lb = InUseBox(l.Number);
  if (lb == nullptr) return 0;
  if (IsDxfBox(*lb)) return -1;
  if (lb->Kind.str() == "BR") return 1;
  const LayoutBox* eb = InUseBox(e.Number);
  if (eb->Kind.str() == "BR") return -1;
  int d = ViewOptionsDiffer(lb->ViewOptions, eb->ViewOptions);
  return d != 0 ? d : DrawingOptionsDiffer(lb->DrawingOptions, eb->DrawingOptions);
}

// DXF views first, base views last, views of equal options together.
void OrderLayoutElements(LayoutElementList& list) {
  // An exchange sort over a copy. Only view entries change places with each other, so texts,
  // borders and the other kinds keep their positions in the list.
  std::vector<LayoutElement> e(list.begin(), list.end());
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].Kind != LayoutView) continue;
    const LayoutBox* box = InUseBox(e[i].Number);
    if (box == nullptr || IsDxfBox(*box)) continue;
    for (std::size_t j = i + 1; j < e.size(); ++j)
      if (CompareViewOrder(e[i], e[j]) < 0) std::swap(e[i], e[j]);
  }
  list.assign(e.begin(), e.end());
}

// Needs a model, which the callers check first. The projection refreshes the screen coordinates of
// the vertices, so those of an earlier view are lost.
void SetBoxProjection(const LayoutBox& box) {
  HiddenLine.ViewMatrix = box.View;
  HiddenLine.ViewDistance = box.ViewDistance;
  ProjectModel(HiddenLine.CurrentModel.get(), box.ViewOptions[ToggleParallel] != 0);
}

// Only parallel views take dimensions: in perspective, lengths on the sheet have no single scale.
bool Dimensioned(const LayoutBox& box) { return box.ViewOptions[ToggleParallel] != 0; }

// The group's scale: the largest at which each of its dimensioned views
// fits its rectangle less the room of the dimensions. A rectangle with no
// room left does not count.
void ComputeViewScale(LayoutElementList& list, ElementIt current, LayoutElement& scale) {
  // Scale holds the N of 1:N, so the largest N found is the one at which all the measured views
  // fit: if two views need 37 and 50, the group gets 50. The views are measured on the model now
  // built, from the current element to the end of the list, and the model is left projected as the
  // last one measured.
  const SnapPlotDetails& snap = FixedBlocks.Misc.SnapPlot;
  double textHeight = snap.Values[0], charWidth = snap.Values[1], chain = snap.Values[2], overall = snap.Values[3];
  const RasterMetrics& m = Channel.Metrics;
  for (ElementIt it = current; it != list.end(); ++it) {
    if (it->Kind != LayoutView || it->Group != current->Group) continue;
    const LayoutBox* box = InUseBox(it->Number);
    if (box == nullptr || !IsModelBox(*box) || !Dimensioned(*box)) continue;
    SetBoxProjection(*box);
    // The extents start at 0, so the measured box also takes in the origin of the projection.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const ModelVertex& v : HiddenLine.CurrentModel->Vertices) {
      minX = std::min(minX, v.ScreenX);
      maxX = std::max(maxX, v.ScreenX);
      minY = std::min(minY, v.ScreenY);
      maxY = std::max(maxY, v.ScreenY);
    }
    // Rectangles are fractions of the page, so the millimetres taken by dimensions are divided by
    // the page size. With a character width of 2, chain 8, overall 10 and a page 400 wide, 8 + 16
    // + 10 = 34 mm or 0.085 is taken off, and a box 0.5 wide keeps 0.415.
    double roomW = std::fabs(it->X2 - it->X1) - SafeDivide(4 * charWidth + 2 * chain + overall, m.PageWidthMm, 0);
    double roomH = std::fabs(it->Y1 - it->Y2) - SafeDivide(4 * textHeight + 2 * chain + overall, m.PageLengthMm, 0);
    if (roomW <= 0 || roomH <= 0) continue;
    int32_t s = RoundEps(ChooseDrawingScale(maxX - minX, maxY - minY, roomW, roomH, true));
    // A scale element holds 16 bits, so a larger result is capped and not wrapped.
    if (s > scale.Scale) scale.Scale = static_cast<int16_t>(std::min<int32_t>(s, INT16_MAX));
  }
}

// The scale element of the view's group among those not yet drawn, made
// (never printed) when the layout has none.
LayoutElement& FindScaleElement(LayoutElementList& list, ElementIt current) {
  // Elements already handled have left the list, so a scale element is found only if it stands
  // behind the view. The caller uses its iterator again after this call, so the list type must
  // keep iterators valid when an element is appended.
  for (LayoutElement& e : list) {
    if (e.Kind == LayoutScale && e.Group == current->Group) {
      // Lets PlotScaleText print the element. A scale already present, set in the layout or worked
      // out for an earlier view of the group, is kept; only 0 is computed.
      e.Drawn = true;
      if (e.Scale == 0 && HiddenLine.CurrentModel) ComputeViewScale(list, current, e);
      return e;
    }
  }
  LayoutElement made;
  made.Kind = LayoutScale;
  made.Group = current->Group;
  list.push_back(made);
  if (HiddenLine.CurrentModel) ComputeViewScale(list, current, list.back());
  return list.back();
}

// The model of a "US" box: every structure of the job, or the roof of the
// first alone, kept for the next box of equal options.
void BuildStructureModel(const LayoutBox& box) {
  LayoutRendererState& r = LayoutRenderer;
  if (r.ModelBuilt && HiddenLine.CurrentModel && ViewOptionsDiffer(box.ViewOptions, r.ModelToggles) == 0 &&
      DrawingOptionsDiffer(box.DrawingOptions, r.ModelSettings) == 0 && box.RoofOnly == r.ModelRoofOnly)
    return;
  // The drawing below moves the current slot, so it is saved here and put back on success and on
  // failure. An early return added in between would leave another structure current.
  int16_t current = StructureTable.CurrentSlot;
  FreeModel3D(HiddenLine.CurrentModel);
  if (box.RoofOnly) {
    r.Failed = !NewModel3D(HiddenLine.CurrentModel);
    ModelBuild.GroupBase = ModelBuild.GroupIndex = 0;
    StructureTable.CurrentSlot = 1;
    ModelBuild.HeightDatum = CurrentStructure().BaseHeight;
    DrawRoof(0, box.ViewOptions, box.DrawingOptions, false, HiddenLine.CurrentModel, r.Failed);
  } else {
    for (int16_t slot = 1; slot <= StructureTable.SlotCount && !r.Failed; ++slot) {
      StructureTable.CurrentSlot = slot;
      DrawStructure(box.ViewOptions, box.DrawingOptions, HiddenLine.CurrentModel, r.Failed);
    }
  }
  StructureTable.CurrentSlot = current;
  // A model broken off by a failure is not marked as built, so it cannot serve a later box. The
  // options stored next are the key that the test at the top compares.
  r.ModelBuilt = !r.Failed;
  r.ModelRoofOnly = box.RoofOnly;
  r.ModelToggles = box.ViewOptions;
  r.ModelSettings = box.DrawingOptions;
  r.ModelConcave = PlanIsConcave();
}

// Builds the model, removes hidden lines into the main display list, then scales, annotates and
// plots it. LayoutCancelled is asked between the stages, so Escape or a failure skips those that
// remain.
void RenderModelView(LayoutElementList& list, ElementIt it, const LayoutBox& box) {
  LayoutRendererState& r = LayoutRenderer;
  LiftPen();
  FreeDisplayList(HiddenLine.MainDisplayList);
  if (box.Kind.str() == "US") {
    BuildStructureModel(box);
  } else {
    // A base view shows the first structure only; the slot in use is restored afterwards.
    int16_t current = StructureTable.CurrentSlot;
    StructureTable.CurrentSlot = 1;
    // No tags; a dimensioned base is drawn as its plan outline.
    DrawBase(0, HiddenLine.CurrentModel, r.Failed, Dimensioned(box), false, box.DrawingOptions);
    StructureTable.CurrentSlot = current;
    r.ModelBuilt = false;  // a base model serves no structure view
    r.ModelConcave = true;
  }
  if (!LayoutCancelled() && HiddenLine.CurrentModel && !HiddenLine.CurrentModel->Vertices.empty()) {
    SetBoxProjection(box);
    bool outOfMemory = false, cancelled = false;
    HiddenLineView(HiddenLine.CurrentModel.get(), HiddenLine.MainDisplayList, box.ViewOptions, r.ModelConcave,
                   outOfMemory, cancelled);
    // Running out of memory outranks a cancel: when both are reported, the run counts as failed.
    if (outOfMemory) r.Failed = true;
    if (cancelled && !outOfMemory) r.Cancelled = true;
  }
  if (!LayoutCancelled()) {
    // Must come before the model can be freed below, since a scale still at 0 is measured on it.
    int16_t scale = FindScaleElement(list, it).Scale;
    DisplayListPtr& main = HiddenLine.MainDisplayList;
    // A spilled list is brought back after the model is freed to make room, and the next structure
    // view must then build its model anew. A reload that fails is not an error of the run: the
    // flag is cleared, and the list is merged only if it is no longer spilled.
    if (main && main->Spilled) {
      FreeModel3D(HiddenLine.CurrentModel);
      r.ModelBuilt = false;
      ReloadDisplayList(main, r.Failed);
      r.Failed = false;
    }
    // A group with no scale (no room for dimensions) stays undimensioned.
    const bool dimensioned = Dimensioned(box) && scale > 0;
    // Also decides how the view is plotted: at the group's fixed scale when dimensioned, else
    // fitted to its rectangle.
    if (dimensioned) {
      AnnotateDrawing(scale, box.DrawingOptions);
      if (main && !main->Spilled) MergeCollinearLines(main.get());
    }
    // Comes after the annotation, so that the dimension texts are stroked too.
    StrokeDisplayTexts(main);
    if (!r.Failed) PlotIntoElement(main, *it, dimensioned, scale);
  }
  // Forgets the selected pen, so that the next element with a pen other than 0 selects it again
  // even if it is the one used before the view.
  Channel.PlotPen = 0;
}

void RenderDxfView(const LayoutElement& e, const LayoutBox& box) {
  // A drawing picked for the box takes precedence over its plain file name. If the reader sets
  // Failed, the rest of the layout is skipped, as LayoutCancelled then stays true.
  std::string name = !box.DxfChoice.empty() ? box.DxfChoice.str() : box.DxfName.str();
  ReadDXF(DxfFilePath(name), HiddenLine.MainDisplayList, LayoutRenderer.Failed);
  StrokeDisplayTexts(HiddenLine.MainDisplayList);
  if (!LayoutCancelled()) PlotIntoElement(HiddenLine.MainDisplayList, e, false, 0);
}

// Number is a view box for a caption but a text within the block for a block text. A caption of an
// unused box prints nothing, whereas a block text that cannot be found falls back to the element's
// own text. Template fields are expanded with a blank label record and parts entry.
void PlotTextField(const LayoutElement& e) {
  const LayoutBox* box = InUseBox(e.Number);
  if (e.Source == FromViewCaption && box == nullptr) return;
  if (!HasArea(e)) return;
  std::string text = e.Text.str();
  if (e.Source == FromViewCaption) {
    text = box->Caption.str();
  } else if (e.Source == FromBlockText) {
    const LayoutBlock* block = InUseBlock(e.Block);
    if (block != nullptr && e.Number >= 1 && e.Number <= static_cast<int>(block->Texts.size()))
      text = block->Texts[e.Number - 1].Text.str();
  }
  LabelDataRecord data;
  PartsListEntry entry;
  std::string expanded;
  int32_t counter = 0;
  bool found = false;
  ExpandTemplateLine(data, &entry, 1, expanded, text, FieldDirect, counter, found);
  PlotLayoutText(expanded, e.Size, e.X1, e.Y2, e.X2, e.Y1, e.Centre, e.Pen);
}

// Prints nothing until FindScaleElement has marked the element for a model view of its group. A
// scale of 50 gives "1:50"; 0, where no dimensioned view had room, gives "N/A".
void PlotScaleText(const LayoutElement& e) {
  if (!e.Drawn || !HasArea(e)) return;
  std::string text = e.Scale == 0 ? "N/A" : "1:" + std::to_string(e.Scale);
  PlotLayoutText(text, e.Size, e.X1, e.Y2, e.X2, e.Y1, false, e.Pen);
}

void PlotDateField(const LayoutElement& e) {
  if (!HasArea(e)) return;
  platform::ClockDate d = platform::GetDate();
  std::chrono::year_month_day ymd{std::chrono::year(d.Year), std::chrono::month(static_cast<unsigned>(d.Month)),
                                  std::chrono::day(static_cast<unsigned>(d.Day))};
  // Counted from 0 for Sunday; FormatDate adds 1 to reach the list entry.
  int dayOfWeek = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
  PlotLayoutText(FormatDate(e.Text.str(), d.Year, d.Month, d.Day, dayOfWeek), e.Size, e.X1, e.Y2, e.X2, e.Y1, false,
                 e.Pen);
}

// The title block's text file (a plain name in the data directory), its
// lines after the first drawn to fill the rectangle; nothing when it cannot
// be read or holds no text.
void PlotTitleBlock(const LayoutElement& e) {
  if (e.Number < 1 || e.Number > static_cast<int>(SheetLayout.Titles.size())) return;
  const TitleBlock& title = SheetLayout.Titles[e.Number - 1];
  if (title.Flag == 0 || !IsPlainFileName(title.FileName.str())) return;
  std::vector<std::string> lines;
  if (platform::ReadTextLines(platform::ResolvePath(Env.DataDirectory, title.FileName.str()), lines) !=
      platform::IoOk)
    return;
  if (!lines.empty()) lines.erase(lines.begin());
  std::size_t longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  if (lines.empty() || longest == 0) return;
  const RasterMetrics& m = Channel.Metrics;
  // Rectangles are given on the unrotated sheet, so on a rotated plot their width runs along the
  // height of the area.
  double w = m.AreaWidth, h = m.AreaHeight;
  if (SessionVars.Settings.RotatePlot) std::swap(w, h);
  // The row height that gives the text block the proportions of the rectangle, with 1000 units to
  // a character. For 10 lines of at most 40 characters in a rectangle 0.4 by 0.2 of a 2000 by 1000
  // area, s = 1000: a block of 40000 by 10000 for a rectangle of 800 by 200.
  double s = SafeDivide(1000.0 * static_cast<double>(longest) * std::fabs(e.Y1 - e.Y2) * h,
                        static_cast<double>(lines.size()) * std::fabs(e.X2 - e.X1) * w, 0);
  if (!(s > 0)) return;
  DisplayListPtr& main = HiddenLine.MainDisplayList;
  FreeDisplayList(main);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line adds no entity but keeps its row, as the position comes from i.
    if (lines[i].empty()) continue;
    AddDisplayEntity(main, 0, static_cast<double>(i) * s, static_cast<double>(lines[i].size()) * 1000,
                     static_cast<double>(i + 1) * s, static_cast<uint16_t>(e.Pen), false, 0, lines[i]);
  }
  StrokeDisplayTexts(main);
  PlotIntoElement(main, e, false, 0);
}

// P moved by the margin towards Q along each axis in which they differ.
void InsetTowards(double& px, double& py, double qx, double qy) {
  double margin = LayoutRenderer.LayoutMargin;
  if (px != qx) px += px < qx ? margin : -margin;
  if (py != qy) py += py < qy ? margin : -margin;
}

// Draws one side of a frame, and the rounded corner at its second end unless SecondNoCorner is
// set. The corner at the first end belongs to the side before it, so here the line only starts one
// margin in. A side that belongs to a block is left out when the block is not in use.
void PlotBorder(const LayoutElement& e) {
  if (e.Block != 0 && InUseBlock(e.Block) == nullptr) return;
  double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  // Turns the side by a quarter: (x, y) becomes (1 - y, x), so (0.2, 0.3) moves to (0.7, 0.2).
  if (SessionVars.Settings.RotatePlot) {
    double ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    x1 = 1 - oy1;
    y1 = ox1;
    x2 = 1 - oy2;
    y2 = ox2;
  }
  SetLayoutPen(e.Pen);
  const RasterMetrics& m = Channel.Metrics;
  double p1x = m.AreaWidth * x1, p1y = m.AreaHeight * y1;
  double p2x = m.AreaWidth * x2, p2y = m.AreaHeight * y2;
  // The first end before its inset, so that the second inset takes its direction from the full
  // side.
  double ax = p1x, ay = p1y;
  if (!e.FirstNoCorner) InsetTowards(p1x, p1y, p2x, p2y);
  LayoutMoveTo(p1x, p1y, false);
  if (!e.SecondNoCorner) InsetTowards(p2x, p2y, ax, ay);
  LayoutMoveTo(p2x, p2y, true);
  if (e.SecondNoCorner) return;
  double margin = LayoutRenderer.LayoutMargin;
  // The centre lies one margin off the end of the line, square to it. With a margin of 100, a
  // clockwise side from (0, 500) to (1000, 500) is drawn from x = 100 to 900 and its centre is
  // (900, 600); the quarter arc ends at (1000, 600), where the next side starts after its own
  // inset.
  double side = e.Clockwise ? margin : -margin;
  double cx = p2x, cy = p2y;
  if (x1 < x2) cy = p2y + side;
  if (x1 > x2) cy = p2y - side;
  if (y1 < y2) cx = p2x - side;
  if (y1 > y2) cx = p2x + side;
  Channel.PlotSweep = e.Clockwise ? 90 : -90;
  // Must be written before the next two lines: PlotX and PlotY still hold the start of the arc
  // here, and are then overwritten with the centre for PlotArc, which takes no arguments.
  if (Channel.ToDrawing) WriteDrawingArc(cx, cy, Channel.PlotX, Channel.PlotY, Channel.PlotSweep);
  Channel.PlotX = cx;
  Channel.PlotY = cy;
  CurrentPlotter().PlotArc();
}

void DrawElement(LayoutElementList& list, ElementIt it) {
  switch (it->Kind) {
    case LayoutView: {
      const LayoutBox* box = InUseBox(it->Number);
      if (box == nullptr) break;
      if (IsModelBox(*box))
        RenderModelView(list, it, *box);
      else if (IsDxfBox(*box))
        RenderDxfView(*it, *box);
      break;
    }
    case LayoutText: PlotTextField(*it); break;
    case LayoutScale: PlotScaleText(*it); break;
    case LayoutDate: PlotDateField(*it); break;
    case LayoutTitle: PlotTitleBlock(*it); break;
    case LayoutBorder: PlotBorder(*it); break;
  }
}

// Entries count from 1. The resource is loaded and its list freed on each call, so the text is
// copied out first.
std::string ListItem(int list, int n) {
  ResourceItem item = LoadResource(list);
  std::string text = PickItemText(item.TextList, n, "");
  FreePickList(item.TextList);
  return text;
}

// 11, 12 and 13 fall through to "th", as they should in English.
std::string DaySuffix(int day) {
  if (day == 1 || day == 21 || day == 31) return "st";
  if (day == 2 || day == 22) return "nd";
  if (day == 3 || day == 23) return "rd";
  return "th";
}

}  // namespace

// The pen is lifted before the change, so no line is drawn while pens are swapped. PlotPen is set
// first because SelectPen takes no argument.
void SetLayoutPen(int pen) {
  if (pen == Channel.PlotPen) return;
  LiftPen();
  Channel.PlotPen = static_cast<int16_t>(pen);
  CurrentPlotter().SelectPen();
}

void LayoutMoveTo(double x, double y, bool down) {
  // A move to the present position is dropped whole, without a pen change either.
  if (x == Channel.PlotX && y == Channel.PlotY) return;
  if (down != LayoutRenderer.PenDown) {
    if (down)
      CurrentPlotter().PenDown();
    else
      CurrentPlotter().PenUp();
    LayoutRenderer.PenDown = down;
  }
  // Records the stroke before PlotMoveTo, while PlotX and PlotY are still its start.
  if (LayoutRenderer.PenDown && Channel.ToDrawing)
    WriteDrawingRecord(RoundEps(Channel.PlotX), RoundEps(Channel.PlotY), RoundEps(x), RoundEps(y));
  PlotMoveTo(x, y);
}

// More than a query: it takes one waiting key from the keyboard. Escape marks the run as
// cancelled, other keys are discarded, and the command code is cleared so that the caller of the
// layout does not act on it. Once failed or cancelled, it stays true until the next run.
bool LayoutCancelled() {
  if (InputWaiting()) {
    uint8_t ch = 0;
    GetCommand(ch);
    if (Keyboard.CommandCode == CmdEscape) LayoutRenderer.Cancelled = true;
    Keyboard.CommandCode = CmdNone;
  }
  return LayoutRenderer.Failed || LayoutRenderer.Cancelled || !Channel.OutputOn;
}

// A % takes the next character as its code: "%D%S" on day 21 gives "21st". An unknown code
// vanishes together with its %, while a % at the very end is copied. Codes are case-sensitive, and
// dayOfWeek counts from 0.
std::string FormatDate(const std::string& format, int year, int month, int day, int dayOfWeek) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    char code = format[++i];
    // Padded to four places so that the last two can be cut out for any shorter year: 987 becomes
    // " 987" and %Y gives "87".
    std::string yearText = std::to_string(year);
    while (yearText.size() < 4) yearText = " " + yearText;
    switch (code) {
      case '%': out += '%'; break;
      case 'D': out += std::to_string(day); break;
      case 'S': out += DaySuffix(day); break;
      case 'M': out += std::to_string(month); break;
      case 'N': out += ListItem(MonthNamesList, month); break;
      case 'O': out += ListItem(MonthShortNamesList, month); break;
      case 'Y': out += yearText.substr(2, 2); break;
      case 'C': out += std::to_string(year / 100); break;
      case 'W': out += ListItem(DayNamesList, dayOfWeek + 1); break;
      case 'X': out += ListItem(DayShortNamesList, dayOfWeek + 1); break;
      default: break;
    }
  }
  return out;
}

// Sets the text in a field of n characters; n of 0 or less means the text's own length. A centred
// short text keeps the whole rectangle, and a text longer than n is fitted to it at a smaller
// size.
void PlotLayoutText(const std::string& text, int n, double x1, double y2, double x2, double y1, bool centre, int pen) {
  if (text.empty()) return;
  LiftPen();
  int count = static_cast<int>(text.size());
  if (n <= 0) n = count;
  if (!centre && count < n) {
    // Narrows the rectangle so that a short text starts at the left with characters of full field
    // width: 5 characters in a field of 20 from 0.2 to 0.6 end at 0.2 + 0.4 * 5 / 20 = 0.3.
    x2 = x1 + (x2 - x1) * count / n;
    n = count;
  }
  const RasterMetrics& m = Channel.Metrics;
  double w = m.AreaWidth, h = m.AreaHeight;
  if (SessionVars.Settings.RotatePlot) std::swap(w, h);
  // The height that gives n characters of 1000 units the rectangle's proportions: 10 characters in
  // 0.5 by 0.05 of a square area give 1000. An empty or upside-down rectangle gives no positive
  // height, and nothing is plotted.
  double a = SafeDivide(1000.0 * n * (y1 - y2) * h, (x2 - x1) * w, 0);
  if (!(a > 0)) return;
  DisplayListPtr list;
  AddDisplayEntity(list, 0, 0, count * 1000.0, a, static_cast<uint16_t>(pen), false, 0, text);
  StrokeDisplayTexts(list);
  PlotDisplayList(list.get(), x1, y2, x2, y1, false, 0);
  LayoutRenderer.PenDown = false;
  FreeDisplayList(list);
}

void RenderLayout(int paper, bool toPrinter, bool& failed) {
  LayoutRendererState& r = LayoutRenderer;
  r = LayoutRendererState{};
  failed = false;
  // Saved before the plotter starts and put back on both ways out. The elements are placed by the
  // setting in force during the run, so it is restored only after the last one.
  bool rotate = SessionVars.Settings.RotatePlot;
  const std::array<bool, 4>& options = FixedBlocks.Devices.DrawingFlags;
  StartPlotter(paper, !toPrinter && !options[PlotThroughCopyOption], !toPrinter,
               toPrinter || options[PlotterPreviewOption]);
  if (!Channel.OutputOn) {
    EndPlotter();
    SessionVars.Settings.RotatePlot = rotate;
    return;
  }
  r.LayoutMargin = SafeDivide(Channel.Metrics.AreaWidth * LayoutMarginMm, Channel.Metrics.PageWidthMm, 0);
  Channel.PlotPen = 0;
  // A model left from before would otherwise be taken as the one to measure or draw.
  FreeModel3D(HiddenLine.CurrentModel);
  LayoutElementList list;
  ReadLayoutElements(list);
  OrderLayoutElements(list);
  // An element is removed only after it is drawn, as the drawing works on its iterator. After a
  // cancel the loop just empties the list. Scale elements appended on the way are reached at the
  // end.
  while (!list.empty()) {
    if (!LayoutCancelled()) DrawElement(list, list.begin());
    list.pop_front();
  }
  SessionVars.Settings.RotatePlot = rotate;
  EndPlotter();
  FreeModel3D(HiddenLine.CurrentModel);
  FreeDisplayList(HiddenLine.MainDisplayList);
  // A cancel by the operator is not reported as a failure.
  failed = r.Failed;
}

}  // namespace kelvor

// The style catalogue printed: for every style chosen and every window
// system variant marked for the catalogue that has a price list, a boxed
// entry of the style's title, its elevation and its price table, two
// entries a page (one in each half), between the front and the back text
// pages.
#include "documents/catalogue_print.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "documents/catalogue_hooks.h"
#include "documents/picture_page.h"
#include "documents/report_jobs.h"
#include "documents/report_run.h"
#include "documents/style_catalogue.h"
#include "drawing/raster_output.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "editors/design/style_grid.h"
#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/styles/style_work.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/window_titles.h"
#include "foundation/text_convert.h"
#include "model/box_sizes.h"
#include "model/member_flags.h"
#include "model/setup_lookups.h"
#include "model/window_boxes.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int AbortedBox = 62;
constexpr int PrinterNotStartedBox = 246;
constexpr int MostIndent = 80;
constexpr int IncludeDesigns = 1;  // of the catalogue switches; 0 is all styles

int Indent() { return std::clamp(FixedBlocks.Company.CatalogueIndent, 0, MostIndent); }
int BoxStyle() { return SessionVars.Settings.CatalogueLayout != 0 ? 1 : 0; }
std::string HeaderText() { return SessionVars.Settings.CatalogueTexts[2].str(); }
std::string FooterText() { return SessionVars.Settings.CatalogueTexts[3].str(); }

void SideLines(int n, int style) {
  for (int i = 0; i < n; ++i) {
    if (Channel.OutputOn) PrintBoxSide(style, Indent(), true);
    ++Catalogue.Line;
  }
}

// Where the next entry goes.
enum class Half { NewPage, Lower };

// A block of the catalogue (a style's entry or a design area) laid out
// from the current line: measuring (Printing false) only counts its lines.
using CatalogueBlock = std::function<void(bool printing, bool& failed)>;

// The block measured from the current line: the line it would end on.
int MeasuredEnd(const CatalogueBlock& block) {
  const int start = Catalogue.Line;
  bool failed = false;
  block(false, failed);
  const int end = Catalogue.Line;
  Catalogue.Line = start;
  return end;
}

// The block in the upper half of a new page, or in the lower half of the
// page begun; a lower half too short for it closes the page, and the
// block goes to the next one. It is centred in its half by side lines
// above it: Fewer less than half the room left (one for a style's entry,
// none for a design area). A block placed in the upper half starts its
// page with the page header.
void PlaceBlock(const CatalogueBlock& block, int fewer, Half& half, bool& failed) {
  const int style = BoxStyle();
  const int half_ = Channel.PageLines / 2;
  if (half == Half::Lower) {
    const int m = MeasuredEnd(block) + 1;  // under the box top
    if (m > Channel.PageLines - 2) {
      CatalogueFooter(0, FooterText());
      half = Half::NewPage;
    } else {
      if (Channel.OutputOn) PrintBoxTop(style, Indent());
      ++Catalogue.Line;
      SideLines(std::max((Channel.PageLines - m - 3) / 2 - fewer, 0), style);
      block(true, failed);
      CatalogueFooter(style, FooterText());
      half = Half::NewPage;
      return;
    }
  }
  CatalogueHeader(style, HeaderText());
  const int m = MeasuredEnd(block);
  SideLines(std::max((half_ - m - 1) / 2 - fewer, 0), style);
  block(true, failed);
  SideLines(std::max(half_ - Catalogue.Line, 0), style);
  if (Channel.OutputOn) PrintBoxBottom(style, Indent());
  ++Catalogue.Line;
  // A block that ran past the upper half fills its page.
  if (Catalogue.Line > half_ + 1) {
    CatalogueFooter(0, FooterText());
    half = Half::NewPage;
  } else {
    half = Half::Lower;
  }
}

void PlaceEntry(BoxList& design, const std::string& name, const WindowSpec& window, const PriceGrid& grid,
                Half& half, bool& failed) {
  const CatalogueBlock entry = [&](bool printing, bool& entryFailed) {
    CatalogueStyleEntry(design, name, window, grid, BoxStyle(), printing, entryFailed);
  };
  PlaceBlock(entry, 1, half, failed);
}

// The room under a row's pictures for their names.
int NameRoom() {
  SetScaledText();
  const int room = 2 * platform::TextHeight("W");
  SetNormalText();
  return room;
}

// The grid page on the screen printed row by row (pictures whose tops are
// level), each row's rectangle holding its pictures and their names.
void PrintGridRows(int style, bool sending, bool& failed) {
  SetScaledText();
  std::map<int, std::array<int, 3>> rows;  // top: left, right, bottom
  for (int i = 0; i < StyleGrid.HitCount; ++i) {
    const PictureHit& hit = StyleGrid.Hits[static_cast<std::size_t>(i)];
    const int centre = (hit.Left + hit.Right) / 2;
    const int halfName = (platform::TextWidth(hit.Name.str()) + 1) / 2;
    const int left = std::min<int>(hit.Left, centre - halfName), right = std::max<int>(hit.Right, centre + halfName);
    auto [row, fresh] = rows.try_emplace(hit.Top, std::array<int, 3>{left, right, hit.Bottom});
    if (!fresh) row->second = {std::min(row->second[0], left), std::max(row->second[1], right),
                               std::max<int>(row->second[2], hit.Bottom)};
  }
  SetNormalText();
  const int room = NameRoom();
  for (const auto& [top, row] : rows) {
    int32_t line = Catalogue.Line;
    bool rasterFailed = false;
    PrintPageRaster(row[0] - 1, top - 1, row[1] + 1, row[2] + room, style, Indent(), nullptr, false, sending, line,
                    rasterFailed);
    Catalogue.Line = line;
    if (rasterFailed) failed = true;
  }
}

// One design area: the designs of Group drawn a screen page at a time as
// the picture grid, each page's rows printed (measuring: only counted).
void DesignArea(PickList& group, bool printing, bool& failed) {
  constexpr uint16_t PrintingFlags = GridOpenWindow | GridSameGroup | GridWindowUnsaved;
  constexpr uint16_t MeasuringFlags = GridOpenWindow | GridLayOutOnly | GridWindowUnsaved;
  const PickList candidates;
  StyleFilesOpen open;
  int32_t current = 1;
  while (current != 0 && !failed && (!printing || Channel.OutputOn)) {
    bool placed = false;
    if (printing) ClearPicturePage();
    DrawStyleGrid("", group, current, printing ? PrintingFlags : MeasuringFlags, candidates, WindowSpec{},
                  GridScaleDivisor, Screen.PixelScale, placed);
    if (placed) PrintGridRows(BoxStyle(), printing && Channel.OutputOn, failed);
    CloseStyleGrid();
    if (!placed) break;
  }
}

// The designs of the list, a design area for each group (the consecutive
// designs whose names begin with the same letter), placed like the
// styles' entries but for the first, which starts on the lower half of
// the first page, without its header.
void DesignsSection(const PickList& designs, bool& failed) {
  Half half = Half::Lower;
  for (auto it = designs.Nodes.begin(); it != designs.Nodes.end() && Channel.OutputOn && !failed;) {
    const char letter = it->Name.empty() ? '\0' : it->Name.str()[0];
    PickList group;
    for (; it != designs.Nodes.end() && (it->Name.empty() ? '\0' : it->Name.str()[0]) == letter; ++it)
      group.Nodes.push_back(*it);
    const CatalogueBlock area = [&](bool printing, bool& areaFailed) { DesignArea(group, printing, areaFailed); };
    PlaceBlock(area, 0, half, failed);
  }
  if (Catalogue.Line != 1) CatalogueFooter(0, FooterText());
}

// Every marked variant of the style that has a price list, placed.
void StyleEntries(const std::string& name, Half& half, bool& failed) {
  for (int32_t k = 1; k <= SetupTables.PLSystemCount && Channel.OutputOn && !failed; ++k) {
    const SetupRecord* system = TableRecord(SetupTables.PLSystems, k);
    if (!system) continue;
    for (int glazed = 1; glazed >= 0 && Channel.OutputOn && !failed; --glazed) {
      if (!GetFlagField(*system, PLSystemRec::Marks + (glazed ? 0 : 1))) continue;
      WindowSpec window;
      window.SystemChoice = static_cast<int16_t>(2 * k - glazed);
      DecodeSystemChoice(window);
      if (!PriceListExists(name, window)) continue;
      BoxList design;
      ReadStyleDesign(name, design);
      ScaleDownBoxHeights(design, Screen.PixelScale);
      PriceGrid grid;
      if (ReadPriceGrid(name, grid, window)) {
        SetStyleDefaults(name, design, window, false);
        AssignBoxMembers(design, true, window);
        PlaceEntry(design, name, window, grid, half, failed);
      }
      FreeListNodes(design);
    }
  }
}

void PrintCopy(const PickList& designs, const PickList& styles, bool& failed) {
  const SessionSettings& s = SessionVars.Settings;
  PrintCatalogueTextFiles(s.CatalogueTexts[0].str(), BoxStyle(), HeaderText(), FooterText());
  if (s.CatalogueSwitches[IncludeDesigns]) DesignsSection(designs, failed);
  Half half = Half::NewPage;
  for (const PickListNode& node : styles.Nodes) {
    if (!Channel.OutputOn || failed) break;
    StyleEntries(node.Name, half, failed);
  }
  if (Catalogue.Line != 1) CatalogueFooter(0, FooterText());
  PrintCatalogueTextFiles(s.CatalogueTexts[1].str(), BoxStyle(), HeaderText(), FooterText());
}

// The page of one style printed from the price-list screens: the entry
// of the grid being worked on.
void WorkedStyleEntry(BoxList& design, const std::string& name, const WindowSpec& window, int& line,
                      bool& problem) {
  platform::ViewportSettings view;
  StartPicturePage(view);
  CatalogueStyleEntry(design, name, window, StyleWork.Grid, BoxStyle(), true, problem);
  EndPicturePage(view);
  line = Catalogue.Line;
}

}  // namespace

void CatalogueStyleEntry(BoxList& design, const std::string& name, const WindowSpec& window, const PriceGrid& grid,
                         int style, bool printing, bool& failed) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(design, left, top, right, bottom);
  const bool sending = printing && Channel.OutputOn;
  if (printing) {
    ClearPicturePage();
    DrawWindowDefault(nullptr, &design, false, 1);
  }
  const std::string title = GetStyleTitle(name, window);
  if (sending) {
    OutText(CatalogueIndentText() +
            MakeSpaces((Channel.LineWidth - Indent() - static_cast<int>(title.size())) / 2));
    OutCodes(Channel.Printer.UnderlineOnCodes.str());
    OutText(title);
    OutCodes(Channel.Printer.UnderlineOffCodes.str());
    PrintBoxSide(style, Indent(), true);
    PrintBoxSide(style, Indent(), true);
  }
  Catalogue.Line += 2;
  int32_t line = Catalogue.Line;
  bool rasterFailed = false;
  PrintPageRaster(left - 1, top - 1, right + 1, bottom + 1, style, Indent(), nullptr, false, sending, line,
                  rasterFailed);
  if (rasterFailed) failed = true;
  Catalogue.Line = line;
  CataloguePriceTable(grid, style, printing);
}

void PrintStyleCatalogue(const PickList& designs, const PickList& styles) {
  bool failed = false;
  int notice = 0;
  StartReportJob(ReportStyleCatalogue, failed, notice);
  if (failed) {
    EndReportJob(ReportStyleCatalogue, failed, notice);
    ShowMessageBox(PrinterNotStartedBox);
  } else {
    platform::ViewportSettings view;
    StartPicturePage(view);
    Catalogue = CatalogueState{};
    const int copies = std::max<int>(SessionVars.Settings.CatalogueSetting, 1);
    for (int copy = 0; copy < copies && Channel.OutputOn && !failed; ++copy) PrintCopy(designs, styles, failed);
    EndPicturePage(view);
    EndReportJob(ReportStyleCatalogue, false, notice);
    if (failed) ShowMessageBox(AbortedBox);
  }
  Keyboard.CommandCode = CmdNone;
}

void InitCatalogue() {
  SessionSettings& s = SessionVars.Settings;
  s.CatalogueTexts = {};
  s.CatalogueSetting = 1;
  s.CatalogueSwitches[IncludeDesigns] = true;
  s.CatalogueLayout = 1;
}

void UseStyleCatalogue() {
  CatalogueHooks.Header = [] { CatalogueHeader(BoxStyle(), HeaderText()); };
  CatalogueHooks.Footer = [] { CatalogueFooter(BoxStyle(), FooterText()); };
  CatalogueHooks.StyleEntry = WorkedStyleEntry;
  CatalogueHooks.PrintStyleCatalogue = PrintStyleCatalogue;
}

}  // namespace kelvor

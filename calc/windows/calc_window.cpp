#include "calc/windows/calc_window.h"

#include <memory>
#include <optional>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "editors/styles/price_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/degree_maths.h"
#include "foundation/memory_blocks.h"
#include "model/box_sizes.h"
#include "model/design_compare.h"
#include "model/design_limits.h"
#include "model/member_flags.h"

namespace kelvor {

namespace {

constexpr std::size_t StyleNameLength = 12;

// The window element's total of a price level (1 the cost, 2 the sell): set
// 1 of the window item type.
double ElementTotal(int level) {
  return ItemTypeTotals(ItemTypeWindow, 1)[static_cast<std::size_t>(LevelTotalValue(ItemTypeWindow, level))];
}

// The price grid of one call, on the heap and charged to its budget only
// while the call holds it.
struct GridBlock {
  std::unique_ptr<PriceGrid> Grid;
  GridBlock() {
    ChargeSafe(sizeof(PriceGrid));
    Grid = std::make_unique<PriceGrid>();
  }
  ~GridBlock() { ReleaseCharge(sizeof(PriceGrid)); }
  GridBlock(const GridBlock&) = delete;
  GridBlock& operator=(const GridBlock&) = delete;
};

// The stored-design run totals only the sell, but the costing adds a run's
// labour to the element at both levels whatever it totals. Its labour cost
// is taken out again (from the element's row and from the labour analysis
// code), so that the element's cost holds the labour of the window's own
// run once. Before is the element's row as it stood before the run.
void TakeOutStoredRunLabourCost(const ItemTypeRow& before) {
  ItemTypeRow& row = ItemTypeTotals(ItemTypeWindow, 1);
  AddAnalysisTotals(LabourAnalysisCode, 1, 1, before[RowLabourCost] - row[RowLabourCost], 0);
  for (int value : {RowMinutes1, RowLabourCost, LevelTotalValue(ItemTypeWindow, 1)})
    row[static_cast<std::size_t>(value)] = before[static_cast<std::size_t>(value)];
}

// The stored-design run: the style's design, mirrored when the window is,
// takes the window's own choices (profiles, openers, glazing, finishes) and
// is scaled to the grid cell; when it is not the window's design, the
// window's own boxes are priced in its place. It is calculated on Work, a
// copy of the descriptor, and totals only the sell. True, with Price its
// selling total rounded up, when the run ends without an error.
bool PriceStoredDesign(int16_t quantity, const BoxList& boxes, const std::string& name, WindowSpec& work,
                       const StyleIndexRecord& style, double secondDimension, int16_t side, bool allSets,
                       int32_t cellWidth, int32_t cellHeight, double& price) {
  BoxList design;
  ReadStyleDesign(name, design);
  if (work.Mirrored) MirrorBoxes(true, design, nullptr, work, false);
  // A style of fewer boxes than the window cannot be its design (and could
  // not take the window's choices box for box).
  if (CountListNodes(design) >= CountListNodes(boxes)) CopyBoxAttributes(design, boxes);
  if (SameWindowDesign(design, boxes)) {
    int32_t status = 0;
    FitDesignToModule(design, design, work, cellWidth, cellHeight, status);
  } else {
    CopyBoxList(design, boxes);
  }
  const ItemTypeRow before = ItemTypeTotals(ItemTypeWindow, 1);
  DoWindowBD(quantity, design, work, style, secondDimension, side, false, allSets);
  const bool succeeded = work.Error == 0;
  if (succeeded) price = RoundUpWhole(ElementTotal(2));
  TakeOutStoredRunLabourCost(before);
  return succeeded;
}

// A grid-priced window is sold at its grid price, which holds everything:
// its glass is listed unpriced and its parts list is for making it. What
// its own run added to the window item type's totals is made the grid's
// cost and price, so that the element, a structure's job total and an
// order add up to the prices the window is shown and quoted at. The stock
// items' and analysis codes' totals keep the parts as made.
void TotalGridPrice(double price, double cost) {
  const int sell = LevelTotalValue(ItemTypeWindow, 2), buy = LevelTotalValue(ItemTypeWindow, 1);
  const double sellShift = price - ElementTotal(2), costShift = cost - ElementTotal(1);
  for (int set = 1; set <= TotalSetCount; ++set) {
    ItemTypeRow& row = ItemTypeTotals(ItemTypeWindow, set);
    row[static_cast<std::size_t>(sell)] += sellShift;
    row[static_cast<std::size_t>(buy)] += costShift;
  }
}

}  // namespace

void CalcWindow(int16_t quantity, BoxList& boxes, const std::string& styleName, WindowSpec& descriptor,
                const StyleIndexRecord& style, double secondDimension, int16_t side, bool allSets, double& price,
                double& cost) {
  const std::string name = styleName.substr(0, StyleNameLength);
  ResetTotals();
  WindowSpec work = descriptor;
  price = cost = 0;
  const bool fromGrid = descriptor.PriceFromGrid != 0;
  const bool storedStyle = descriptor.StoredStyle != 0;

  // The grid: the style's price list for the window's system choice, read
  // with a key record of its own so that the list's header leaves the
  // descriptor alone. A cell width of 0 says that no cell fits the window.
  std::optional<GridBlock> block;
  if (fromGrid || storedStyle) block.emplace();
  bool gridRead = false;
  int32_t cellWidth = 0, cellHeight = 0;
  if (fromGrid || (storedStyle && PriceListExists(name, descriptor))) {
    WindowSpec key;
    key.SystemChoice = descriptor.SystemChoice;
    ReadPriceGrid(name, *block->Grid, key);
    gridRead = true;
    const double gridPrice = LookupPriceGrid(descriptor.Width, descriptor.Height, cellWidth, cellHeight, *block->Grid);
    // The grid's prices carry the markup; the cost divides it out again.
    if (fromGrid && cellWidth > 0) {
      cost = quantity * SafeDivide(gridPrice * 100, 100 + descriptor.Markup, 0);
      price = quantity * RoundUpWhole(gridPrice);
    }
  }

  bool storedRunPriced = false, storedRun = false;
  if (!fromGrid && storedStyle && cellWidth > 0 && StyleExists(name)) {
    storedRunPriced = PriceStoredDesign(quantity, boxes, name, work, style, secondDimension, side, allSets,
                                        cellWidth, cellHeight, price);
    storedRun = true;
  }

  // The window's own run: its parts list is the one the documents read.
  // After a stored-design run it totals the cost only, the sell being that
  // run's.
  DoWindowBD(quantity, boxes, descriptor, style, secondDimension, side, allSets, allSets && !storedRun);
  if (!fromGrid) {
    cost = ElementTotal(1);
    if (!storedRunPriced) price = RoundUpWhole(ElementTotal(2));
  } else if (allSets) {
    TotalGridPrice(price, cost);
  }
  block.reset();

  if (gridRead && cellWidth == 0) {
    descriptor.NoGridPrice = 1;
    if (fromGrid) descriptor.Error = 1;
  }
}

}  // namespace kelvor

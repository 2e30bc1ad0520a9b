/*
 * Turns the working order into records of the optimisation file. For a component of the batch, a
 * calculation fills the shared parts list, SetLabelData describes the step in BatchRun, and
 * WriteItemPieces writes the contents lines and the pieces, so these three must stay in that
 * order. StartBatchRun has to come before the first order, as it makes the files that
 * CollectBatchPieces opens again for each order. A quantity or bin too large for its 16-bit field
 * cancels the whole run through StopRun.
 */
#include "calc/batch/batch_pieces.h"

#include <algorithm>

#include "calc/batch/optimisation_settings.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "calc/structure/base_calc.h"
#include "calc/structure/job_recalc.h"
#include "calc/structure/junction_calc.h"
#include "calc/structure/order_totals.h"
#include "calc/structure/structure_steps.h"
#include "calc/windows/window_parts.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/report_run.h"
#include "drivers/box_lines.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/window_titles.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/design_library.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "ui/keyboard.h"

namespace kelvor {

BatchRunState BatchRun;

namespace {

// The step categories of the label data.
constexpr uint16_t CategoryWindow = 4;
constexpr uint16_t CategoryRoof = 32;
constexpr uint16_t CategoryJunctions = 64;
constexpr uint16_t CategoryCommon = 1024;
constexpr uint16_t CategoryBase = 2048;

// The top of a signed 16-bit field: a larger quantity or bin stops the run, while a larger step
// number is merely held at this value.
constexpr int32_t Field16Max = 32767;

// Tested before each order item. Stop is null outside CollectBatchPieces, and that counts as not
// stopped.
bool Going() { return !BatchRun.Cancelled && !(BatchRun.Stop && *BatchRun.Stop); }

// Leaves Cancelled out, so after StopRun the remaining steps of a structure still run and the walk
// ends before the next item.
bool StopSet() { return BatchRun.Stop && *BatchRun.Stop; }

void StopRun(const std::string& fault) {
  // Only the first fault of a run is logged, while Fault keeps the latest.
  if (BatchRun.Fault.empty()) LogNote(fault);
  BatchRun.Fault = fault;
  BatchRun.Cancelled = true;
}

void AppendRecord(const OptimisationRecord& record) {
  if (int rc = AppendOptimisationRecord(BatchRun.Optimisation, record); rc != platform::IoOk)
    FatalError("Error in WriteItemPieces", "OPTIM.$$$ cannot be written", rc);
}

// Error is only ever raised here, so one failed step marks the whole order. In installer mode the
// error bytes do not count.
void NoteStepError(uint8_t errorByte) {
  if (errorByte != 0 && !Env.InstallerMode) BatchRun.Error = true;
}

std::string BinText(int32_t bin) { return RealToText(bin, 5, 0); }

std::string ColumnMark() { return std::string(1, BoxLines(ReportOptions.InnerLineStyle).Vertical); }

// The label data of a step, as the cutting-list labels show it.
void SetLabelData(const OrderItem& item, const WindowSpec& window, int16_t side, int16_t module, int16_t bin1,
                  int16_t bin2, const std::array<CountedText<40>, 3>& texts, uint16_t category, uint8_t sideOrder) {
  LabelDataRecord& d = BatchRun.Label;
  // Starts from an empty record, so no field of the previous step's label survives.
  d = LabelDataRecord{};
  d.StyleName = item.StyleName.str();
  d.ItemStyleName = item.StyleName.str();
  d.Window = window;
  d.Side = side;
  d.Module = module;
  d.FirstBin = bin1;
  d.LastBin = bin2;
  d.BatchNumber = BatchRun.BatchNumber;
  d.Notes = texts;
  d.StepFlags = category;
  d.OptionByte = sideOrder;
  // The counter is wider than the field: step 40000 is stored as 32767 and does not wrap to a
  // negative number.
  d.StepNumber = static_cast<int16_t>(std::min(BatchRun.BinCounter, Field16Max));
}

using Texts = std::array<CountedText<40>, 3>;

std::string NumberText(int32_t n) { return RealToText(n, 2, 0); }

// The counter rises for modules of other batches too, but not for blank ones. With the counter at
// 3, a side holding a module of this batch, a blank, one of another batch and one of this batch
// gives the two collected modules the steps 3 and 5.
void CollectModules(const OrderItem& item) {
  Structure& s = CurrentStructure();
  for (PlanSide& side : s.PlanSides.Nodes) {
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      if (!m || m->Blank) continue;
      if (m->Window.BatchNumber == BatchRun.BatchNumber) {
        DoWindowBD(item.Quantity, m->Boxes, m->Window, m->StyleIndex, side.RoofPitch, side.OwnNumber, true, true);
        NoteStepError(m->Window.Error);
        SetLabelData(item, m->Window, side.OwnNumber, static_cast<int16_t>(i), m->Window.Bin1, m->Window.Bin2,
                     m->Texts, CategoryWindow, s.RightToLeft);
        WriteItemPieces(item.StyleName.str() + " : SIDE " + NumberText(side.OwnNumber) + " MODULE " +
                            NumberText(i) + " : " + m->StyleName.str(),
                        m->Window.Bin1);
      }
      ++BatchRun.BinCounter;
      if (StopSet()) return;
    }
    // Catches a stop on a side that has no modules or ends in a blank one, where the test inside
    // the loop is passed over.
    if (StopSet()) return;
  }
}

}  // namespace

bool StartBatchRun() {
  BatchRun.Cancelled = false;
  BatchRun.Fault.clear();
  return CreateBatchFiles();
}

// The ranges are tested on the 64-bit values before they are narrowed, and p is untouched on
// failure. An item of 200 units with 200 pieces each asks for 40000, which is above 32767 and
// stops the run.
bool MakePieceRecord(const PartsListEntry& entry, int64_t quantity, int64_t bin, OptimisationPiece& p) {
  if (quantity > Field16Max || quantity < 0) {
    StopRun("A batch piece quantity of " + std::to_string(quantity) + " is more than the batch files hold");
    return false;
  }
  if (bin > Field16Max || bin < 0) {
    StopRun("Bin " + std::to_string(bin) + " is beyond the last bin the batch files hold");
    return false;
  }
  const SetupRecord* item = StockItemRecord(entry.StockItem);
  p = OptimisationPiece{};
  p.StockItem = entry.StockItem;
  p.Quantity = static_cast<int16_t>(quantity);
  p.EndCode1 = entry.Stock.EndCode1;
  p.EndCode2 = entry.Stock.EndCode2;
  p.EndAngle1 = entry.Stock.EndAngle1;
  p.EndAngle2 = entry.Stock.EndAngle2;
  p.CutLength = entry.Stock.CutLength;
  p.Bin = static_cast<int16_t>(bin);
  // Without a stock record the piece is still valid; its stock length and texts keep their
  // defaults.
  if (item) {
    p.StockLength = GetInt32Field(*item, StockItemRec::StockLength);
    p.BarCode = GetTextField(*item, StockItemRec::SecondCode);
    p.FinishName = PickItemName(SetupTables.Names.Finishes, GetInt16Field(*item, StockItemRec::ItemFinish), "");
    p.Description = GetTextField(*item, StockItemRec::Description);
  }
  return true;
}

// Reads the parts list that the last calculation left. For 3 units of an entry of 4 pieces from
// bin 7, bin modes up to 3 give one record of 12 pieces in bin 7; higher modes give three records
// of 4 pieces in bins 7, 8 and 9.
void WriteOptimisationPieces(int32_t bin) {
  RewindBDList();
  if (!CurrentBDRecord()) return;
  const bool labels = BatchRun.ReportKind == ReportBarLabels;
  const bool perUnit = CurrentOptimisationSettings().BinMode > 3;
  const int16_t quantity = BatchRun.ItemQuantity;
  PickList partLines;
  if (labels) {
    int32_t counter = 1;
    BuildPartLines(quantity, partLines, counter);
  }
  int32_t copy = 0;
  // The body runs once for the combined modes; only the per-unit modes repeat it, and a fault ends
  // the repeats.
  do {
    for (RewindBDList(); const PartsListEntry* entry = CurrentBDRecord(); NextBDRecord()) {
      if (entry->Kind != EntryStockItem || entry->StockItem <= 0 || !IsBarOptimisedItem(entry->StockItem)) continue;
      BatchRun.PiecesWritten = true;
      // Widened before multiplying, so an oversized product reaches the range check instead of
      // overflowing.
      const int64_t pieces = perUnit ? entry->Quantity : int64_t{quantity} * entry->Quantity;
      OptimisationPiece piece;
      // This leaves only the entry loop. The outer condition then sees the fault, and both lists
      // are still released below.
      if (!MakePieceRecord(*entry, pieces, int64_t{bin} + copy, piece)) break;
      const SetupRecord* item = StockItemRecord(entry->StockItem);
      // Must come before the piece is encoded: it supplies the position by which the label
      // printing later finds this line.
      if (labels && item && !GetFlagField(*item, StockItemRec::NoLabels) &&
          !WriteCuttingListLine(BatchRun.CuttingList, partLines, copy, BatchRun.Label, piece.CuttingListPosition))
        FatalError("Error in WriteOptimisationPieces", "BCLL.$$$ cannot be written", 0);
      AppendRecord(EncodeOptimisationPiece(piece));
    }
    ++copy;
  } while (copy < quantity && perUnit && BatchRun.Fault.empty());
  ClearBDList();
  FreePickList(partLines);
}

// Bin 0 gives pieces without contents lines, which is how the base and the common items are
// written.
void WriteItemPieces(const std::string& text, int32_t bin) {
  const int16_t quantity = BatchRun.ItemQuantity;
  if (bin > 0 && quantity > 0) {
    // The item's last bin is tested before any line goes out, so no partial run of bins is left
    // behind. Bin 32760 with 10 units would end at 32769 and is refused.
    if (int64_t{bin} + quantity - 1 > Field16Max) {
      StopRun("Bin " + std::to_string(int64_t{bin} + quantity - 1) + " is beyond the last bin the batch files hold");
      // WriteOptimisationPieces, which otherwise empties the list, is not reached on this path.
      ClearBDList();
      return;
    }
    std::string line;
    ColumnRuleLine(ReportOptions.InnerLineStyle, 0, ColumnMark(), line);
    OverwriteAt(JobStore.Order.OrderNo.str(), line, 2);
    // The cuts keep the fields apart: 22 characters from 10 end at 31, before the item text at 33,
    // and its 39 characters end at 71, before the bin at 73.
    OverwriteAt(JobStore.Order.ClientRef.str().substr(0, 22), line, 10);
    // Three units in bin 7 share one line starting "3 * " in the combined modes, and otherwise get
    // three lines with bins 7, 8 and 9.
    if (quantity > 1 && CurrentOptimisationSettings().BinMode <= 3) {
      OverwriteAt((std::to_string(quantity) + " * " + text).substr(0, 39), line, 33);
      OverwriteAt(BinText(bin), line, 73);
      AppendRecord(EncodeContentsLine(line));
    } else {
      OverwriteAt(text.substr(0, 39), line, 33);
      for (int32_t unit = 0; unit < quantity; ++unit) {
        std::string unitLine = line;
        OverwriteAt(BinText(bin + unit), unitLine, 73);
        AppendRecord(EncodeContentsLine(unitLine));
      }
    }
  }
  WriteOptimisationPieces(bin);
}

// Entry 0 of BatchNumbers with bins 0 and 1 governs the base, junctions and common items; entry 1
// with bins 2 and 3 governs the roof. The structure is freed at the end, after a stop as well, so
// it must be loaded afresh for each item.
void CollectStructurePieces(const OrderItem& item) {
  Structure& s = CurrentStructure();
  const uint8_t mode = StructureTable.DesignMode;
  const bool consOrBay = IsConservatoryMode(mode) || IsBayMode(mode);
  const bool ours = s.BatchNumbers[0] == BatchRun.BatchNumber;
  const Texts none{};
  if (consOrBay && !StopSet()) {
    if (ours) {
      CalcBase(item.Quantity, true);
      NoteStepError(StructureErrorByte(BaseErrorByte));
      // The label carries the structure's bins although the pieces themselves are written from bin
      // 0.
      SetLabelData(item, Elevation.DefaultWindow, 0, 0, s.BatchBins[0], s.BatchBins[1], none, CategoryBase, 0);
      WriteItemPieces("", 0);
    }
    // Counted even when the step belongs to another batch.
    ++BatchRun.BinCounter;
  }
  if (consOrBay && !StopSet()) {
    if (ours) {
      CalcSideJunctions(item.Quantity, true);
      NoteStepError(StructureErrorByte(SideJunctionsErrorByte));
      SetLabelData(item, Elevation.DefaultWindow, 0, 0, s.BatchBins[0], s.BatchBins[1], s.PlanComments,
                   CategoryJunctions, s.RightToLeft);
      WriteItemPieces(item.StyleName.str() + " : MISCELLANEOUS", s.BatchBins[0]);
    }
    ++BatchRun.BinCounter;
  }
  if (!StopSet()) CollectModules(item);
  // A structure without ridges has no roof step, and here the counter rises only if the roof is
  // collected.
  if (!StopSet() && !s.Ridges.Nodes.empty() && s.BatchNumbers[1] == BatchRun.BatchNumber) {
    CalcRoof(item.Quantity, true);
    NoteStepError(StructureErrorByte(RoofFailedByte));
    SetLabelData(item, Elevation.DefaultWindow, 0, 0, s.BatchBins[2], s.BatchBins[3], s.RoofComments, CategoryRoof,
                 s.RightToLeft);
    WriteItemPieces(item.StyleName.str() + " : ROOF", s.BatchBins[2]);
    ++BatchRun.BinCounter;
  }
  if (consOrBay && !StopSet()) {
    if (ours) {
      CalcCommonItems(item.Quantity, true);
      NoteStepError(StructureErrorByte(CommonItemsErrorByte));
      SetLabelData(item, Elevation.DefaultWindow, 0, 0, s.BatchBins[0], s.BatchBins[1], none, CategoryCommon, 0);
      WriteItemPieces("", 0);
    }
    ++BatchRun.BinCounter;
  }
  FreeStructure();
}

void CollectWindowPieces(const OrderItem& item) {
  // Returns before the counter moves, so a window of another batch takes no step number, unlike
  // such a module.
  if (item.Window.BatchNumber != BatchRun.BatchNumber) return;
  BoxList boxes;
  WindowSpec window;
  StyleIndexRecord style;
  ReadWindowItemDesign(item, boxes, window, style);
  DoWindowBD(item.Quantity, boxes, window, style, -1, 0, true, true);
  NoteStepError(window.Error);
  Texts texts;
  for (std::size_t n = 0; n < texts.size(); ++n) texts[n] = item.ItemText[n].str();
  SetLabelData(item, window, 0, 0, window.Bin1, window.Bin2, texts, CategoryWindow, 0);
  WriteItemPieces("WINDOW " + item.StyleName.str() + " " + GetSizeText(window), window.Bin1);
  ++BatchRun.BinCounter;
  FreeListNodes(boxes);
}

// Cancelled and Fault are not reset here: a fault in one order also keeps the items of the
// following orders from being collected.
void CollectBatchPieces(uint8_t reportKind, int32_t batchNumber, bool& piecesWritten, bool& error, const bool& stop) {
  ResetOrderTotals();
  BatchRun.ReportKind = reportKind;
  BatchRun.BatchNumber = batchNumber;
  BatchRun.BinCounter = 1;
  // The address is kept, so a change the caller makes to stop during the walk is seen. It is
  // dropped again before returning.
  BatchRun.Stop = &stop;
  BatchRun.PiecesWritten = BatchRun.Error = false;
  if (int rc = platform::OpenFile(BatchRun.Optimisation, OptimisationFilePath(), platform::FileMode::ReadWrite);
      rc != platform::IoOk)
    FatalError("Error in CollectBatchPieces", "OPTIM.$$$ cannot be opened", rc);
  if (reportKind == ReportBarLabels) {
    if (int rc = platform::OpenFile(BatchRun.CuttingList, CuttingListFilePath(), platform::FileMode::ReadWrite);
        rc != platform::IoOk)
      FatalError("Error in CollectBatchPieces", "BCLL.$$$ cannot be opened", rc);
  }
  std::vector<int32_t> items;
  {
    OrderFilesOpen open;
    if (!OrderItemRecords(OrderFiles.Items, items)) {
      LogNote(JobStore.Fault);
      BatchRun.Error = true;
    }
  }
  for (int32_t rec : items) {
    if (!Going()) break;
    ResetItemTotals();
    bool read = false;
    {
      OrderFilesOpen open;
      read = ReadOrderItem(OrderFiles.Items, rec);
    }
    if (!read) {
      LogNote(JobStore.Fault);
      BatchRun.Error = true;
      // An unreadable item ends the order, whereas an unreadable design below loses only that
      // item.
      break;
    }
    DecodeSystemChoice(JobStore.Item.Window);
    // Copied after the decoding, so the steps below work with the decoded window.
    const OrderItem item = JobStore.Item;
    BatchRun.ItemQuantity = item.Quantity;
    switch (item.ItemKind) {
      case ItemHouse:
      case ItemConservatory:
      case ItemBay:
        if (LoadStructureItem(item)) {
          CollectStructurePieces(item);
        } else {
          LogNote("The design of an item of " + JobStore.Order.OrderNo.str() + " cannot be read: " + JobStore.Fault);
          BatchRun.Error = true;
          // CollectStructurePieces frees the structure on the other path; after a failed load it
          // has to be done here.
          FreeStructure();
        }
        break;
      case ItemWindow:
        // The mode is shared, and that of an earlier structure item would otherwise still stand.
        StructureTable.DesignMode = 0;
        CollectWindowPieces(item);
        break;
      default: break;
    }
    // Keys are looked at once per item; Escape lets the item just done stand and ends the walk
    // before the next.
    if (InputDue()) {
      uint8_t ch = 0;
      GetCommand(ch);
      if (Keyboard.CommandCode == CmdEscape) BatchRun.Cancelled = true;
    }
  }
  platform::CloseFile(BatchRun.Optimisation);
  if (BatchRun.CuttingList.Handle >= 0) platform::CloseFile(BatchRun.CuttingList);
  BatchRun.Stop = nullptr;
  piecesWritten = BatchRun.PiecesWritten;
  error = BatchRun.Error;
}

}  // namespace kelvor

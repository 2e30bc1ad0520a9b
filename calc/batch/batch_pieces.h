#pragma once
// The pieces of a production batch: each order of the batch is walked item
// by item, every component that belongs to the batch is calculated again,
// and each profile piece to be cut from stock bars is written to OPTIM.$$$
// (with its cutting-list label in BCLL.$$$ for the bar labels), beside the
// lines of the batch's contents list. Bin numbers follow the bin mode: up to
// 3 one bin per order item with the quantities multiplied, above 3 one bin
// and one set of pieces per unit.
#include <cstdint>
#include <string>

#include "calc/batch/batch_files.h"
#include "calc/partslist/parts_list_entry.h"
#include "documents/template_fields.h"
#include "foundation/pick_lists.h"
#include "jobs/job_records.h"
#include "platform/dos_files.h"

namespace kelvor {

// The run over the orders of one batch.
struct BatchRunState {
  uint8_t ReportKind = 0;
  int32_t BatchNumber = 0;
  int32_t BinCounter = 1;   // from 1 for each order, one up after each step that counts
  int16_t ItemQuantity = 0;  // of the order item being collected
  bool Cancelled = false;    // Escape typed during the walk: no report follows
  // Why the run stopped when a piece quantity or a bin went beyond what the
  // batch files' 16-bit fields hold (the run is then cancelled); "" else.
  std::string Fault;
  bool PiecesWritten = false;
  bool Error = false;
  const bool* Stop = nullptr;
  platform::DosFile Optimisation;
  platform::DosFile CuttingList;  // open only for the bar labels
  LabelDataRecord Label;
};
extern BatchRunState BatchRun;

// A new batch run: nothing cancelled, no fault, and the two files made
// empty (false when they cannot be made).
bool StartBatchRun();

// One order of the batch, the working order of the job store: its items in
// chain order while Stop is clear and the run is not cancelled.
void CollectBatchPieces(uint8_t reportKind, int32_t batchNumber, bool& piecesWritten, bool& error, const bool& stop);

// The current structure item (loaded and made whole) or window item, as the
// batch walk collects them.
void CollectStructurePieces(const OrderItem& item);
void CollectWindowPieces(const OrderItem& item);

// The contents lines of a component of the order item (Bin above 0), then
// the bar pieces its calculation listed, and that list cleared.
void WriteItemPieces(const std::string& text, int32_t bin);
void WriteOptimisationPieces(int32_t bin);

// The piece record of a calculated entry of a bar item: Quantity pieces in
// Bin. False (Fault set) when either does not fit its 16-bit field.
bool MakePieceRecord(const PartsListEntry& entry, int64_t quantity, int64_t bin, OptimisationPiece& piece);

}  // namespace kelvor

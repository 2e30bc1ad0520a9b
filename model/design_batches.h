#pragma once
// Taking an order out of a production batch: the batch assignments that the
// order's items carry, in their window descriptors and in the design chains
// of their structures, cleared in the job store.
#include <cstdint>
#include <string>
#include <vector>

#include "model/structures.h"

namespace kelvor {

// A production unit of an order: a window item; or of a house,
// conservatory or bay item its miscellaneous parts (its record of serial
// 2), each module with a window (a box chain and a height), and its roof
// when it has one. Each keeps
// its bins and batch number in one record of the job store.
enum class BatchUnitPart { Window, Miscellaneous, Module, Roof };
struct BatchUnit {
  int32_t ItemRecord = 0;
  uint8_t ItemKind = 0;
  int16_t Quantity = 0;    // of its order item
  std::string StyleName;   // of its order item
  BatchUnitPart Part = BatchUnitPart::Window;
  WindowSpec Window;       // a window item's or module's window
  int32_t Record = 0;      // the record holding the assignment (item, or design record)
  int At = 0;              // where in that record: bin 1, bin 2, batch number
  int16_t FirstBin = 0;
  int16_t LastBin = 0;
  int32_t Batch = 0;
};
// The units of the order's chain from FirstItem, in order, with the job
// store open; a damaged item chain or design chain gives the units before
// the damage (noted on the error log).
std::vector<BatchUnit> OrderBatchUnits(int32_t firstItem);
// Unit's bins and batch number set and its record written back (store
// open).
void SetUnitBatch(const BatchUnit& unit, int16_t firstBin, int16_t lastBin, int32_t batch);

// With the job store open: every item of the order's chain from FirstItem
// whose batch number matches Batch (equal, or either is 0) loses its bins
// and batch number: a window item in its descriptor, a house, conservatory
// or bay item in its design chain (the second assignment of header 1, the
// first of header 2, and each windowed module's descriptor). Every changed
// record is written back. A damaged item chain is followed as far as it is
// sound, a damaged design chain left as it is; both are noted on the error
// log.
void ClearBatchNumbers(int32_t firstItem, int32_t batch);

}  // namespace kelvor

#pragma once
// Taking an order out of a production batch: the batch assignments that the
// order's items carry, in their window descriptors and in the design chains
// of their structures, cleared in the job store.
#include <cstdint>

namespace kelvor {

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

#pragma once
// The batch screen, the second entry of the jobs menu: the orders (or their
// production units) page by page from the first order with units not yet
// in a batch, with a tick each. F6 puts the ticked orders and units into a
// new batch numbered from KVRBATCH, each unit given its bins by the bin
// mode; F8 deletes a batch again; F3 prints a report of a batch. One station
// is on the batch screen at a time (resource 6), never beside the invoice
// run or the customer records.
#include <cstdint>
#include <string>

#include "jobs/pending_orders.h"
#include "model/design_batches.h"

namespace kelvor {

// The menu entry.
void BatchScreen();

// The resource lock and the test of the wait before the screen: resource 6
// is taken when the invoice run (resource 7) and the customer records
// (activity group 1) are not in use at any station; when they are, what
// was taken is given back.
bool BatchScreenMayStart();

// Box 235 asks; on accept the selected units that are not yet batched go
// into a new batch. Its number (six digits) becomes the reports' batch
// number.
void CreateBatch(const OrderSelection& selection);
// The batch number asked for (dialog 225, until one that exists is typed),
// then every unit of the batch cleared and its orders back among those
// with units to batch.
void DeleteBatch();
// The batch number asked for, then a report of the list chosen printed for
// the batch.
void BatchReports();
// Report Kind of the batch whose number the reports dialog holds: the
// optimised reports from the pieces of the batch's units, the others per
// order restricted to the batch. Printed, Errors and Aborted say what
// happened.
void RunBatchReport(uint8_t kind, int32_t glassSupplier, bool& printed, bool& errors, bool& aborted);

// "HOUSE : MISCELLANEOUS", "CON : ROOF", "WIN : " and the window's style
// title: how a unit is named on the page by unit.
std::string UnitDescription(const BatchUnit& unit);
// The row of an order on the page by order (its units given): the batch
// column six digits when all units carry one batch, blanks when none is
// batched, asterisks when they differ.
std::string OrderRowText(const std::string& orderNo, const std::string& clientRef,
                         const std::vector<BatchUnit>& units);
std::string UnitRowText(const std::string& orderNo, const BatchUnit& unit);

}  // namespace kelvor

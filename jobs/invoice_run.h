#pragma once
// The invoice run, the third entry of the jobs menu: the orders page by page
// from the first one not invoiced, with a tick each; F3 invoices the ticked
// orders. A ticked order without an invoice gets the next invoice number, an
// audit line, its printed invoice, its lines in the accounts exports and its
// gross added to the customer's invoiced total, and leaves the orders not
// invoiced; one that has an invoice is only printed again. One station runs
// invoices at a time (resource 7), never beside the batch screen or the
// customer records.
#include <cstdint>

#include "jobs/pending_orders.h"

namespace kelvor {

// The menu entry.
void InvoiceRun();

// F3 of the screen: the printer asked for and tested, then InvoiceOrders.
void InvoiceProcess(const OrderSelection& selection, bool& redraw);
// Each order of Selection in turn while output is on and the operator has
// not escaped. Stopped: the run was escaped; Failed: an invoice was not
// made or not printed.
void InvoiceOrders(const OrderSelection& selection, bool& stopped, bool& failed);

// The order of that number into the working copy; false when tree 7 does
// not hold it or it cannot be read.
bool FindOrderByNumber(int32_t number);

// The resource lock and the test of the wait before the run: resource 7 is
// taken when the batch screen (resource 6) and the customer records
// (activity group 1) are not in use at any station; when they are, what
// was taken is given back.
bool InvoiceRunMayStart();

}  // namespace kelvor

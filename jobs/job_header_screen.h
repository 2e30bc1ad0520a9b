#pragma once
// The job header screen: one quote or order of the current customer on a
// form, with the keys that print it, total it, copy, convert or delete it,
// and open its items, extras and discounts.
#include <string>
#include <span>
#include <vector>

#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"

namespace kelvor {

// The screen on the working copy; with no current order a new quote of the
// current customer.
void JobHeaderScreen();

// The form of the working order: resource 128 (quote) or 129 (order), the
// custom lines not in use removed and the others captioned with their
// names; Ids receives each line's id.
void LoadJobHeaderForm(FormLineList& form, std::vector<int>& ids);
// The form read back into the working order; the custom texts emptied
// first, HasCustomTexts set when any custom line is filled.
void StoreJobHeaderForm(const FormLineList& form, const std::vector<int>& ids);
// The first line (from 1) of the form that cannot be kept: a required date
// that is no date, a discount above 100; 0 when there is none.
int RefusedJobHeaderLine(const FormLineList& form, const std::vector<int>& ids);

// The entries of the working order's report list that it can print, each
// with its report kind as value: list 206 for a quote, 207 for an order, 208
// once invoiced; the custom reports' lines named after the custom reports
// and left out when not defined; without items only the quote, the order
// confirmation and the invoice.
PickList OfferedReports(bool hasItems);
// The report list of resource Res, entry N (from the list's second item)
// of kind Kinds[N - 1]: the first item marks the custom report entries,
// shown with the custom reports' names and left out when not defined; empty
// entries are left out, and without items all but the quote, the order
// confirmation and the invoice.
PickList ReportList(int16_t res, std::span<const uint8_t> kinds, bool hasItems);
// F3: the report list of the order and the document chosen printed.
void ChooseReport();

}  // namespace kelvor

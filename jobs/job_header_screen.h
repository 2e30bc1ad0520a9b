#pragma once
// The job header screen: one quote or order of the current customer on a
// form, with the keys that print it, total it, copy, convert or delete it,
// and open its items, extras and discounts.
#include <string>
#include <vector>

#include "foundation/form_lines.h"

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

// F3: the report list of the order and the document chosen printed.
void ChooseReport();

}  // namespace kelvor

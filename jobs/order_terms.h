#pragma once
// The extras and the discounts of the working order on screens of their
// own, and the discounts form shared with the customer's discounts.
#include <string>

#include "foundation/form_lines.h"
#include "jobs/job_records.h"

namespace kelvor {

// The extras entry screen (F4 of the job header screen).
void ExtrasScreen();
// The order discounts entry screen (F6); the items are re-priced after a
// change.
void DiscountsScreen();

// The discounts form: line N the percentage of discount code N, captioned
// with the code's name; one line for each of the setup's discount codes.
void LoadDiscountForm(const DiscountPercents& block, FormLineList& form);
// Block := the percentages of the form; Present := any differs from 0.
void StoreDiscountForm(DiscountPercents& block, bool& present, const FormLineList& form);

// The extras form of the working order (ten rows of four fields), and back:
// the extras emptied, then every row read; HasExtras set when any field is
// filled.
void LoadExtrasForm(FormLineList& form);
void StoreExtrasForm(const FormLineList& form);

// The first line of Form that cannot be stored (a discount above 100, an
// extras quantity beyond 16 bits): its number from 1, or 0 when all can.
int RefusedDiscountLine(const FormLineList& form);
int RefusedExtrasLine(const FormLineList& form);

}  // namespace kelvor

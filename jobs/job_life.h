#pragma once
// The life of a quote or order in the working copy: a new quote of the
// current customer, the quote made an order, a copy as a new quote or
// order, and the deletion of a quote with everything it holds.
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"

namespace kelvor {

// The defaults of new quotes and orders: the unit shape, dimensions, contact
// and contact telephone of a new quote, and the days from the order date to
// the order's and the works' required dates (-1: no date).
struct OrderDefaultsState {
  std::array<CountedText<20>, 4> Texts;
  int32_t OrderLeadDays = -1;
  int32_t WorksLeadDays = -1;
};
extern OrderDefaultsState OrderDefaults;
void InitOrderDefaults();

// A new quote of the working customer in the working copy: the next quote
// number, today's date and time, the defaults, the company address to
// deliver to, the customer's discounts. Nothing is written.
void NewQuote();
// The working quote becomes an order: the next order number entered in the
// order trees, today's date and time, the required dates from the lead
// days. The caller writes the order.
void QuoteToOrder();
// After message box 45 (a quote) or 46 (an order) is accepted, the working
// order becomes a new copy of itself with the current customer: a new quote
// number (and order number with the required dates set again for an
// order), not printed, every item and design copied into new records, its
// windows' batch marks cleared, written as a new order. False when it was
// not copied.
bool CopyAsNew();
// The copy itself, without the question.
bool CopyOrderAsNew();
// After message box 87 is accepted, the working quote, its items, their
// designs and its blocks are freed and its index entries removed; refused
// with message box 254 for a locked printed order. True when it was deleted.
bool DeleteQuote();
// The deletion itself, without the questions.
void DeleteWorkingQuote();

}  // namespace kelvor

#pragma once
// The extras and the discounts of the working order on screens of their
// own, and the discounts form shared with the customer's discounts.
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"
#include "jobs/job_records.h"

namespace kelvor {

// What a terms screen does with its form: Store keeps it (and writes what
// holds it), Clear empties the block (and writes it when it was stored);
// F1 stores and shows the order totals where Totals is set; LeaveKey and
// Esc store a changed form and leave, F9 leaves without storing (message
// box 20 asks when the form changed), F11 empties after DeleteBox asks.
struct TermsScreenOps {
  int (*Refused)(const FormLineList&) = nullptr;
  void (*Store)(const FormLineList&) = nullptr;
  void (*Clear)() = nullptr;
  uint8_t LeaveKey = 0;
  int DeleteBox = 0;
  bool Totals = true;
  bool JobTitle = true;  // the title line shows the working order's number
};
// The screen with Title and KeyBar and the form in a window until it is
// left; a line that cannot be stored beeps, gets its previous text back and
// takes the cursor.
void RunTermsScreen(const std::string& title, int16_t keyBar, FormLineList& form, const DisplayLineList& display,
                    const TermsScreenOps& ops);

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

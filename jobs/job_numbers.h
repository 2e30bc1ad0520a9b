#pragma once
// The numbers and texts of a job: quote, order, invoice and batch numbers
// from the counters of the data directory, the prefix of printed numbers,
// the audit log of invoice runs, and the checks of what is typed into a
// customer's discount and into a quantity.
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"

namespace kelvor {

// The counters: files of the data directory named with ".NUM".
constexpr const char* QuoteCounter = "KVRQUOTE";
constexpr const char* OrderCounter = "KVRORDER";
constexpr const char* InvoiceCounter = "KVRINV";
constexpr const char* BatchCounter = "KVRBATCH";

constexpr const char* AuditLogName = "KVRAUDIT.DAT";

// Number := the next number of counter Name as six digits, taken under
// group lock 5, which is waited for and given back.
void GetNextNumber(const std::string& name, CountedText<12>& number);

// The first character of the working header's number prefix ("0" when it
// has none) followed by Number: how every quote and order number prints.
std::string PrefixJobNo(const std::string& number);

// Appends "DD:MM:YY HH:MM " and Text as one line to the audit log in the
// data directory, creating the log only when it is missing.
void WriteAudit(const std::string& text);

// A customer's discount is a whole number: the integer part of what was
// typed.
double CustomerDiscountFromText(const std::string& typed);
// Quantity := the whole number typed, when it is one that a 16-bit
// quantity holds; false, with Quantity unchanged, otherwise.
bool QuantityFromText(const std::string& typed, int16_t& quantity);

}  // namespace kelvor

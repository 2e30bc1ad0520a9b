#pragma once
// The company setups menu's screens: COMPANY DETAILS (the name and address
// that the documents head their pages with, the name also on the setup
// file's first line), ACCOUNTS DETAILS (the accounts link: its directories,
// which link is in use, the two tax percentages), MISCELLANEOUS (a text, the
// catalogue and price-grid numbers and four switches) and the five custom
// fields of a job, each a name ("BLANK" when not in use) and a show flag.
// Each is a single-record screen over the fixed settings of the setup file;
// what it stores is saved with the setup when SETUPS ends with the changes
// kept.
#include <cstdint>

namespace kelvor {

constexpr int16_t CompanyDetailsForm = 178;
constexpr int16_t AccountsDetailsForm = 189;
constexpr int16_t MiscellaneousForm = 190;
constexpr int16_t CustomFieldForm = 901;
constexpr int16_t CustomFieldsMenuRes = 689;
constexpr int CustomFieldsSlot = 91;
// The accounts links offered, by the number AccountsLinkKind holds.
constexpr int AccountsLinkList = 685;

// The menu operations of items 1 to 4 of the company setups menu.
bool CompanyDetailsSetup();
bool AccountsDetailsSetup();
bool MiscellaneousSetup();
bool CustomFieldsMenu();
// CUSTOM FIELD n for the row in SetupPages.SetupPageRecord.
bool CustomFieldSetup();

}  // namespace kelvor

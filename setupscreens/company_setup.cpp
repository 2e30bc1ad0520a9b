/*
 * Moves the company-wide settings between FixedBlocks and a handful of single-record forms. Each
 * screen passes RunSettingsScreen a load routine that fills the numbered lines and a store routine
 * that writes them back, returning 0 or the number of the line it refuses. Load and store of a
 * screen must agree on the line numbers, and where there are several fields of one kind both walk
 * the same table to keep them in step. The custom field screen also depends on SetupPages, which
 * says which of the five fields is meant.
 */
#include "setupscreens/company_setup.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

// Company texts 2 to 10: the name, the five address lines and the three
// heading lines, in the order of the form.
std::array<CountedText<40>*, 9> CompanyTexts() {
  // The texts are handed out as pointers into FixedBlocks, so assigning through them changes the
  // settings themselves. The order here fixes which form line each text gets.
  CompanyDetails& c = FixedBlocks.Company;
  return {&c.Name,       &c.Address[0],      &c.Address[1],      &c.Address[2],     &c.Address[3],
          &c.Address[4], &c.HeadingLines[0], &c.HeadingLines[1], &c.HeadingLines[2]};
}

void LoadCompanyDetails(SetupScreenRec& rec) {
  int n = 0;
  for (CountedText<40>* text : CompanyTexts()) SetLine(rec, ++n, text->str());
}

int StoreCompanyDetails(SetupScreenRec& rec) {
  int n = 0;
  for (CountedText<40>* text : CompanyTexts()) *text = LineText(rec, ++n);
  return 0;
}

constexpr int AccountsLinkLine = 4;

void PickAccountsLink(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "ACCOUNTS LINK", AccountsLinkList, false);
}

void LoadAccountsDetails(SetupScreenRec& rec) {
  CompanyDetails& c = FixedBlocks.Company;
  for (int i = 0; i < 3; ++i) SetLine(rec, i + 1, c.AccountsLink[static_cast<std::size_t>(i)].str());
  // The kind is kept as a number but shown as its text from the list; the store turns the text
  // back into its position.
  SetLine(rec, AccountsLinkLine, ItemOfList(AccountsLinkList, c.AccountsLinkKind));
  PickValueOf(rec, 1) = static_cast<int16_t>(c.AccountsLinkKind);  // the list opens at the link in use
  SetRealLine(rec, 5, c.SecondRate);
  SetRealLine(rec, 6, c.TaxRate);
  SetLine(rec, 7, c.Department.str());
}

int StoreAccountsDetails(SetupScreenRec& rec) {
  CompanyDetails& c = FixedBlocks.Company;
  for (int i = 0; i < 3; ++i) c.AccountsLink[static_cast<std::size_t>(i)] = LineText(rec, i + 1);
  // A text not found gives a negative position, which is kept as 0.
  c.AccountsLinkKind = std::max(PositionInList(AccountsLinkList, LineText(rec, AccountsLinkLine)), 0);
  c.SecondRate = TextToReal(LineText(rec, 5));
  c.TaxRate = TextToReal(LineText(rec, 6));
  c.Department = LineText(rec, 7);
  return 0;
}

// MISCELLANEOUS lines 2 to 4: the catalogue byte and two 16-bit integers.
struct NumberLine {
  int Line;
  int32_t Lo, Hi;
  // A pointer to member, so that one loop can load, check and store the three numbers.
  int32_t CompanyDetails::*Field;
};
constexpr std::array<NumberLine, 3> MiscNumbers = {{
    {2, 0, 255, &CompanyDetails::CatalogueIndent},
    {3, -32768, 32767, &CompanyDetails::PriceGridStep},
    {4, -32768, 32767, &CompanyDetails::MiscNumber},
}};

// Lines 5 to 8.
std::array<bool*, 4> MiscSwitches() {
  return {&FixedBlocks.Toggles10[5], &FixedBlocks.Toggles10[6], &FixedBlocks.Misc.WindowDesignerFlag,
          &FixedBlocks.Toggles40[39]};
}

void LoadMiscellaneous(SetupScreenRec& rec) {
  CompanyDetails& c = FixedBlocks.Company;
  SetLine(rec, 1, c.CatalogueText.str());
  for (const NumberLine& n : MiscNumbers) SetLine(rec, n.Line, std::to_string(c.*n.Field));
  int line = 5;
  for (bool* flag : MiscSwitches()) SetLine(rec, line++, *flag ? "Y" : "N");
}

int StoreMiscellaneous(SetupScreenRec& rec) {
  for (const NumberLine& n : MiscNumbers)
    if (!WholeNumberFits(LineText(rec, n.Line), n.Lo, n.Hi)) return n.Line;
  CompanyDetails& c = FixedBlocks.Company;
  c.CatalogueText = LineText(rec, 1);
  for (const NumberLine& n : MiscNumbers) c.*n.Field = LineLong(rec, n.Line);
  int line = 5;
  // Only "Y" switches a flag on; other text, a blank included, switches it off.
  for (bool* flag : MiscSwitches()) *flag = LineText(rec, line++) == "Y";
  return 0;
}

CustomField& CurrentField() {
  // Held within 1 to 5 so that the index stays inside the array: record 0 gives the first field
  // and record 7 the fifth.
  int n = std::clamp<int>(SetupPages.SetupPageRecord, 1, 5);
  return FixedBlocks.Custom.Fields[static_cast<std::size_t>(n - 1)];
}

void LoadCustomField(SetupScreenRec& rec) {
  SetLine(rec, 1, CurrentField().Name.str());
  SetLine(rec, 2, CurrentField().Flag ? "Y" : "N");
}

int StoreCustomField(SetupScreenRec& rec) {
  CurrentField().Name = LineText(rec, 1);
  CurrentField().Flag = LineText(rec, 2) == "Y";
  return 0;
}

}  // namespace

bool CompanyDetailsSetup() {
  RunSettingsScreen("COMPANY DETAILS", CompanyDetailsForm, false, LoadCompanyDetails, StoreCompanyDetails);
  return false;
}

bool AccountsDetailsSetup() {
  // Only the accounts link is chosen from a list, so one picker serves the whole form.
  const std::array<FieldPicker, 1> pickers = {PickAccountsLink};
  RunSettingsScreen("ACCOUNTS DETAILS", AccountsDetailsForm, false, LoadAccountsDetails, StoreAccountsDetails,
                    pickers);
  return false;
}

bool MiscellaneousSetup() {
  RunSettingsScreen("MISCELLANEOUS", MiscellaneousForm, false, LoadMiscellaneous, StoreMiscellaneous);
  return false;
}

bool CustomFieldSetup() {
  RunSettingsScreen("CUSTOM REPORT DETAILS", CustomFieldForm, false, LoadCustomField, StoreCustomField);
  return false;
}

bool CustomFieldsMenu() {
  return NumberedMenu<CustomFieldSetup>("CUSTOM FIELDS", CustomFieldsMenuRes, CustomFieldsSlot);
}

}  // namespace kelvor

/*
 * Asks for everything a printed style catalogue needs and then hands two style lists to the print
 * hook. The first dialog copies the session settings into its form and back again when accepted;
 * its switches decide how the two lists are filled. A price list also needs at least one marked
 * system, and those marks are kept in the system records rather than passed on. Each step reads
 * the keyboard's command code left by the one before, so their order matters.
 */
#include "editors/styles/catalogue_choices.h"

#include <algorithm>
#include <string>

#include "documents/catalogue_hooks.h"
#include "documents/report_jobs.h"
#include "documents/report_run.h"
#include "editors/design/style_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_work.h"
#include "foundation/form_lines.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int CatalogueDialog = 61;
constexpr int SystemsDialog = 104;

// Dialog 61: four titles, the copies, four yes/no lines.
constexpr int CopiesLine = 5, AllStylesLine = 6, ChooseStylesLine = 7, FirstOptionLine = 8, SecondOptionLine = 9;

void SetField(int n, const std::string& text) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) line->Text = text;
}
std::string FieldText(int n) { return FormLineText(Dialogs.FormLines, n, ""); }

int ShowCatalogueChoices() {
  const SessionSettings& s = SessionVars.Settings;
  for (int n = 1; n <= 4; ++n) SetField(n, s.CatalogueTexts[static_cast<std::size_t>(n - 1)].str());
  // A stored count of 0 is shown as 1, matching what is taken back from the form.
  SetField(CopiesLine, std::to_string(std::max<int>(s.CatalogueSetting, 1)));
  SetField(AllStylesLine, BoolToYN(s.CatalogueSwitches[0]));
  SetField(ChooseStylesLine, BoolToYN(s.CatalogueSwitches[1]));
  SetField(FirstOptionLine, BoolToYN(s.CatalogueLayout != 0));
  SetField(SecondOptionLine, BoolToYN(s.CatalogueToolSwitch));
  return 0;
}

// Copies of 0 (or none typed) print one.
int TakeCatalogueChoices() {
  // On any other command the settings stay as they were, so a cancelled dialog changes nothing.
  if (Keyboard.CommandCode != CmdAccept) return 0;
  SessionSettings& s = SessionVars.Settings;
  for (int n = 1; n <= 4; ++n) s.CatalogueTexts[static_cast<std::size_t>(n - 1)] = FieldText(n);
  const double copies = TextToReal(FieldText(CopiesLine));
  // The count is limited before the cast because the setting is a single byte: 300 typed becomes
  // 255, and 2.7 becomes 2.
  s.CatalogueSetting = static_cast<uint8_t>(std::clamp(copies, 1.0, 255.0));
  s.CatalogueSwitches[0] = YNToBool(FieldText(AllStylesLine));
  s.CatalogueSwitches[1] = YNToBool(FieldText(ChooseStylesLine));
  s.CatalogueLayout = YNToBool(FieldText(FirstOptionLine)) ? 1 : 0;
  s.CatalogueToolSwitch = YNToBool(FieldText(SecondOptionLine));
  return 0;
}

std::string SystemText(int32_t n) {
  std::string text = PickItemText(SetupTables.Names.PLSystems, n, "");
  // A system without an item text is shown by its name instead.
  return text.empty() ? PickItemName(SetupTables.Names.PLSystems, n, "") : text;
}

// The form of dialog 104: two yes/no lines a system.
int BuildSystemsForm() {
  FreeFormLines(Dialogs.FormLines);
  std::size_t longest = 0;
  // All answers stand in one column, so the longest system text has to be known before the first
  // line is built.
  for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n) longest = std::max(longest, SystemText(n).size());
  const int column = static_cast<int>(longest) + 9 + 2;
  for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n)
    for (int glazed = 0; glazed < 2; ++glazed) {
      FormLine line;
      // System n takes rows 2n - 1 and 2n, glazed first: system 3 has rows 5 and 6.
      // TakeSystemMarks relies on this order.
      line.Row = static_cast<int16_t>(2 * n - 1 + glazed);
      line.Column = static_cast<uint8_t>(column);
      line.Width = 1;
      line.Kind = '!';
      line.Fresh = 1;
      line.Text = "N";
      PromptBlock prompt;
      prompt.Row = line.Row;
      prompt.Column = 2;
      prompt.Text = SystemText(n) + (glazed == 0 ? " GLAZED" : " UN-GLAZED");
      line.Prompt = prompt;
      AppendFormLine(Dialogs.FormLines, line);
    }
  return 0;
}

// The marks from the form as accepted.
int TakeSystemMarks() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  int line = 1;
  for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n)
    for (int glazed = 0; glazed < 2; ++glazed) {
      // The line number advances even when the system has no record, so the answers of later
      // systems stay matched to their own lines.
      const bool on = YNToBool(FieldText(line++));
      if (SetupRecord* rec = TableRecord(SetupTables.PLSystems, n)) SetFlagField(*rec, PLSystemRec::Marks + glazed, on);
    }
  return 0;
}

}  // namespace

bool ChooseCatalogueSystems() {
  // Marks from an earlier catalogue are cleared first. They then agree with the form, which starts
  // with N on each line, and a cancelled dialog leaves none set.
  for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n)
    if (SetupRecord* rec = TableRecord(SetupTables.PLSystems, n)) {
      SetFlagField(*rec, PLSystemRec::Marks, false);
      SetFlagField(*rec, PLSystemRec::Marks + 1, false);
    }
  BuildSystemsForm();
  DialogCall call;
  call.Number = SystemsDialog;
  call.Check = TakeSystemMarks;
  RunDialog(call);
  if (Keyboard.CommandCode != CmdAccept) return false;
  // Accepting the form with every line at N still gives false, since no system would have a price
  // list to show.
  for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n)
    if (const SetupRecord* rec = TableRecord(SetupTables.PLSystems, n))
      if (GetFlagField(*rec, PLSystemRec::Marks) || GetFlagField(*rec, PLSystemRec::Marks + 1)) return true;
  return false;
}

void PrintCatalogueChoices() {
  BlankSideButtons();
  DrawScreenFrame("PRINT CATALOGUE");
  SetWorkView();
  ClearTextWindow(Screen.WorkWindow, 0);
  // Leaving here skips LeaveActivity at the end, which is reached only once the guard has been
  // obtained.
  if (!WaitForCatalogueGuard()) return;
  DialogCall call;
  call.Number = CatalogueDialog;
  call.Init = ShowCatalogueChoices;
  call.Check = TakeCatalogueChoices;
  RunDialog(call);
  if (Keyboard.CommandCode == CmdAccept) {
    const SessionSettings& s = SessionVars.Settings;
    const PickList candidates;
    PickList styleList, priceList;
    // The two lists are independent: this switch adds a style list, while the next one only
    // decides whether the price list takes all styles or those picked in the grid.
    if (s.CatalogueSwitches[1])
      MarkStylesInGrid("SELECT STYLES FOR STYLE LIST", candidates, WindowSpec{}, "", styleList);
    if (s.CatalogueSwitches[0])
      ListStyles(StyleCategoryAll, priceList);
    else
      MarkStylesInGrid("SELECTS STYLES FOR PRICE LIST", candidates, WindowSpec{}, "", priceList);
    // With no system chosen only the price list is dropped; a style list already picked can still
    // be printed.
    if (!priceList.Nodes.empty() && !ChooseCatalogueSystems()) FreeListNodes(priceList);
    // With both lists empty there is nothing to print, so the printer is not asked about.
    if (!styleList.Nodes.empty() || !priceList.Nodes.empty()) {
      bool setupChanged = false;
      PrinterNotReady(ReportStyleCatalogue, setupChanged);
      if (Keyboard.CommandCode == CmdAccept) CatalogueHooks.PrintStyleCatalogue(styleList, priceList);
    }
  }
  // Reached after a cancelled dialog as well as after printing, so the activity is left on both
  // paths.
  LeaveActivity(ActivityCatalogue);
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor

/*
 * Composes a design's title from its shortened name and its structure type, and writes it on the
 * title window. The design mode decides the place: a library design has the line to itself, while
 * a job's item shares it with the job number on the left.
 */
#include "editors/views/design_titles.h"

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store.h"
#include "model/design_selection.h"
#include "model/structures.h"
#include "setupdata/setup_tables.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

std::string DesignTitleText(const std::string& name, int32_t type, bool pad) {
  const std::string shown = name.substr(0, 12);
  return (pad ? PadRight(shown, 12) : shown) + " " + PickItemText(SetupTables.Names.ConsSystems, type, "");
}

namespace {

// The text marks of a coded line: centred, underlined.
constexpr char Centred = '\x03';
constexpr char Underlined = '\x15';

}  // namespace

void WriteDesignTitle() {
  const int win = Screen.TitleWindow;
  // Both lines are blanked first, so a shorter title leaves no tail of the one before.
  for (int line : {1, 2}) {
    SetWindowCursor(win, 1, line);
    ClearWindowLine(win);
  }
  const std::string text = DesignTitleText(DesignSelection.DesignName.str(), CurrentStructure().TypeNumber, false);
  if (IsLibraryMode(StructureTable.DesignMode)) {
    SetWindowCursor(win, 1, 1);
    WindowWriteCoded(win, std::string{Centred, Underlined} + text);
    return;
  }
  // The mark character is not in the length. In a window of 80 columns a text of 20 characters
  // starts at column 59 and ends at 78.
  const int column = Windows.Slots[win].Columns - static_cast<int>(text.size()) - 1;
  SetWindowCursor(win, column, 1);
  WindowWriteCoded(win, std::string(1, Underlined) + text);
  ShowJobNumberTitle();
}

void ShowJobNumberTitle() {
  const OrderRecord& order = JobStore.Order;
  const std::string text = order.QuoteMode ? "QUOTE NO. : " + PrefixJobNo(order.QuoteNo.str())
                                           : "ORDER NO. : " + PrefixJobNo(order.OrderNo.str());
  // Starts at column 2 and does not clear the line, so the design's title beside it stays.
  SetWindowCursor(Screen.TitleWindow, 2, 1);
  WindowWriteCoded(Screen.TitleWindow, std::string(1, Underlined) + text);
}

void InitPlanView() { DesignSelection.DesignName = ""; }

}  // namespace kelvor

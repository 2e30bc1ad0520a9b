#include "setupscreens/paper_lengths_setup.h"

#include <algorithm>
#include <string>

#include "foundation/lists.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

namespace {

// The form's lines come three to a report kind, from the kind in
// SetupPageRecord to the last kind the form has lines for.
int LastKindShown(const SetupScreenRec& rec) {
  int first = SetupPages.SetupPageRecord;
  return std::min(ReportKindCount, first - 1 + CountListNodes(rec.FormLines) / 3);
}

ReportPaperLengths::Kind& KindOf(int k) { return FixedBlocks.PaperLengths.Kinds[static_cast<std::size_t>(k - 1)]; }

void LoadPaperLengths(SetupScreenRec& rec) {
  int line = 1;
  for (int k = SetupPages.SetupPageRecord; k <= LastKindShown(rec); ++k) {
    const ReportPaperLengths::Kind& kind = KindOf(k);
    for (int32_t v : {kind.PageLength, kind.NormalWidth, kind.CondensedWidth}) SetLine(rec, line++, std::to_string(v));
  }
}

// Every value is a 16-bit length that cannot be negative; a narrow
// condensed width is stored, then shown as the line to mend.
int StorePaperLengths(SetupScreenRec& rec) {
  const int first = SetupPages.SetupPageRecord;
  const int last = LastKindShown(rec);
  const int lines = (last - first + 1) * 3;
  for (int line = 1; line <= lines; ++line)
    if (!WholeNumberFits(LineText(rec, line), 0, 32767)) return line;
  int narrow = 0;
  int line = 1;
  for (int k = first; k <= last; ++k, line += 3) {
    ReportPaperLengths::Kind& kind = KindOf(k);
    kind.PageLength = LineLong(rec, line);
    kind.NormalWidth = LineLong(rec, line + 1);
    kind.CondensedWidth = LineLong(rec, line + 2);
    if (narrow == 0 && kind.CondensedWidth < kind.NormalWidth) narrow = line + 2;
  }
  SizePageBuffer();
  return narrow;
}

void RunPaperLengths(int16_t firstKind, int16_t form) {
  SetupPages.SetupPageRecord = firstKind;
  RunSettingsScreen("REPORT PAPER LENGTHS", form, false, LoadPaperLengths, StorePaperLengths, {}, PaperLengthsText);
}

}  // namespace

bool PaperLengthsSetup1() {
  RunPaperLengths(1, PaperLengthsForm1);
  return false;
}

bool PaperLengthsSetup2() {
  RunPaperLengths(11, PaperLengthsForm2);
  return false;
}

}  // namespace kelvor

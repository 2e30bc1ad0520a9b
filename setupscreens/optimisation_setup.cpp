#include "setupscreens/optimisation_setup.h"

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

constexpr int TypeLine = 1;

void PickOptimisationType(std::string& text, SetupScreenRec& rec) {
  PickTextList(text, rec, "SELECT TYPE", OptimisationTypeList, false);
}

// Lines 2 to 14, each one setting of the miscellaneous block.
struct OptimisationLine {
  // Each entry sets one of the three pointers, and the one that is not null decides how the line's
  // text is made and read.
  double* Real = nullptr;
  int32_t* Number = nullptr;  // a 16-bit integer
  bool* Flag = nullptr;
};

std::array<OptimisationLine, 13> OptimisationLines() {
  MiscSettings& m = FixedBlocks.Misc;
  return {{
      {.Real = &m.SawCut1},
      {.Real = &m.SawCut2},
      {.Flag = &m.BarLengthFlag},
      {.Flag = &m.OptimisationFlags[3]},
      {.Flag = &m.OptimisationFlags[2]},
      {.Flag = &m.OptimisationFlags[1]},
      {.Flag = &m.OptimisationFlags[0]},
      {.Real = &m.OptimisationValue},
      {.Real = &m.BarOptimiserValue},
      {.Number = &m.FillDepthLimit},
      {.Number = &m.FillLimit2},
      {.Flag = &m.OptimisationReportFlags[0]},
      {.Flag = &m.OptimisationReportFlags[1]},
  }};
}

void LoadOptimisation(SetupScreenRec& rec) {
  ShowChoice(rec, TypeLine, OptimisationTypeList, FixedBlocks.Misc.OptimisationNumber);
  int n = TypeLine;
  for (const OptimisationLine& l : OptimisationLines()) {
    ++n;
    if (l.Real) SetRealLine(rec, n, *l.Real);
    if (l.Number) SetLine(rec, n, std::to_string(*l.Number));
    if (l.Flag) SetLine(rec, n, *l.Flag ? "Y" : "N");
  }
}

// The search limits are 16-bit: a number they cannot hold is refused at
// its line with nothing stored.
int StoreOptimisation(SetupScreenRec& rec) {
  const std::array<OptimisationLine, 13> lines = OptimisationLines();
  // A pass of its own, ahead of the first write. With 40000 entered for FillDepthLimit, i is 9, n
  // is 11 and 11 is returned.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int n = TypeLine + 1 + static_cast<int>(i);
    if (lines[i].Number && !WholeNumberFits(LineText(rec, n), -32768, 32767)) return n;
  }
  // A negative position is raised to 0, the first choice.
  FixedBlocks.Misc.OptimisationNumber =
      std::max(PositionInList(OptimisationTypeList, LineText(rec, TypeLine)), 0);
  int n = TypeLine;
  for (const OptimisationLine& l : lines) {
    std::string text = LineText(rec, ++n);
    if (l.Real) *l.Real = TextToReal(text);
    if (l.Number) *l.Number = TextToLong(text);
    if (l.Flag) *l.Flag = text == "Y";
  }
  return 0;
}

}  // namespace

bool OptimisationSetup() {
  const std::array<FieldPicker, 1> pickers = {PickOptimisationType};
  RunSettingsScreen("OPTIMISATION DETAILS", OptimisationForm, false, LoadOptimisation, StoreOptimisation, pickers);
  return false;
}

}  // namespace kelvor

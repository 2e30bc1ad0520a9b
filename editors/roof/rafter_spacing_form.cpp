#include "editors/roof/rafter_spacing_form.h"

#include <string>

#include "foundation/text_convert.h"

namespace kelvor {

namespace {

constexpr int LastKind = 18;

// The kind of the line after a line of Kind (0 before the first line).
int NextKind(int kind, bool facetOption, bool extraOption) {
  int next = kind + 1;
  if (kind == 3 && (facetOption || !extraOption)) next = 6;
  if (next == 6 && !facetOption) next = 7;
  return next;
}

// The length a kind of 3 or 6 to 18 edits.
double* KindLength(RafterSpacingValues& values, int kind) {
  if (kind == 3) return &values.Lengths[0];
  if (kind >= 6 && kind <= LastKind) return &values.Lengths[static_cast<std::size_t>(kind - 5)];
  return kind == 5 ? &values.VariantLength : nullptr;
}

bool* KindSwitch(RafterSpacingValues& values, int kind) {
  switch (kind) {
    case 1: return &values.RaftersUnderJoints;
    case 2: return &values.AutomaticDistance;
    case 4: return &values.VariantSwitch;
    default: return nullptr;
  }
}

bool SpacingRefused(double spacing) { return spacing > 0 && spacing < LeastRafterSpacing; }

}  // namespace

void LoadRafterSpacingForm(bool facetOption, bool extraOption, FormLineList& lines, const RafterSpacingValues& values) {
  RafterSpacingValues shown = values;
  int kind = 0;
  for (FormLine& line : lines.Nodes) {
    kind = NextKind(kind, facetOption, extraOption);
    if (kind > LastKind) break;
    if (bool* flag = KindSwitch(shown, kind)) {
      line.Text = BoolToYN(*flag);
    } else if (double* length = KindLength(shown, kind)) {
      PutRealLine(line, *length, false);
    }
  }
}

int StoreRafterSpacingForm(bool facetOption, bool extraOption, const FormLineList& lines, RafterSpacingValues& values) {
  // Read into a copy: a form with a bad line changes nothing.
  RafterSpacingValues read = values;
  int kind = 0;
  for (const FormLine& line : lines.Nodes) {
    kind = NextKind(kind, facetOption, extraOption);
    if (kind > LastKind) break;
    std::string text = line.Text.str();
    if (bool* flag = KindSwitch(read, kind)) {
      *flag = YNToBool(text);
    } else if (double* length = KindLength(read, kind)) {
      *length = TextToReal(text);
      if (kind == 3 && SpacingRefused(*length)) return kind;
    }
  }
  values = read;
  return 0;
}

}  // namespace kelvor

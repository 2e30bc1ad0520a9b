#include "editors/roof/rafter_spacing_form.h"

#include <string>

#include "foundation/text_convert.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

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

// A bell-end facet's thirteen lengths take kind 3 and kinds 7 to 18.
constexpr std::size_t BellEndFirstKind7 = 2;

RafterSpacingValues SegmentValues(const RoofSegment& segment) {
  RafterSpacingValues v;
  v.RaftersUnderJoints = segment.RaftersUnderJoints != 0;
  v.AutomaticDistance = segment.SpacedRafters != 0;
  if (segment.TopEdge) {
    v.Lengths[0] = segment.Spacing2[0];
    for (std::size_t k = 1; k < segment.Spacing2.size(); ++k) v.Lengths[BellEndFirstKind7 + k - 1] = segment.Spacing2[k];
  } else {
    v.Lengths = segment.Spacing1;
  }
  return v;
}

void PutSegmentValues(RoofSegment& segment, const RafterSpacingValues& v) {
  segment.RaftersUnderJoints = v.RaftersUnderJoints;
  segment.SpacedRafters = v.AutomaticDistance;
  if (segment.TopEdge) {
    segment.Spacing2[0] = v.Lengths[0];
    for (std::size_t k = 1; k < segment.Spacing2.size(); ++k) segment.Spacing2[k] = v.Lengths[BellEndFirstKind7 + k - 1];
  } else {
    segment.Spacing1 = v.Lengths;
  }
}

// The segment the spacing dialog edits and what its check read back.
struct SpacingDialogState {
  RoofSegment* Segment = nullptr;
  RafterSpacingValues Read;
};
SpacingDialogState SpacingDialog;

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

void LoadSegmentSpacingForm(const RoofSegment& segment, FormLineList& lines) {
  LoadRafterSpacingForm(!segment.TopEdge, false, lines, SegmentValues(segment));
}

int StoreSegmentSpacingForm(RoofSegment& segment, const FormLineList& lines) {
  RafterSpacingValues v = SegmentValues(segment);
  int bad = StoreRafterSpacingForm(!segment.TopEdge, false, lines, v);
  if (bad == 0) PutSegmentValues(segment, v);
  return bad;
}

bool SegmentSpacingDialog(RoofSegment& segment) {
  SpacingDialog.Segment = &segment;
  DialogCall call;
  call.Number = static_cast<int16_t>(segment.TopEdge ? BellEndSpacingDialog : FacetSpacingDialog);
  call.Init = [] {
    LoadSegmentSpacingForm(*SpacingDialog.Segment, Dialogs.FormLines);
    return 0;
  };
  // The check reads into a copy, so that a refused value sends the operator
  // back to its line and escape keeps nothing of what was typed.
  call.Check = [] {
    SpacingDialog.Read = SegmentValues(*SpacingDialog.Segment);
    return StoreRafterSpacingForm(!SpacingDialog.Segment->TopEdge, false, Dialogs.FormLines, SpacingDialog.Read);
  };
  RunDialog(call);
  SpacingDialog.Segment = nullptr;
  if (Keyboard.CommandCode != DialogAccept) return false;
  PutSegmentValues(segment, SpacingDialog.Read);
  return true;
}

}  // namespace kelvor
